// The template selection panel in a small host dialog that answers its events as the template
// designer does: the library's locations and enabling, the choosers, loading through the outbox,
// the name rules, the saved template, saving, the question about changes, removals, the editors
// beside the overview and the tool bar.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtListViewCombo.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/templates/ActionSelectorPanel.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/model/ProjectSummary.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The designer's part of the conversation: loads, location changes, template choices and the
// answers of the saves; what else arrives is noted.
class TestHost : public QDialog
{
public:
  // The construction order matters. The panel is created first and given its buttons, then the
  // details are created in the right group and handed to it. Only then does enableTemplateWidgets
  // run, when the buttons and the details it may touch are all known. The details start disabled
  // because no template is loaded yet.
  explicit TestHost(VedureraZeraruvInbox& inbox, bool projectMode, bool choosingAllowed) : inbox(inbox)
  {
    auto* const layout = new QHBoxLayout(this);
    left = new QGroupBox(this);
    right = new QGroupBox(this);
    new QVBoxLayout(left);
    new QVBoxLayout(right);
    // The stretch factors 1 and 2 give the details side twice the share of spare width that the
    // selection side gets.
    layout->addWidget(left, 1);
    layout->addWidget(right, 2);
    ok = new QPushButton(QStringLiteral("OK"), this);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    panel = TemplateSelectionPanel::CreateTemplateSelectionPanel(inbox, this, left, this, projectMode, choosingAllowed);
    panel->setAcceptButton(ok);
    panel->setRejectButton(cancel);
    details = TemplateDetailsPanel::CreateTemplateDetailsPanel(inbox, this, right, !projectMode, false, nullptr, false,
                                                               0, false);
    panel->setProjectDetails(details);
    details->setEnabled(false);
    panel->enableTemplateWidgets();
    resize(1100, 640);
  }

  // Each event from QEvent::User upwards is noted in arrival order and then answered here. The
  // function returns true even for types it has no case for, so QDialog never sees them.
  bool event(QEvent* e) override
  {
    int const type = int(e->type());
    // Ordinary Qt events such as paint, show and key presses must still reach QDialog. They also
    // stay out of received, so the tests count custom events only.
    if (type < QEvent::User)
      return QDialog::event(e);
    received.push_back(type);
    switch (type) {
    // The address is saved and the old project shattered before the next one is asked for. If
    // viewingProject() says there is a template to show, the details are disabled for syncing
    // while it is fetched. Otherwise there is nothing to fetch and the details are simply turned
    // off.
    case TemplateSelectionPanel::kLoadTemplateEvent:
      panel->saveSelectedAddress();
      details->setNew(false);
      panel->shatterCurrentProject();
      if (panel->viewingProject()) {
        panel->setNewTemplate(false);
        details->disableForSyncing(true);
        panel->populateTemplateDetails(inbox, false);
      } else {
        details->disableAll();
      }
      panel->enableTemplateWidgets();
      break;
    case TemplateSelectionPanel::kLocationSelectedEvent:
      // The event carries a heap string that the receiver owns. The host needs only the fact of
      // the change, not the text, but it must still delete the string or each location change
      // would leak one.
      delete static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
      // The project of the old location goes before the list of the new one is read, and the
      // widgets are enabled last so that they reflect the new list.
      panel->shatterCurrentProject();
      panel->loadTemplateList();
      panel->enableTemplateWidgets();
      break;
    case TemplateSelectionPanel::kTemplateChosenEvent:
      panel->templateSelectionChanged();
      break;
    // Both kinds of save end alike. The queued request is cleared, then the panel and both buttons
    // come back. A test that waits for one of these answers can therefore expect an empty request
    // and an enabled OK.
    case TemplateSelectionPanel::kNewTemplateAnswer:
    case TemplateSelectionPanel::kModifyTemplateAnswer:
      panel->clearModifyRequest();
      panel->setEnabled(true);
      ok->setEnabled(true);
      cancel->setEnabled(true);
      break;
    default:
      break;
    }
    return true;
  }

  int count(int type) const { return int(std::count(received.begin(), received.end(), type)); }

  VedureraZeraruvInbox& inbox;
  QGroupBox* left;
  QGroupBox* right;
  QPushButton* ok;
  QPushButton* cancel;
  TemplateSelectionPanel* panel;
  TemplateDetailsPanel* details;
  // The types of the custom events in order of arrival. Tests clear it to look only at what
  // follows a certain step, and read front() for the first event after that.
  std::vector<int> received;
};

