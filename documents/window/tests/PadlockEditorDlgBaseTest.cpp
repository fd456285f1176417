// The padlock editor's form: its widgets and texts, the connections to its slots (empty in the
// form itself), the tab chain and the size it opens at.
#include "documents/window/PadlockEditorDlgBase.h"
#include "documents/window/PadlockListView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records which slot each click reached.
class RecordingEditor : public PadlockEditorDlgBase
{
public:
  // Each override records its own name, spelled exactly as in the table of expected clicks further
  // down; rename one and the other must follow.
  void onPadlockColorClicked() override { reached.push_back("onPadlockColorClicked"); }
  void onListContactsClicked() override { reached.push_back("onListContactsClicked"); }
  void onNewPadlockClicked() override { reached.push_back("onNewPadlockClicked"); }
  void onNewKeyClicked() override { reached.push_back("onNewKeyClicked"); }
  void onListDepartmentsGroupsClicked() override { reached.push_back("onListDepartmentsGroupsClicked"); }
  void onComboBoxActivated(QString const& choice) override
  {
    // The chosen text is recorded too, so the test sees that the signal's argument arrives and not
    // just that the slot ran.
    reached.push_back("onComboBoxActivated " + choice.toStdString());
  }
  void onHelpClicked() override { reached.push_back("onHelpClicked"); }
  void onCancelClicked() override { reached.push_back("onCancelClicked"); }
  void onDeleteClicked() override { reached.push_back("onDeleteClicked"); }
  void onOKClicked() override { reached.push_back("onOKClicked"); }
  void updateCmdUI() override { reached.push_back("updateCmdUI"); }
  void onAddEveryoneClicked() override { reached.push_back("onAddEveryoneClicked"); }
  void onAddDigitalFilesContactClicked() override { reached.push_back("onAddDigitalFilesContactClicked"); }

  std::vector<std::string> reached;
};

class PadlockEditorFormTest : public testing::Test
{
protected:
  // Qt needs an application object before the first widget is constructed, and each test here
  // builds a form.
  void SetUp() override { ensureWidgetApplication(); }
};

} // namespace

