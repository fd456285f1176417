#pragma once
// What the form tests of the plug-in check on every form: its controls, its bare slots, its texts
// across languageChange() and its focus order.
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class QAbstractButton;
class QLabel;
class QObject;
class QWidget;
struct QMetaObject;

namespace collaborationtest
{

// What the form shows of a control: a label's or button's text, a group box's title, a line edit's text.
QString shownText(QWidget* widget);

// One control of a form; an empty size is not checked, a null picture neither.
struct Control
{
  char const* name;
  char const* kind;
  char const* text;
  char const* whatsThis = "";
  QSize minimum = {};
  QSize fixed = {};
  char const* picture = nullptr;
};

void expectControls(QWidget& form, std::vector<Control> const& controls);

// The slots a class declares itself, in order.
std::vector<std::string> declaredSlots(QMetaObject const& meta);

// The Qt warnings printed while it lives.
class CapturedWarnings
{
public:
  CapturedWarnings();
  ~CapturedWarnings();
  CapturedWarnings(CapturedWarnings const&) = delete;
  CapturedWarnings& operator=(CapturedWarnings const&) = delete;

  std::vector<std::string> lines;

private:
  QtMessageHandler previous;
};

// Each slot, invoked by name, prints only "<form>::<slot>(): Not implemented yet".
void expectBareSlots(QObject& form, char const* className, std::vector<char const*> const& slotNames);
// Clicking the button reaches that slot's warning and nothing else.
void expectClickWarns(QAbstractButton* button, std::string const& warning);
// Every text, title and help of the form and its children, with the pictures' keys.
QStringList everything(QWidget& form);
void expectLanguageChangeKeepsEverything(QWidget& form);
// Walks the focus chain from the first widget with Tab; each step lands in the next widget.
void expectTabOrder(QWidget& window, std::vector<QWidget*> const& order);

// The widget application and the plug-in's pictures.
class CollaborationForms : public testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
};

} // namespace collaborationtest

namespace collaborationtest
{

// The header of an assistant page: its picture, heading, "about.png" picture and sub-heading.
struct PageHeader
{
  QLabel* picture;
  char const* image;
  QLabel* heading;
  char const* text;
  QLabel* info;
  QLabel* sub;
  char const* subText;
};
void expectPageHeaders(std::vector<PageHeader> const& headers);

} // namespace collaborationtest
