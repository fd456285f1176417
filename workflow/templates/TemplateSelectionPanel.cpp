/*
 * Lets the member pick an address and a template there, and shows that template's details and
 * overview. Choosing is split in two: locationSelected, templateComboBoxActivated and loadTemplate
 * post events to the host, while loadTemplateList, templateSelectionChanged and templateLoaded do
 * the work that follows. mLastLocation and mTemplateName hold the last accepted choice; they are
 * compared with the choosers or used to restore them, so they must be updated after a choice is
 * accepted and not before. templateLoaded keeps the project in mProject and a deep copy in
 * mOrigProject as the state to compare with.
 */
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/templates/TemplateListView.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanel.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "messengerdata/Outbox.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

// This and kVendors name branches of the object store, looked up in loadTemplateList and
// getCurrentFolders, so they must not be translated.
char const* const TemplateSelectionPanel::kTemplates = "Templates";
char const* const TemplateSelectionPanel::kVendors = "Vendors";
char const* const TemplateSelectionPanel::kObjectSeparator = "~";
char const* const TemplateSelectionPanel::kFolderSeparator = "/";

namespace {

// Template names of 80 characters or more are matched through their summary's object name.
constexpr int kLongNameLength = 80;

QString text(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

} // namespace

TemplateSelectionPanel* TemplateSelectionPanel::CreateTemplateSelectionPanel(VedureraZeraruvInbox& inbox,
                                                                             QWidget* host, QGroupBox* box,
                                                                             QWidget* hostWidget, bool projectMode,
                                                                             bool choosingAllowed)
{
  auto* const panel = new TemplateSelectionPanel(host, box, inbox, hostWidget, projectMode, choosingAllowed);
  // A layout constructed on the box installs itself there and belongs to it; a box that already
  // has one keeps it.
  if (!box->layout())
    new QVBoxLayout(box);
  box->layout()->addWidget(panel);
  return panel;
}

TemplateSelectionPanel::TemplateSelectionPanel(QWidget* host, QWidget* parent, VedureraZeraruvInbox& inbox,
                                               QWidget* hostWidget, bool projectMode, bool choosingAllowed,
                                               char const* name, unsigned int flags)
    : TemplateSelectionPanelBase(parent, name, Qt::WindowFlags(int(flags))), mChoosingAllowed(choosingAllowed),
      mHost(host), mFolderIcon(QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"))), mInbox(&inbox),
      mHostWidget(hostWidget), mProjectMode(projectMode)
{
  // This hidden tree is a staging area in which fillLocations builds rows before moving them to
  // the chooser. It must exist before initialize, which reaches fillLocations through
  // loadSelections.
  mLocationTree = new TemplateListView(this, "mLocationTree");
  mLocationTree->hide();
  initialize();
}

TemplateSelectionPanel::~TemplateSelectionPanel()
{
  // The two saves read the choosers, which are child widgets and still exist while this body runs.
  // The menu and the action are children too; deleting them here takes them off the parent's list,
  // so Qt does not delete them again.
  cancelLoadTemplateMessage();
  saveSelectedAddress();
  saveSelectedTemplate();
  shatterCurrentProject();
  delete mAddressMenu;
  delete mDeleteFolderAction;
  // The exclusion is static and outlives the panel; left set, it would go on hiding a template
  // that is no longer open.
  TemplateListView::MpathToExclude = "";
  mProject = xcptref<WorkflowProject>();
  mOrigProject = xcptref<WorkflowProject>();
}

void TemplateSelectionPanel::initialize()
{
  clearOverview();
  statusBar()->hide();
  createAddressActions();
  if (mProjectMode) {
    QString const newProject = QString::fromUtf8(WorkflowProject::kNewProject);
    mNewProjectTemplate->setText(newProject);
    mNewProjectTemplate->setIconText(newProject);
    mNewProjectTemplate->setToolTip(newProject);
    mNewProjectTemplate->setStatusTip(newProject);
    mNewProjectTemplate->setWhatsThis(
      tr("Click here to create a project from scratch, rather than starting a project from a template."));
  }
  // This runs inside the constructor. The events it leads to are posted, not sent, so the host
  // gets them from the event loop later.
  loadSelections(true);
}

void TemplateSelectionPanel::createAddressActions()
{
  // Must be made before enableTemplateWidgets or displayAddressMenu runs, as both use the action
  // without a check.
  mDeleteFolderAction = new QAction(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png")), tr("&Delete Folder"), this);
  mDeleteFolderAction->setObjectName(QStringLiteral("delete"));
  mDeleteFolderAction->setIconText(tr("Delete Folder"));
  mDeleteFolderAction->setShortcut(QKeySequence(tr("Ctrl+Del")));
  mDeleteFolderAction->setCheckable(false);
  connect(mDeleteFolderAction, &QAction::triggered, this, &TemplateSelectionPanel::deleteFolder);
}

SmartManager& TemplateSelectionPanel::db() const
{
  return mInbox->getDB();
}

XString TemplateSelectionPanel::member() const
{
  return mInbox->getMemberName();
}

void TemplateSelectionPanel::clearOverview()
{
  // mRememberedEntry can point at a row that clear is about to delete, so it is dropped first.
  // Resetting the palette undoes the white background that loadTemplateList gives the full
  // department tree.
  mRememberedEntry = nullptr;
  mOverviewList->setEnabled(false);
  mOverviewList->clear();
  mOverviewList->setPalette(palette());
  mOverviewList->setAutoFillBackground(false);
}

void TemplateSelectionPanel::postToHost(int type, void* data) const
{
  // Qt takes over the posted event. Without a host nothing is posted and data is simply dropped,
  // so a caller that allocates data must test mHost itself, as locationSelected does.
  if (mHost)
    QCoreApplication::postEvent(mHost, new LegacyCustomEvent(type, data));
}

void TemplateSelectionPanel::enableHostButtons(bool on)
{
  for (QPushButton* button : {mAcceptButton, mRejectButton})
    if (button)
      button->setEnabled(on);
}

bool TemplateSelectionPanel::showsAllDepartments() const
{
  return mLocationComboBox->getLineEdit()->text() == QString::fromUtf8(VedureraZeraruv::kAllDepartments);
}

// ---- Locations ----

void TemplateSelectionPanel::fillLocations()
{
  // The order matters: CopyDeptsFrom empties the tree first, while CopyVendorsFrom appends.
  // Swapped, the vendors would be lost.
  TemplateListView::CopyDeptsFrom(*mInbox, mLocationTree, false);
  TemplateListView::CopyVendorsFrom(*mInbox, mLocationTree, false);
  // The rows keep their objects when they move to the chooser's drop-down.
  LegacyListView* const list = mLocationComboBox->getListView();
  list->clear();
  if (list->columnCount() < 1)
    list->addColumn(QStringLiteral("Location"));
  // takeTopLevelItem detaches a row without deleting it and moves the others up, so taking row 0
  // each time keeps the order and ends when the tree is empty.
  while (mLocationTree->topLevelItemCount() > 0)
    list->addTopLevelItem(mLocationTree->takeTopLevelItem(0));
  // The expanded state belongs to the view, so it can be set only once the rows are in their final
  // list.
  for (QTreeWidgetItemIterator it(list); *it; ++it)
    (*it)->setExpanded(true);
}

void TemplateSelectionPanel::loadSelections(bool reload)
{
  if (!mChoosingAllowed)
    return;
  // The pending mark is used up here: it makes one plain refresh act as a full reload.
  bool const pending = mReloadPending;
  mReloadPending = false;
  // Emptying the template chooser first means locationSelected finds no name that could clash with
  // another.
  if (reload || pending)
    mTemplateComboBox->clear();
  fillLocations();
  if (!mLastLocation.isEmpty())
    mLocationComboBox->setPath(mLastLocation.getConst());
  else
    selectSavedAddress();
  // The path is read back from the chooser, so it records what is really shown, even if the
  // requested address could not be selected.
  mLastLocation = mLocationComboBox->getPath().toUtf8().constData();
  // A plain refresh stops here: the address rows are rebuilt, but the host is not told of a new
  // location.
  if (reload || pending)
    locationSelected();
}

xcptref<SmartObject> TemplateSelectionPanel::selectedLocationObject() const
{
  QList<QTreeWidgetItem*> const selected = mLocationComboBox->getListView()->selectedItems();
  if (selected.isEmpty())
    return xcptref<SmartObject>();
  // A root row gives a null object, as an empty selection does; loadTemplateList relies on this to
  // tell roots from real locations.
  return SmartListView::ObjectOf(dynamic_cast<LegacyListViewItem const*>(selected.first()));
}

void TemplateSelectionPanel::locationChanged()
{
  // A change made in the chooser resets the saved tab page; loadSelections and
  // locationPushButtonClicked call locationSelected directly and leave it alone.
  mSavedTabPage = -1;
  locationSelected();
}

void TemplateSelectionPanel::locationPushButtonClicked()
{
  SmartPath path = getCurrentLocationPath();
  // Goes up one level, for example from folder "Q1" in "Sales" to "Sales". From a root the path
  // becomes empty and the chooser stays where it is, though locationSelected still runs.
  path.removeLastBranch(nullptr);
  if (!path.isEmpty())
    mLocationComboBox->setPath(path.getConst());
  locationSelected();
}

void TemplateSelectionPanel::locationSelected()
{
  // Both checks must pass before the new address is accepted, and storeLastSelection is not tried
  // when the name check fails. On a refusal the chooser goes back to mLastLocation, which is still
  // unchanged at that point.
  if (isTemplateNameUnique(true, nullptr, false) && storeLastSelection(true)) {
    mRememberedEntry = nullptr;
    XString const previous = mLastLocation;
    mLastLocation = mLocationComboBox->getPath().toUtf8().constData();
    // The event carries the previous path as a raw heap pointer, since mLastLocation has already
    // been overwritten. Testing mHost first avoids allocating a string that would never be posted.
    if (mHost)
      postToHost(kLocationSelectedEvent, new XString(previous));
  } else {
    selectLastItem();
  }
}

void TemplateSelectionPanel::loadTemplateList()
{
  mTemplateComboBox->clear();
  clearOverview();
  xcptref<SmartObject> const location = selectedLocationObject();
  xcptref<SmartObject> const templates = location ? location->getChildWithName(kTemplates) : xcptref<SmartObject>();
  // Three cases follow: a location with templates fills the chooser; a location without them just
  // shows the details panel; a root or no selection may show the whole department tree.
  if (templates && templates->getNumChildren() > 0) {
    QPixmap const picture = QtMIMEfactory::GetPixmap(QStringLiteral("project.png"));
    for (SmartIterator it = templates->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      if (!child || !child->isDerivedFrom(ProjectSummary::GetType()))
        continue;
      xcptref<ProjectSummary> const summary(child);
      mTemplateComboBox->addItem(summary->isShared() ? SmartListView::GetSharedPixmap(picture) : picture, text(name));
      // Keeps the template that was current before the refill, if it is still listed.
      if (mTemplateName == name.getConst())
        mTemplateComboBox->setCurrentIndex(mTemplateComboBox->count() - 1);
    }
    // A saved name takes precedence over the match made in the loop. The name is then read back
    // from the chooser, so mTemplateName follows what is shown when the former template is gone.
    selectSavedTemplate();
    mTemplateName = mTemplateComboBox->currentText().toUtf8().constData();
    mLastLocation = mLocationComboBox->getPath().toUtf8().constData();
    if (!mTemplateName.isEmpty() && !mNewTemplate)
      loadTemplate();
    if (mNewTemplate) {
      // A new template is not requested from the host; its overview is rebuilt from what the panel
      // holds. Signals are blocked so that rebuilding does not look like the member selecting
      // entries, and the selected entry is remembered afterwards.
      mOverviewList->blockSignals(true);
      loadTemplateOverview(false);
      mOverviewList->blockSignals(false);
      mRememberedEntry = dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem());
    }
  } else if (location) {
    if (mDetails)
      mDetails->show();
  } else if (getCurrentLocationPath().getDepth() < 2) {
    if (mDetails)
      mDetails->show();
    if (showsAllDepartments()) {
      // Here the templates are included, unlike in the address chooser, and several rows can be
      // selected at once. The list must be enabled again because clearOverview has disabled it.
      TemplateListView::CopyDeptsFrom(*mInbox, mOverviewList, true);
      mOverviewList->setEnabled(true);
      QPalette white = mOverviewList->palette();
      white.setColor(QPalette::Base, Qt::white);
      mOverviewList->setPalette(white);
      mOverviewList->setSelectionMode(LegacyListView::Extended);
    }
  }
}

void TemplateSelectionPanel::templateComboBoxActivated(QString const& chosen)
{
  // Choosing the template already shown does nothing. mTemplateName is left as it is here and
  // changes in templateSelectionChanged.
  if (chosen == text(mTemplateName))
    return;
  mSavedTabPage = -1;
  postToHost(kTemplateChosenEvent);
}

void TemplateSelectionPanel::templateSelectionChanged()
{
  mRememberedEntry = nullptr;
  clearOverview();
  mTemplateName = mTemplateComboBox->currentText().toUtf8().constData();
  if (!mTemplateName.isEmpty()) {
    assureAllPanelsHidden();
    loadTemplate();
  }
}

void TemplateSelectionPanel::loadTemplate()
{
  // The request for related files belongs to the template being left, so it is cancelled before
  // the next one is asked for.
  if (mDetails)
    mDetails->cancelRelatedFilesRequest();
  postToHost(kLoadTemplateEvent);
}

void TemplateSelectionPanel::templateLoaded(xcptref<SmartObject> project, char const* location)
{
  // An answer that is not a project opens nothing.
  if (project && !project->isDerivedFrom(WorkflowProject::GetType()))
    project = xcptref<SmartObject>();
  if (mDetails) {
    mDetails->disableForSyncing(false);
    if (project)
      mDetails->loadTemplateDetails(project, location, mProjectMode);
  }
  mProject = xcptref<WorkflowProject>(project);
  if (mDetails)
    mDetails->show();
  loadTemplateOverview(false);
  if (mProject) {
    // The copy is changed through modify, so cloning, converting the description and adding
    // branches share one transaction.
    SmartTransaction copying(db());
    mOrigProject = xcptref<WorkflowProject>(mProject->deepClone(true));
    // Stores the description in the form the editor's conversion gives, so that a difference in
    // markup alone does not look like an edit.
    modify(mOrigProject)->setDescription(
      QtRichTextEditorPanel::GetRichTextFrom(mOrigProject->getDescription().getConst()).toUtf8().constData());
    makeBranchesPresent(mOrigProject);
  }
  // The values the details panel always writes (due days, perpetual mark) are part of the loaded
  // state, so that an untouched template never counts as changed.
  if (mOrigProject && mDetails)
    mDetails->copyTo(mOrigProject, false, false);
  if (mProject && mProjectMode && mDetails) {
    mDetails->mFromScratch = true;
    mDetails->createDigitalFileForProject(true);
  }
  // Comes last because it reads the overview's selection, which loadTemplateOverview has just
  // rebuilt.
  enableTemplateWidgets();
}

void TemplateSelectionPanel::makeBranchesPresent(xcptref<WorkflowProject> const& project)
{
  // The returned branches are ignored: the calls are made for their effect on the project. The
  // caller must have a transaction open, as templateLoaded does.
  modify(project)->getNotesNoFail();
  modify(project)->getTasksNoFail();
  modify(project)->getBudgetNoFail();
}

XString TemplateSelectionPanel::NameOf(xcptref<SmartObject> const& object)
{
  XString name;
  if (object)
    object->getName(name);
  return name;
}

void TemplateSelectionPanel::cancelLoadTemplateMessage()
{
  if (mLoadRequest.isEmpty())
    return;
  // The check avoids reaching for an outbox that does not exist, which matters as the destructor
  // comes through here. Blanking the request makes a second call harmless.
  if (Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mLoadRequest);
  mLoadRequest = "";
}

// ---- Location questions ----

SmartPath TemplateSelectionPanel::getCurrentLocationPath() const
{
  return SmartPath(mLocationComboBox->getPath().toUtf8().constData());
}

SmartPath TemplateSelectionPanel::getLastLocationPath() const
{
  return SmartPath(mLastLocation.getConst());
}

void TemplateSelectionPanel::selectLastItem()
{
  mLocationComboBox->setPath(mLastLocation.getConst());
}

bool TemplateSelectionPanel::isCurrentSelectionWithinDept(XString* department) const
{
  SmartPath const path = getCurrentLocationPath();
  // With nothing selected the answer is true and department is left untouched, so callers should
  // give it a starting value.
  if (path.isEmpty())
    return true;
  if (department)
    *department = path.getBranch(1).getConst();
  return path.getBranch(0) == VedureraZeraruv::kAllDepartments;
}

bool TemplateSelectionPanel::isTemplateFromThirdPartyVendor(char const* given) const
{
  // A given path replaces the chooser's. Anything outside "All Vendors" is answered false; under
  // it, any vendor but the member's own counts as third party.
  SmartPath const path = given ? SmartPath(given) : getCurrentLocationPath();
  if (path.getBranch(0) != VedureraZeraruv::kAllVendors)
    return false;
  XString const ownVendor =
    VedureraZeraruv::GetXStringOption(db(), member(), AccountInfo::kWfCid, "", VedureraZeraruv::kAccountInfo);
  return path.getBranch(1) != ownVendor.getConst();
}

XString TemplateSelectionPanel::chooserLocation(XString* rootText) const
{
  // The chooser's path holds the selected row's texts from the root.
  SmartPath below = getCurrentLocationPath();
  SmartPath root;
  // For "All Departments", "Sales", "Q1" the root goes to rootText and the result is "Sales" and
  // "Q1", each followed by a line feed.
  below.removeFirstBranch(&root);
  if (rootText)
    *rootText = root.getConst();
  XString result;
  for (int i = 0; i < below.getDepth(); ++i) {
    result += below.getBranch(i).getConst();
    result += "\n";
  }
  return result;
}

XString TemplateSelectionPanel::getSelectedLocation(XString& name, XString* rootText) const
{
  xcptref<SmartObject> const location = selectedLocationObject();
  // On this early return neither name nor rootText is written.
  if (!location)
    return XString();
  XString result = chooserLocation(rootText);
  name = "";
  QString const current = mTemplateComboBox->currentText();
  if (xcptref<SmartObject> const templates = location->getChildWithName(kTemplates))
    for (SmartIterator it = templates->getIterToFirstAbstractChild(); !it.isNull();) {
      XString objectName;
      xcptref<SmartObject> const summary = it.next(&objectName);
      if (!summary || !summary->isDerivedFrom(ProjectSummary::GetType()))
        continue;
      XString projectName = summary->getXString(ProjectSummary::kProjectName, "");
      // The chooser lists object names, so a long project name is compared through its object
      // name: one of 79 characters is used as it is, one of 80 is replaced.
      if (projectName.getLength() >= kLongNameLength)
        projectName = objectName;
      if (text(projectName) == current) {
        name = projectName;
        break;
      }
    }
  // Without a match name is empty, and the result still ends with an empty line for the template.
  result += name;
  result += "\n";
  return result;
}

XString TemplateSelectionPanel::getTemplateDestination(char const* location, bool& withinDept) const
{
  SmartPath path = (location && *location) ? SmartPath(location) : getCurrentLocationPath();
  if (mDetails)
    path.addBranch(mDetails->mProjectName->text().toUtf8().constData());
  // The root is tested before it is removed. For "All Departments", "Sales" and the project name
  // "Plan", withinDept is true and the path returned holds "Sales" and "Plan".
  withinDept = path.getBranch(0) == VedureraZeraruv::kAllDepartments;
  path.removeFirstBranch(nullptr);
  return XString(path.getConst());
}

xcptref<SmartObject> TemplateSelectionPanel::getTemplateSummaryWithName(char const* name) const
{
  xcptref<SmartObject> const location = selectedLocationObject();
  if (!location || !name)
    return xcptref<SmartObject>();
  xcptref<SmartObject> const templates = location->getChildWithName(kTemplates);
  return templates ? templates->getChildWithName(name) : xcptref<SmartObject>();
}

xcptref<SmartObject> TemplateSelectionPanel::getCurrentTemplateSummary() const
{
  QString const current = mTemplateComboBox->currentText();
  if (current.isEmpty())
    return xcptref<SmartObject>();
  // This lookup works because loadTemplateList fills the chooser with the summaries' object names.
  return getTemplateSummaryWithName(current.toUtf8().constData());
}

xcptref<SmartObject> TemplateSelectionPanel::getCurrentFolders() const
{
  xcptref<SmartObject> const collection = mInbox->getProjectTemplates();
  SmartPath path = getCurrentLocationPath();
  // A root alone has no folders of its own, so at least a department or vendor is needed.
  if (!collection || path.getDepth() < 2)
    return xcptref<SmartObject>();
  // The collection keeps departments and vendors under its own names for the roots.
  path.replaceFirstBranch(path.getBranch(0) == VedureraZeraruv::kAllDepartments ? VedureraZeraruv::kDepartments
                                                                                 : kVendors);
  xcptref<SmartObject> location = collection->getChildWithName(path.getConst());
  if (!location)
    return xcptref<SmartObject>();
  // The "Folders" branch may have to be made here, hence the transaction: although const, this
  // method can write to the store.
  SmartTransaction making(db());
  return modify(location)->getChildWithNameNoFail("Folders", nullptr);
}

QPixmap TemplateSelectionPanel::getAddressIconFor(char const* path) const
{
  QString const address = QString::fromUtf8(path ? path : "");
  // One "~" means a department or vendor directly under its root: "Vendors~X" gets the vendor
  // picture, "Departments~Sales" the department one. "Departments~Sales~Q1" has two and gets the
  // folder picture, as does a null path.
  if (address.count(QLatin1Char('~')) == 1)
    return QtMIMEfactory::GetPixmap(address.section(QLatin1Char('~'), 0, 0) == QLatin1String(kVendors)
                                      ? QStringLiteral("vendor.png")
                                      : QStringLiteral("department.png"));
  return mFolderIcon;
}

void TemplateSelectionPanel::StripFoldersFromPath(SmartPath& path)
{
  // Leaves the root and the department or vendor: a path of four branches loses two, and one of
  // two or fewer is unchanged.
  while (path.getDepth() > 2)
    path.removeLastBranch(nullptr);
}

// ---- Names ----

bool TemplateSelectionPanel::IsTemplateNameUnique(bool tell, char const* name, bool, QComboBox* chooser,
                                                  XString* nameOut, bool allowNewName)
{
  QString const candidate =
    name ? QString::fromUtf8(name) : (chooser ? chooser->currentText() : QString());
  // The placeholder name is refused without a message, even when tell is set.
  if (!allowNewName && candidate == QString::fromUtf8(WorkflowProject::kNewTemplate))
    return false;
  if (!candidate.isEmpty() && chooser) {
    int same = 0;
    for (int i = 0; i < chooser->count(); ++i)
      same += chooser->itemText(i) == candidate ? 1 : 0;
    // The chooser's own text is in its list once already, so one match is allowed and a second is
    // a clash. A name passed in is not expected there, so a single match is enough to refuse it.
    // An empty name skips the count and passes.
    if (same > (name ? 0 : 1)) {
      if (tell)
        ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Template with same name already exists"),
                           tr("You cannot have more than one template with the same name at the same address."));
      return false;
    }
  }
  if (nameOut)
    *nameOut = candidate.toUtf8().constData();
  return true;
}

bool TemplateSelectionPanel::isTemplateNameUnique(bool tell, char const* name, bool inDept)
{
  XString found;
  // In project mode the placeholder name is allowed. The wider search of the department runs only
  // after the check within the chooser has passed.
  if (!IsTemplateNameUnique(tell, name, inDept, mTemplateComboBox, &found, mProjectMode))
    return false;
  if (inDept && !found.isEmpty())
    return isTemplateNameUniqueToDept(found.getConst());
  return true;
}

bool TemplateSelectionPanel::isTemplateNameUniqueToDept(char const* name) const
{
  xcptref<SmartObject> const collection = mInbox->getProjectTemplates();
  xcptref<SmartObject> const location = selectedLocationObject();
  if (!collection || !location)
    return true;
  XString department;
  // The department comes from the member's saved options, not from the chooser. Without one there
  // is nothing to search and the name passes.
  bool const withinDept = VedureraZeraruv::GetTemplateDepartment(db(), member(), department);
  if (department.isEmpty())
    return true;
  SmartPath path(withinDept ? VedureraZeraruv::kDepartments : kVendors);
  path.addBranch(department.getConst());
  XStringList names;
  // The current location's own templates are skipped, or a template already stored there would
  // clash with itself.
  AddSummaryID(names, collection->getChildWithName(path.getConst()), location->getChildWithName(kTemplates));
  return !names.contains(name);
}

void TemplateSelectionPanel::AddSummaryID(XStringList& names, xcptref<SmartObject> branch, xcptref<SmartObject> skip)
{
  // skip is compared by reference, so exactly that branch is left out; a null skip leaves out
  // nothing. The walk goes down through folders and stops at a summary, and summaries without a
  // project name add nothing.
  if (!branch || branch == skip)
    return;
  if (branch->isDerivedFrom(ProjectSummary::GetType())) {
    XString const name = branch->getXString(ProjectSummary::kProjectName, "");
    if (!name.isEmpty())
      names.addLast(name.getConst());
    return;
  }
  for (SmartIterator it = branch->getIterToFirstAbstractChild(); !it.isNull();)
    AddSummaryID(names, it.next(nullptr), skip);
}

void TemplateSelectionPanel::getUniqueTemplateName(XString& name) const
{
  SmartTransaction scratch(db());
  // A throwaway object gets one child per chooser entry so that the object model's own naming rule
  // can find a free name. It is shattered before the transaction ends so that it does not stay
  // behind.
  xcptref<SmartObject> const entries(new SmartObject());
  for (int i = 0; i < mTemplateComboBox->count(); ++i)
    modify(entries)->addChild(mTemplateComboBox->itemText(i).toUtf8().constData(), xcptref<SmartObject>(new SmartObject()));
  name = entries->getUniqueChildName(name.getConst());
  modify(entries)->shatter();
}

// ---- Remembering the selection ----

void TemplateSelectionPanel::saveSelectedAddress()
{
  QString const path = mLocationComboBox->getPath();
  // An empty path keeps the address saved earlier; saveSelectedTemplate, by contrast, stores an
  // empty name too.
  if (!path.isEmpty())
    VedureraZeraruv::SaveTemplateAddress(db(), member(), path.toUtf8().constData());
}

void TemplateSelectionPanel::saveSelectedTemplate()
{
  VedureraZeraruv::SaveTemplateName(db(), member(), mTemplateComboBox->currentText().toUtf8().constData());
}

void TemplateSelectionPanel::selectSavedAddress()
{
  XString const address = VedureraZeraruv::GetTemplateAddress(db(), member());
  if (!address.isEmpty())
    mLocationComboBox->setPath(address.getConst());
  else
    selectSavedDepartment();
}

void TemplateSelectionPanel::selectSavedDepartment()
{
  XString department;
  bool const withinDept = VedureraZeraruv::GetTemplateDepartment(db(), member(), department);
  SmartPath path(withinDept ? VedureraZeraruv::kAllDepartments : VedureraZeraruv::kAllVendors);
  // Without a saved department the root itself is selected.
  if (!department.isEmpty())
    path.addBranch(department.getConst());
  mLocationComboBox->setPath(path.getConst());
}

void TemplateSelectionPanel::selectSavedTemplate()
{
  XString const saved = VedureraZeraruv::GetTemplateName(db(), member());
  if (saved.isEmpty())
    return;
  // The saved name is used once: it is blanked before the lookup, so later refills keep the
  // member's current choice. If it is not in the list, the selection stays as it is.
  VedureraZeraruv::SaveTemplateName(db(), member(), "");
  int const index = mTemplateComboBox->findText(text(saved));
  if (index >= 0)
    mTemplateComboBox->setCurrentIndex(index);
}

// ---- Enabling ----

void TemplateSelectionPanel::enableTemplateWidgets()
{
  SmartPath const path = getCurrentLocationPath();
  int const depth = path.getDepth();
  // Must come before the enableAll test: emptyDetails disables the panel, so a root or an empty
  // chooser leaves its fields disabled.
  if (mChoosingAllowed && (depth == 1 || mTemplateComboBox->currentText().isEmpty()))
    emptyDetails();
  if (mDetails && mDetails->isEnabled())
    mDetails->enableAll(true);
  mLocationPushButton->setEnabled(depth > 1 && mLocationComboBox->isEnabled());
  XString const ownVendor =
    VedureraZeraruv::GetXStringOption(db(), member(), AccountInfo::kWfCid, "", VedureraZeraruv::kAccountInfo);
  // Members may change templates in departments or under their own vendor, but a root alone is
  // ruled out by the depth test on the next line.
  bool const writable =
    path.getBranch(0) == VedureraZeraruv::kAllDepartments || path.getBranch(1) == ownVendor.getConst();
  bool const below = writable && depth > 1;
  // In project mode the button goes off once a new project has been started.
  mNewProjectTemplate->setEnabled(below && !(mProjectMode && mNewTemplate));
  mNewFolder->setEnabled(below);
  mImport->setEnabled(below);
  mExport->setEnabled(below && !mTemplateComboBox->currentText().isEmpty() && !mNewTemplate);
  // Depth 3 is the first folder level: "All Departments", "Sales", "Q1" can be deleted, "Sales"
  // itself cannot.
  mDeleteFolderAction->setEnabled(!mProjectMode && depth > 2);
  enableToolBarItems(dynamic_cast<TemplateOverviewListViewItem*>(mOverviewList->getFirstSelectedItem()));
}

void TemplateSelectionPanel::emptyDetails()
{
  if (!mDetails)
    return;
  mDetails->clearDetail();
  mDetails->disableAll();
  mDetails->setEnabled(false);
}

void TemplateSelectionPanel::enableSelections(bool on)
{
  // A panel opened without the right to choose stays locked whatever the caller asks.
  on = on && mChoosingAllowed;
  mLocationComboBox->setEnabled(on);
  mTemplateComboBox->setEnabled(on);
  mLocationPushButton->setEnabled(on);
}

// ---- Address menu ----

void TemplateSelectionPanel::rightMouseClickedOnAddress()
{
  displayAddressMenu();
}

void TemplateSelectionPanel::displayAddressMenu()
{
  // The menu is built on first use and kept. popup returns at once, so a menu local to this method
  // would be gone before the member could use it.
  if (!mAddressMenu) {
    mAddressMenu = new QMenu(this);
    mAddressMenu->setObjectName(QStringLiteral("mAddressMenu"));
    mAddressMenu->addAction(mDeleteFolderAction);
  }
  mAddressMenu->popup(QCursor::pos());
}