class TemplateSelectionPanelTest : public TemplatesTest
{
protected:
  // The account's kWfCid is set to "Acme", which is also a vendor in the library below. The tests
  // expect that vendor's templates to be treated as the user's own and those of "Other" as a third
  // party's.
  void SetUp() override
  {
    TemplatesTest::SetUp();
    // Saving under a new name also renames the related-files folder through this service, so it
    // needs a working answer by default. The test of the failed request build puts an error in its
    // place.
    postOffice.on("renameDigitalItem", store.handler());
    VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "Acme", VedureraZeraruv::kAccountInfo);
    // The same project answers every load, whichever template was asked for. Loading "Renewal"
    // therefore also shows "Intake" as the project name, and a test that cares which template was
    // requested has to look at the query.
    centre.answerObjects("getProjectTemplate", exportOf([] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Intake");
                           xcptref<SmartObject> const tasks = modify(made)->getTasksNoFail();
                           xcptref<WorkflowTask> const task(new WorkflowTask());
                           modify(task)->setTaskName("Call client");
                           modify(task)->assignToIndividual("jo", nullptr, nullptr);
                           modify(tasks)->addChild("T1", task);
                           xcptref<WorkflowTask> const next(new WorkflowTask());
                           modify(next)->setTaskName("Send letter");
                           modify(next)->assignToIndividual("jo", nullptr, nullptr);
                           // The second task depends on the first. This gives "Send letter" a
                           // dependencies entry beneath it in the overview and makes it the task
                           // that is offered no new dependency.
                           modify(next)->setValue(WorkflowTask::kDependencies, "1");
                           modify(tasks)->addChild("T2", next);
                           return xcptref<SmartObject>(made);
                         }));
    // The library covers the kinds of location the cases need: a department with two templates and
    // a folder, a department with none, the user's own vendor and another vendor. Templates hang
    // under a kTemplates child, while folders hang under a separate "Folders" child that does not
    // appear in the paths, as in "All Departments~Sales~Letters".
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const departments = child(root, VedureraZeraruv::kDepartments);
      xcptref<SmartObject> const sales = child(departments, "Sales");
      xcptref<SmartObject> const salesTemplates = child(sales, TemplateSelectionPanel::kTemplates);
      summary(salesTemplates, "Intake", "Intake");
      summary(salesTemplates, "Renewal", "Renewal", true);
      xcptref<SmartObject> const letters = child(child(sales, "Folders"), "Letters");
      summary(child(letters, TemplateSelectionPanel::kTemplates), "Will", "Will");
      child(departments, "Legal");
      xcptref<SmartObject> const vendors = child(root, DeptListView::kVendors);
      xcptref<SmartObject> const acme = child(child(vendors, "Acme"), TemplateSelectionPanel::kTemplates);
      summary(acme, "Order", "Order");
      // This entry pairs the short "Long" with a string of 85 characters. The location test
      // expects "Long" back in the path and not the 85 characters.
      summary(acme, "Long", std::string(85, 'x').c_str());
      summary(child(child(vendors, "Other"), TemplateSelectionPanel::kTemplates), "Quote", "Quote");
      return root;
    });
  }

  void TearDown() override
  {
    // The host holds a reference to the inbox of the base fixture, so it has to be gone before the
    // base is torn down.
    host.reset();
    TemplatesTest::TearDown();
  }

  // Opens a fresh host at the given address and returns it. The address is saved before the host
  // is built, because the new panel reads its starting location from there. A null address leaves
  // the saved one as it is. The reference is valid until the next open or reset, so tests with
  // several cases call this again for each.
  TestHost& open(char const* address, bool projectMode = false, bool choosingAllowed = true)
  {
    host.reset();
    if (address)
      VedureraZeraruv::SaveTemplateAddress(session, "jo", address);
    host = std::make_unique<TestHost>(inbox(), projectMode, choosingAllowed);
    host->show();
    // With choosing allowed the panel reports its first location, and the host loads the template
    // list in answer. Without choosing no such report is awaited, so the condition holds at once.
    // The template itself may still be on its way, which is why most tests call loaded() next.
    runEventsUntil([&] { return host->count(TemplateSelectionPanel::kLocationSelectedEvent) > 0 || !choosingAllowed; });
    return *host;
  }

  TemplateSelectionPanel& panel() { return *host->panel; }

  // Moves the location chooser to the path, as a choice in its drop-down does.
  void chooseLocation(char const* path) { panel().mLocationComboBox->setResultedPath(path); }

  // Waits for both the project and its first overview entry, since the project alone would not
  // prove that the list has been filled. Tests assert the result before they touch entries or
  // editors.
  bool loaded()
  {
    return runEventsUntil([&] { return panel().getProject() && panel().getOverviewList()->firstChild(); });
  }

  QStringList templatesShown()
  {
    QStringList shown;
    for (int i = 0; i < panel().mTemplateComboBox->count(); ++i)
      shown << panel().mTemplateComboBox->itemText(i);
    return shown;
  }

  // Gives null when no row has the text, which tests use to show that an entry is gone. Look
  // entries up again after a rebuild of the overview instead of keeping the pointer.
  LegacyListViewItem* entry(QString const& text) { return rowNamed(panel().getOverviewList(), text); }

  // Clearing first keeps earlier rows from staying selected where several may be. It also means
  // the panel briefly sees an empty selection, unlike a real click, so the test of the noted page
  // calls setSelected directly instead.
  void select(LegacyListViewItem* row)
  {
    panel().getOverviewList()->clearSelection();
    panel().getOverviewList()->setSelected(row, true);
  }

  std::unique_ptr<TestHost> host;
};

