// The time entry: packed times, the clock, the morning and afternoon keys, and reading typed times.
#include "controls/QtTimeEdit.h"

#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

namespace
{

class TimeEntry : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override
  {
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
    QLocale::setDefault(QLocale::c());
  }

  static void showTimeEdit(QtTimeEdit& edit)
  {
    edit.resize(140, 24);
    edit.show();
    edit.activateWindow();
    QApplication::setActiveWindow(&edit);
    QApplication::processEvents();
    edit.setFocus();
  }

  static void setClock(QTime time, QDate date = QDate(2008, 6, 7))
  {
    PTime::SetClockOverride(QDateTime(date, time).toSecsSinceEpoch());
  }
};

TEST_F(TimeEntry, PackedTimesAndSeconds)
{
  struct Case
  {
    uint32_t packed;
    QTime shown;
    uint32_t packedAfter;
    uint32_t seconds;
  };
  Case const cases[] = {
    {140509, QTime(14, 5, 9), 140509, 50709},
    {10101, QTime(1, 1, 1), 10101, 3661},
    {0, QTime(0, 0, 0), 0, 0},
    {235959, QTime(23, 59, 59), 235959, 86399},
    {256199, QTime(23, 59, 59), 235959, 86399},  // out of range: brought into it
  };
  QtTimeEdit edit(nullptr, "mTime");
  for (Case const& c : cases) {
    edit.setHHMMSS(c.packed);
    EXPECT_EQ(edit.time(), c.shown) << c.packed;
    EXPECT_EQ(edit.getHHMMSS(), c.packedAfter);
    EXPECT_EQ(edit.totalSeconds(), c.seconds);
  }
  edit.hideScroll();
  EXPECT_EQ(edit.getHHMMSS(), 235959u);
}

TEST_F(TimeEntry, ReadsATimeTypedBeforeFreeText)
{
  struct Case
  {
    char const* text;
    QTime time;
  };
  Case const cases[] = {
    {"10:30pm Lunch with clients", QTime(22, 30)},
    {"9a", QTime(9, 0)},
    {"9AM", QTime(9, 0)},
    {"12:15am", QTime(0, 15)},
    {"12am", QTime(0, 0)},
    {"12pm", QTime(12, 0)},
    {"1:30pm", QTime(13, 30)},
    {"1:30:45p", QTime(13, 30, 45)},
    {"10:305pm", QTime(22, 30)},     // minutes take two digits, the rest is ignored
    {"13pm", QTime()},
    {"0am", QTime()},
    {"10:75pm", QTime()},
    {"10:30:61pm", QTime()},
    {"1:2:3:4pm", QTime()},
    {"pm", QTime()},
    {":30pm", QTime()},
    {"99999999999999pm", QTime()},
    {"10:30 pm", QTime(10, 30)},     // the word ends at the blank: no afternoon mark
    {"08:15", QTime(8, 15)},         // Qt 3's text form, by position
    {"08:15:30 Call", QTime(8, 15, 30)},
    {"8:15", QTime(0, 5)},           // "8:" and "5" as read by position
    {"Lunch", QTime(0, 0)},          // no digits where they are looked for
    {"25:00", QTime()},
    {"", QTime()},
  };
  for (Case const& c : cases)
    EXPECT_EQ(QtTimeEdit::FromString(QString::fromLatin1(c.text)), c.time) << c.text;
}

