#pragma once
// The argument vector of a ready action's program. The stored command line is split the way a
// shell quotes (QProcess::splitCommand) before its tokens are replaced, so a token's value stays
// inside the argument that held it, whatever blanks or quotes it brings; nothing is ever handed
// to a shell. A command line for the program itself ("Veskoffice.exe") may carry only the
// options a workflow action has a use for.
#include <QString>
#include <QStringList>

#include <functional>

namespace ReadyActionCommand
{
// The program name that stands for this program.
inline constexpr char const* kThisProgram = "Veskoffice.exe";

// Replaces the tokens of one argument in place.
using TokenReplacer = std::function<void(QString&)>;

QStringList Arguments(QString const& commandLine, TokenReplacer const& replace);
// Whether the arguments are a message this program may be sent by an action: "--openProject"
// (a value), "--showProjectsTab", "--showProjectReport" (with "--projectIDs", "--contactIDs",
// "--dateRange", "--module" and their values) or "--operation" with an operation that only opens
// what the store holds (Operation::OpensOnlyTheStore) and an item, with "--contactID" and its
// value; at least one of them, nothing else.
bool IsAllowedMessage(QStringList const& arguments);
// The arguments joined into one message text that the command-line reader splits back into
// the same arguments; empty when an argument holds a double quote, which the reader cannot keep.
QString MessageText(QStringList const& arguments);
} // namespace ReadyActionCommand
