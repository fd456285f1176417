#include "messenger/tests/FormTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QMetaMethod>
#include <QToolBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
QObject* findNamed(QWidget const& form, char const* name)
{
  if (!*name)
    return const_cast<QWidget*>(&form);
  return form.findChild<QObject*>(QString::fromLatin1(name));
}

// A widget's text as its form sets it: the text of labels, buttons, line edits and actions, the title
// of group boxes.
QVariant shownText(QObject const* object)
{
  QVariant text = object->property("text");
  if (!text.isValid())
    text = object->property("title");
  return text;
}

QString layoutItemName(QLayoutItem* item)
{
  if (item->spacerItem())
    return QStringLiteral("~");
  if (item->widget())
    return item->widget()->objectName();
  return item->layout()->objectName();
}

QStringList textsOf(QObject const* object)
{
  QStringList lines;
  QString const who = object->objectName() + QLatin1Char(' ');
  if (auto const* widget = qobject_cast<QWidget const*>(object)) {
    lines << who + QStringLiteral("caption ") + widget->windowTitle() << who + QStringLiteral("tip ") + widget->toolTip()
          << who + QStringLiteral("wt ") + widget->whatsThis();
  }
  if (auto const* action = qobject_cast<QAction const*>(object)) {
    lines << who + QStringLiteral("tip ") + action->toolTip() << who + QStringLiteral("wt ") + action->whatsThis()
          << who + QStringLiteral("icon text ") + action->iconText()
          << who + QStringLiteral("key ") + action->shortcut().toString();
  }
  if (auto const* button = qobject_cast<QAbstractButton const*>(object))
    lines << who + QStringLiteral("key ") + button->shortcut().toString();
  if (auto const* combo = qobject_cast<QComboBox const*>(object)) {
    for (QString const& entry : ListEntries(combo))
      lines << who + QStringLiteral("entry ") + entry;
  }
  QVariant const text = shownText(object);
  if (text.isValid())
    lines << who + QStringLiteral("text ") + text.toString();
  return lines;
}
} // namespace

void PrintTo(QString const& text, std::ostream* out)
{
  *out << '"' << text.toStdString() << '"';
}

QStringList ListEntries(QComboBox const* combo)
{
  QStringList texts;
  for (int index = 0; index < combo->count(); ++index)
    texts << combo->itemText(index);
  return texts;
}

void ExpectFormTable(QWidget const& form, std::vector<FormRow> const& rows)
{
  for (FormRow const& row : rows) {
    SCOPED_TRACE(row.name);
    QObject const* const object = findNamed(form, row.name);
    ASSERT_NE(object, nullptr) << "no object named " << row.name;
    EXPECT_STREQ(object->metaObject()->className(), row.className);
    QObject const* const parent = object->parent();
    EXPECT_EQ(parent ? parent->objectName().toStdString() : std::string(), std::string(row.parent));
    if (row.text) {
      EXPECT_EQ(shownText(object).toString().toStdString(), std::string(row.text));
    }
    EXPECT_EQ(object->property("toolTip").toString().toStdString(), std::string(row.toolTip));
    EXPECT_EQ(object->property("whatsThis").toString().toStdString(), std::string(row.whatsThis));
  }
}

void ExpectTabOrder(QWidget const& form, std::vector<char const*> const& names)
{
  std::vector<QWidget*> widgets;
  for (char const* name : names) {
    auto* const widget = form.findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(widget, nullptr) << "no widget named " << name;
    widgets.push_back(widget);
  }
  for (size_t at = 0; at + 1 < widgets.size(); ++at) {
    QWidget* next = widgets[at]->nextInFocusChain();
    while (next != widgets[at] && std::find(widgets.begin(), widgets.end(), next) == widgets.end())
      next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName().toStdString(), std::string(names[at + 1])) << "after " << names[at];
  }
}

