// The date entry: reading, packing and windowing dates, the validator, and the keyboard.
#include "controls/DateValidator.h"
#include "controls/QtDateEdit.h"
#include "controls/QtDateLineEdit.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// What an entry with no date shows.
char const kEntryNoDate[] = "?\?/?\?/????";

class DateEntry : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
  void TearDown() override { QtDateEdit::SetSeparator(QtDateEdit::kDefaultSeparator); }

  static QtDateLineEdit* field(QtDateEdit& edit) { return edit.findChild<QtDateLineEdit*>(); }

  // A date entry in a window with a second field to take the focus, shown and active.
  struct Window
  {
    QWidget window;
    QtDateEdit* edit;
    QLineEdit* other;

    explicit Window(QDate date)
    {
      auto* layout = new QVBoxLayout(&window);
      edit = new QtDateEdit(&window, "mDate", date);
      other = new QLineEdit(&window);
      layout->addWidget(edit);
      layout->addWidget(other);
      window.resize(200, 80);
      window.show();
      window.activateWindow();
      QApplication::setActiveWindow(&window);
      QApplication::processEvents();
      edit->setFocus();
    }
  };
};

TEST_F(DateEntry, PackedDates)
{
  struct Case
  {
    uint32_t ymd;
    QDate date;
  };
  Case const cases[] = {
    {20071225, QDate(2007, 12, 25)},
    {20080229, QDate(2008, 2, 29)},
    {17520914, QDate(1752, 9, 14)},  // the calendar's first day
    {80001231, QDate(8000, 12, 31)}, // and its last
    {0, QDate()},
    {20071325, QDate()},  // no month 13
    {20070229, QDate()},  // not a leap year
    {20070100, QDate()},  // no day 0
    {17520913, QDate()},  // before the calendar
    {80010101, QDate()},  // after it
    {4294967295u, QDate()},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(QtDateEdit::GetFromYMD(c.ymd), c.date) << c.ymd;
    if (c.date.isValid()) {
      EXPECT_EQ(QtDateEdit::GetAsYMD(c.date), c.ymd);
    }
  }
  EXPECT_EQ(QtDateEdit::GetAsYMD(QDate()), 0u);
  EXPECT_EQ(QtDateEdit::GetAsYMD(QDate(1700, 1, 1)), 0u) << "Qt 6 knows the date, the calendar here does not";

  QtDateEdit edit(nullptr, "mDate", QDate(2007, 12, 25));
  EXPECT_EQ(edit.getYMD(), 20071225u);
  EXPECT_EQ(edit.getDate(), QByteArray("12/25/2007"));
  edit.setYMD(20080607);
  EXPECT_EQ(edit.date(), QDate(2008, 6, 7));
  edit.setYMD(20071325);
  EXPECT_EQ(edit.getDate(), QByteArray(kEntryNoDate));
  EXPECT_EQ(edit.getYMD(), 0u);
}

TEST_F(DateEntry, ReadingTheTextWindowsTwoDigitYears)
{
  struct Case
  {
    char const* typed;
    QDate date;
    char const* shownAfter;
  };
  Case const cases[] = {
    {"3/5/2007", QDate(2007, 3, 5), "3/5/2007"},
    {"03/05/2007", QDate(2007, 3, 5), "03/05/2007"}, // a full year leaves the text as typed
    {"3/5/07", QDate(2007, 3, 5), "3/5/2007"},
    {"1/2/07", QDate(2007, 1, 2), "1/2/2007"},
    {"3/5/51", QDate(1951, 3, 5), "3/5/1951"},
    {"3/5/50", QDate(2050, 3, 5), "3/5/2050"},
    {"3/5/0", QDate(2000, 3, 5), "3/5/2000"},
    {"3/5/99", QDate(1999, 3, 5), "3/5/1999"},
    {"3/5/007", QDate(2007, 3, 5), "3/5/2007"},
    {"2/30/2007", QDate(), "2/30/2007"},   // no such day, and the year was typed in full
    {"2/30/07", QDate(), "?\?/?\?/????"},    // the same with a windowed year
    {"13/2/07", QDate(), "?\?/?\?/????"},
    {"3/5/100", QDate(), "3/5/100"},       // years from 100 on stay as typed
    {"3/5/1700", QDate(), "3/5/1700"},     // before the calendar
    {"?\?/?\?/????", QDate(), "?\?/?\?/????"},
    {"3/5/", QDate(), "3/5/"},             // no year
    {"//5", QDate(), "//5"},               // empty pieces are skipped: month 5 alone
    {"3?/5/07", QDate(2007, 3, 5), "3/5/2007"},
  };
  QtDateEdit edit(nullptr, "mDate", QDate());
  for (Case const& c : cases) {
    field(edit)->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(edit.date(), c.date) << c.typed;
    EXPECT_EQ(field(edit)->text(), QString::fromLatin1(c.shownAfter)) << c.typed;
  }
}

