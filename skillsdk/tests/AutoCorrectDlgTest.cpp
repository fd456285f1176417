/*
 * Works the auto-correct dialog as a member would and follows the pairs from its rows into the
 * stored option and the map shared by the text controls. Accepting writes the option and refills
 * the map, or empties it when correction is switched off, while cancelling touches neither. The
 * map is static, so it is cleared before and after each test. LoadInto adds the stored pairs to a
 * table, whereas copyTo replaces a table with the rows shown.
 */
#include "skillsdk/AutoCorrectDlg.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtListView.h"
#include "controls/QtTextEditControl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{
class AutoCorrectDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    QtTextEditControl::MautoCorrectMap.clear();
  }

  void TearDown() override
  {
    QtTextEditControl::MautoCorrectMap.clear();
    MemberStateTest::TearDown();
  }

  // The rename editor opens and closes through the event loop, so pending events are run before a
  // test looks for the editor or for the text it left.
  static void settleRenames()
  {
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
  }

  // Finds the open editor by its object name; the result is null while no row is being renamed,
  // which the callers check.
  static QLineEdit* renameEditor(AutoCorrectDlg& dlg)
  {
    return dlg.mList->viewport()->findChild<QLineEdit*>("qt_renamebox");
  }

  // The rows under the "...new" row as "incorrect=correct".
  static QStringList rows(AutoCorrectDlg& dlg)
  {
    QStringList texts;
    for (LegacyListViewItem* row = dlg.mList->firstChild(); row; row = row->nextSibling())
      texts << row->text(0) + "=" + row->text(1);
    return texts;
  }

  // Runs the dialog through the modal hook; `act` works it while it shows.
  int run(AutoCorrectDlg& dlg, std::function<void(AutoCorrectDlg&)> const& act)
  {
    // The answerer holds references to act and dlg. That works because Run does not return before
    // the dialog ends, and the answerer is removed straight after.
    ModalQuestion::SetDialogAnswerer([&](QDialog&) { act(dlg); });
    int const result = ModalQuestion::Run(&dlg);
    ModalQuestion::SetDialogAnswerer(nullptr);
    return result;
  }

  SmartData option(char const* name) { return MemberProfile::GetOption(session, "jo", "Vesk", name, nullptr); }
};
} // namespace

TEST_F(AutoCorrectDlgTest, PairsAreTypedThroughTheNewRowStoredInOrderAndGivenToTheTextControls)
{
  AutoCorrectDlg dlg;
  EXPECT_EQ(dlg.objectName(), "AutoCorrectDlgBase") << "the form names a dialog built without a name";
  EXPECT_EQ(rows(dlg), (QStringList{"...new=", "bnut=but", "mroe=more", "taht=that"}))
    << "a member who never saved a table has the built-in pairs";
  EXPECT_FALSE(dlg.mEnableCheckBox->isChecked());

  int const result = run(dlg, [](AutoCorrectDlg& d) {
    saveScreenshot(d, "built-in-pairs");
    // Typing into the new row takes two steps: Return in the first column puts "...new" back as
    // its label and opens a second editor for the correction.
    d.mNewItem->startRename(0);
    settleRenames();
    QLineEdit* editor = renameEditor(d);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, "teh");
    QTest::keyClick(editor, Qt::Key_Return);
    settleRenames();
    EXPECT_EQ(d.mNewItem->text(0), "...new");
    editor = renameEditor(d);
    ASSERT_NE(editor, nullptr) << "the correct word of the new row is opened for typing";
    QTest::keyClicks(editor, "the");
    QTest::keyClick(editor, Qt::Key_Return);
    settleRenames();
    // Words keep every character; an emptied correction drops its pair.
    auto* const accented = new LegacyListViewItem(d.mList, d.mNewItem);
    accented->setText(0, QString::fromUtf8("café"));
    accented->setText(1, QString::fromUtf8("Café ☕"));
    // Emptying a correction is how a pair is deleted: "mroe" keeps its row but is missing from the
    // stored list below.
    for (LegacyListViewItem* row = d.mList->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == "mroe")
        row->setText(1, QString());
    d.mEnableCheckBox->setChecked(true);
    saveScreenshot(d, "pairs-edited");
    d.mOKbutton->click();
  });
  EXPECT_EQ(result, QDialog::Accepted);

  // Stored form: the incorrect word, the character 1, the correction and a line end, sorted by
  // incorrect word and in UTF-8. The typed pair comes out as "teh\1the\n".
  EXPECT_STREQ(option("AutoCorrectList").getString(),
               "bnut\1but\ncafé\1Café ☕\ntaht\1that\nteh\1the\n");
  EXPECT_TRUE(AutoCorrectDlg::IsEnabled());
  QMap<QString, QString> const expected{{"bnut", "but"}, {QString::fromUtf8("café"), QString::fromUtf8("Café ☕")},
                                        {"taht", "that"}, {"teh", "the"}};
  EXPECT_EQ(QtTextEditControl::MautoCorrectMap, expected);

  // Reopened: the dropped pair is gone; switched off, the table is stored all the same and the
  // text controls correct nothing.
  AutoCorrectDlg again(nullptr, "AutoCorrectDlgBase");
  EXPECT_TRUE(again.mEnableCheckBox->isChecked());
  // Five rows are the "...new" row and the four pairs left.
  EXPECT_EQ(rows(again).size(), 5);
  run(again, [](AutoCorrectDlg& d) {
    d.mEnableCheckBox->setChecked(false);
    d.mOKbutton->click();
  });
  EXPECT_FALSE(AutoCorrectDlg::IsEnabled());
  EXPECT_TRUE(QtTextEditControl::MautoCorrectMap.isEmpty());
  // LoadInto reads the stored list whatever the switch says, so turning correction off does not
  // lose the pairs.
  QMap<QString, QString> loaded;
  AutoCorrectDlg::LoadInto(loaded);
  EXPECT_EQ(loaded, expected);
}

