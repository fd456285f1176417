// The action editor's two forms as ActionSelectorDlg and ActionSelectorPanel receive them: names,
// sizes, widgets in their first state, texts, which signal reaches which slot, and a second
// languageChange.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ActionSelectorDlgBase.h"
#include "workflow/templates/ActionSelectorPanelBase.h"
#include "workflow/templates/TemplateListView.h"

#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/GroupListView.h"
#include "utility/PTime.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each slot, when it runs, writes its name down.
class RecordingPanel : public ActionSelectorPanelBase
{
public:
  using ActionSelectorPanelBase::ActionSelectorPanelBase;
  using ActionSelectorPanelBase::languageChange;

  // Holds the slot names in the order the slots ran. The slots are virtual, so a signal connected
  // by the base class lands in the overrides here once the object is built. While the base
  // constructor is still running, a signal would reach the base version and leave no entry.
  QStringList calls;

  // One of the slots that no signal of the form reaches; it is recorded all the same, so that an
  // unexpected connection would show up.
  void ActionSelector_destroyed(QObject*) override { calls << "ActionSelector_destroyed"; }
  void ActionSelectorDeliveryProjectTaskButtonClicked() override
  {
    calls << "ActionSelectorDeliveryProjectTaskButtonClicked";
  }
  void ActionSelectorCancelClicked() override { calls << "ActionSelectorCancelClicked"; }
  void ActionSelectorHelpClicked() override { calls << "ActionSelectorHelpClicked"; }
  void ActionSelectorOkClicked() override { calls << "ActionSelectorOkClicked"; }
  void RadioImmediatelyClicked() override { calls << "RadioImmediatelyClicked"; }
  void RadioOnClicked() override { calls << "RadioOnClicked"; }
  void RadioUponCompletionClicked() override { calls << "RadioUponCompletionClicked"; }
  void RadioDeliveryAtRunTimeClicked() override { calls << "RadioDeliveryAtRunTimeClicked"; }
  void RadioDeliveryProjectOrTaskClicked() override { calls << "RadioDeliveryProjectOrTaskClicked"; }
  void RadioDeliveryIndividualsClicked() override { calls << "RadioDeliveryIndividualsClicked"; }
  void RadioDeliveryStatusNeitherClicked() override { calls << "RadioDeliveryStatusNeitherClicked"; }
  void RadioDeliveryStatusUponCompletionClicked() override { calls << "RadioDeliveryStatusUponCompletionClicked"; }
  void RadioDeliveryStatusCloseImmediatelyClicked() override
  {
    calls << "RadioDeliveryStatusCloseImmediatelyClicked";
  }
  void ActionTabCurrentChanged(QWidget* page) override
  {
    // The page's object name is added, so a test sees which page arrived: the third page is
    // recorded as "ActionTabCurrentChanged:tab_3". A null page leaves the part after the colon
    // empty.
    calls << "ActionTabCurrentChanged:" + (page ? page->objectName() : QString());
  }
  void RadioOpenLaunchDataFileClicked() override { calls << "RadioOpenLaunchDataFileClicked"; }
  void RadioOpenRunAppClicked() override { calls << "RadioOpenRunAppClicked"; }
  void ActionOpenBrowseDataFileClicked() override { calls << "ActionOpenBrowseDataFileClicked"; }
  void ActionOpenBrowseAppClicked() override { calls << "ActionOpenBrowseAppClicked"; }
  void ActionSelectorOpenCutClicked() override { calls << "ActionSelectorOpenCutClicked"; }
  void ActionSelectorOpenCopyClicked() override { calls << "ActionSelectorOpenCopyClicked"; }
  void ActionSelectorOpenPasteClicked() override { calls << "ActionSelectorOpenPasteClicked"; }
  void ActionSelectorOpenInsertClicked() override { calls << "ActionSelectorOpenInsertClicked"; }
  void CmdLineSelectionChanged() override { calls << "CmdLineSelectionChanged"; }
  void RadioDoubleClickedClicked() override { calls << "RadioDoubleClickedClicked"; }
  void RadioAfterEveryClicked() override { calls << "RadioAfterEveryClicked"; }
  void removeAttachments() override { calls << "removeAttachments"; }
  // The index becomes part of the entry, so a wrong argument fails the comparison just as a wrong
  // slot does.
  void AfterEveryComboActivated(int index) override { calls << QStringLiteral("AfterEveryComboActivated:%1").arg(index); }
  void AfterEveryTimeComboActivated(int index) override
  {
    calls << QStringLiteral("AfterEveryTimeComboActivated:%1").arg(index);
  }
  void ActionSelectorDeliveryIndividualsButtonClicked() override
  {
    calls << "ActionSelectorDeliveryIndividualsButtonClicked";
  }
  void selectSameAsThisProjectClicked() override { calls << "selectSameAsThisProjectClicked"; }
  void selectAnIndividualClicked() override { calls << "selectAnIndividualClicked"; }
  void selectDepartmentGroupClicked() override { calls << "selectDepartmentGroupClicked"; }
  void selectAnIndividualButtonClicked() override { calls << "selectAnIndividualButtonClicked"; }
  void ActionDeliveryMessageSelectionChanged() override { calls << "ActionDeliveryMessageSelectionChanged"; }
  void RadioButtonUponCriticalErrorClicked() override { calls << "RadioButtonUponCriticalErrorClicked"; }
  void radioDeliveryProjectOrTaskSenderClicked() override { calls << "radioDeliveryProjectOrTaskSenderClicked"; }
  void radioDeliveryIndividualsSenderClicked() override { calls << "radioDeliveryIndividualsSenderClicked"; }
  void actionSelectorDeliveryProjectTaskSenderButtonClicked() override
  {
    calls << "actionSelectorDeliveryProjectTaskSenderButtonClicked";
  }
  void actionSelectorDeliveryIndivSenderButtonClicked() override
  {
    calls << "actionSelectorDeliveryIndivSenderButtonClicked";
  }
};