TEST_F(TemplateSelectionPanelTest, EachLocationEnablesTheLibraryCommandsItAllows)
{
  struct Case
  {
    char const* path;
    bool projectMode;
    bool newTemplate, newFolder, import, up, deleteFolder;
  };
  // The top level allows nothing, as there is no place to put a template and nowhere to go up to.
  // A department allows all but deletion, and only a folder can be deleted. In project mode the
  // same folder keeps just the new button and the way up. The user's own vendor behaves like a
  // department, while another vendor leaves only the way up.
  std::vector<Case> const cases = {
    {"All Departments", false, false, false, false, false, false},
    {"All Departments~Sales", false, true, true, true, true, false},
    {"All Departments~Sales~Letters", false, true, true, true, true, true},
    {"All Departments~Sales~Letters", true, true, false, false, true, false},
    {"All Vendors~Acme", false, true, true, true, true, false},
    {"All Vendors~Other", false, false, false, false, true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.path) + (c.projectMode ? " (project)" : ""));
    open(c.path, c.projectMode);
    // The chooser shows the saved address, so the panel restored the location on its own and the
    // checks below apply to the intended place.
    EXPECT_EQ(panel().mLocationComboBox->getPath(), QString::fromUtf8(c.path));
    EXPECT_EQ(panel().mNewProjectTemplate->isEnabled(), c.newTemplate);
    EXPECT_EQ(panel().mNewFolder->isEnabled(), c.newFolder);
    EXPECT_EQ(panel().mImport->isEnabled(), c.import);
    EXPECT_EQ(panel().mLocationPushButton->isEnabled(), c.up);
    EXPECT_EQ(panel().findChild<QAction*>(QStringLiteral("delete"))->isEnabled(), c.deleteFolder);
    EXPECT_EQ(panel().isTemplateFromThirdPartyVendor(), std::string(c.path) == "All Vendors~Other");
    // Compares two truths: the button must read "New Project" in project mode and must not read so
    // in template mode.
    EXPECT_EQ(panel().mNewProjectTemplate->text() == QStringLiteral("New Project"), c.projectMode);
  }
  // The all-departments view lists every department with its templates, several at a time.
  open("All Departments");
  EXPECT_TRUE(panel().getOverviewList()->isEnabled());
  EXPECT_EQ(panel().getOverviewList()->selectionMode(), LegacyListView::Extended);
  // "Renewal" belongs to Sales, so finding it here proves that the overview reaches into the
  // departments without one being chosen.
  EXPECT_NE(entry("Renewal"), nullptr);
  EXPECT_EQ(panel().mExport->isEnabled(), false);
}

TEST_F(TemplateSelectionPanelTest, WithoutChoosingNothingIsLoadedAndTheChoosersStayOff)
{
  // A valid address is saved here too, so the empty choosers below come from the missing
  // permission and not from a missing location.
  open("All Departments~Sales", false, false);
  EXPECT_EQ(panel().mLocationComboBox->getListView()->topLevelItemCount(), 0);
  EXPECT_EQ(panel().mTemplateComboBox->count(), 0);
  // Even an explicit request to enable the selections does not override the permission given at
  // creation.
  panel().enableSelections(true);
  EXPECT_FALSE(panel().mLocationComboBox->isEnabled());
  EXPECT_FALSE(panel().mTemplateComboBox->isEnabled());
  EXPECT_FALSE(panel().mLocationPushButton->isEnabled());
}

TEST_F(TemplateSelectionPanelTest, ATemplateLoadsThroughTheOutboxAndTheSavedNameIsAppliedOnce)
{
  // The saved name has to be in place before the panel opens. It picks "Renewal" over the first
  // entry "Intake" and is then emptied, so a later opening will not apply it again.
  VedureraZeraruv::SaveTemplateName(session, "jo", "Renewal");
  open("All Departments~Sales");
  EXPECT_EQ(templatesShown(), (QStringList{"Intake", "Renewal"}));
  EXPECT_EQ(panel().mTemplateComboBox->currentText(), QStringLiteral("Renewal"));
  EXPECT_EQ(std::string(VedureraZeraruv::GetTemplateName(session, "jo").getConst()), "");
  ASSERT_TRUE(loaded());
  // The details say "Intake" although "Renewal" is chosen, because the centre answers each load
  // with the same project. The query checked below tells which template was really asked for.
  EXPECT_EQ(host->details->mProjectName->text(), QStringLiteral("Intake"));
  EXPECT_NE(entry("Call client"), nullptr);
  EXPECT_FALSE(panel().hasTemplateChanged());
  std::vector<std::string> const loads = centre.queriesFor("getProjectTemplate");
  ASSERT_EQ(loads.size(), 1u);
  // The location is the department and the template name joined by a line feed, which appears
  // encoded as %0A. The root "All Departments" is not part of it.
  EXPECT_NE(loads[0].find("location=Sales%0ARenewal"), std::string::npos) << loads[0];
  saveScreenshot(*host, "template-mode-details");

  // The same template again asks nothing; another one is reported to the host.
  int const chosen = host->count(TemplateSelectionPanel::kTemplateChosenEvent);
  panel().templateComboBoxActivated(QStringLiteral("Renewal"));
  panel().templateComboBoxActivated(QStringLiteral("Intake"));
  // The choice is reported through a posted event, so the queue must be delivered before counting.
  // Of the two activations only "Intake" differs from the current "Renewal", hence exactly one
  // more event.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(host->count(TemplateSelectionPanel::kTemplateChosenEvent), chosen + 1);
}

