#include "agent/VeskofficeApplication.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "network/RichHTTPexception.h"
#include "platform/odb/odb_error.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "windows/Zerored.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The words of a command line, kept alive for the application, which keeps argv.
class Arguments
{
public:
  Arguments(std::initializer_list<char const*> words) : texts(words.begin(), words.end())
  {
    for (std::string& text : texts)
      pointers.push_back(text.data());
    pointers.push_back(nullptr);
  }
  int count() const { return int(texts.size()); }
  char** vector() { return pointers.data(); }

private:
  std::vector<std::string> texts;
  std::vector<char*> pointers;
};

// A widget whose custom event 1234 throws an XException, and 1235 another exception.
class ThrowingWidget : public QWidget
{
protected:
  bool event(QEvent* e) override
  {
    if (int(e->type()) == 1234)
      throw XException("thrown by an event");
    if (int(e->type()) == 1235)
      throw std::runtime_error("a fault of the program");
    return QWidget::event(e);
  }
};

// The critical messages logged while it is installed.
std::vector<std::string> criticals;
void recordCritical(QtMsgType type, QMessageLogContext const&, QString const& text)
{
  if (type == QtCriticalMsg)
    criticals.push_back(text.toStdString());
}

// Lets the application's events run until done holds.
template <class Done>
bool runEventsUntil(Done const& done)
{
  return startup::waitUntil(
    [&] {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      return done();
    },
    startup::kHangLimit, std::chrono::milliseconds(1));
}
} // namespace

TEST(VeskofficeApplicationTest, AnXExceptionOfAnEventHandlerIsShownAndTheProgramGoesOn)
{
  EXPECT_EQ(startup::runInOwnProcess("VeskofficeApplicationCase.DISABLED_ThrowingHandlers"), 0);
}

TEST(VeskofficeApplicationCase, DISABLED_ThrowingHandlers)
{
  Arguments arguments{"Veskoffice", "-platform", "offscreen", "--keep", ""};
  int const count = arguments.count();
  VeskofficeApplication application(count, arguments.vector());
  // The toolkit's own options are gone; the program's own stay, an empty one too.
  ASSERT_EQ(VeskofficeApplication::RemainingArgumentCount(), 3);
  EXPECT_STREQ(arguments.vector()[1], "--keep");
  EXPECT_STREQ(arguments.vector()[2], "");
  EXPECT_EQ(count, 5);
  EXPECT_FALSE(application.isTakingOver());

  std::vector<ModalQuestion> asked;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    asked.push_back(question);
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  QWidget window;
  auto* const button = new QPushButton(QStringLiteral("Go"), &window);
  QMetaObject::Connection showing =
    QObject::connect(button, &QPushButton::clicked, [] { throw XException("abc"); });
  window.show();
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Operation failed");
  EXPECT_EQ(asked[0].text, "abc");
  EXPECT_EQ(asked[0].icon, QMessageBox::Critical);
  EXPECT_EQ(asked[0].buttonTexts, QStringList{"OK"});
  EXPECT_EQ(asked[0].parent, nullptr);
  EXPECT_EQ(asked[0].textFormat, Qt::PlainText);
  EXPECT_TRUE(window.isVisible());

  // A text that looks like rich text is shown as written; the program's own rich text formatted.
  QObject::disconnect(showing);
  showing = QObject::connect(button, &QPushButton::clicked, [] { throw XException("<b>abc</b>"); });
  QTest::mouseClick(button, Qt::LeftButton);
  QObject::disconnect(showing);
  showing = QObject::connect(button, &QPushButton::clicked,
                             [] { throw RichHTTPexception(nullptr, "<html><body><b>abc</b></body></html>"); });
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[1].text, "<b>abc</b>");
  EXPECT_EQ(asked[1].textFormat, Qt::PlainText);
  EXPECT_EQ(asked[2].caption, "Operation failed");
  EXPECT_EQ(asked[2].text, "<html><body><b>abc</b></body></html>");
  EXPECT_EQ(asked[2].textFormat, Qt::RichText);
  EXPECT_EQ(asked[2].icon, QMessageBox::Critical);
  asked.clear();

  // A commit that the local database refused for want of room is told in the member's words.
  QObject::disconnect(showing);
  showing = QObject::connect(button, &QPushButton::clicked, [] {
    throw odb_full_error("Storage 0 refused the request: database or disk is full");
  });
  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Operation failed");
  EXPECT_EQ(asked[0].text, VeskofficeApplication::NoRoomText());
  EXPECT_TRUE(asked[0].text.startsWith("There is no room left on the disk for ")) << asked[0].text.toStdString();
  EXPECT_TRUE(asked[0].text.contains("nothing was changed")) << asked[0].text.toStdString();
  asked.clear();

  // A posted event of a worker goes the same way, and the next one still arrives.
  ThrowingWidget receiver;
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(1234)));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(1234)));
  EXPECT_TRUE(runEventsUntil([&] { return asked.size() == 2; }));
  EXPECT_EQ(asked.back().text, "thrown by an event");

  // Any other exception is logged and shows no box; a click and the next event still work.
  QtMessageHandler const previous = qInstallMessageHandler(&recordCritical);
  QObject::disconnect(showing);
  QObject::connect(button, &QPushButton::clicked, [] { throw std::logic_error("not of the member's work"); });
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(1235)));
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::Type(1234)));
  EXPECT_TRUE(runEventsUntil([&] { return asked.size() == 3; }));
  qInstallMessageHandler(previous);
  EXPECT_EQ(asked.back().text, "thrown by an event");
  ASSERT_EQ(criticals.size(), 2u);
  EXPECT_NE(criticals[0].find("failed: not of the member's work"), std::string::npos) << criticals[0];
  EXPECT_EQ(criticals[1], "An event handler of QWidget failed: a fault of the program");
  EXPECT_TRUE(window.isVisible());
  ModalQuestion::SetAnswerer(nullptr);
}

