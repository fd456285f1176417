#pragma once
// The pieces that the forms of the task windows and time records build alike: a row of widgets, a
// push button of the row, 70×25 at most, with its picture and never the dialog's default button, a
// group's contents, the layout of a placeholder group, today's date for the date fields and the
// help of a due date and time.
#include "controls/QtMIMEfactory.h"
#include "utility/PTime.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDate>
#include <QGroupBox>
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

// A group's own layout with the spacing and margin given, holding the inner box (top aligned)
// that holds the group's contents.
template <class Box>
Box* FormGroupContents(QGroupBox* group, int spacing, int margin, char const* name)
{
  auto* const own = new QVBoxLayout(group);
  own->setSpacing(spacing);
  own->setContentsMargins(margin, margin, margin, margin);
  auto* const inner = new Box();
  inner->setObjectName(QString::fromLatin1(name));
  inner->setAlignment(Qt::AlignTop);
  own->addLayout(inner);
  return inner;
}

// The layout of a placeholder group that a panel fills: the group's title and frame give way to it.
inline QHBoxLayout* FormPlaceholderLayout(QGroupBox* placeholder)
{
  placeholder->setTitle(QString());
  placeholder->setFlat(true);
  auto* const layout = new QHBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  return layout;
}

inline QDate FormToday()
{
  PTime const now;
  return QDate(now.getYear(), now.getMonth(), int(now.getDayOfMonth()));
}

// The What's This help of the due date and time fields.
inline QString FormDueDateHelp()
{
  return QCoreApplication::translate(
      "TimeFormParts",
      "Enter the due date and time of this task.  If viewing the details of an existing task, this field is "
      "read-only.<br><br>The following shortcut keystrokes are available for use in populating a date field. Use of "
      "the \"+\" or \"-\" keys and the Up or Down arrow keys increase or decrease the displayed date by one day. The "
      "use of the Page Up or Page Down keys increases or decreases the displayed date by one month.  The use of the "
      "Home or End keys increases or decreases the displayed date by one year.<br><br>You can also populate a date "
      "field by clicking on the data input calendar that is positioned to the right of the date field.<br><br>You can "
      "edit the time by either typing the new time or by highlighting a specific portion of the time and using the Up "
      "or Down arrow keys. For example, to increase the hours display, highlight the hours portion of the time display "
      "and use the Up arrow key.");
}