TEST_F(TemplateSelectionPanelTest, AFailedLoadIsToldAndLeavesTheDetailsEmptyForAnotherChoice)
{
  centre.refuse("getProjectTemplate", "No such template");
  open("All Departments~Sales");
  // The location's first template loads at once, and the centre refuses it.
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot Display Template Data");
  EXPECT_NE(asked[0].text.find("No such template"), std::string::npos) << asked[0].text;
  EXPECT_FALSE(panel().getProject());
  EXPECT_EQ(panel().getOverviewList()->firstChild(), nullptr);
  EXPECT_EQ(host->details->mProjectName->text(), QString());
  EXPECT_FALSE(host->details->isEnabled());
  // The chooser and both buttons must stay usable after the failure, or the user could neither
  // pick another template nor leave the dialog.
  EXPECT_TRUE(panel().mTemplateComboBox->isEnabled());
  EXPECT_TRUE(host->ok->isEnabled());
  EXPECT_TRUE(host->cancel->isEnabled());
  saveScreenshot(*host, "template-load-failed");

  // Another choice asks the centre again, and its failure is told again.
  asked.clear();
  // Setting the index from code does not emit Qt's activated signal, so the test makes the call
  // that the host would make when it hears of the choice.
  panel().mTemplateComboBox->setCurrentIndex(1);
  panel().templateSelectionChanged();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Cannot Display Template Data");
  // One query from opening and one from the second choice: a failed load does not keep the panel
  // from asking again.
  EXPECT_EQ(centre.queriesFor("getProjectTemplate").size(), 2u);
  EXPECT_EQ(host->details->mProjectName->text(), QString());
}

TEST_F(TemplateSelectionPanelTest, NamesAreUniqueAtTheirAddressAndADuplicateKeepsTheLastLocation)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  XString name("Intake");
  // The name is changed in place. "Intake" is taken at Sales and gets the first suffix, "_0",
  // while the free name "Fresh" further down comes back untouched.
  panel().getUniqueTemplateName(name);
  EXPECT_EQ(std::string(name.getConst()), "Intake_0");
  name = "Fresh";
  panel().getUniqueTemplateName(name);
  EXPECT_EQ(std::string(name.getConst()), "Fresh");
  // The default name for a new template counts as taken although the library holds no template
  // called that, so a template cannot be kept under it.
  EXPECT_FALSE(panel().isTemplateNameUnique(false, WorkflowProject::kNewTemplate, false));
  EXPECT_TRUE(panel().isTemplateNameUnique(false, "Fresh", false));
  EXPECT_FALSE(panel().isTemplateNameUnique(false, "Renewal", false));

  // The chooser now holds Intake, Renewal and Intake, with the first one current, so the current
  // name occurs twice. The attempt to move to Legal is then refused with one message, and the
  // location chooser returns to Sales.
  panel().mTemplateComboBox->addItem(QStringLiteral("Intake"));
  panel().mTemplateComboBox->setCurrentIndex(0);
  asked.clear();
  chooseLocation("All Departments~Legal");
  EXPECT_EQ(panel().mLocationComboBox->getPath(), QStringLiteral("All Departments~Sales"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Template with same name already exists");
}

TEST_F(TemplateSelectionPanelTest, TheSelectedLocationNamesItsTemplateAndLongNamesGoByTheirSummary)
{
  open("All Vendors~Acme");
  XString name;
  XString root;
  panel().mTemplateComboBox->setCurrentIndex(panel().mTemplateComboBox->findText(QStringLiteral("Order")));
  // Each part of the location ends in a line feed, the last one too. The root is not in the result
  // but goes to the second argument, which may be null as the next call shows.
  EXPECT_EQ(std::string(panel().getSelectedLocation(name, &root).getConst()), "Acme\nOrder\n");
  EXPECT_EQ(std::string(root.getConst()), "All Vendors");
  panel().mTemplateComboBox->setCurrentIndex(panel().mTemplateComboBox->findText(QStringLiteral("Long")));
  EXPECT_EQ(std::string(panel().getSelectedLocation(name, nullptr).getConst()), "Acme\nLong\n");
  EXPECT_EQ(std::string(name.getConst()), "Long");
  bool withinDept = true;
  host->details->mProjectName->setText(QStringLiteral("Plan"));
  // The destination takes the name typed in the details, not the one in the chooser, and joins the
  // parts with "~". The flag starts as true and comes back false because the location lies under a
  // vendor.
  EXPECT_EQ(std::string(panel().getTemplateDestination(nullptr, withinDept).getConst()), "Acme~Plan");
  EXPECT_FALSE(withinDept);
}

TEST_F(TemplateSelectionPanelTest, ARenameAloneIsNoChangeButIsSavedWithItsFolderRenamed)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  host->details->mProjectName->setText(QStringLiteral("Intake 2"));
  // hasTemplateChanged does not count the new name as a change, but the commit below must still
  // send it. Code that skipped saving on the strength of this result alone would lose renames.
  EXPECT_FALSE(panel().hasTemplateChanged());
  ASSERT_TRUE(panel().commitTemplate("Intake", false, nullptr, false));
  // OK stays off from the moment the request is queued until the answer arrives, so the dialog
  // cannot be accepted in the middle of a save. The host's answer case turns it on again.
  EXPECT_FALSE(host->ok->isEnabled());
  ASSERT_TRUE(runEventsUntil([&] { return host->count(TemplateSelectionPanel::kModifyTemplateAnswer) > 0; }));
  std::vector<std::string> const saves = centre.queriesFor("modifyTemplate");
  ASSERT_EQ(saves.size(), 1u);
  EXPECT_TRUE(panel().getModifyRequest().isEmpty());
  EXPECT_TRUE(host->ok->isEnabled());
  std::vector<std::string> renamed;
  for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("renameDigitalItem"))
    renamed.push_back(request.param("oldPath") + " > " + request.param("newPath"));
  // The folder of related files moves along with the template, from the name passed to
  // commitTemplate to the name in the details, both below the department. Exactly one rename is
  // expected.
  EXPECT_EQ(renamed, (std::vector<std::string>{"Templates~Sales~Intake > Templates~Sales~Intake 2"}));
}

