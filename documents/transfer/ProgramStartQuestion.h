#pragma once
// The member's consent before a workflow action starts a program with arguments it chose: the
// program and each argument are shown, and nothing runs unless the member agrees.
#include <QString>
#include <QStringList>

class QWidget;

namespace ProgramStartQuestion
{
// Asks "Start Program" (No is the default and the answer to Escape); true when the member agreed.
bool Allows(QWidget* parent, QString const& program, QStringList const& arguments);
} // namespace ProgramStartQuestion