TEST_F(DateEntry, TheValidatorRefusesWhatCannotBecomeADate)
{
  struct Case
  {
    char const* text;
    QValidator::State state;
  };
  Case const cases[] = {
    {"1/1/2007", QValidator::Acceptable},
    {"12/31/8000", QValidator::Acceptable},
    {"2/30/2007", QValidator::Acceptable},  // the month's length is for the reading
    {"1/1/", QValidator::Acceptable},       // a year still to come
    {"0/5/2007", QValidator::Intermediate},
    {"5/0/2007", QValidator::Intermediate},
    {"?\?/?\?/????", QValidator::Intermediate},
    {"3/?\?/????", QValidator::Intermediate},
    {"a/1/2007", QValidator::Invalid},
    {"1/1/8001", QValidator::Invalid},
    {"13/1/2007", QValidator::Invalid},
    {"1/32/2007", QValidator::Invalid},
    {"1-1-2007", QValidator::Invalid},
    {"1/1", QValidator::Invalid},
    {"1/1/1/2007", QValidator::Invalid},
    {"", QValidator::Invalid},
    {"99999999999999999999/1/1", QValidator::Invalid},
  };
  DateValidator validator;
  for (Case const& c : cases) {
    QString text = QString::fromLatin1(c.text);
    int position = 0;
    EXPECT_EQ(validator.validate(text, position), c.state) << c.text;
  }

  QtDateEdit::SetSeparator('-');
  QString dashed = "1-1-2007";
  int position = 0;
  EXPECT_EQ(validator.validate(dashed, position), QValidator::Acceptable) << "the separator is shared";
  EXPECT_EQ(QtDateEdit::FormatDate(QDate(2007, 3, 5)), "3-5-2007");
  EXPECT_EQ(QtDateEdit::FormatDate(QDate()), "?\?-?\?-????");
}

TEST_F(DateEntry, SettingADateSaysSoOnlyWhenItChanges)
{
  QtDateEdit empty(nullptr, "mDate", QDate());
  EXPECT_EQ(empty.getDate(), QByteArray(kEntryNoDate));
  EXPECT_EQ(empty.getYMD(), 0u);

  QtDateEdit edit(nullptr, "mDate", QDate(2007, 3, 5));
  QSignalSpy changed(&edit, &QtDateEdit::valueChanged);
  edit.setDate(QDate(2007, 3, 5));
  EXPECT_EQ(changed.count(), 0) << "the date shown";
  edit.setDateUnknown();
  EXPECT_EQ(edit.getDate(), QByteArray(kEntryNoDate));
  ASSERT_EQ(changed.count(), 1);
  EXPECT_TRUE(changed.at(0).at(0).toDate().isNull());
  edit.setDateUnknown();
  EXPECT_EQ(changed.count(), 1);
  edit.setDate(QDate(1600, 1, 1));
  EXPECT_EQ(changed.count(), 1) << "outside the calendar is no date";

  // A text that is no date gives way to question marks, with nothing to announce.
  field(edit)->setText("2/30/2007");
  edit.setDateUnknown();
  EXPECT_EQ(edit.getDate(), QByteArray(kEntryNoDate));
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(DateEntry, KeysStepTheDate)
{
  struct Case
  {
    QDate from;
    Qt::Key key;
    QDate to;
  };
  Case const cases[] = {
    {QDate(2007, 12, 31), Qt::Key_Up, QDate(2008, 1, 1)},
    {QDate(2007, 12, 31), Qt::Key_Plus, QDate(2008, 1, 1)},
    {QDate(2007, 12, 31), Qt::Key_Equal, QDate(2008, 1, 1)},
    {QDate(2008, 1, 1), Qt::Key_Down, QDate(2007, 12, 31)},
    {QDate(2008, 1, 1), Qt::Key_Minus, QDate(2007, 12, 31)},
    {QDate(2008, 1, 1), Qt::Key_NumberSign, QDate(2007, 12, 31)},
    {QDate(2008, 1, 1), Qt::Key_Underscore, QDate(2007, 12, 31)},
    {QDate(2008, 1, 1), Qt::Key_Bar, QDate(2007, 12, 31)},
    {QDate(2007, 1, 31), Qt::Key_PageUp, QDate(2007, 2, 28)},
    {QDate(2007, 3, 31), Qt::Key_PageDown, QDate(2007, 2, 28)},
    {QDate(2008, 2, 29), Qt::Key_Home, QDate(2009, 2, 28)},
    {QDate(2008, 2, 29), Qt::Key_End, QDate(2007, 2, 28)},
    {QDate(8000, 12, 31), Qt::Key_Up, QDate()},  // past the calendar's end
  };
  Window shown{QDate()};
  QSignalSpy changed(shown.edit, &QtDateEdit::valueChanged);
  for (Case const& c : cases) {
    shown.edit->setDate(c.from);
    changed.clear();
    QTest::keyClick(field(*shown.edit), c.key);
    EXPECT_EQ(shown.edit->date(), c.to) << c.from.toString(Qt::ISODate).toStdString() << " key " << c.key;
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDate(), c.to);
  }

  shown.edit->setDateUnknown();
  changed.clear();
  for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_Home})
    QTest::keyClick(field(*shown.edit), key);
  EXPECT_EQ(shown.edit->getDate(), QByteArray(kEntryNoDate)) << "no date, no step";
  EXPECT_EQ(changed.count(), 0);
  saveScreenshot(shown.window, "no-date");
}