TEST_F(TemplateSelectionPanelTest, AFailedRequestBuildIsNoSaveAndTheButtonsComeBack)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  // A new template's related-files folder follows its name before the request is queued.
  postOffice.on("renameDigitalItem", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Folder is locked", "500 Internal Server Error");
  });
  panel().setNewTemplate(true);
  // The pending name and the typed name differ, which gives the new template a folder rename from
  // "Intake" to "Intake 3". That rename is the step that fails, before any request exists.
  host->details->mPendingProjectName = "Intake";
  host->details->mProjectName->setText(QStringLiteral("Intake 3"));
  asked.clear();
  EXPECT_FALSE(panel().saveTemplate("Intake", nullptr, true, true));
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().caption, "Cannot Save Template Information");
  EXPECT_TRUE(host->ok->isEnabled());
  EXPECT_TRUE(host->cancel->isEnabled());
  // Delivers whatever may have been posted, so the empty query list below shows that nothing was
  // queued and not merely that it had not been sent yet.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(centre.queriesFor("addProjectTemplate").empty());
}

TEST_F(TemplateSelectionPanelTest, AnotherVendorsTemplateOrNoneIsCommittedWithoutARequest)
{
  open("All Vendors~Other");
  ASSERT_TRUE(loaded());
  // The name is changed on purpose: the commit succeeds without a request even though there is
  // something to save, because the template belongs to another vendor.
  host->details->mProjectName->setText(QStringLiteral("Changed"));
  EXPECT_TRUE(panel().commitTemplate("Quote", true, nullptr, false));
  open("All Departments~Legal");
  // Legal has no templates, so there is no project to view. Committing nothing also counts as
  // success, which lets a caller go on without treating this case apart.
  EXPECT_FALSE(panel().viewingProject());
  EXPECT_TRUE(panel().commitTemplate("", true, nullptr, true));
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(centre.queriesFor("modifyTemplate").empty());
  EXPECT_TRUE(centre.queriesFor("addProjectTemplate").empty());
}

TEST_F(TemplateSelectionPanelTest, ACutTemplateKeepsItsSourceAndOnlyAnEmptyClipboardIsDropped)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  panel().setTemplateWasCut(true);
  {
    // The objects are made and changed inside a transaction, and the block ends it before the
    // panel looks at the clipboard.
    SmartTransaction cutting(session);
    xcptref<SmartObject> const cut(new SmartObject());
    modify(cut)->addChild("Intake", xcptref<SmartObject>(new WorkflowProject()));
    VedureraZeraruv::SaveToProjectClipboard(session, "jo", cut);
  }
  panel().removeCutTemplateFromClipboard();
  xcptref<SmartObject> held = VedureraZeraruv::GetFromProjectClipboard(session, "jo");
  ASSERT_TRUE(held);
  // The clipboard still holds the cut template that has not been pasted, so it must survive the
  // call even though the panel was told about the cut.
  EXPECT_EQ(held->getNumChildren(), 1u);
  {
    SmartTransaction dropping(session);
    // The old contents are shattered and an object without children takes their place. For the
    // panel this is an empty clipboard, which it drops, so the next read gives null.
    modify(held)->shatter();
    VedureraZeraruv::SaveToProjectClipboard(session, "jo", xcptref<SmartObject>(new SmartObject()));
  }
  panel().removeCutTemplateFromClipboard();
  EXPECT_FALSE(VedureraZeraruv::GetFromProjectClipboard(session, "jo"));
  QCoreApplication::sendPostedEvents();
  // Neither call may remove the source template at the centre's library, whether the clipboard was
  // full or empty.
  EXPECT_TRUE(postOffice.service().requestsFor("removeTemplate").empty());
}

