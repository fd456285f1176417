/*
 * Searches a text edit and a list view through the find dialog and checks what gets selected, what
 * is said and what the profile remembers. A search typed in the dialog passes through its combo
 * box, is put at the top of the stored texts and then moves the selection in the searched widget.
 * FindProbe starts a search without the dialog, either with a given text or with the text
 * remembered last. A text edit wraps round at its ends with a message, while a list view stops at
 * its last match.
 */
#include "skillsdk/FindDlg.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"
#include "controls/RemovableListBox.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

namespace
{
// Opens the protected searches to the tests.
class FindProbe : public FindDlg
{
public:
  using FindDlg::FindDlg;
  using FindDlg::Find;
};

class FindDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    // The member's profile, where the find settings are made.
    MemberProfile::SetStartMinimized(session, "jo", false);
    // The word lies at positions 0, 8 (as "One") and 18; the expected selection starts in the text
    // edit tests are counted from this line.
    edit.setPlainText("one two One three one");
  }

  // Fetched anew for each check, so a test sees the settings as they stand after the last search.
  xcptref<Finder> settings() { return MemberProfile::GetFindSettings(session, "jo"); }
  QString storedTexts() { return QString::fromUtf8(settings()->getText().getConst()); }

  // Types the text into the dialog and presses the key (Return searches forwards).
  static void search(FindDlg& dlg, QString const& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    // Return reaches the default button of a dialog that shows.
    dlg.show();
    // Replaces the whole text in the field, so a search does not add to the text of the one before
    // it.
    dlg.mSearchComboBox->setEditText(text);
    QTest::keyClick(dlg.mSearchComboBox->lineEdit(), Qt::Key_Return, modifiers);
  }

  QString selected() const { return edit.textCursor().selectedText(); }
  int selectionStart() const { return edit.textCursor().selectionStart(); }
  std::vector<std::string> messages() const
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      texts.push_back(question.text);
    return texts;
  }

  QTextEdit edit;
};
} // namespace

TEST_F(FindDlgTest, TextEditSearchWrapsAndSaysSoAndShiftReturnGoesBack)
{
  FindDlg dlg(&edit, "FindDlg");
  dlg.show();
  saveScreenshot(dlg, "find");
  search(dlg, "one");
  EXPECT_EQ(selectionStart(), 0);
  search(dlg, "one");
  EXPECT_EQ(selectionStart(), 8) << "case is ignored unless Match Case is checked";
  // This search reaches the third match at 18; the next one finds nothing below it and wraps to 0,
  // which gives the single message.
  search(dlg, "one");
  search(dlg, "one");
  EXPECT_EQ(selectionStart(), 0) << "past the last match the search starts again from the top";
  EXPECT_EQ(messages(), std::vector<std::string>{"Passed the end of the document."});
  // From the match at 0 there is nothing above, so the search goes round the beginning to 18.
  search(dlg, "one", Qt::ShiftModifier);
  EXPECT_EQ(selectionStart(), 18) << "Shift+Return searches backwards, round past the beginning";
  EXPECT_EQ(messages().back(), "Passed the beginning of the document.");
  search(dlg, "zzz");
  EXPECT_EQ(messages().back(), "Cannot find \"zzz\".");
  EXPECT_EQ(asked.back().caption, "");
  EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open after a search";
  EXPECT_EQ(dlg.mSearchComboBox->itemText(0), "zzz");
  // "one" was searched five times and is stored once; the text searched last comes first, even
  // though it was not found.
  EXPECT_EQ(storedTexts(), "zzz\none");
}

TEST_F(FindDlgTest, FiftyTextsAreRememberedMostRecentFirst)
{
  QStringList fifty;
  for (int i = 0; i < 50; ++i)
    fifty << QStringLiteral("text %1").arg(i);
  // Stored before the dialog is built, because the dialog fills its list from the settings when it
  // is made.
  modify(settings())->setSearchText(fifty.join('\n').toUtf8().constData());
  {
    FindDlg dlg(&edit);
    ASSERT_EQ(dlg.mSearchComboBox->count(), 50);
    search(dlg, QString::fromUtf8("naïve ☕"));
    EXPECT_EQ(dlg.mSearchComboBox->count(), 50);
    // The limit is 50 texts: the new one and the first 49 old ones stay, and "text 49" drops out.
    QStringList expected = fifty.mid(0, 49);
    expected.prepend(QString::fromUtf8("naïve ☕"));
    EXPECT_EQ(storedTexts(), expected.join('\n')) << "the oldest text gives way; every character is kept";

    // Searching the first entry again changes nothing; an older entry moves to the top.
    search(dlg, QString::fromUtf8("naïve ☕"));
    EXPECT_EQ(storedTexts(), expected.join('\n'));
    search(dlg, "text 7");
    // Moved and not added: the number of texts stays the same and no second "text 7" is left
    // further down.
    expected.move(expected.indexOf("text 7"), 0);
    EXPECT_EQ(storedTexts(), expected.join('\n'));

    // Delete in the drop-down list stores the shortened list at once.
    dlg.mSearchComboBox->showPopup();
    QApplication::processEvents();
    auto* const list = qobject_cast<RemovableListBox*>(dlg.mSearchComboBox->view());
    ASSERT_NE(list, nullptr);
    // Row 0 is now "text 7" and row 1 the accented text, so it is the entry at index 1 that leaves
    // the expected list too.
    list->setCurrentItem(1);
    saveScreenshot(*list->window(), "remembered-texts");
    QTest::keyClick(list, Qt::Key_Delete);
    dlg.mSearchComboBox->hidePopup();
    expected.removeAt(1);
    EXPECT_EQ(storedTexts(), expected.join('\n'));
  }
  // Find again: the first remembered text, forwards.
  edit.moveCursor(QTextCursor::End);
  // "text 7" lies at 2 and 11, and it is the first remembered text, so Find needs no text of its
  // own here.
  edit.setPlainText("a text 7 b text 7");
  FindProbe::Find(&edit);
  EXPECT_EQ(selectionStart(), 2);
  // Going backwards from the match at 2 wraps to 11. The direction is stored as well, which the
  // next line reads.
  FindProbe::Find(&edit, false);
  EXPECT_FALSE(settings()->shouldSearchForward());
  EXPECT_EQ(selectionStart(), 11) << "backwards round past the beginning";
  FindDlg reopened(&edit);
  EXPECT_TRUE(settings()->shouldSearchForward()) << "opening the dialog resets find again to forwards";
}

