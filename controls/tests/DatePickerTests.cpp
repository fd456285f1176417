// The month sheet that drops down from a date entry.
#include "controls/DatePicker.h"
#include "controls/QtDateEdit.h"
#include "controls/QtDateLineEdit.h"

#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

#include <gtest/gtest.h>

namespace
{

// What an entry with no date shows.
char const kPickerNoDate[] = "?\?/?\?/????";

class DatePickerSheet : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ::setenv("TZ", "America/New_York", 1);
    ::tzset();
    PTime::SetClockOverride(QDateTime(QDate(2009, 2, 10), QTime(9, 30)).toSecsSinceEpoch());
    edit = std::make_unique<QtDateEdit>(nullptr, "mDate", QDate(2007, 11, 15));
    edit->resize(120, 22);
    edit->show();
    edit->activateWindow();
    QApplication::setActiveWindow(edit.get());
    QApplication::processEvents();
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    PTime::ClearClockOverride();
    ::unsetenv("TZ");
    ::tzset();
  }

  // Clicks the drop-down button and hands the sheet that opens to `act`; false when none opened.
  bool open(std::function<void(DatePicker&)> act, QPoint at = QPoint(-1, -1))
  {
    bool opened = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      opened = true;
      auto* picker = qobject_cast<DatePicker*>(&dialog);
      ASSERT_NE(picker, nullptr);
      EXPECT_TRUE(picker->windowFlags() & Qt::Popup);
      EXPECT_EQ(picker->width(), DatePicker::kFixedWidth);
      act(*picker);
    });
    if (at == QPoint(-1, -1))
      at = QPoint(edit->width() - 13, edit->height() / 2);
    QTest::mouseClick(edit.get(), Qt::LeftButton, Qt::NoModifier, at);
    return opened;
  }

  // The middle of a day's cell in the sheet.
  static QPoint dayPoint(DatePicker const& picker, int day)
  {
    int const first = QDate(picker.date().year(), picker.date().month(), 1).dayOfWeek() % 7;
    int const place = first + day - 1;
    return QPoint(place % 7 * (picker.width() / 7) + 10, 35 + place / 7 * 15 + 7);
  }

  std::unique_ptr<QtDateEdit> edit;
};

TEST_F(DatePickerSheet, ItsHeightFollowsTheMonth)
{
  int height = 0;
  int lastRow = 0;
  QPoint corner;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    height = picker.height();
    lastRow = picker.lastRow();
    corner = picker.pos();
    saveScreenshot(picker, "november-2007");
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(-20, -20));  // outside: closes
  }));
  EXPECT_EQ(lastRow, 4);
  EXPECT_EQ(height, 140);
  QtDateLineEdit* text = edit->findChild<QtDateLineEdit*>();
  EXPECT_EQ(corner, text->mapToGlobal(QPoint(0, text->height()))) << "below the text field";
  EXPECT_EQ(edit->date(), QDate(2007, 11, 15)) << "a press outside changes nothing";

  edit->setDate(QDate(2009, 2, 1));
  EXPECT_TRUE(open([&](DatePicker& picker) {
    height = picker.height();
    lastRow = picker.lastRow();
    saveScreenshot(picker, "february-2009");
  }));
  EXPECT_EQ(lastRow, 3);
  EXPECT_EQ(height, 125);
}

TEST_F(DatePickerSheet, OnlyTheButtonOpensIt)
{
  int const w = edit->width();
  int const h = edit->height();
  struct Case
  {
    QPoint at;
    bool opens;
  };
  Case const cases[] = {
    {QPoint(w - 26, h / 2), true}, {QPoint(w - 1, h / 2), true}, {QPoint(w - 13, 1), true},
    {QPoint(w - 13, h - 1), true}, {QPoint(w - 27, h / 2), false}, {QPoint(w - 13, 0), false},
    {QPoint(w - 13, h), false},
  };
  for (Case const& c : cases)
    EXPECT_EQ(open([](DatePicker&) {}, c.at), c.opens) << c.at.x() << "," << c.at.y();
}

