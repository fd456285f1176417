#pragma once
// Checks a form against the rows of its description, so that each form's test is data.
#include "tests/support/WidgetTestSupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

class QComboBox;
class QToolBar;
class QWidget;

// Texts in the messages of failed checks.
void PrintTo(QString const& text, std::ostream* out);

// The fixture of the form tests: the application is there before a form is made.
class FormTest : public testing::Test
{
protected:
  FormTest() { ensureWidgetApplication(); }
};

// Shows the form offscreen with its layout done and saves its screenshot.
void ShowAndSave(QWidget& form, std::string const& name);

// A widget or action of the form: its class exactly (metaObject()->className()), the object name of its
// parent, its text (a button's or label's text, a group box's title, an action's text; nullptr: not
// checked), tool tip and "What's This" text.
struct FormRow
{
  char const* name;
  char const* className;
  char const* parent;
  char const* text = nullptr;
  char const* toolTip = "";
  char const* whatsThis = "";
};
void ExpectFormTable(QWidget const& form, std::vector<FormRow> const& rows);

// The tab order: for each listed widget, the next listed one met in its focus chain is the next in the
// list.
void ExpectTabOrder(QWidget const& form, std::vector<char const*> const& names);

// A connection of the form, signatures as SIGNAL and SLOT take them; an empty receiver is the form.
struct FormConnection
{
  char const* sender;
  char const* signal;
  char const* receiver;
  char const* slot;
};
// Each connection is checked by taking it down, so this is the last check of a form.
void ExpectConnections(QWidget& form, std::vector<FormConnection> const& rows);

// The form's own signals and slots in declaration order, each as "signal x()", "public slot x()" or
// "protected slot x()".
QStringList DeclaredMethods(QWidget const& form);

// A layout as "H 0 6: TextLabel1 mName ~", where H or V or G is its kind, then margin and spacing, then
// its items in order (widgets and layouts by object name, "~" for a spacer).
std::string DescribeLayout(QWidget const& form, char const* layoutName);

// The actions of a tool bar by object name, "|" for a separator, in order.
QStringList ToolBarContents(QToolBar const* bar);

// The entries of a list, in order.
QStringList ListEntries(QComboBox const* combo);

// Every caption, text, title, tool tip, "What's This" text, shortcut and list entry of the form and its
// children, one line each.
QStringList FormTexts(QWidget const& form);

// Calls the form's languageChange() again and checks that nothing of FormTexts changed.
void ExpectLanguageChangeKeepsTexts(QWidget& form);

// The form built without a name is named after its class and reports that class.
void ExpectFormIdentity(QWidget const& form, char const* className);

// Shows the form as the active window, so that its keys and shortcuts reach it.
void ShowActive(QWidget& form);

// Types the text into the widget one character at a time, as the keyboard would (any script).
void TypeText(QWidget* widget, QString const& text);

// Warnings issued while the object lives, for the slots that warn.
class CapturedWarnings
{
public:
  CapturedWarnings();
  CapturedWarnings(CapturedWarnings const&) = delete;
  CapturedWarnings& operator=(CapturedWarnings const&) = delete;
  ~CapturedWarnings();
  QStringList take();
};