TEST_F(FindDlgTest, MatchCaseIsStoredOnlyWhenToggledAnOddNumberOfTimes)
{
  {
    FindDlg dlg(&edit);
    // Toggled twice, the box is back where it began, so the search for "One" still ignores case
    // and takes "one" at 0.
    dlg.mMatchCase->setChecked(true);
    dlg.mMatchCase->setChecked(false);
    search(dlg, "One");
    EXPECT_FALSE(settings()->shouldSearchCase());
    EXPECT_EQ(selectionStart(), 0);
    // Toggled once, the search skips the lower-case words and moves on to 8, and the setting is
    // stored with it.
    dlg.mMatchCase->setChecked(true);
    search(dlg, "One");
    EXPECT_EQ(selectionStart(), 8) << "a case-sensitive search";
    EXPECT_TRUE(settings()->shouldSearchCase());
  }
  FindDlg reopened(&edit);
  EXPECT_TRUE(reopened.mMatchCase->isChecked());
}

TEST_F(FindDlgTest, ListViewsAreSearchedByRowAndAParentlessDialogLeavesTheSearchToTheSkillSets)
{
  SmartListView list(nullptr, "mTasks");
  list.addColumn("Task");
  // No sorting, so the rows keep the order in which they were added and the first match is
  // predictable.
  list.setSorting(-1);
  for (char const* text : {"Plan", "Write report", "Review report"}) {
    auto* const row = list.addLast();
    row->setText(0, text);
  }
  // "Plan" does not match, so the first hit is the second row; "Review report" would match too but
  // comes later.
  FindProbe::Find(&list, "report", true, false);
  ASSERT_NE(list.getFirstSelectedItem(), nullptr);
  EXPECT_EQ(list.getFirstSelectedItem()->text(0), "Write report");
  EXPECT_TRUE(asked.empty());
  // What is not there is said, and the row found stays selected.
  FindProbe::Find(&list, "N\u00fa\u00f1ez", true, false);
  EXPECT_EQ(messages(), std::vector<std::string>{"Cannot find \"N\u00fa\u00f1ez\"."});
  EXPECT_EQ(list.getFirstSelectedItem()->text(0), "Write report");
  asked.clear();
  // The last match found, and found again: there is no further one, which is said so.
  auto* const row = list.addLast();
  row->setText(0, "Jos\u00e9 N\u00fa\u00f1ez");
  FindProbe::Find(&list, "N\u00da\u00d1EZ", true, false);
  EXPECT_EQ(list.getFirstSelectedItem()->text(0), "Jos\u00e9 N\u00fa\u00f1ez");
  EXPECT_TRUE(asked.empty());
  // The text does exist, so the message differs from "Cannot find", and the search does not go
  // back to the top as it does in a text edit.
  FindProbe::Find(&list, "N\u00da\u00d1EZ", true, false);
  EXPECT_EQ(messages(), std::vector<std::string>{"No further match for \"N\u00da\u00d1EZ\" before the end of the list."});
  EXPECT_EQ(list.getFirstSelectedItem()->text(0), "Jos\u00e9 N\u00fa\u00f1ez");
  asked.clear();

  QLabel other("not searchable");
  // A widget of another kind and a null one are both passed over without a message, as the empty
  // list of questions confirms at the end.
  FindProbe::Find(&other, "x", true, false);
  FindProbe::Find(nullptr, "x", true, false);

  // Built without a widget to search: Return neither selects anything in the fixture's text edit
  // nor reports a failed search.
  FindDlg parentless;
  search(parentless, "one");
  EXPECT_FALSE(edit.textCursor().hasSelection());
  EXPECT_TRUE(asked.empty());
}