TEST_F(AutoCorrectDlgTest, CancelStoresNothingAndAnEmptyTableStaysEmpty)
{
  // A pair that is in no stored or built-in list, so its survival shows that Cancel did not refill
  // the map.
  QtTextEditControl::MautoCorrectMap = {{"a", "b"}};
  {
    AutoCorrectDlg dlg;
    run(dlg, [](AutoCorrectDlg& d) {
      d.mEnableCheckBox->setChecked(true);
      d.mCancelButton->click();
    });
  }
  // No option at all means that the member never saved a table, the state in which the built-in
  // pairs are offered.
  EXPECT_EQ(option("AutoCorrectList").getType(), SmartData::None);
  EXPECT_FALSE(AutoCorrectDlg::IsEnabled());
  EXPECT_EQ(QtTextEditControl::MautoCorrectMap.size(), 1);

  // An accepted empty table: the built-in pairs do not come back, other entries stay.
  AutoCorrectDlg::Save({}, true);
  // An empty list is a stored value and differs from a missing option, so a member who removed
  // every pair does not get the built-in ones back.
  EXPECT_STREQ(option("AutoCorrectList").getString(), "");
  QMap<QString, QString> table{{"keep", "kept"}};
  AutoCorrectDlg::LoadInto(table);
  EXPECT_EQ(table, (QMap<QString, QString>{{"keep", "kept"}}));

  // Two rows of one incorrect word: the lower row's correction wins.
  AutoCorrectDlg dlg;
  auto* const upper = new LegacyListViewItem(dlg.mList, dlg.mNewItem);
  upper->setText(0, "hte");
  upper->setText(1, "upper");
  auto* const lower = new LegacyListViewItem(dlg.mList, upper);
  lower->setText(0, "hte");
  lower->setText(1, "the");
  // Unlike LoadInto, copyTo starts the table afresh: the "stale" entry has to disappear, while
  // "keep" above stayed.
  QMap<QString, QString> read{{"stale", "gone"}};
  dlg.copyTo(read);
  EXPECT_EQ(read, (QMap<QString, QString>{{"hte", "the"}}));
}

TEST_F(AutoCorrectDlgTest, ListsStoredAsEightBitTextStillLoad)
{
  // The byte e9 followed by the character 1 is not valid UTF-8, yet it has to load as "é"; reading
  // such a list strictly as UTF-8 would damage the word.
  MemberProfile::SetOption(session, "jo", "Vesk", "AutoCorrectList", SmartData("caf\xe9\1Caf\xe9\nmroe\1more\n"));
  QMap<QString, QString> table;
  AutoCorrectDlg::LoadInto(table);
  EXPECT_EQ(table, (QMap<QString, QString>{{QString::fromUtf8("café"), QString::fromUtf8("Café")}, {"mroe", "more"}}));
}