TEST_F(DateEntry, SectionsByKeyAndByMouse)
{
  Window shown(QDate(2007, 12, 25));
  QtDateLineEdit* text = field(*shown.edit);
  shown.edit->selectDateSection();
  EXPECT_EQ(text->selectedText(), "12");
  QTest::keyClick(text, Qt::Key_Right);
  EXPECT_EQ(text->selectedText(), "25");
  QTest::keyClick(text, Qt::Key_Slash);
  EXPECT_EQ(text->selectedText(), "2007");
  QTest::keyClick(text, Qt::Key_Right);
  EXPECT_EQ(text->selectedText(), "2007") << "no section further on";
  QTest::keyClick(text, Qt::Key_Left);
  EXPECT_EQ(text->selectedText(), "25");
  QTest::keyClick(text, Qt::Key_Left);
  EXPECT_EQ(text->selectedText(), "12");
  QTest::keyClick(text, Qt::Key_Left);
  EXPECT_EQ(text->selectedText(), "12");
  saveScreenshot(shown.window, "month-selected");

  // The section holding text position 2.
  shown.edit->selectYearSection();
  EXPECT_EQ(text->selectedText(), "12");
  shown.edit->setDate(QDate(2007, 3, 5));
  shown.edit->selectYearSection();
  EXPECT_EQ(text->selectedText(), "5");
  shown.edit->selectMonthSection();
  EXPECT_EQ(text->selectedText(), "3");

  // A click selects the section under it; a double click changes nothing; a drag snaps to a section.
  QPoint const yearPoint(QFontMetrics(text->font()).horizontalAdvance("3/5/20") + 3, text->height() / 2);
  QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, yearPoint);
  EXPECT_EQ(text->selectedText(), "2007");
  QTest::mouseDClick(text, Qt::LeftButton, Qt::NoModifier, yearPoint);
  EXPECT_EQ(text->text(), "3/5/2007");
  EXPECT_EQ(text->selectedText(), "2007");
  text->setSelection(1, 4);  // "/5/2"
  EXPECT_EQ(text->selectedText(), "2007") << "the section at the cursor";
  text->selectAll();
  EXPECT_EQ(text->selectedText(), "3") << "the whole text: the first section";
}

TEST_F(DateEntry, TypingRunsOnFromSectionToSection)
{
  Window shown(QDate(2007, 3, 5));
  QtDateLineEdit* text = field(*shown.edit);
  shown.edit->selectDateSection();
  QTest::keyClicks(text, "1225");
  EXPECT_EQ(text->text(), "12/25/2007");
  EXPECT_EQ(shown.edit->date(), QDate(2007, 12, 25));
  QTest::keyClick(text, Qt::Key_Right);
  QTest::keyClicks(text, "20089");
  EXPECT_EQ(text->text(), "12/25/2008") << "a full year takes no further digit";
  QTest::keyClick(text, Qt::Key_A);
  EXPECT_EQ(text->text(), "12/25/2008") << "letters are refused";

  // From question marks, section by section, then leaving the field: the year is windowed.
  shown.edit->setDateUnknown();
  QSignalSpy changed(shown.edit, &QtDateEdit::valueChanged);
  shown.edit->selectDateSection();
  QTest::keyClicks(text, "3/5/07");
  EXPECT_EQ(text->text(), "3/5/07");
  shown.other->setFocus();
  EXPECT_EQ(text->text(), "3/5/2007");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toDate(), QDate(2007, 3, 5));
  saveScreenshot(shown.window, "typed");

  // Return announces a new date; leaving the field with the same date says nothing.
  shown.edit->setFocus();
  shown.edit->selectMonthSection();
  QTest::keyClicks(text, "4");
  QTest::keyClick(text, Qt::Key_Return);
  ASSERT_EQ(changed.count(), 2);
  EXPECT_EQ(changed.at(1).at(0).toDate(), QDate(2007, 4, 5));
  shown.other->setFocus();
  EXPECT_EQ(changed.count(), 2);

  // A text that is no date is never announced.
  shown.edit->setFocus();
  text->setText("2/30/2007");
  shown.other->setFocus();
  EXPECT_EQ(changed.count(), 2);
  EXPECT_EQ(text->text(), "2/30/2007");
}

