#pragma once
// The pieces that the forms of the time records build alike: a row of widgets and a push button
// of the row, 70×25 at most, with its picture and never the dialog's default button.
#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>

inline QHBoxLayout* TimeFormRow(char const* name)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QString::fromLatin1(name));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  return row;
}

inline QPushButton* TimeFormButton(QWidget* dialog, QHBoxLayout* row, char const* name, char const* picture)
{
  auto* const button = new QPushButton(dialog);
  button->setObjectName(QString::fromLatin1(name));
  button->setMaximumSize(70, 25);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}