TEST_F(TemplateSelectionPanelTest, TheAnswersToTheChangeQuestionGoWhereTheyShould)
{
  struct Case
  {
    bool projectMode;
    signed char answer;
    bool closing;
    int posted;  // 0: none
    bool handled;
  };
  // Answer 3 posts the yes event and 4 the no event, except for 4 in project mode while closing,
  // where nothing is posted. Answer 2 posts nothing and takes the location back. Answer 7 is none
  // of the known ones and is the only case reported as not handled.
  std::vector<Case> const cases = {
    {false, 3, true, TemplateSelectionPanel::kAnsweredYesEvent, true},
    {false, 4, false, TemplateSelectionPanel::kAnsweredNoEvent, true},
    {true, 4, true, 0, true},
    {false, 2, false, 0, true},
    {false, 7, false, 0, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(int(c.answer));
    open("All Departments~Sales", c.projectMode);
    ASSERT_TRUE(loaded());
    // Moves the chooser away from the loaded template's location, so that there is something to
    // take back when the answer is 2.
    panel().mLocationComboBox->setPath("All Departments~Legal");
    // Opening and loading have left events behind. Without clearing them front() would give one of
    // those instead of the event posted for the answer.
    host->received.clear();
    EXPECT_EQ(panel().handleConfirmation(c.answer, c.closing), c.handled);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(host->received.empty() ? 0 : host->received.front(), c.posted);
    if (c.answer == 2) {
      EXPECT_EQ(panel().mLocationComboBox->getPath(), QStringLiteral("All Departments~Sales"));
    }
  }
}

TEST_F(TemplateSelectionPanelTest, TheModifiedQuestionAndClosingWithAQueuedChange)
{
  open("All Departments~Sales");
  signed char answer = 0;
  EXPECT_FALSE(panel().projectModified(answer, false));
  // The answer is set to -1 when no question was put, so a caller can tell this from each of the
  // real answers.
  EXPECT_EQ(answer, -1);
  ASSERT_TRUE(loaded());
  EXPECT_FALSE(panel().projectModified(answer, false));
  host->details->mProjectName->setText(QStringLiteral("Intake changed"));
  asked.clear();
  // A new name is enough to raise this question, although hasTemplateChanged does not count a
  // rename alone.
  EXPECT_TRUE(panel().projectModified(answer, true));
  EXPECT_EQ(answer, TemplateSelectionPanel::kAnswerYes);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Project has been modified ");
  EXPECT_EQ(asked[0].text, "This project has been modified. Do you want to save the changes you made?");

  EXPECT_TRUE(panel().closeNowOrLater());
  ASSERT_TRUE(panel().saveTemplate("Intake", nullptr, false, true));
  // A queued save forbids closing now. The same call notes the wish to close, which
  // isToCloseWhenAnswered then reports. Once the host has cleared the request on the answer,
  // closing is allowed again.
  EXPECT_FALSE(panel().closeNowOrLater());
  EXPECT_TRUE(panel().isToCloseWhenAnswered());
  ASSERT_TRUE(runEventsUntil([&] { return host->count(TemplateSelectionPanel::kModifyTemplateAnswer) > 0; }));
  EXPECT_TRUE(panel().closeNowOrLater());
}

TEST_F(TemplateSelectionPanelTest, DeleteFolderAsksOnlyForAFolderAndTheAnswerReloads)
{
  open("All Departments~Sales");
  asked.clear();
  // Sales is a department and not a folder, so the command does nothing and does not even ask.
  panel().deleteFolder();
  EXPECT_TRUE(asked.empty());
  open("All Departments~Sales~Letters");
  panel().deleteFolder();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Delete Folder ");
  EXPECT_FALSE(host->ok->isEnabled());
  // First the removal request must reach the service, then the buttons must come back. Waiting for
  // OK alone would not show that anything was removed.
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("removeTemplate").empty(); }));
  ASSERT_TRUE(runEventsUntil([&] { return host->ok->isEnabled(); }));
  // The deleted folder can no longer be the location, so the chooser has moved up to the
  // department that held it.
  EXPECT_EQ(panel().mLocationComboBox->getPath(), QStringLiteral("All Departments~Sales"));
}

TEST_F(TemplateSelectionPanelTest, EachEntryOpensItsEditorAndTheToolBarFollowsTheTable)
{
  for (bool projectMode : {false, true}) {
    SCOPED_TRACE(projectMode ? "project mode" : "template mode");
    std::string const mode = projectMode ? "project" : "template";
    open("All Departments~Sales", projectMode);
    ASSERT_TRUE(loaded());
    TemplateSelectionPanel& p = panel();
    LegacyListViewItem* const project = p.getOverviewList()->firstChild();
    ASSERT_NE(project, nullptr);
    select(project);
    EXPECT_TRUE(host->details->isVisible());
    // In project mode the project itself can be neither cut nor deleted. Transfer and new
    // dependency are off in both modes because they need a task.
    EXPECT_EQ(p.mCut->isEnabled(), !projectMode);
    EXPECT_EQ(p.mDelete->isEnabled(), !projectMode);
    EXPECT_FALSE(p.mTransfer->isEnabled());
    EXPECT_FALSE(p.mNewDependency->isEnabled());
    EXPECT_TRUE(p.mClose->isEnabled());
    // This form only rules out that the command is enabled in project mode and says nothing about
    // template mode. The loop over the commands further down checks both.
    EXPECT_FALSE(p.mCopyShared->isEnabled() && projectMode);
    EXPECT_FALSE(p.mExport->isEnabled() && projectMode);

    LegacyListViewItem* const task = entry("Call client");
    ASSERT_NE(task, nullptr);
    select(task);
    ASSERT_NE(p.taskDetailsPanel(), nullptr);
    // The task's editor takes the place of the project details, which are hidden but not
    // destroyed, and the close command goes off with them.
    EXPECT_FALSE(host->details->isVisible());
    EXPECT_FALSE(p.mClose->isEnabled());
    EXPECT_TRUE(p.mTransfer->isEnabled());
    EXPECT_TRUE(p.mCut->isEnabled());
    EXPECT_TRUE(p.mNewDependency->isEnabled());
    // The panel keeps the entry whose editor is open. It is the one to return to when that editor
    // refuses to commit.
    EXPECT_EQ(p.rememberedEntry(), task);
    saveScreenshot(*host, mode + "-mode-task");
    // A task that already depends on another offers no new dependency.
    select(entry("Send letter"));
    EXPECT_FALSE(p.mNewDependency->isEnabled());

    // Back on the project the task's editor commits and goes.
    select(project);
    EXPECT_EQ(p.taskDetailsPanel(), nullptr);
    EXPECT_TRUE(host->details->isVisible());
    for (QAction* command : {p.mCut, p.mCopy, p.mCopyShared, p.mNewFolder, p.mImport, p.mExport})
      EXPECT_EQ(command->isEnabled(), !projectMode) << command->objectName().toStdString();
    saveScreenshot(*host, mode + "-mode-project");

    // Losing the selection selects the first entry again.
    p.getOverviewList()->clearSelection();
    // The first entry is not selected again at once but through an event posted to the panel, so
    // that event has to be delivered before the check.
    QCoreApplication::sendPostedEvents(&p);
    EXPECT_EQ(p.getOverviewList()->getFirstSelectedItem(), p.getOverviewList()->firstChild());
  }
}

