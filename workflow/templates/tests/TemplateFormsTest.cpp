// The forms of the template designer, the new-folder dialog and the template selection panel as
// their windows receive them: names, texts, states, which button, key or signal reaches which slot.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ActionSelectorDlgBase.h"
#include "workflow/templates/ModifyTemplatesDlgBase.h"
#include "workflow/templates/NewFolderDlgBase.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanelBase.h"

#include "controls/QtListViewCombo.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using TemplateFormsTest = TemplatesTest;

class RecordingNewFolder : public NewFolderDlgBase
{
public:
  QStringList calls;
  void newFolderCancelClicked() override { calls << "cancel"; }
  void newFolderHelpClicked() override { calls << "help"; }
  void newFolderOKclicked() override { calls << "ok"; }
};

// Each slot, when it runs, writes its name down.
class RecordingSelection : public TemplateSelectionPanelBase
{
public:
  using TemplateSelectionPanelBase::TemplateSelectionPanelBase;
  QStringList calls;

  void templateComboBoxActivated(QString const& text) override { calls << "templateComboBoxActivated:" + text; }
  void newProjectTemplateActivated() override { calls << "newProjectTemplateActivated"; }
  void importActivated() override { calls << "importActivated"; }
  void exportActivated() override { calls << "exportActivated"; }
  void newFolderActivated() override { calls << "newFolderActivated"; }
  void cutActivated() override { calls << "cutActivated"; }
  void copyActivated() override { calls << "copyActivated"; }
  void copySharedActivated() override { calls << "copySharedActivated"; }
  void pasteActivated() override { calls << "pasteActivated"; }
  void deleteActivated() override { calls << "deleteActivated"; }
  void locationPushButtonClicked() override { calls << "locationPushButtonClicked"; }
  void overviewListSelectionChanged() override { calls << "overviewListSelectionChanged"; }
  void newTaskActivated() override { calls << "newTaskActivated"; }
  void overviewListItemRenamed(LegacyListViewItem*, int, QString const&) override { calls << "renamed"; }
  void newOpenFileActionActivated() override { calls << "newOpenFileActionActivated"; }
  void newDeliveryActionActivated() override { calls << "newDeliveryActionActivated"; }
  void newSelectContactActionActivated() override { calls << "newSelectContactActionActivated"; }
  void newStartProjectActionActivated() override { calls << "newStartProjectActionActivated"; }
  void newTransferActionActivated() override { calls << "newTransferActionActivated"; }
  void newCloseActionActivated() override { calls << "newCloseActionActivated"; }
  void newDependencyActivated() override { calls << "newDependencyActivated"; }
  void loadLocations() override { calls << "loadLocations"; }
  void locationChanged() override { calls << "locationChanged"; }
  void rightMouseClickedOnAddress() override { calls << "rightMouseClickedOnAddress"; }
  void overviewListDoubleClicked(LegacyListViewItem*) override { calls << "overviewListDoubleClicked"; }

  QStringList take()
  {
    QStringList const made = calls;
    calls.clear();
    return made;
  }
};

TEST_F(TemplateFormsTest, TheDesignerFormShowsItsPlaceholdersAndOnlyCancelActs)
{
  ModifyTemplatesDlgBase form;
  EXPECT_EQ(form.objectName(), "ModifyTemplatesDlgBase");
  EXPECT_EQ(form.windowTitle(), "Template Designer");
  EXPECT_GE(form.width(), 800);
  EXPECT_EQ(form.mModifyTemplatesSplitter->orientation(), Qt::Horizontal);
  EXPECT_EQ(form.mModifyTemplatesSplitter->widget(0), form.mTemplateSelectionGroup);
  EXPECT_EQ(form.mModifyTemplatesSplitter->widget(1), form.mProjectDetailsGroup);
  for (QGroupBox* group : {form.mTemplateSelectionGroup, form.mProjectDetailsGroup}) {
    EXPECT_TRUE(group->title().isEmpty());
    EXPECT_TRUE(group->isFlat());
  }
  EXPECT_EQ(form.mTemplateSelectionLayoutWidget->text(), "Text Label Used Only For Layout Purposes");
  EXPECT_EQ(form.mDetailLayoutWidget->text(), "Text Label Used Only For Layout Purposes");
  for (auto const& [button, text, whatsThis] : std::vector<std::tuple<QPushButton*, char const*, char const*>>{
         {form.mProjectTemplatesOK, "&OK", "Click here to close this dialog and apply changes."},
         {form.mModifyTemplatesCancel, "&Cancel", "Click here to close this dialog and discard changes."},
         {form.mHelpButton, "&Help", "Click on this button to view on-line help for this screen."}}) {
    EXPECT_EQ(button->text(), text);
    EXPECT_EQ(button->whatsThis(), whatsThis);
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
    EXPECT_LE(button->maximumWidth(), 70);
  }
  form.show();
  saveScreenshot(form, "ModifyTemplatesDlgBase");
  EXPECT_EQ(form.mProjectTemplatesOK->nextInFocusChain(), form.mModifyTemplatesCancel);
  EXPECT_EQ(form.mModifyTemplatesCancel->nextInFocusChain(), form.mHelpButton);
  form.mProjectTemplatesOK->click();
  form.mHelpButton->click();
  EXPECT_TRUE(form.isVisible());
  form.mModifyTemplatesCancel->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);

  // The form's own new-action command runs the bare action form modally.
  QString shown;
  ModalQuestion::SetDialogAnswerer([&shown](QDialog& dialog) {
    shown = dialog.objectName() + ": " + dialog.windowTitle();
    EXPECT_TRUE(dialog.isModal());
    dialog.reject();
  });
  form.ActionSchedulerNewClicked();
  EXPECT_EQ(shown, "ActionSelectorDlgBase: Create/Edit action");
}

