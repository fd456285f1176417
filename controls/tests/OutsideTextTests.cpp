// Text from outside (a name, an address) shown by labels, tool tips and the calendars' event labels:
// shown as written, and no file that its tags name is read; a check over the sources that every
// label given such text goes through the one helper, that a label shows rich text only through the
// mark of rich text the program built, that the program's own formatting reaches a label only as one
// translation as written (which the guard shows formatted) or as built rich text, and that a
// what's-this shown by code shows its text as written.
#include "controls/OutsideText.h"

#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "controls/QtEventTime.h"
#include "controls/QtEventWeek.h"
#include "controls/tests/ListViewTestSupport.h"
#include "tests/support/ProgramSources.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolTip>

#include <gtest/gtest.h>

namespace
{

class OutsideTextTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    std::string const folder = TestFolder::make("outside-text");
    WatchedPictureAndFifo const watched = watchPictureAndFifo(untouched, folder);
    picture = watched.picture;
    fifo = watched.fifo;
  }

  // A name as another member can give it: a tag first, the paths without a "/" as entities.
  QString hostileName() const
  {
    auto entities = [](std::string const& path) { return QString::fromStdString(path).replace("/", "&#47;"); };
    return QStringLiteral("<img src=%1><table background=%2><tr><td>Smith</td></tr></table>")
      .arg(entities(fifo), entities(picture));
  }

  std::string picture;
  std::string fifo;
  UntouchedFiles untouched;
};