// The same recording for the dialog's three buttons, whose slots do nothing in the base class.
class RecordingDialog : public ActionSelectorDlgBase
{
public:
  using ActionSelectorDlgBase::ActionSelectorDlgBase;

  QStringList calls;

  void ActionSelectorCancelClicked() override { calls << "ActionSelectorCancelClicked"; }
  void ActionSelectorHelpClicked() override { calls << "ActionSelectorHelpClicked"; }
  void ActionSelectorOkClicked() override { calls << "ActionSelectorOkClicked"; }
};

class ActionSelectorFormsTest : public TemplatesTest
{
protected:
  // The clock override and the style sheet hold for the whole process. They are cleared after each
  // test, because some tests set them and a later one would otherwise measure changed widgets or
  // read a fixed date.
  void TearDown() override
  {
    PTime::ClearClockOverride();
    qApp->setStyleSheet(QString());
    TemplatesTest::TearDown();
  }

  // Compares with at least Bold, so that heavier weights count as bold too.
  static bool bold(QWidget* widget) { return widget->font().weight() >= QFont::Bold; }
};

TEST_F(ActionSelectorFormsTest, TheFormsAreNamedAfterTheirClassesUnlessTheCallerNamesThem)
{
  ActionSelectorDlgBase dialog;
  ActionSelectorPanelBase panel;
  EXPECT_EQ(dialog.objectName(), "ActionSelectorDlgBase");
  EXPECT_EQ(panel.objectName(), "ActionSelectorPanelBase");
  // A temporary is enough here: the name is set by the constructor and read before the object
  // goes.
  EXPECT_EQ(ActionSelectorDlgBase(nullptr, "editor").objectName(), "editor");
  EXPECT_EQ(ActionSelectorPanelBase(nullptr, "panel").objectName(), "panel");
  EXPECT_FALSE(dialog.isModal());
  // The third argument alone decides modality; the dialog built with the defaults above is not
  // modal.
  EXPECT_TRUE(ActionSelectorDlgBase(nullptr, nullptr, true).isModal());
  // Without its own meta-object a class reports its parent's name here, so this also shows that
  // both forms are declared to Qt.
  EXPECT_EQ(std::string(dialog.metaObject()->className()), "ActionSelectorDlgBase");
  EXPECT_EQ(std::string(panel.metaObject()->className()), "ActionSelectorPanelBase");
}