TEST_F(DatePickerSheet, ADayClickedIsTheDate)
{
  QSignalSpy changed(edit.get(), &QtDateEdit::valueChanged);
  QDate shown;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    shown = picker.date();
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(75, 27));  // the weekday row
    EXPECT_TRUE(picker.isVisible());
    QTest::mouseMove(&picker, dayPoint(picker, 22));
    saveScreenshot(picker, "hovering-22");
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, dayPoint(picker, 22));
  }));
  EXPECT_EQ(shown, QDate(2007, 11, 15));
  EXPECT_EQ(edit->date(), QDate(2007, 11, 22));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toDate(), QDate(2007, 11, 22));
  EXPECT_EQ(edit->findChildren<DatePicker*>().size(), 0) << "the sheet is gone";
}

TEST_F(DatePickerSheet, StepsBackFromTheEndOfAMonth)
{
  edit->setDate(QDate(2007, 5, 31));
  QDate pickerDate;
  QDate editDate;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(15, 10));
    pickerDate = picker.date();
    editDate = edit->date();
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(15, 10));
    saveScreenshot(picker, "april-2007");
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, dayPoint(picker, 12));
  }));
  EXPECT_EQ(pickerDate, QDate(2007, 4, 30));
  EXPECT_EQ(editDate, QDate(2007, 4, 30)) << "written into the entry at once";
  EXPECT_EQ(edit->date(), QDate(2007, 4, 12));
}

TEST_F(DatePickerSheet, HoldingAnArrowRepeats)
{
  edit->setDate(QDate(2007, 1, 31));
  QDate editDate;
  QDate reached;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker.width() - 15, 10));
    EXPECT_EQ(picker.date(), QDate(2007, 2, 28));
    // After the first delay the months run on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return picker.date() >= QDate(2007, 5, 1); }, 10000));
    editDate = edit->date();
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(picker.width() - 15, 10));
    reached = picker.date();
    QTest::qWait(3 * DatePicker::kRepeatInterval);
    EXPECT_EQ(picker.date(), reached) << "the release stops it";
  }));
  EXPECT_EQ(editDate, QDate(2007, 2, 28)) << "the entry keeps the first step";
  EXPECT_EQ(reached.day(), 28) << "the day is kept within February and stays there";
}

TEST_F(DatePickerSheet, ClearLeavesNoDate)
{
  QSignalSpy changed(edit.get(), &QtDateEdit::valueChanged);
  EXPECT_TRUE(open([&](DatePicker& picker) {
    QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(75, picker.height() - 10));
  }));
  EXPECT_EQ(edit->getDate(), QByteArray(kPickerNoDate));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_TRUE(changed.at(0).at(0).toDate().isNull());

  // With no date the sheet opens on today's month, today chosen.
  QDate shown;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    shown = picker.date();
    EXPECT_EQ(picker.height(), 125);
    saveScreenshot(picker, "today");
  }));
  EXPECT_EQ(shown, QDate(2009, 2, 10));
}

TEST_F(DatePickerSheet, TheOwnerColoursAndLabelsDays)
{
  QList<QList<int>> asked;
  QObject::connect(edit.get(), &QtDateEdit::classifyRequest, [&](int month, int year, char* classes) {
    asked << QList<int>{month, year, classes[0], classes[30]};
    classes[4] = DatePicker::RedDay;
    classes[11] = DatePicker::GreyDay;
  });
  QObject::connect(edit.get(), &QtDateEdit::dayLabel, [](int month, int day, int year, char* label) {
    if (month == 10 && day == 22 && year == 2007)
      std::strcpy(label, "Thanksgiving");
  });
  QString labelled;
  QString plain;
  QString clear;
  EXPECT_TRUE(open([&](DatePicker& picker) {
    auto tip = [&picker](QPoint at) {
      QHelpEvent help(QEvent::ToolTip, at, picker.mapToGlobal(at));
      QApplication::sendEvent(&picker, &help);
      return QToolTip::text();
    };
    labelled = tip(dayPoint(picker, 22));
    plain = tip(dayPoint(picker, 23));
    clear = tip(QPoint(75, picker.height() - 10));
    saveScreenshot(picker, "coloured");
  }));
  ASSERT_FALSE(asked.isEmpty());
  EXPECT_EQ(asked.first(), (QList<int>{10, 107, 0, 0})) << "month from 0, years since 1900, classes cleared";
  EXPECT_EQ(labelled, "November 22, 2007\nThanksgiving");
  EXPECT_EQ(plain, "November 23, 2007");
  EXPECT_EQ(clear, "Click this button to clear the date.");
}

} // namespace