TEST_F(PadlockEditorFormTest, TheFormHoldsItsNamedWidgetsAndTexts)
{
  PadlockEditorDlgBase form;
  saveScreenshot(form, "padlock-editor-form");
  EXPECT_EQ(form.objectName().toStdString(), "PadlockEditorDlgBase");
  // A name passed to the constructor replaces the default one checked above.
  EXPECT_EQ(PadlockEditorDlgBase(nullptr, "Editor").objectName().toStdString(), "Editor");
  EXPECT_EQ(form.windowTitle().toStdString(), "Padlock Editor");
  // These are lower bounds, so a style or font that needs more room does not fail the test.
  EXPECT_GE(form.width(), 655);
  EXPECT_GE(form.height(), 428);

  struct Button
  {
    QPushButton* button;
    char const* name;
    char const* text;
    char const* toolTip;
  };
  // An empty text marks a button that shows its icon alone and is explained by its tool tip; OK,
  // Cancel and Help have a text and no tool tip. Both are compared exactly, so a tool tip added to
  // OK would fail.
  std::vector<Button> const buttons = {
    {form.mNewPadlockButton, "mNewPadlockButton", "", "New Padlock"},
    {form.mNewKeyButton, "mNewKeyButton", "", "New key"},
    {form.mListContactsButton, "mListContactsButton", "", "Add Contact"},
    {form.mListDepartmentsGroupsButton, "mListDepartmentsGroupsButton", "", "Add Department/Group"},
    {form.mEveryoneButton, "mEveryoneButton", "", "Add Everyone"},
    {form.mDigitalFilesContactButton, "mDigitalFilesContactButton", "Digital File's Contact",
     "Add Digital File's Contact"},
    {form.mPadlockColorButton, "mPadlockColorButton", "", "Select Padlock Color"},
    {form.mDeleteButton, "mDeleteButton", "", "Delete"},
    {form.mOKButton, "mOKButton", "&OK", ""},
    {form.mCancelButton, "mCancelButton", "Cancel", ""},
    {form.mHelpButton, "mHelpButton", "&Help", ""},
  };
  for (Button const& each : buttons) {
    EXPECT_EQ(each.button->objectName().toStdString(), each.name);
    EXPECT_EQ(each.button->text().toStdString(), each.text) << each.name;
    EXPECT_EQ(each.button->toolTip().toStdString(), each.toolTip) << each.name;
    // For the help text and the icon it is enough that they exist; their content is not compared
    // in this loop.
    EXPECT_FALSE(each.button->whatsThis().isEmpty()) << each.name;
    EXPECT_FALSE(each.button->icon().isNull()) << each.name;
    EXPECT_TRUE(each.button->isEnabled()) << each.name;
    // A widget without a set maximum reports Qt's huge default, so this also fails for a button
    // whose width was never limited.
    EXPECT_LE(each.button->maximumWidth(), 70) << each.name;
  }
  EXPECT_EQ(form.mNewPadlockButton->maximumSize(), QSize(28, 25));
  EXPECT_EQ(form.mNewKeyButton->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
  EXPECT_EQ(form.mDeleteButton->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_TRUE(form.mOKButton->isDefault());
  // The two blanks before "the selected key" belong to the expected text, since the comparison is
  // exact.
  EXPECT_EQ(form.mDigitalFilesContactButton->whatsThis().toStdString(),
            "Click here to add Digital File's Contact to  the selected key.");

  EXPECT_EQ(form.mComboBox->objectName().toStdString(), "mComboBox");
  EXPECT_FALSE(form.mComboBox->isEditable());
  // The entries are checked by index next, so a wrong count ends the test here instead of adding
  // misleading failures.
  ASSERT_EQ(form.mComboBox->count(), 3);
  EXPECT_EQ(form.mComboBox->itemText(0).toStdString(), "Show My Padlocks");
  EXPECT_EQ(form.mComboBox->itemText(1).toStdString(), "Show Editable Padlocks");
  EXPECT_EQ(form.mComboBox->itemText(2).toStdString(), "Show All Padlocks");

  EXPECT_EQ(form.mListView->objectName().toStdString(), "mListView");
  std::vector<std::string> titles;
  // The titles are gathered over the actual number of columns, so an additional column fails the
  // comparison as surely as a missing one.
  for (int column = 0; column < form.mListView->columns(); ++column)
    titles.push_back(form.mListView->columnText(column).toStdString());
  EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Administrative", "Visible", "Read", "Edit", "Add", "Delete"}));
  EXPECT_EQ(form.mListView->selectionMode(), LegacyListView::Extended);
  EXPECT_TRUE(form.mListView->showSortIndicator());
  EXPECT_TRUE(form.mListView->rootIsDecorated());
  EXPECT_EQ(form.mListView->defaultRenameAction(), LegacyListView::Accept);
  EXPECT_EQ(form.mListView->firstChild(), nullptr) << "no sample rows";
  // The layouts are looked up by object name at any depth, so nested ones are found as well.
  for (char const* layout : {"PadlockEditorDlgBaseLayout", "Layout9", "mToolButtonLayout", "Layout12"})
    EXPECT_NE(form.findChild<QLayout*>(layout), nullptr) << layout;
}

TEST_F(PadlockEditorFormTest, EveryButtonReachesItsSlotAndTheBareFormDoesNothing)
{
  RecordingEditor editor;
  std::vector<std::pair<QPushButton*, char const*>> const clicks = {
    {editor.mNewPadlockButton, "onNewPadlockClicked"},
    {editor.mNewKeyButton, "onNewKeyClicked"},
    {editor.mListContactsButton, "onListContactsClicked"},
    {editor.mListDepartmentsGroupsButton, "onListDepartmentsGroupsClicked"},
    {editor.mEveryoneButton, "onAddEveryoneClicked"},
    {editor.mDigitalFilesContactButton, "onAddDigitalFilesContactClicked"},
    {editor.mPadlockColorButton, "onPadlockColorClicked"},
    {editor.mDeleteButton, "onDeleteClicked"},
    {editor.mOKButton, "onOKClicked"},
    {editor.mCancelButton, "onCancelClicked"},
    {editor.mHelpButton, "onHelpClicked"},
  };
  for (auto [button, slot] : clicks) {
    // Cleared before each click, the list must then hold exactly one name: a button connected
    // twice, or to another slot as well, would leave two entries. The form need not be shown,
    // because click() works on any enabled button.
    editor.reached.clear();
    button->click();
    EXPECT_EQ(editor.reached, std::vector<std::string>{slot}) << button->objectName().toStdString();
  }
  editor.reached.clear();
  // The signals are emitted directly because changing the combo box from code does not count as a
  // user's choice and would not send textActivated.
  emit editor.mComboBox->textActivated(QStringLiteral("Show All Padlocks"));
  emit editor.mListView->selectionChanged();
  EXPECT_EQ(editor.reached, (std::vector<std::string>{"onComboBoxActivated Show All Padlocks", "updateCmdUI"}));

  PadlockEditorDlgBase bare;
  // The form has to be shown before the clicks; otherwise the visibility check at the end could
  // not tell a form that stayed open from one that never was.
  bare.show();
  for (QPushButton* button : bare.findChildren<QPushButton*>())
    button->click();
  emit bare.mComboBox->textActivated(QStringLiteral("Show My Padlocks"));
  EXPECT_TRUE(bare.isVisible()) << "OK and Cancel of the bare form close nothing";
}

TEST_F(PadlockEditorFormTest, TheTabChainSkipsTheTwoHolderButtons)
{
  PadlockEditorDlgBase form;
  form.show();
  std::vector<std::string> chain;
  QWidget* widget = form.mNewPadlockButton;
  // Qt's focus chain is a ring, so the walk ends when it is back at its first widget. The test of
  // the condition comes last because at the start the two are equal and the loop would not run at
  // all.
  do {
    // The ring also holds widgets that Tab passes over, hence the filter. The policy is a set of
    // bits: Qt::StrongFocus (11) contains Qt::TabFocus (1), as 11 & 1 is 1, while Qt::ClickFocus
    // (2) gives 0 and is left out.
    if ((widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isVisibleTo(&form) && widget->isEnabled())
      chain.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != form.mNewPadlockButton);
  // Nine of the eleven buttons are expected, plus the combo box and the list. mEveryoneButton and
  // mDigitalFilesContactButton are absent although both are enabled, so a change to their focus
  // policy shows up here.
  EXPECT_EQ(chain, (std::vector<std::string>{"mNewPadlockButton", "mNewKeyButton", "mListContactsButton",
                                             "mListDepartmentsGroupsButton", "mPadlockColorButton", "mDeleteButton",
                                             "mComboBox", "mListView", "mOKButton", "mCancelButton", "mHelpButton"}));
}