TEST_F(ActionSelectorFormsTest, TheDialogIsAButtonRowThatDoesNothingUntilTheEditorGivesItWork)
{
  ActionSelectorDlgBase dialog;
  EXPECT_EQ(dialog.windowTitle(), "Create/Edit action");
  // Only the opening is compared; the help text goes on after the blank line.
  EXPECT_TRUE(dialog.whatsThis().startsWith("Select the desired time increment. \n\n"));
  EXPECT_FALSE(dialog.windowIcon().isNull());
  // The designed size. It holds as long as the minimum size hint is smaller in both directions;
  // the size hint test below covers the other case.
  EXPECT_EQ(dialog.size(), QSize(787, 606));
  struct Button
  {
    QPushButton* button;
    char const* text;
    char const* help;
  } const buttons[] = {
    {dialog.ActionSelectorOK, "&OK", "Click here to close this dialog and apply changes."},
    {dialog.ActionSelectorCancel, "&Cancel", "Click here to close this dialog and discard changes."},
    {dialog.ActionSelectorHelp, "&Help", "Click here to view the on-line help for this screen."},
  };
  // qobject_cast gives null for any other kind of layout, and the assertion then stops the test
  // before the pointer is used.
  auto* const layout = qobject_cast<QVBoxLayout*>(dialog.layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->objectName(), "ActionSelectorDlgBaseLayout");
  // The editor's panel is not part of this form. It is inserted later at index 0, above this row.
  EXPECT_EQ(layout->count(), 1) << "the button row only";
  for (Button const& each : buttons) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(each.button->text(), QString::fromUtf8(each.text));
    EXPECT_EQ(each.button->whatsThis(), QString::fromUtf8(each.help));
    EXPECT_FALSE(each.button->icon().isNull());
  }
  // Makes Enter work as OK unless another button has the focus.
  EXPECT_TRUE(dialog.ActionSelectorOK->isDefault());

  dialog.show();
  saveScreenshot(dialog, "ActionSelectorDlgBase");
  // The base slots are empty, so even OK and Cancel must leave the dialog open.
  for (Button const& each : buttons)
    each.button->click();
  EXPECT_TRUE(dialog.isVisible()) << "the bare form's buttons do nothing";
  // Escape goes through QDialog's own reject and not through the Cancel slot, so it closes even
  // the bare form.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);

  RecordingDialog recording;
  // Only the button pointer is used in this loop, so text and help stay empty.
  for (Button const& each : {Button{recording.ActionSelectorOK, "", ""}, Button{recording.ActionSelectorCancel, "", ""},
                             Button{recording.ActionSelectorHelp, "", ""}})
    each.button->click();
  EXPECT_EQ(recording.calls,
            (QStringList{"ActionSelectorOkClicked", "ActionSelectorCancelClicked", "ActionSelectorHelpClicked"}));
}

TEST_F(ActionSelectorFormsTest, ATooSmallDesignedSizeGivesWayToTheMinimumSizeHint)
{
  ActionSelectorPanelBase panel;
  // expandedTo works on each dimension by itself: with a hint of 700 by 400 the panel would be 700
  // by 470.
  EXPECT_EQ(panel.size(), QSize(631, 470).expandedTo(panel.minimumSizeHint()));
  EXPECT_GE(panel.width(), 631);
  EXPECT_GE(panel.height(), 470);

  // A help button 900 pixels wide makes the dialog's hint wider than its design, not taller.
  qApp->setStyleSheet("QPushButton#ActionSelectorHelp { min-width: 900px; max-width: 900px; }");
  // Built after the style sheet is set, because the constructor works out the size from the hint.
  ActionSelectorDlgBase wide;
  // Makes sure that the style sheet took effect; without it the comparison below would not
  // exercise the widening.
  ASSERT_GT(wide.minimumSizeHint().width(), 900);
  // The width follows the hint while the height stays at the designed 606, so the two dimensions
  // are handled separately.
  EXPECT_EQ(wide.size(), QSize(wide.minimumSizeHint().width(), 606));
}