TEST_F(TemplateSelectionPanelTest, TheDependenciesEntryOpensItsPanelAndARebuildKeepsItQuietly)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  LegacyListViewItem* const letter = entry("Send letter");
  ASSERT_NE(letter, nullptr);
  LegacyListViewItem* const dependencies = letter->firstChild();
  ASSERT_NE(dependencies, nullptr);
  select(dependencies);
  ASSERT_NE(panel().dependenciesPanel(), nullptr);
  EXPECT_TRUE(TemplateSelectionPanel::IsTaskDependencies(dependencies));
  // Dependencies can be deleted from their task but not cut, so the two commands differ for this
  // entry.
  EXPECT_FALSE(panel().mCut->isEnabled());
  EXPECT_TRUE(panel().mDelete->isEnabled());
  saveScreenshot(*host, "template-mode-dependencies");

  int changes = 0;
  // Connected only after the selection was made, so it counts just the signals of the rebuild.
  // None may come, or the rebuild would commit and reopen the editor that is in use.
  QObject::connect(panel().getOverviewList(), qOverload<>(&LegacyListView::selectionChanged), [&] { ++changes; });
  panel().loadTemplateOverview(true);
  LegacyListViewItem* const selected = panel().getOverviewList()->getFirstSelectedItem();
  ASSERT_NE(selected, nullptr);
  // The entry is compared by its text and fetched anew, because pointers from before the rebuild
  // are not to be relied on.
  EXPECT_EQ(selected->text(0), QStringLiteral("Dependencies"));
  EXPECT_EQ(changes, 0);
}

TEST_F(TemplateSelectionPanelTest, ARefusedCommitKeepsTheEntryAndTheNotedPageReopens)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  TemplateSelectionPanel& p = panel();
  LegacyListViewItem* const task = entry("Call client");
  select(task);
  ASSERT_NE(p.taskDetailsPanel(), nullptr);
  // A task without a name does not commit: the list goes back to it.
  p.taskDetailsPanel()->mTaskName->setText(QString());
  asked.clear();
  select(p.getOverviewList()->firstChild());
  // The way back to the refused entry is posted to the panel, since the list is still in the
  // middle of its own selection change when the commit fails. Until this delivery the project
  // entry would still be selected.
  QCoreApplication::sendPostedEvents(&p);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().caption, "No name for task");
  EXPECT_EQ(p.getOverviewList()->getFirstSelectedItem(), task);
  EXPECT_NE(p.taskDetailsPanel(), nullptr);
  // The name is put back so that the next change of selection can commit and close the editor.
  p.taskDetailsPanel()->mTaskName->setText(QStringLiteral("Call client"));

  // A rebuild notes the open page; the next editor opens on it.
  select(p.getOverviewList()->firstChild());
  ASSERT_EQ(p.taskDetailsPanel(), nullptr);
  ASSERT_TRUE(host->details->isVisible());
  host->details->Project_Details_Tab->setCurrentIndex(2);
  p.loadTemplateOverview(true);
  // Page 2 of the project details is remembered as a plain index, and the task's editor then opens
  // its own tabs at that same index.
  EXPECT_EQ(p.savedTabPage(), 2);
  // A click moves the single selection without passing through none.
  p.getOverviewList()->setSelected(entry("Call client"), true);
  ASSERT_NE(p.taskDetailsPanel(), nullptr);
  EXPECT_EQ(p.taskDetailsPanel()->mTaskAdvancedTab->currentIndex(), 2);
}