TEST_F(TimeEntry, MorningAndAfternoonKeys)
{
  QtTimeEdit edit(nullptr, "mTime");
  EXPECT_EQ(edit.displayFormat(), "hh:mm:ss AP") << "the locale's times have AM and PM";
  showTimeEdit(edit);
  edit.setTime(QTime(9, 0));
  struct Step
  {
    Qt::Key key;
    QTime after;
  };
  Step const steps[] = {
    {Qt::Key_P, QTime(21, 0)}, {Qt::Key_P, QTime(21, 0)}, {Qt::Key_A, QTime(9, 0)}, {Qt::Key_A, QTime(9, 0)},
  };
  for (Step const& step : steps) {
    QTest::keyClick(&edit, step.key);
    EXPECT_EQ(edit.time(), step.after) << char(step.key);
  }
  QTest::keyClick(&edit, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(edit.time(), QTime(9, 0)) << "a shortcut is no switch";
  edit.setTime(QTime(0, 30));
  QTest::keyClick(&edit, Qt::Key_P);
  EXPECT_EQ(edit.time(), QTime(12, 30)) << "midnight's half hour becomes noon's";
  saveScreenshot(edit, "twelve-hours");

  // Without that section the keys change nothing (the hour never leaves 0 to 23).
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  QtTimeEdit day(nullptr, "mTime");
  EXPECT_EQ(day.displayFormat(), "HH:mm:ss");
  showTimeEdit(day);
  day.setTime(QTime(9, 0));
  QTest::keyClick(&day, Qt::Key_A);
  QTest::keyClick(&day, Qt::Key_P);
  EXPECT_EQ(day.time(), QTime(9, 0));
  saveScreenshot(day, "twenty-four-hours");
}

TEST_F(TimeEntry, TypingGoesToTheTimeEdit)
{
  QLocale::setDefault(QLocale::c());
  QtTimeEdit edit(nullptr, "mTime");
  showTimeEdit(edit);
  edit.setTime(QTime(9, 0));
  edit.setSelectedSection(QDateTimeEdit::HourSection);
  QTest::keyClicks(&edit, "14");
  EXPECT_EQ(edit.time().hour(), 14);
  edit.setCurrentSection(QDateTimeEdit::HourSection);
  QTest::keyClick(&edit, Qt::Key_Up);
  EXPECT_EQ(edit.time().hour(), 15) << "the arrows step the section";
}

// A time typed as the user types it: over the whole text, or into the section clicked.
TEST_F(TimeEntry, TypedDigitsBeginTheSectionTheyGoTo)
{
  struct Case
  {
    int cursor;  // where the click put the cursor; -1: the whole text selected
    char const* typed;
    QTime time;
  };
  Case const cases[] = {
    {-1, "10:00 AM", QTime(10, 0)}, {-1, "9:30 PM", QTime(21, 30)}, {-1, "7:05 pm", QTime(19, 5)},
    {-1, "1015a", QTime(10, 15)},   {-1, "12:30 PM", QTime(12, 30)}, {0, "3", QTime(15, 0)},
    {1, "10", QTime(22, 0)},        {0, "10:00 AM", QTime(10, 0)},   {4, "45", QTime(12, 45)},
  };
  QtTimeEdit edit(nullptr, "mEventTime");
  edit.setDisplayFormat(QStringLiteral("h:mm AP"));
  showTimeEdit(edit);
  auto* const text = edit.findChild<QLineEdit*>();
  ASSERT_NE(text, nullptr);
  for (Case const& c : cases) {
    edit.setTime(QTime(12, 0));
    if (c.cursor < 0)
      text->selectAll();
    else
      text->setCursorPosition(c.cursor);
    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.time(), c.time) << c.typed << " at " << c.cursor;
  }
  saveScreenshot(edit, "typed");
}

TEST_F(TimeEntry, FollowsTheClockUntilSomethingElseHappens)
{
  auto waitForTime = [](QtTimeEdit& edit, QTime time) {
    return QTest::qWaitFor([&] { return edit.time() == time; }, 10000);
  };
  auto waitUntilStopped = [](QtTimeEdit& edit) {
    return QTest::qWaitFor([&] { return !edit.followsClock(); }, 10000);
  };

  QtTimeEdit edit(nullptr, "mTime");
  showTimeEdit(edit);
  setClock(QTime(10, 0, 0));
  edit.keepSetToNow(true);
  EXPECT_TRUE(edit.followsClock());
  EXPECT_EQ(edit.time(), QTime(10, 0, 0));
  setClock(QTime(10, 0, 1));
  EXPECT_TRUE(waitForTime(edit, QTime(10, 0, 1)));
  setClock(QTime(10, 0, 2));
  EXPECT_TRUE(waitForTime(edit, QTime(10, 0, 2)));
  saveScreenshot(edit, "following");
  // The user changes the time: following ends.
  edit.setTime(QTime(8, 0));
  EXPECT_TRUE(waitUntilStopped(edit));
  setClock(QTime(10, 0, 3));
  QTest::qWait(500);
  EXPECT_EQ(edit.time(), QTime(8, 0));

  // Midnight, and a tick late by more than a second.
  setClock(QTime(23, 59, 59));
  edit.keepSetToNow(true);
  setClock(QTime(0, 0, 0), QDate(2008, 6, 8));
  EXPECT_TRUE(waitUntilStopped(edit));
  EXPECT_EQ(edit.time(), QTime(23, 59, 59));
  setClock(QTime(12, 0, 0));
  edit.keepSetToNow(true);
  setClock(QTime(12, 0, 3));
  EXPECT_TRUE(waitUntilStopped(edit));
  EXPECT_EQ(edit.time(), QTime(12, 0, 0));

  edit.keepSetToNow(true);
  edit.keepSetToNow(false);
  EXPECT_FALSE(edit.followsClock());
}

} // namespace