void ExpectConnections(QWidget& form, std::vector<FormConnection> const& rows)
{
  for (FormConnection const& row : rows) {
    QObject* const sender = findNamed(form, row.sender);
    QObject* const receiver = findNamed(form, row.receiver);
    ASSERT_NE(sender, nullptr) << row.sender;
    ASSERT_NE(receiver, nullptr) << row.receiver;
    QByteArray const signal = QByteArray("2") + row.signal;
    QByteArray const slot = QByteArray("1") + row.slot;
    EXPECT_TRUE(QObject::disconnect(sender, signal.constData(), receiver, slot.constData()))
      << row.sender << " " << row.signal << " is not connected to " << (*row.receiver ? row.receiver : "the form")
      << " " << row.slot;
  }
}

QStringList DeclaredMethods(QWidget const& form)
{
  QStringList methods;
  QMetaObject const* const meta = form.metaObject();
  for (int index = meta->methodOffset(); index < meta->methodCount(); ++index) {
    QMetaMethod const method = meta->method(index);
    QString const signature = QString::fromLatin1(method.methodSignature());
    if (method.methodType() == QMetaMethod::Signal)
      methods << QStringLiteral("signal ") + signature;
    else if (method.methodType() == QMetaMethod::Slot)
      methods << (method.access() == QMetaMethod::Public ? QStringLiteral("public slot ") : QStringLiteral("protected slot "))
                   + signature;
  }
  return methods;
}

std::string DescribeLayout(QWidget const& form, char const* layoutName)
{
  auto* const layout = form.findChild<QLayout*>(QString::fromLatin1(layoutName));
  if (!layout)
    return std::string("no layout named ") + layoutName;
  char kind = 'G';
  if (auto* const box = qobject_cast<QBoxLayout*>(layout))
    kind = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft ? 'H' : 'V';
  QMargins const margins = layout->contentsMargins();
  QStringList items;
  for (int index = 0; index < layout->count(); ++index)
    items << layoutItemName(layout->itemAt(index));
  return QStringLiteral("%1 %2 %3: %4")
    .arg(QLatin1Char(kind))
    .arg(margins.left())
    .arg(layout->spacing())
    .arg(items.join(QLatin1Char(' ')))
    .toStdString();
}

QStringList FormTexts(QWidget const& form)
{
  QStringList lines = textsOf(&form);
  for (QObject const* child : form.findChildren<QObject*>())
    lines << textsOf(child);
  return lines;
}

void ExpectLanguageChangeKeepsTexts(QWidget& form)
{
  QStringList const before = FormTexts(form);
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  EXPECT_EQ(FormTexts(form), before);
}

void ExpectFormIdentity(QWidget const& form, char const* className)
{
  EXPECT_EQ(form.objectName().toStdString(), std::string(className));
  EXPECT_STREQ(form.metaObject()->className(), className);
}

namespace
{
QStringList* capturedWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureWarning(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
  if (type == QtWarningMsg && capturedWarnings)
    capturedWarnings->append(message);
  else if (previousHandler)
    previousHandler(type, context, message);
}
} // namespace

CapturedWarnings::CapturedWarnings()
{
  capturedWarnings = new QStringList;
  previousHandler = qInstallMessageHandler(captureWarning);
}

CapturedWarnings::~CapturedWarnings()
{
  qInstallMessageHandler(previousHandler);
  delete capturedWarnings;
  capturedWarnings = nullptr;
}

QStringList CapturedWarnings::take()
{
  QStringList const taken = *capturedWarnings;
  capturedWarnings->clear();
  return taken;
}

void ShowAndSave(QWidget& form, std::string const& name)
{
  form.show();
  QApplication::processEvents();
  saveScreenshot(form, name);
}

void TypeText(QWidget* widget, QString const& text)
{
  for (QChar const character : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
    QApplication::sendEvent(widget, &release);
  }
}

void ShowActive(QWidget& form)
{
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
}

QStringList ToolBarContents(QToolBar const* bar)
{
  QStringList names;
  for (QAction const* action : bar->actions())
    names << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
  return names;
}
