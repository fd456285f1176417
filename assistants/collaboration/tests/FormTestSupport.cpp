/*
 * Shared checks that drive a form through its public face: child widgets found by object name,
 * slots invoked through the meta-object, and simulated mouse and key events. Slot checks rest on
 * CapturedWarnings, which redirects Qt's message handler for its lifetime and collects the
 * warnings that the form prints. Picture checks compare pixmap cache keys with those of
 * QtMIMEfactory, so the plug-in's pictures must be registered first, which the CollaborationForms
 * fixture does around each test. The language check takes a snapshot with everything() before and
 * after and compares the two.
 */
#include "assistants/collaboration/tests/FormTestSupport.h"

#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "controls/LegacyWizard.h"
#include "controls/QtMIMEfactory.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace collaborationtest
{

namespace
{
// A Qt message handler is a plain function and cannot carry state, so it reaches the current
// capture's lines through this pointer.
std::vector<std::string>* warnings = nullptr;
} // namespace

// The pointer is set before the handler is installed, so the handler has a place to write from its
// first message. Messages other than warnings are dropped while the capture lives. Keep one
// capture alive at a time, since they share the pointer.
CapturedWarnings::CapturedWarnings()
{
  warnings = &lines;
  previous = qInstallMessageHandler([](QtMsgType type, QMessageLogContext const&, QString const& message) {
    if (type == QtWarningMsg)
      warnings->push_back(message.toStdString());
  });
}

// The old handler comes back first; only then may the pointer be cleared.
CapturedWarnings::~CapturedWarnings()
{
  qInstallMessageHandler(previous);
  warnings = nullptr;
}

// A widget of another kind, such as a list box, gives a null string, which compares equal to the
// empty text in a Control row.
QString shownText(QWidget* widget)
{
  if (auto* const label = qobject_cast<QLabel*>(widget))
    return label->text();
  if (auto* const button = qobject_cast<QAbstractButton*>(widget))
    return button->text();
  if (auto* const box = qobject_cast<QGroupBox*>(widget))
    return box->title();
  if (auto* const edit = qobject_cast<QLineEdit*>(widget))
    return edit->text();
  return QString();
}

void expectControls(QWidget& form, std::vector<Control> const& controls)
{
  for (Control const& control : controls) {
    SCOPED_TRACE(control.name);
    auto* const widget = form.findChild<QWidget*>(QString::fromLatin1(control.name));
    // A missing control ends the whole check, so the rows after it are not looked at.
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->inherits(control.kind)) << widget->metaObject()->className();
    EXPECT_EQ(shownText(widget), QString::fromUtf8(control.text));
    EXPECT_EQ(widget->whatsThis(), QString::fromUtf8(control.whatsThis));
    // A default QSize is -1 x -1 and therefore not valid. A size such as 580 x 0 is valid and in
    // effect tests the width alone.
    if (control.minimum.isValid()) {
      EXPECT_GE(widget->minimumWidth(), control.minimum.width());
      EXPECT_GE(widget->minimumHeight(), control.minimum.height());
    }
    if (control.fixed.isValid()) {
      EXPECT_EQ(widget->minimumSize(), control.fixed);
      EXPECT_EQ(widget->maximumSize(), control.fixed);
    }
    if (control.picture) {
      // Equal keys mean the very pixmap the factory serves. A button keeps its picture in a QIcon,
      // so there only its presence is tested; a row with a picture must name a label or a button.
      qint64 const expected = QtMIMEfactory::GetPixmap(QString::fromLatin1(control.picture)).cacheKey();
      if (auto* const label = qobject_cast<QLabel*>(widget))
        EXPECT_EQ(label->pixmap().cacheKey(), expected) << control.picture;
      else
        EXPECT_FALSE(qobject_cast<QAbstractButton*>(widget)->icon().isNull()) << control.picture;
    }
  }
}

std::vector<std::string> declaredSlots(QMetaObject const& meta)
{
  std::vector<std::string> names;
  // Starting at methodOffset() leaves out what the base classes declare.
  for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
    if (meta.method(index).methodType() == QMetaMethod::Slot)
      names.push_back(meta.method(index).methodSignature().toStdString());
  }
  return names;
}

