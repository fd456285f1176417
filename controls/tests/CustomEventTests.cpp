#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"

#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace
{

TEST(QtAVevent, NamedValues)
{
  QtAVevent event(1025);
  EXPECT_EQ(event.type(), QEvent::Type(1025));
  EXPECT_EQ(event.getCount(), 0);
  EXPECT_TRUE(event.getKeyList().isEmpty());

  event.setAttributeValue("ProjectID", "P-17");
  event.setAttributeValue("NumProjects", "3");
  event.setAttributeValue("NumProjects", "4");
  event.setAttributeValue("numprojects", "lower");
  event.setAttributeValue("Empty", nullptr);
  event.setAttributeValue("Blank", "");
  event.setAttributeValue("Ärger", "Ü");
  EXPECT_EQ(event.getCount(), 6) << "a name set twice counts once; letter case makes another name";
  EXPECT_EQ(event.getValueFor("NumProjects"), "4");
  EXPECT_EQ(event.getValueFor("numprojects"), "lower");
  EXPECT_EQ(event.getValueFor("Ärger"), "Ü");
  EXPECT_EQ(event.getKeyList(),
            (QStringList{"Blank", "Empty", "NumProjects", "ProjectID", "numprojects", "Ärger"}));

  // A name never set and a name set with a null value both read as a null string; only hasAttribute
  // tells them apart.
  EXPECT_TRUE(event.getValueFor("Missing").isNull());
  EXPECT_FALSE(event.hasAttribute("Missing"));
  EXPECT_TRUE(event.getValueFor("Empty").isNull());
  EXPECT_TRUE(event.hasAttribute("Empty"));
  EXPECT_FALSE(event.getValueFor("Blank").isNull());
  EXPECT_TRUE(event.hasAttribute("Blank"));
}

TEST(QtAVevent, CopiesDoNotSeeEachOthersChanges)
{
  QtAVevent source(1030);
  source.setAttributeValue("Name", "first");
  QtAVevent copy(source);
  copy.setAttributeValue("Name", "second");
  copy.setAttributeValue("Added", "x");
  EXPECT_EQ(source.getValueFor("Name"), "first");
  EXPECT_FALSE(source.hasAttribute("Added"));

  source.setAttributeValue("Source", "y");
  EXPECT_FALSE(copy.hasAttribute("Source"));
  EXPECT_EQ(copy.type(), QEvent::Type(1030));

  QtAVevent assigned(1);
  assigned = copy;
  EXPECT_EQ(assigned.type(), QEvent::Type(1030));
  EXPECT_EQ(assigned.getValueFor("Name"), "second");
  std::unique_ptr<QtAVevent> cloned(copy.clone());
  EXPECT_EQ(cloned->getKeyList(), copy.getKeyList());
}

// A window that keeps what its events carried.
class Receiver : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() == QEvent::Type(1025)) {
      auto* values = static_cast<QtAVevent*>(event);
      received << values->getValueFor("NumProjects") + "/" + values->getValueFor("ProjectID");
      return true;
    }
    if (event->type() == QEvent::Type(1000)) {
      received << static_cast<QtErrorEvent*>(event)->getErrorMsg();
      return true;
    }
    return QObject::event(event);
  }

  QStringList received;
};

TEST(CustomEvents, AWorkerHandsThemToAWindow)
{
  ensureWidgetApplication();
  Receiver window;
  std::thread worker([&window] {
    auto* answer = new QtAVevent(1025);
    answer->setAttributeValue("NumProjects", "1");
    answer->setAttributeValue("ProjectID", "P-1");
    QCoreApplication::postEvent(&window, answer);
    QCoreApplication::postEvent(&window, new QtErrorEvent("The server is busy.", 1000, "Upload"));
  });
  worker.join();
  EXPECT_TRUE(window.received.isEmpty()) << "delivered on the GUI thread, not at once";
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_EQ(window.received, (QStringList{"1/P-1", "The server is busy."}));
}

TEST(QtErrorEvent, TextsAndTitle)
{
  QtErrorEvent const noTitle("Disk full", 1015, nullptr);
  EXPECT_EQ(noTitle.type(), QEvent::Type(1015));
  EXPECT_EQ(noTitle.getErrorMsg(), "Disk full");
  EXPECT_TRUE(noTitle.getErrorTitle().isNull()) << "not \"Error\": the caption is chosen when shown";
  QtErrorEvent const empty("Disk full", 1000, "");
  EXPECT_TRUE(empty.getErrorTitle().isEmpty());
  EXPECT_FALSE(empty.getErrorTitle().isNull());
  EXPECT_TRUE(QtErrorEvent(nullptr, 1000).getErrorMsg().isNull());
  QtErrorEvent copy(noTitle);
  EXPECT_EQ(copy.getErrorMsg(), "Disk full");
  EXPECT_EQ(copy.type(), QEvent::Type(1015));
}

TEST(QtErrorEvent, ShowsItselfInACriticalBoxAndAnswersFalse)
{
  ensureWidgetApplication();
  struct Case
  {
    char const* title;
    char const* caption;
    std::function<void(QDialog&)> close;
  };
  auto escape = [](QDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); };
  auto titleBar = [](QDialog& box) { box.close(); };
  auto okButton = [](QDialog& box) { QTest::mouseClick(box.findChild<QPushButton*>(), Qt::LeftButton); };
  Case const cases[] = {
    {nullptr, "Error", okButton}, {"", "Error", escape}, {"Upload failed", "Upload failed", titleBar}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.caption);
    bool shown = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto& box = static_cast<QMessageBox&>(dialog);
      shown = true;
      saveScreenshot(box, c.caption);
      EXPECT_EQ(box.windowTitle(), c.caption);
      EXPECT_EQ(box.text(), "The file could not be sent.");
      EXPECT_EQ(box.icon(), QMessageBox::Critical);
      QList<QPushButton*> const buttons = box.findChildren<QPushButton*>();
      EXPECT_EQ(buttons.size(), 1);
      EXPECT_EQ(buttons.value(0) ? buttons.value(0)->text() : QString(), "OK");
      c.close(box);
    });
    EXPECT_FALSE(QtErrorEvent("The file could not be sent.", 1000, c.title).showYourself());
    EXPECT_TRUE(shown);
  }
  ModalQuestion::SetDialogAnswerer(nullptr);
  // Headless with no one to answer: the box gives its default at once.
  EXPECT_FALSE(QtErrorEvent("Nobody sees this.", 1000).showYourself());
}

} // namespace