TEST(VeskofficeApplicationTest, ARestartedCopyTakesTheGuardOverOnceTheOldCopyHasGone)
{
  EXPECT_EQ(startup::runInOwnProcess("VeskofficeApplicationCase.DISABLED_TakeOver"), 0);
}

TEST(VeskofficeApplicationCase, DISABLED_HoldTheGuard)
{
  // The guard of the process that started this one, not the one of this test's own folder.
  char const* const folder = std::getenv("VESK_GUARD_FOLDER");
  char const* const held = std::getenv("VESK_GUARD_HELD");
  ASSERT_TRUE(folder && held);
  ::setenv("XDG_RUNTIME_DIR", folder, 1);
  ASSERT_TRUE(ZeroredW32::Uniquify("Vesk", false, nullptr));
  TestFolder::writeFile(held, "held");
  // Until the other process ends this one, which it does when it is done.
  std::this_thread::sleep_for(startup::kHangLimit);
}

TEST(VeskofficeApplicationCase, DISABLED_TakeOver)
{
  Arguments arguments{"Veskoffice", "--newPrimary"};
  VeskofficeApplication application(arguments.count(), arguments.vector());
  VeskofficeApplication::MtakeOverIntervalMs = 10;

  std::string const held = TestFolder::root() + "/guard-held";
  char self[4096];
  ssize_t const length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  pid_t const oldCopy = startup::start(
    {std::string(self, size_t(length)), "--gtest_filter=VeskofficeApplicationCase.DISABLED_HoldTheGuard",
     "--gtest_also_run_disabled_tests"},
    {std::string("VESK_GUARD_FOLDER=") + std::getenv("XDG_RUNTIME_DIR"), "VESK_GUARD_HELD=" + held});
  ASSERT_GT(oldCopy, 0);
  ASSERT_TRUE(startup::waitUntil([&] { return TestFolder::exists(held); }));

  // Ticks of the take-over timer and of another timer while the old copy holds the guard.
  int otherTicks = 0;
  struct Counter : QObject
  {
    int& ticks;
    explicit Counter(int& ticks) : ticks(ticks) { startTimer(5); }
    void timerEvent(QTimerEvent*) override { ++ticks; }
  } counter(otherTicks);
  application.startTakeOverTimer();
  EXPECT_TRUE(runEventsUntil([&] { return otherTicks >= 20; }));
  EXPECT_TRUE(application.isTakingOver());

  ::kill(oldCopy, SIGTERM);
  EXPECT_EQ(startup::waitForExit(oldCopy), -1) << "ended by the signal";
  EXPECT_TRUE(runEventsUntil([&] { return !application.isTakingOver(); }));
  // The guard is this copy's now: a later copy finds it held.
  EXPECT_FALSE(ZeroredW32::Uniquify("Vesk", false, nullptr));
}