TEST_F(TemplateSelectionPanelTest, ANewTemplateJoinsTheLocationAndANewProjectTellsTheHost)
{
  open("All Departments~Legal");
  panel().newProjectTemplateActivated();
  EXPECT_TRUE(panel().isNewTemplate());
  // Legal had no templates, so the new one is the only choice. It is also in the summaries, and
  // removing it there must make the lookup by name fail again.
  EXPECT_EQ(templatesShown(), (QStringList{"New Template"}));
  EXPECT_EQ(host->details->mProjectName->text(), QStringLiteral("New Template"));
  EXPECT_TRUE(panel().getTemplateSummaryWithName("New Template"));
  panel().removeNewTemplateFromSummaries();
  EXPECT_FALSE(panel().getTemplateSummaryWithName("New Template"));

  open("All Departments~Sales", true);
  ASSERT_TRUE(loaded());
  host->received.clear();
  // The loaded project is let go before the new one is opened. The received list was cleared just
  // above, so exactly one event must tell the host of the new project.
  panel().shatterCurrentProject();
  panel().newProject();
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(host->count(TemplateSelectionPanel::kNewProjectOpenedEvent), 1);
  EXPECT_EQ(panel().mTemplateComboBox->currentText(), QStringLiteral("New Project"));
  // With a new project already open, a second one cannot be started.
  EXPECT_FALSE(panel().mNewProjectTemplate->isEnabled());
  saveScreenshot(*host, "project-mode-new-project");
}

TEST_F(TemplateSelectionPanelTest, ManyTemplatesAreDeletedFromTheAllDepartmentsViewOnly)
{
  open("All Departments");
  asked.clear();
  // "Sales" is the row of a department and not of a template, so the delete command finds nothing
  // to remove and asks no question.
  selectRows(panel().getOverviewList(), {"Sales"});
  panel().deleteActivated();
  EXPECT_TRUE(asked.empty());
  selectRows(panel().getOverviewList(), {"Intake", "Renewal"});
  EXPECT_TRUE(panel().mDelete->isEnabled());
  saveScreenshot(*host, "all-departments");
  panel().deleteActivated();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Delete Project(s) ");
  ASSERT_TRUE(runEventsUntil([&] { return host->ok->isEnabled(); }));
  std::vector<std::string> const removals = centre.queriesFor("removeTemplate");
  // The user is asked once for the whole selection, but each of the two templates gets a removal
  // request of its own.
  EXPECT_EQ(removals.size(), 2u);
  EXPECT_EQ(entry("Intake"), nullptr);
  EXPECT_EQ(entry("Renewal"), nullptr);
}

TEST_F(TemplateSelectionPanelTest, ABadAnswerOrAClosedPanelLosesNothing)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  xcptref<SmartObject> plain;
  {
    SmartTransaction making(session);
    plain = new SmartObject();
  }
  // A plain object instead of a project stands for an answer of the wrong kind. The panel must end
  // up without a project instead of using the object as one.
  panel().templateLoaded(plain, "Sales\n");
  EXPECT_FALSE(panel().getProject());
  {
    SmartTransaction breaking(session);
    modify(plain)->shatter();
  }
  // A panel closed while its load runs hears nothing of it.
  panel().templateSelectionChanged();
  // Delivers the load event so that the request is under way, and the host is then destroyed with
  // the answer still to come. An answer that reached the dead panel would crash here or in the
  // opening that follows.
  QCoreApplication::sendPostedEvents(host.get());
  host.reset();
  // The outbox works in order: once a new panel has its template, the old load is done with.
  open("All Departments~Sales");
  EXPECT_TRUE(loaded());
}

TEST_F(TemplateSelectionPanelTest, TypedNamesReachTheChooserTheOverviewAndTheSummary)
{
  open("All Departments~Sales");
  ASSERT_TRUE(loaded());
  TemplateSelectionPanel& p = panel();
  host->details->mProjectName->setText(QStringLiteral("Intake plus"));
  p.projectNameChanged();
  EXPECT_EQ(p.mTemplateComboBox->currentText(), QStringLiteral("Intake plus"));
  EXPECT_EQ(p.getOverviewList()->firstChild()->text(0), QStringLiteral("Intake plus"));
  // The summary is still found under its old name "Intake" while its project name already reads
  // "Intake plus". The typed name does not replace the key it is looked up by.
  xcptref<SmartObject> const summary = p.getTemplateSummaryWithName("Intake");
  ASSERT_TRUE(summary);
  EXPECT_EQ(std::string(summary->getXString(ProjectSummary::kProjectName, "").getConst()), "Intake plus");
  EXPECT_TRUE(host->ok->isEnabled());
  // A name another template of the address has turns the choosers and OK off.
  host->details->mProjectName->setText(QStringLiteral("Renewal"));
  // "Renewal" is the other template at Sales. OK goes off so that the clash cannot be saved, and
  // the location chooser goes off until the name is changed again.
  p.projectNameChanged();
  EXPECT_FALSE(host->ok->isEnabled());
  EXPECT_FALSE(p.mLocationComboBox->isEnabled());

  select(entry("Call client"));
  ASSERT_NE(p.taskDetailsPanel(), nullptr);
  p.taskDetailsPanel()->mTaskName->setText(QStringLiteral("Call the client"));
  // The typed task name reaches the overview row straight away, before the editor has committed.
  p.taskNameChanged();
  EXPECT_NE(entry("Call the client"), nullptr);
}

} // namespace