TEST_F(DateEntry, DigitsFillTheSectionsAsTheFieldShowsThem)
{
  int const atTheEnd = -1;
  struct Case
  {
    QDate from;
    int section;  // 0 month, 1 day, 2 year selected; atTheEnd: the cursor after the text
    Qt::Key stepFirst;
    char const* typed;
    char const* shown;
    QDate date;
  };
  Case const cases[] = {
    {QDate(2026, 12, 31), 0, Qt::Key_Home, "01152027", "01/15/2027", QDate(2027, 1, 15)},
    {QDate(2026, 12, 31), atTheEnd, Qt::Key_Home, "2030", "12/31/2030", QDate(2030, 12, 31)},
    {QDate(2026, 12, 31), 1, Qt::Key_End, "7", "12/7/2025", QDate(2025, 12, 7)},
    {QDate(2026, 12, 31), 0, Qt::Key_Up, "6", "6/1/2027", QDate(2027, 6, 1)},
    {QDate(2026, 12, 31), 2, Qt::Key_unknown, "2030", "12/31/2030", QDate(2030, 12, 31)},
    {QDate(2007, 3, 5), 0, Qt::Key_unknown, "02292008", "02/29/2008", QDate(2008, 2, 29)},
    {QDate(2007, 3, 5), 0, Qt::Key_unknown, "4/9/2010", "4/9/2010", QDate(2010, 4, 9)},     // 4 and 9 are full
    {QDate(2007, 3, 5), 0, Qt::Key_unknown, "1/2/2010", "1/2/2010", QDate(2010, 1, 2)},     // 1 and 2 are not
    {QDate(2007, 3, 5), 0, Qt::Key_unknown, "13", "1/3/2007", QDate(2007, 1, 3)},           // no month 13
    {QDate(2007, 3, 5), 1, Qt::Key_unknown, "0", "3/0/2007", QDate()},                      // a day still to come
    {QDate(2008, 12, 25), 2, Qt::Key_unknown, "20089", "12/25/2008", QDate(2008, 12, 25)},  // a full year
    {QDate(), 0, Qt::Key_unknown, "07042027", "07/04/2027", QDate(2027, 7, 4)},
    {QDate(), 0, Qt::Key_unknown, "7", "7/?\?/????", QDate()},
    {QDate(), atTheEnd, Qt::Key_unknown, "2027", "?\?/?\?/2027", QDate()},  // the digits take the question marks' place
  };
  Window shown{QDate()};
  QtDateLineEdit* text = field(*shown.edit);
  for (Case const& c : cases) {
    shown.edit->setDate(c.from);
    QStringList const sections = text->text().split(QLatin1Char('/'));
    if (c.section == atTheEnd)
      text->end(false);
    else
      text->setSectionSelected(int(sections.mid(0, c.section).join(QLatin1Char('/')).size()) + (c.section > 0));
    if (c.stepFirst != Qt::Key_unknown)
      QTest::keyClick(text, c.stepFirst);
    QTest::keyClicks(text, QString::fromLatin1(c.typed));
    QString const what = c.from.toString(Qt::ISODate) + " section " + QString::number(c.section) + " then " + c.typed;
    EXPECT_EQ(text->text().toStdString(), c.shown) << what.toStdString();
    EXPECT_EQ(shown.edit->date().toString(Qt::ISODate).toStdString(), c.date.toString(Qt::ISODate).toStdString())
      << what.toStdString();
  }
}

TEST_F(DateEntry, TheFieldShowsTheWholeDateInItsFont)
{
  for (int pointSize : {9, 14, 24}) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* edit = new QtDateEdit(&window, "mDate", QDate(2027, 12, 28));
    layout->addWidget(edit);
    layout->addStretch();
    QFont font = window.font();
    font.setPointSize(pointSize);
    edit->setFont(font);
    window.show();
    window.resize(1, 1);  // the layout keeps the date entry at its narrowest
    QApplication::processEvents();
    QtDateLineEdit* text = field(*edit);
    auto cursorX = [text](int position) {
      text->setCursorPosition(position);
      text->grab();  // the line edit scrolls its text when it paints
      return text->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    };
    int const first = cursorX(0);
    int const last = cursorX(int(text->text().size()));
    EXPECT_GT(first, 0) << pointSize << " pt: the text begins inside the field";
    EXPECT_NEAR(last - first, QFontMetrics(text->font()).horizontalAdvance(text->text()), 1)
      << pointSize << " pt: the text is scrolled, its start cut";
    EXPECT_LT(last, text->width()) << pointSize;
    saveScreenshot(window, "narrowest-" + std::to_string(pointSize) + "pt");
  }
}

} // namespace