TEST_F(OutsideTextTest, LabelsAndToolTipsShowOutsideTextAsWritten)
{
  QString const name = hostileName();
  QLabel label;
  OutsideText::Show(&label, name);
  label.show();
  label.grab();
  EXPECT_EQ(label.text(), name);
  EXPECT_EQ(label.textFormat(), Qt::PlainText);

  QLabel built;
  OutsideText::ShowBuilt(&built, "<b>" + name.toHtmlEscaped() + "</b> is in use.");
  built.show();
  built.grab();
  EXPECT_EQ(built.textFormat(), Qt::RichText);

  QToolTip::showText(label.mapToGlobal(QPoint(2, 2)), name, &label);
  EXPECT_EQ(QToolTip::text(), name);
  QToolTip::hideText();
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// An event's name, as anyone who can put an event in a calendar the member sees gives it, in the
// month view's cells and the week and day views' columns.
TEST_F(OutsideTextTest, EventLabelsOfTheCalendarsShowTheNameAsWritten)
{
  QByteArray const name = hostileName().toUtf8();
  QtEventCalendar month(nullptr, "mCalendar", false);
  month.updateDatesForMonth(2007, 11, nullptr);
  QtCalendarEvent* inMonth = month.getDate(22)->addEvent(1, 9, 30, name.constData(), false);
  month.resize(700, 520);
  month.show();
  month.grab();
  EXPECT_EQ(inMonth->text(), "9:30am " + QString::fromUtf8(name));

  QtEventWeek week(nullptr, "mWeek");
  QtEventTime* monday = week.findChild<QtEventTime*>(QtEventTime::GetName(0, 2));
  ASSERT_NE(monday, nullptr);
  QtCalendarEvent* inWeek = monday->addEvent(2, 9, 0, name.constData(), 60, true);
  week.resize(500, 720);
  week.show();
  week.grab();
  EXPECT_EQ(inWeek->text(), QString::fromUtf8(name));
  saveScreenshot(week, "week-with-hostile-name");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// The sources of the program, as the files of this check name them: path and text.
std::vector<std::pair<QString, QString>> programSources()
{
  static QRegularExpression const notProgram(
    QStringLiteral("(^|/)(tests|gltests|printertests)/|^(fuzz|bench|build[^/]*)/|^\\."));
  return programsources::read(QStringLiteral(VESK_SOURCE_DIR), notProgram);
}

using programsources::argumentsFrom;

// Text that comes from outside the program: read from the object store, a file, an error.
bool holdsOutsideText(QString const& arguments)
{
  for (char const* mark : {"fromUtf8(", "getConst()", "qs(", "what()", "DisplayedText(", "getItemName("})
    if (arguments.contains(QLatin1String(mark)))
      return true;
  return false;
}

int lineOf(QString const& text, qsizetype at)
{
  return int(text.left(at).count('\n')) + 1;
}

TEST(OutsideTextSources, EveryLabelAndWhatsThisGivenOutsideTextShowsItAsWritten)
{
  auto const sources = programSources();
  ASSERT_GT(sources.size(), 1000u) << VESK_SOURCE_DIR;
  static QRegularExpression const labelMade(QStringLiteral("(\\w+)\\s*=\\s*new\\s+QLabel\\b"));
  // The labels by folder: a window's form and its code sit in one folder.
  auto const folderOf = [](QString const& path) { return path.left(path.lastIndexOf('/') + 1); };
  QSet<QString> labels;
  for (auto const& [path, text] : sources)
    for (auto made = labelMade.globalMatch(text); made.hasNext();)
      labels.insert(folderOf(path) + made.next().captured(1));

  static QRegularExpression const labelText(QStringLiteral("\\b(\\w+)->setText\\("));
  static QRegularExpression const richLabel(QStringLiteral("\\b(\\w+)->setTextFormat\\(Qt::RichText\\)"));
  static QRegularExpression const whatsThis(QStringLiteral("\\bQWhatsThis::showText\\("));
  // A text given in the call (a label's, a button's setText, a new label's first argument): the
  // program's own formatting shows as such only in a label, as one translation as written, which
  // the guard knows.
  static QRegularExpression const labelGiven(QStringLiteral("(?:\\b(\\w+)->setText\\(|\\bnew\\s+QLabel\\()"));
  static QRegularExpression const tagInALiteral(
    QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*(?:<[a-zA-Z/]|&[a-zA-Z#][a-zA-Z0-9]*;)(?:[^\"\\\\]|\\\\.)*\""));
  static QRegularExpression const oneTranslation(QStringLiteral(
    "^\\s*(?:tr|QObject::tr|QCoreApplication::translate)\\((?:\\s*\"[^\"]*\"\\s*,)?(?:\\s*\"(?:[^\"\\\\]|\\\\.)*\"\\s*)+\\)"
    "\\s*(?:,[^()]*)?$"));
  QStringList found;
  for (auto const& [path, text] : sources) {
    if (text.contains(QLatin1String("Qt::AutoText")) && !path.startsWith(QLatin1String("controls/LegacyTextEdit.")))
      found << path + ": Qt::AutoText";
    for (auto call = labelText.globalMatch(text); call.hasNext();) {
      auto const match = call.next();
      if (labels.contains(folderOf(path) + match.captured(1)) &&
          holdsOutsideText(argumentsFrom(text, match.capturedEnd())))
        found << QStringLiteral("%1:%2: a label's setText of outside text")
                   .arg(path)
                   .arg(lineOf(text, match.capturedStart()));
    }
    for (auto call = richLabel.globalMatch(text); call.hasNext();) {
      auto const match = call.next();
      if (labels.contains(folderOf(path) + match.captured(1)))
        found << QStringLiteral("%1:%2: a label made rich without the mark of built text (OutsideText::ShowBuilt)")
                   .arg(path)
                   .arg(lineOf(text, match.capturedStart()));
    }
    for (auto call = labelGiven.globalMatch(text); call.hasNext();) {
      auto const match = call.next();
      QString const arguments = argumentsFrom(text, match.capturedEnd());
      if (tagInALiteral.match(arguments).hasMatch() && !oneTranslation.match(arguments).hasMatch())
        found << QStringLiteral("%1:%2: the program's formatting given to a label as other than one translation "
                                "(shown as text; build it with OutsideText::ShowBuilt)")
                   .arg(path)
                   .arg(lineOf(text, match.capturedStart()));
    }
    for (auto call = whatsThis.globalMatch(text); call.hasNext();) {
      auto const match = call.next();
      QString const arguments = argumentsFrom(text, match.capturedEnd());
      if (!arguments.contains(QLatin1String("convertFromPlainText(")) &&
          !arguments.contains(QLatin1String("WithoutFiles(")))
        found << QStringLiteral("%1:%2: a what's-this shown by code as rich text")
                   .arg(path)
                   .arg(lineOf(text, match.capturedStart()));
    }
  }
  EXPECT_TRUE(found.isEmpty()) << "Show outside text through OutsideText:\n" << found.join('\n').toStdString();
}

} // namespace