void expectBareSlots(QObject& form, char const* className, std::vector<char const*> const& slotNames)
{
  for (char const* slot : slotNames) {
    // A new capture for each slot, so that the comparison demands exactly one line from each call.
    CapturedWarnings captured;
    ASSERT_TRUE(QMetaObject::invokeMethod(&form, slot)) << slot;
    EXPECT_EQ(captured.lines,
              std::vector<std::string>{std::string(className) + "::" + slot + "(): Not implemented yet"});
  }
}

void expectClickWarns(QAbstractButton* button, std::string const& warning)
{
  CapturedWarnings captured;
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(captured.lines, std::vector<std::string>{warning}) << button->objectName().toStdString();
}

QStringList everything(QWidget& form)
{
  QStringList all{form.objectName(), form.windowTitle()};
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    all << widget->objectName() << shownText(widget) << widget->whatsThis();
    // The cache key makes a replaced picture count as a change even when the texts stay the same.
    if (auto* const label = qobject_cast<QLabel*>(widget))
      all << QString::number(label->pixmap().cacheKey());
    if (auto* const tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int index = 0; index < tabs->count(); ++index)
        all << tabs->tabText(index);
    }
  }
  if (auto* const wizard = qobject_cast<LegacyWizard*>(&form)) {
    for (int index = 0; index < wizard->pageCount(); ++index)
      all << wizard->title(wizard->page(index));
  }
  return all;
}

// The slot is called by name, so one function serves every form. The second call shows that
// repeating it adds nothing, such as a doubled tab or title.
void expectLanguageChangeKeepsEverything(QWidget& form)
{
  QStringList const before = everything(form);
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  ASSERT_TRUE(QMetaObject::invokeMethod(&form, "languageChange"));
  EXPECT_EQ(everything(form), before);
}

// The order must hold at least one widget. The window is activated first, because key events go to
// the application's focus widget.
void expectTabOrder(QWidget& window, std::vector<QWidget*> const& order)
{
  window.show();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  order.front()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  for (size_t index = 1; index < order.size(); ++index) {
    // Tab moves through a time edit's sections first.
    if (auto* const time = qobject_cast<QDateTimeEdit*>(QApplication::focusWidget()))
      time->setCurrentSectionIndex(time->sectionCount() - 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* const focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Focus may land in an inner part of the expected widget, such as the tab bar of a tab widget.
    EXPECT_TRUE(focused == order[index] || order[index]->isAncestorOf(focused))
      << "step " << index << ": " << focused->objectName().toStdString() << " instead of "
      << order[index]->objectName().toStdString();
  }
}
void expectPageHeaders(std::vector<PageHeader> const& headers)
{
  for (PageHeader const& page : headers) {
    SCOPED_TRACE(page.text);
    EXPECT_EQ(page.picture->pixmap().cacheKey(), QtMIMEfactory::GetPixmap(page.image).cacheKey());
    // Two null pixmaps have equal keys, so the comparison above needs this check beside it.
    EXPECT_FALSE(page.picture->pixmap().isNull());
    EXPECT_EQ(page.picture->size(), QSize(50, 60));
    EXPECT_EQ(page.heading->text(), page.text);
    EXPECT_EQ(page.heading->maximumHeight(), 30);
    EXPECT_EQ(page.info->pixmap().cacheKey(), QtMIMEfactory::GetPixmap("about.png").cacheKey());
    EXPECT_EQ(page.info->maximumSize(), QSize(25, 30));
    EXPECT_EQ(page.sub->text(), page.subText);
    EXPECT_EQ(page.sub->maximumSize(), QSize(370, 30));
    EXPECT_TRUE(page.sub->wordWrap());
  }
}

// The application comes first, then the pictures, so both are there when the test body builds its
// form.
void CollaborationForms::SetUp()
{
  ensureWidgetApplication();
  initEmbeddedImages();
}

void CollaborationForms::TearDown()
{
  cleanupEmbeddedImages();
}

} // namespace collaborationtest