TEST_F(ActionSelectorFormsTest, AFreshPanelStartsWithTheFormsChoices)
{
  PTime::SetClockOverride(1173312000); // 8 March 2007, 00:00 UTC
  // Midnight UTC is still 7 March in zones west of Greenwich, so the expected date is computed in
  // local time and not written as the 8th.
  QDate const today = QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
  // Must come after the clock override, since the date field takes its first value while the panel
  // is built.
  ActionSelectorPanelBase panel;
  // The form itself picks no start time; whoever uses the panel has to set one.
  for (QRadioButton* start : {panel.mRadioImmediately, panel.mRadioAfterEvery, panel.mRadioOn,
                              panel.mRadioUponCompletion, panel.mRadioDoubleClicked, panel.mRadioUponCriticalError})
    EXPECT_FALSE(start->isChecked()) << start->objectName().toStdString();
  // One button is chosen in each of four places: the recipient, the sender, the status and the
  // file page.
  for (QRadioButton* chosen : {panel.mRadioDeliveryProjectOrTask, panel.mRadioDeliveryProjectOrTaskSender,
                               panel.mRadioDeliveryStatusNeither, panel.mRadioOpenLaunchDataFile})
    EXPECT_TRUE(chosen->isChecked()) << chosen->objectName().toStdString();
  // The counterparts of the buttons above, and the three choices of the contact page, which starts
  // without one.
  for (QRadioButton* other :
       {panel.mRadioDeliveryIndividuals, panel.mRadioDeliveryIndividualsSender, panel.mRadioDeliveryStatusUponCompletion,
        panel.mRadioDeliveryStatusCloseImmediately, panel.mRadioOpenRunApp, panel.mSelectSameAsThisProject,
        panel.mSelectAnIndividual, panel.mSelectDepartmentGroup})
    EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
  EXPECT_EQ(panel.mAfterEveryEdit->text(), "1");
  EXPECT_EQ(panel.mAfterEveryEdit->width(), 30);
  EXPECT_EQ(panel.mAfterEveryCombo->currentText(), "After");
  EXPECT_EQ(panel.mAfterEveryCombo->count(), 2);
  EXPECT_EQ(panel.mSendViaCombo->currentText(), "Preferred Email");
  EXPECT_EQ(panel.mSendViaCombo->count(), 4);
  EXPECT_EQ(panel.mSendViaCombo->itemText(3), "Text Message Email");
  // The form leaves this list and the task events empty, so the tests that need entries add their
  // own.
  EXPECT_EQ(panel.mAfterEveryTimeCombo->count(), 0);
  EXPECT_EQ(panel.mSelectTaskEvent->count(), 0);
  EXPECT_GE(panel.mAfterEveryTimeCombo->minimumWidth(), 150);
  // The type is spelled out because the elements point to different widget classes, from which the
  // compiler cannot deduce one. The data file field is off as well, although its radio button is
  // already checked.
  for (QWidget* off : std::initializer_list<QWidget*>{panel.mOpenLaunchDataFile, panel.ActionOpenBrowseDataFile,
                                                      panel.mOpenRunApp, panel.ActionOpenBrowseApp,
                                                      panel.mSelectIndividualText})
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
  EXPECT_EQ(panel.mOnDateEdit->date(), today);
  EXPECT_EQ(panel.mActionTab->currentWidget(), panel.tab);
  EXPECT_FALSE(panel.mProjectSubProjectOf->isChecked());
  EXPECT_FALSE(panel.mCloseAfterProjectStart->isChecked());
  EXPECT_FALSE(panel.mCloseAfterFileLaunch->isChecked());
  // The recipient and sender buttons share one first state. They are enabled even where the radio
  // button beside them is not checked.
  for (QPushButton* choice : {panel.ActionSelectorDeliveryProjectTaskButton, panel.ActionSelectorDeliveryIndividualsButton,
                              panel.mActionSelectorDeliveryProjectTaskSenderButton,
                              panel.mActionSelectorDeliveryIndividualsSenderButton}) {
    EXPECT_EQ(choice->text(), "No Selection");
    EXPECT_TRUE(choice->isEnabled());
    EXPECT_EQ(choice->maximumSize(), QSize(200, 25));
  }
  // Tab stops at the first status button only, while the second one takes the focus by click and
  // is passed over by the Tab key.
  EXPECT_EQ(panel.mRadioDeliveryStatusNeither->focusPolicy(), Qt::TabFocus);
  EXPECT_EQ(panel.mRadioDeliveryStatusUponCompletion->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(panel.mWhenGroup->maximumHeight(), 110);

  // Weights: the two groups' titles bold, the start-time choices normal but the task-event list.
  EXPECT_TRUE(bold(panel.mWhenGroup));
  EXPECT_TRUE(bold(panel.GroupBox136));
  EXPECT_TRUE(bold(panel.mSelectTaskEvent));
  EXPECT_FALSE(bold(panel.mRadioOn));
  EXPECT_FALSE(bold(panel.mAfterEveryCombo));
  EXPECT_FALSE(bold(panel.mActionTab));
  EXPECT_FALSE(bold(panel.mRadioDeliveryIndividuals));
  EXPECT_TRUE(bold(panel.mCloseText));
  EXPECT_EQ(panel.mCloseText->font().pointSize(), 12);

  // The two lists are the system's own trees.
  EXPECT_NE(dynamic_cast<TemplateListView*>(panel.mProjectTemplatesList), nullptr);
  // The cast gives null for a plain list, so this proves the concrete class behind the member.
  EXPECT_NE(dynamic_cast<GroupListView*>(panel.mDepartmentGroupList), nullptr);
  EXPECT_EQ(panel.mProjectTemplatesList->columns(), 1);
  EXPECT_EQ(panel.mProjectTemplatesList->columnText(0), "Project Templates");
  EXPECT_TRUE(panel.mProjectTemplatesList->rootIsDecorated());
  EXPECT_TRUE(panel.mProjectTemplatesList->showSortIndicator());
  EXPECT_EQ(panel.mDepartmentGroupList->columns(), 1);
  EXPECT_EQ(panel.mDepartmentGroupList->columnText(0), "Departments and Groups");
}

TEST_F(ActionSelectorFormsTest, EveryPageCarriesItsLabelAndTexts)
{
  ActionSelectorPanelBase panel;
  EXPECT_EQ(panel.windowTitle(), "ActionSelectorPanelBase");
  // Stops the test on a wrong count, since the lists below are compared position by position.
  ASSERT_EQ(panel.mActionTab->count(), 6);
  QStringList labels;
  QStringList pages;
  for (int i = 0; i < panel.mActionTab->count(); ++i) {
    labels << panel.mActionTab->tabText(i);
    pages << panel.mActionTab->widget(i)->objectName();
  }
  EXPECT_EQ(labels, (QStringList{"Delivery", "Start Project", "Open File/Application", "Select Contact",
                                 "Close Project", "Change Status/Transfer Task"}));
  // The object names are used elsewhere too: the page slot records them, and the screenshots are
  // named after them.
  EXPECT_EQ(pages, (QStringList{"tab", "tab_2", "tab_3", "tab_4", "tab_5", "tab_6"}));
  // Pairs a text read from the panel with its literal. The comparison is exact, including trailing
  // spaces such as the one in "Project/Task's ", so the literals must not be tidied without
  // changing the form.
  struct Text
  {
    QString shown;
    char const* expected;
  } const texts[] = {
    {panel.mWhenGroup->title(), "When do you want to perform this action?"},
    {panel.GroupBox136->title(),
     "What action do you want to perform?  Select an action from only one of the six tabs below."},
    {panel.mRadioImmediately->text(), "Upon Initial Assignment"},
    {panel.mRadioAfterEvery->text(), ""},
    {panel.mRadioUponCompletion->text(), "Upon Completion (Close-Time)"},
    {panel.mRadioDoubleClicked->text(), "When Task is:"},
    {panel.mRadioDeliveryProjectOrTask->text(), "Project/Task's "},
    {panel.mRadioDeliveryIndividuals->text(), "Individual(s)"},
    {panel.mRadioDeliveryIndividualsSender->text(), "Individual"},
    {panel.mDeliveryStatusGroup->title(), "Status Options"},
    {panel.mRadioDeliveryStatusCloseImmediately->text(), "Close task immediately after delivery"},
    {panel.mStartProjectGroup->title(), "Initiate New Project"},
    {panel.mSelectDepartmentGroup->text(), "Select department/group:"},
    {panel.ActionOpenBrowseApp->text(), "Browse..."},
    {panel.ActionSelectorOpenInsert->text(), "&Insert..."},
    {panel.TextLabel1_2->text(),
     "Select the contact for which the user should assign an individual or indviduals to:"},
    {panel.mCloseText->text(), "Close the Project at the time specified above."},
    {panel.mTaskStatusPanelGroup->title(), "Will be replaced with TaskStatusPanel"},
    {panel.mRadioDoubleClicked->whatsThis(),
     "Click here to perform the action when the selected state of the task occurs. "},
    {panel.mCmdLine->whatsThis(), "Enter any command line parameters to be used when opening the application that "
                                  "is specified above.  Input in this field is optional."},
  };
  // The literals are decoded as UTF-8, so that a non-ASCII character would compare correctly as
  // well.
  for (Text const& each : texts)
    EXPECT_EQ(each.shown, QString::fromUtf8(each.expected));
  // For long help texts only the first words are compared; a change further on in such a text does
  // not fail this test.
  struct Opening
  {
    QWidget* widget;
    char const* first;
  } const openings[] = {
    {&panel, "Select the desired time increment."},
    {panel.mRadioAfterEvery, "Click here to perfom the action after a specified period of time"},
    {panel.mAfterEveryCombo, "Select either \"after\" or \"every\" in this field."},
    {panel.mRadioDeliveryProjectOrTaskSender, "Click here to designate a contact individual for a task or project "
                                              "from a  \"Contacts\" folder"},
    {panel.mRadioDeliveryStatusUponCompletion, "Click here to designate that the status of this task"},
    {panel.mProjectTemplatesList, "This field displays the list of existing project templates"},
    {panel.mOpenRunApp, "This field is active if \"Run the specified application\" has been selected above."},
  };
  for (Opening const& each : openings)
    EXPECT_TRUE(each.widget->whatsThis().startsWith(QString::fromUtf8(each.first)))
      << each.widget->objectName().toStdString();
  // These two widgets have no help text of their own, and the test pins that down.
  EXPECT_TRUE(panel.mSendViaText->whatsThis().isEmpty());
  EXPECT_TRUE(panel.mOutgoingMessage->whatsThis().isEmpty());
}

TEST_F(ActionSelectorFormsTest, EachWidgetReachesItsOwnSlotAndOnlyTheStatusButtonsExcludeOneAnother)
{
  RecordingPanel panel;
  // Building the panel must not leave any call recorded, or the exact comparisons below would
  // start from a wrong state.
  ASSERT_TRUE(panel.calls.isEmpty()) << panel.calls.join(',').toStdString();
  // With one entry, index 0 emitted further down refers to a real row. Adding it does not emit
  // activated, so nothing is recorded.
  panel.mAfterEveryTimeCombo->addItem("Days");

  // Covers the widgets that react to a click. The tabs, the two combo boxes and the command line
  // have other signals and are driven after the loop.
  struct Click
  {
    QAbstractButton* button;
    char const* slot;
  } const clicks[] = {
    {panel.ActionSelectorDeliveryProjectTaskButton, "ActionSelectorDeliveryProjectTaskButtonClicked"},
    {panel.mRadioImmediately, "RadioImmediatelyClicked"},
    {panel.mRadioOn, "RadioOnClicked"},
    {panel.mRadioUponCompletion, "RadioUponCompletionClicked"},
    {panel.mRadioDeliveryProjectOrTask, "RadioDeliveryProjectOrTaskClicked"},
    {panel.mRadioDeliveryIndividuals, "RadioDeliveryIndividualsClicked"},
    {panel.mRadioDeliveryStatusNeither, "RadioDeliveryStatusNeitherClicked"},
    {panel.mRadioDeliveryStatusUponCompletion, "RadioDeliveryStatusUponCompletionClicked"},
    {panel.mRadioDeliveryStatusCloseImmediately, "RadioDeliveryStatusCloseImmediatelyClicked"},
    {panel.mRadioOpenLaunchDataFile, "RadioOpenLaunchDataFileClicked"},
    {panel.mRadioOpenRunApp, "RadioOpenRunAppClicked"},
    {panel.ActionOpenBrowseDataFile, "ActionOpenBrowseDataFileClicked"},
    {panel.ActionOpenBrowseApp, "ActionOpenBrowseAppClicked"},
    {panel.ActionSelectorOpenCut, "ActionSelectorOpenCutClicked"},
    {panel.ActionSelectorOpenCopy, "ActionSelectorOpenCopyClicked"},
    {panel.ActionSelectorOpenPaste, "ActionSelectorOpenPasteClicked"},
    {panel.ActionSelectorOpenInsert, "ActionSelectorOpenInsertClicked"},
    {panel.mRadioDoubleClicked, "RadioDoubleClickedClicked"},
    {panel.mRadioAfterEvery, "RadioAfterEveryClicked"},
    {panel.ActionSelectorDeliveryIndividualsButton, "ActionSelectorDeliveryIndividualsButtonClicked"},
    {panel.mSelectSameAsThisProject, "selectSameAsThisProjectClicked"},
    {panel.mSelectAnIndividual, "selectAnIndividualClicked"},
    {panel.mSelectDepartmentGroup, "selectDepartmentGroupClicked"},
    {panel.mSelectAnIndividualButton, "selectAnIndividualButtonClicked"},
    {panel.mRadioUponCriticalError, "RadioButtonUponCriticalErrorClicked"},
    {panel.mRadioDeliveryProjectOrTaskSender, "radioDeliveryProjectOrTaskSenderClicked"},
    {panel.mRadioDeliveryIndividualsSender, "radioDeliveryIndividualsSenderClicked"},
    {panel.mActionSelectorDeliveryProjectTaskSenderButton, "actionSelectorDeliveryProjectTaskSenderButtonClicked"},
    {panel.mActionSelectorDeliveryIndividualsSenderButton, "actionSelectorDeliveryIndivSenderButtonClicked"},
  };
  for (Click const& each : clicks) {
    SCOPED_TRACE(each.slot);
    // Also drops anything recorded when the previous round put its page back.
    panel.calls.clear();
    QWidget* const page = panel.mActionTab->currentWidget();
    // Some buttons start disabled, and click() does nothing on a disabled button.
    each.button->setEnabled(true);
    each.button->click();
    // Comparing the whole list shows that the slot ran exactly once and that no other slot ran
    // with it, so a doubled connection fails as well.
    EXPECT_EQ(panel.calls, QStringList{each.slot});
    panel.mActionTab->setCurrentWidget(page);
  }

  panel.calls.clear();
  // Index 2 is the third page, whose object name tab_3 is what the slot records.
  panel.mActionTab->setCurrentIndex(2);
  // Sent by hand, because changing the index from code does not emit activated.
  emit panel.mAfterEveryCombo->activated(1);
  emit panel.mAfterEveryTimeCombo->activated(0);
  panel.mCmdLine->setPlainText("--open file");
  // The text set above changes no selection by itself; selecting it all gives the single entry
  // expected last.
  panel.mCmdLine->selectAll();
  EXPECT_EQ(panel.calls, (QStringList{"ActionTabCurrentChanged:tab_3", "AfterEveryComboActivated:1",
                                      "AfterEveryTimeComboActivated:0", "CmdLineSelectionChanged"}));

  // Every start-time button was clicked once and stays on; so do both recipients and both senders.
  for (QRadioButton* on : {panel.mRadioImmediately, panel.mRadioAfterEvery, panel.mRadioOn, panel.mRadioUponCompletion,
                           panel.mRadioDoubleClicked, panel.mRadioUponCriticalError, panel.mRadioDeliveryIndividuals,
                           panel.mRadioDeliveryIndividualsSender, panel.mSelectSameAsThisProject,
                           panel.mSelectAnIndividual, panel.mSelectDepartmentGroup, panel.mRadioOpenRunApp})
    EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
  // Of the three status buttons this one was clicked last, and as they exclude one another the
  // other two have to be off.
  EXPECT_TRUE(panel.mRadioDeliveryStatusCloseImmediately->isChecked());
  EXPECT_FALSE(panel.mRadioDeliveryStatusNeither->isChecked());
  EXPECT_FALSE(panel.mRadioDeliveryStatusUponCompletion->isChecked());
  // Clicking back shows that the exclusion works in the other direction too.
  panel.mRadioDeliveryStatusNeither->click();
  EXPECT_FALSE(panel.mRadioDeliveryStatusCloseImmediately->isChecked());

  // The seven slots without a signal are never reached.
  for (char const* unconnected : {"ActionSelector_destroyed", "ActionSelectorCancelClicked", "ActionSelectorHelpClicked",
                                  "ActionSelectorOkClicked", "RadioDeliveryAtRunTimeClicked", "removeAttachments",
                                  "ActionDeliveryMessageSelectionChanged"})
    EXPECT_FALSE(panel.calls.contains(unconnected));
}

TEST_F(ActionSelectorFormsTest, ASecondLanguageChangePutsTheListsAndTheCountBackAndLeavesTheRest)
{
  RecordingPanel panel;
  // These two lists are not filled by the form, so languageChange has to leave their entries
  // alone.
  panel.mAfterEveryTimeCombo->addItems({"Minutes", "Hours"});
  panel.mSelectTaskEvent->addItem("Suspended");
  // From here on each widget is moved away from its first state, so that a reset can be told from
  // a value left as it was.
  panel.mAfterEveryCombo->setCurrentIndex(1);
  panel.mSendViaCombo->setCurrentIndex(1);
  panel.mAfterEveryEdit->setText("7");
  panel.mAfterEveryTimeCombo->setCurrentIndex(1);
  panel.mRadioOn->setChecked(true);
  panel.mRadioDeliveryStatusUponCompletion->setChecked(true);
  panel.mCloseAfterFileLaunch->setChecked(true);
  // Called twice to catch a refill that only appends: the list with After would then grow beyond
  // its two entries, and the one with Preferred Email beyond its four.
  panel.languageChange();
  panel.languageChange();
  // The refill brings the first entry back, so a choice made earlier is lost; the same goes for
  // the count, which returns from 7 to 1.
  EXPECT_EQ(panel.mAfterEveryCombo->currentText(), "After");
  EXPECT_EQ(panel.mAfterEveryCombo->count(), 2);
  EXPECT_EQ(panel.mSendViaCombo->currentText(), "Preferred Email");
  EXPECT_EQ(panel.mSendViaCombo->count(), 4);
  EXPECT_EQ(panel.mAfterEveryEdit->text(), "1");
  EXPECT_EQ(panel.mAfterEveryTimeCombo->count(), 2);
  // Both the entries and the chosen one survive, in contrast to the two lists above.
  EXPECT_EQ(panel.mAfterEveryTimeCombo->currentText(), "Hours");
  EXPECT_EQ(panel.mSelectTaskEvent->count(), 1);
  // Radio buttons and check boxes get their texts again but keep their state.
  EXPECT_TRUE(panel.mRadioOn->isChecked());
  EXPECT_TRUE(panel.mRadioDeliveryStatusUponCompletion->isChecked());
  EXPECT_TRUE(panel.mCloseAfterFileLaunch->isChecked());
  EXPECT_EQ(panel.mActionTab->tabText(5), "Change Status/Transfer Task");
  // setChecked does not emit clicked and setCurrentIndex does not emit activated, so neither the
  // preparation nor the two language changes may reach a slot.
  EXPECT_TRUE(panel.calls.isEmpty()) << panel.calls.join(',').toStdString();
}

TEST_F(ActionSelectorFormsTest, ThePanelInTheDialogShowsEachPage)
{
  // The served tree is nested as departments, Sales, Templates, Intake, so that the template list
  // has one department with one template to show.
  serveTemplates([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const departments(new SmartObject());
    modify(root)->addChild(VedureraZeraruv::kDepartments, departments);
    xcptref<SmartObject> const sales(new SmartObject());
    modify(departments)->addChild("Sales", sales);
    xcptref<SmartObject> const templates(new SmartObject());
    modify(sales)->addChild("Templates", templates);
    xcptref<ProjectSummary> const intake(new ProjectSummary());
    // The project name differs from the child name Intake, so a screenshot shows which of the two
    // the list displays.
    modify(intake)->setValue(ProjectSummary::kProjectName, "Client Intake");
    modify(templates)->addChild("Intake", intake);
    return root;
  });
  ActionSelectorDlgBase dialog;
  // The dialog is the parent and deletes the panel, so the test must not.
  auto* const panel = new ActionSelectorPanelBase(&dialog);
  // Index 0 puts the panel above the button row, which is the only item in the layout so far.
  qobject_cast<QBoxLayout*>(dialog.layout())->insertWidget(0, panel);
  // The form leaves both lists empty; one entry each keeps them from looking blank in the
  // pictures.
  panel->mAfterEveryTimeCombo->addItem("Days");
  panel->mSelectTaskEvent->addItem("Suspended");
  // Departments are copied before vendors, both into the same list, and before the dialog is
  // shown.
  TemplateListView::CopyDeptsFrom(inbox(), panel->mProjectTemplatesList, true);
  TemplateListView::CopyVendorsFrom(inbox(), panel->mProjectTemplatesList, true);
  dialog.show();
  for (int page = 0; page < panel->mActionTab->count(); ++page) {
    panel->mActionTab->setCurrentIndex(page);
    // The page's object name goes into the file name, for example ActionSelectorDlg-tab_3, so each
    // page keeps its own picture.
    saveScreenshot(dialog, "ActionSelectorDlg-" + panel->mActionTab->widget(page)->objectName().toStdString());
  }
  panel->mActionTab->setCurrentIndex(0);
  // A second panel without a dialog, shown as a window of its own, gives a picture of the form
  // without the button row and without any added entries.
  ActionSelectorPanelBase bare;
  bare.show();
  saveScreenshot(bare, "ActionSelectorPanelBase");
}

} // namespace