TEST_F(TemplateFormsTest, TheNewFolderFormAsksForANameUnderItsLocation)
{
  RecordingNewFolder form;
  EXPECT_EQ(form.objectName(), "NewFolderDlgBase");
  EXPECT_EQ(form.windowTitle(), "New Folder");
  EXPECT_EQ(form.mNewFolderInstructions->text(), "Enter the name of the new folder:");
  EXPECT_EQ(form.mLocationText->text(), "Location:");
  EXPECT_EQ(form.mNewFolderLocation->text(), "location will appear here");
  EXPECT_TRUE(form.mNewFolderLocation->font().bold());
  EXPECT_TRUE(form.mNewFolderName->text().isEmpty());
  EXPECT_GE(form.width(), 423);
  form.show();
  saveScreenshot(form, "NewFolderDlgBase");
  form.mNewFolderOK->click();
  form.mNewFolderCancel->click();
  form.mNewFolderHelp->click();
  EXPECT_EQ(form.calls, (QStringList{"ok", "cancel", "help"}));
  EXPECT_TRUE(form.isVisible()) << "the form's buttons do nothing";
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(TemplateFormsTest, TheSelectionPanelFormBuildsItsBarsAndActions)
{
  TemplateSelectionPanelBase form;
  EXPECT_EQ(form.objectName(), "TemplateSelectionPanelBase");
  EXPECT_EQ(form.windowTitle(), "TemplateSelectionPanel");
  EXPECT_GE(form.width(), 381);
  EXPECT_NE(form.statusBar(), nullptr);
  EXPECT_EQ(form.mOverviewList->columnText(0), "Selected Template");
  EXPECT_TRUE(form.mOverviewList->rootIsDecorated());
  EXPECT_EQ(form.mAddressLabel->text(), "Address");
  EXPECT_EQ(form.mTemplatesLabel->text(), "Templates");
  EXPECT_GE(form.mLocationComboBox->minimumWidth(), 200);
  EXPECT_GE(form.mTemplateComboBox->minimumWidth(), 200);
  EXPECT_FALSE(form.mTemplateComboBox->isEditable());
  EXPECT_FALSE(form.mTemplateComboBox->duplicatesEnabled());
  EXPECT_EQ(form.mLocationPushButton->toolTip(), "Up one folder level");
  EXPECT_TRUE(form.mLocationPushButton->text().isEmpty());

  QList<QToolBar*> const bars = {form.mAddressToolbar, form.mTemplatesToolbar, form.mCreationToolbar,
                                 form.mEditToolbar};
  QStringList titles;
  for (QToolBar* bar : bars)
    titles << bar->windowTitle();
  EXPECT_EQ(titles, (QStringList{"Address Toolbar", "Templates Toolbar", "Creation Toolbar", "Edit Toolbar"}));
  EXPECT_TRUE(form.toolBarBreak(form.mTemplatesToolbar));
  auto const names = [](QToolBar* bar) {
    QStringList all;
    for (QAction* action : bar->actions())
      all << (action->objectName().isEmpty() ? QStringLiteral("widget") : action->objectName());
    return all;
  };
  EXPECT_EQ(names(form.mCreationToolbar),
            (QStringList{"mNewProjectTemplate", "mNewTask", "mDocument", "mEmailDelivery", "mNewDependency",
                         "mContact", "mStartProject", "mTransfer", "mClose"}));
  EXPECT_EQ(names(form.mEditToolbar), (QStringList{"mCut", "mCopy", "mCopyShared", "mPaste", "mDelete",
                                                    "mNewFolder", "mImport", "mExport"}));
  EXPECT_EQ(form.mCut->text(), "Action") << "as the form has it";
  EXPECT_EQ(form.mCut->toolTip(), "Cut");
  EXPECT_EQ(form.mNewTask->toolTip(), "New Task");
  EXPECT_EQ(form.mDocument->text(), "New \"Open File/Application\" Action");
  EXPECT_EQ(form.mDelete->shortcut(), QKeySequence("Shift+Del"));
  EXPECT_TRUE(form.mCopyShared->whatsThis().endsWith("This feature is only active in the template creation screen."));
  for (QAction* action : form.actions()) {
    EXPECT_EQ(action->shortcutContext(), Qt::WidgetWithChildrenShortcut) << action->objectName().toStdString();
    EXPECT_FALSE(action->icon().isNull()) << action->objectName().toStdString();
  }
  EXPECT_EQ(form.actions().size(), 17);
  // Tab goes from the name bar to the overview.
  QWidget* next = form.mTemplateComboBox->nextInFocusChain();
  while (next && next != form.mTemplateComboBox && !(next->focusPolicy() & Qt::TabFocus))
    next = next->nextInFocusChain();
  EXPECT_EQ(next, form.mOverviewList) << (next ? next->metaObject()->className() : "none");
  form.show();
  saveScreenshot(form, "TemplateSelectionPanelBase");
}

TEST_F(TemplateFormsTest, EachActionReachesItsSlotByButtonAndByKeyWhereTheFocusIs)
{
  // The panel beside another panel that uses the same keys, as in the designer.
  QWidget window;
  auto* const row = new QHBoxLayout(&window);
  auto* const panel = new RecordingSelection(&window, "mTemplateSelection");
  row->addWidget(panel);
  auto* const details = new QWidget(&window);
  details->setFocusPolicy(Qt::StrongFocus);
  row->addWidget(details);
  int detailsCuts = 0;
  auto* const detailsCut = new QAction(details);
  detailsCut->setShortcut(QKeySequence("Ctrl+X"));
  detailsCut->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  details->addAction(detailsCut);
  QObject::connect(detailsCut, &QAction::triggered, [&detailsCuts] { ++detailsCuts; });
  window.resize(900, 400);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  struct ActionCase
  {
    QAction* action;
    char const* slot;
  };
  ActionCase const cases[] = {
    {panel->mNewProjectTemplate, "newProjectTemplateActivated"}, {panel->mNewTask, "newTaskActivated"},
    {panel->mDocument, "newOpenFileActionActivated"},           {panel->mEmailDelivery, "newDeliveryActionActivated"},
    {panel->mNewDependency, "newDependencyActivated"},          {panel->mContact, "newSelectContactActionActivated"},
    {panel->mStartProject, "newStartProjectActionActivated"},   {panel->mTransfer, "newTransferActionActivated"},
    {panel->mClose, "newCloseActionActivated"},                 {panel->mCut, "cutActivated"},
    {panel->mCopy, "copyActivated"},                            {panel->mCopyShared, "copySharedActivated"},
    {panel->mPaste, "pasteActivated"},                          {panel->mDelete, "deleteActivated"},
    {panel->mNewFolder, "newFolderActivated"},                  {panel->mImport, "importActivated"},
    {panel->mExport, "exportActivated"},
  };
  panel->mOverviewList->setFocus();
  ASSERT_TRUE(runEventsUntil([&] { return panel->mOverviewList->hasFocus(); }));
  for (ActionCase const& each : cases) {
    SCOPED_TRACE(each.slot);
    QToolBar* const bar = qobject_cast<QToolBar*>(each.action->associatedObjects().value(1));
    ASSERT_NE(bar, nullptr);
    auto* const button = qobject_cast<QToolButton*>(bar->widgetForAction(each.action));
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(panel->take(), QStringList{each.slot});
    panel->mOverviewList->setFocus();
    QKeySequence const keys = each.action->shortcut();
    QTest::keySequence(panel->mOverviewList, keys);
    EXPECT_EQ(panel->take(), QStringList{each.slot}) << keys.toString().toStdString();
  }
  EXPECT_EQ(detailsCuts, 0);
  // In the other panel the same key is that panel's.
  details->setFocus();
  ASSERT_TRUE(runEventsUntil([&] { return details->hasFocus(); }));
  QTest::keySequence(details, QKeySequence("Ctrl+X"));
  EXPECT_EQ(detailsCuts, 1);
  EXPECT_TRUE(panel->take().isEmpty());

  // The bars and the overview.
  panel->mTemplateComboBox->addItems({"Intake", "Audit"});
  panel->mTemplateComboBox->setFocus();
  QTest::keyClick(panel->mTemplateComboBox, Qt::Key_Down);
  EXPECT_EQ(panel->take(), QStringList{"templateComboBoxActivated:Audit"});
  panel->mLocationPushButton->click();
  emit panel->mLocationComboBox->sLoadFolders();
  emit panel->mLocationComboBox->sPathChanged();
  emit panel->mLocationComboBox->sRightMouseClicked();
  EXPECT_EQ(panel->take(), (QStringList{"locationPushButtonClicked", "loadLocations", "locationChanged",
                                        "rightMouseClickedOnAddress"}));
  auto* const item = new LegacyListViewItem(panel->mOverviewList);
  item->setText(0, "Intake");
  panel->mOverviewList->setSelected(item, true);
  EXPECT_EQ(panel->take(), QStringList{"overviewListSelectionChanged"});
  emit panel->mOverviewList->doubleClicked(item);
  EXPECT_EQ(panel->take(), QStringList{"overviewListDoubleClicked"});
}

} // namespace
