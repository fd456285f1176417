/*
 * Fills the assignment pickers, keeps one of four radio choices on, and converts between that
 * choice and an Assignee. With a filled resource cache, the department picker decides which groups
 * and members are listed. Without one, a request goes to the outbox, and its answer comes back
 * through event(), which fills the member picker alone. mMemberMap links the two sides: its keys
 * are the names shown in the picker, its values the member names stored in the assignee. Callers
 * run verifyAssignment() before getAssignedInfo(), since the latter builds its result from the
 * widgets without checking them.
 */
#include "workflow/inbox/TaskAssignmentPanel.h"

#include "workflow/projects/AssociatedContactsDlg.h"
#include "workflow/projects/DeptComboBox.h"
#include "workflow/requests/TaskMessages.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "utility/XStringList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

// This text doubles as the marker for an empty choice: verifyAssignment() compares the button
// texts with it, so the buttons must be given exactly this constant.
char const* const TaskAssignmentPanel::kNoContactSelected = "<No Contact Selected>";

namespace {

QString textOf(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// The member's workflow data is known only where the resource cache holds some.
bool hasResourceCache()
{
  return ResourceCache::IsInitialized() && !ResourceCache::Get().isEmpty();
}

// An exclusive radio button refuses to be turned off while it is the one on.
void uncheck(QRadioButton* radio)
{
  QButtonGroup* const group = radio->group();
  bool const groupExclusive = group && group->exclusive();
  bool const autoExclusive = radio->autoExclusive();
  // Qt keeps the group's exclusivity and the button's own auto-exclusivity apart, so both are
  // lifted for the change and then put back as they were found.
  if (group)
    group->setExclusive(false);
  radio->setAutoExclusive(false);
  radio->setChecked(false);
  radio->setAutoExclusive(autoExclusive);
  if (group)
    group->setExclusive(groupExclusive);
}

// Sorts the caller's list in place and appends to whatever the box already holds, so callers clear
// the box first.
void insertSorted(QComboBox* box, XStringList& names, char const* picture)
{
  names.sort();
  QPixmap const icon = QtMIMEfactory::GetPixmap(QString::fromLatin1(picture));
  for (uint32_t i = 0; i < names.getLength(); ++i)
    box->addItem(icon, QString::fromUtf8(names.getAtIndex(i)));
}

} // namespace

// The project may be null here; initialize() then hides the related contact row. The project ID is
// kept beside it because the request for the project's members is made by ID.
TaskAssignmentPanel::TaskAssignmentPanel(QWidget* owner, QWidget* parent, VedureraZeraruvInbox& inbox,
                                         xcptref<WorkflowProject> project, bool enabled, char const* digitalFilePath,
                                         char const* relatedItemsOwner, QRadioButton* outsideButton,
                                         char const* projectID)
  : TaskAssignmentPanelBase(parent), mOwner(owner), mOutsideButton(outsideButton), mEnabled(enabled),
    mProjectGivenByID(false), mInbox(&inbox), mRelatedItemsOwner(relatedItemsOwner), mProject(project),
    mProjectActive(true), mDigitalFilePath(digitalFilePath ? digitalFilePath : ""), mProjectID(projectID)
{
  initialize();
}

// mProject stays null in this form. mProjectGivenByID tells the other methods to work from the ID
// instead, so the related contact row remains visible.
TaskAssignmentPanel::TaskAssignmentPanel(QWidget* owner, QWidget* parent, VedureraZeraruvInbox& inbox,
                                         char const* projectID, bool enabled, bool projectActive,
                                         QRadioButton* outsideButton)
  : TaskAssignmentPanelBase(parent), mOwner(owner), mOutsideButton(outsideButton), mEnabled(enabled),
    mProjectGivenByID(true), mInbox(&inbox), mProjectActive(projectActive), mProjectID(projectID)
{
  initialize();
}

TaskAssignmentPanel::~TaskAssignmentPanel()
{
  // The test for an instantiated outbox keeps the destructor from calling Get() when there is no
  // outbox, for instance during shutdown.
  if (!mPendingRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingRequest);
}

void TaskAssignmentPanel::initialize()
{
  // Both pickers show that nothing is chosen yet, so that an untouched choice is refused.
  mOtherButton->setText(QString::fromLatin1(kNoContactSelected));
  mAnyContactButton->setText(QString::fromLatin1(kNoContactSelected));
  if (!hasResourceCache()) {
    loadProjectResources();
  } else {
    // The order matters: the groups and members are read for the department that is current in the
    // picker, so it has to be filled and set first.
    loadDepartments();
    selectLastSeenDept();
    loadGroups();
    loadMembers();
  }
  enableAssignmentWidgets();
  // A related contact can only come from a project. This check runs after either way of loading,
  // so it holds for both.
  if (!mProject && !mProjectGivenByID) {
    mOtherCheck->hide();
    mOtherButton->hide();
  }
}

// A disabled panel is switched off as a whole, which disables its child widgets too. Otherwise
// each picker follows its own radio button: with only mIndivCheck on, mIndivSelect is enabled and
// the other three are not. The department picker is left alone.
void TaskAssignmentPanel::enableAssignmentWidgets()
{
  if (!mEnabled) {
    setEnabled(false);
    return;
  }
  mGroupSelect->setEnabled(mGroupCheck->isChecked());
  mIndivSelect->setEnabled(mIndivCheck->isChecked());
  mOtherButton->setEnabled(mOtherCheck->isChecked());
  mAnyContactButton->setEnabled(mAnyContactCheck->isChecked());
}

// Links the nine widgets in visual order, one pair at a time. A null "before" starts the chain at
// mDeptSelect and a null "after" ends it at mAnyContactButton. With both given, ten links are
// made.
void TaskAssignmentPanel::arrangeTabOrder(QWidget*, QWidget* before, QWidget* after)
{
  QWidget* const chain[] = {mDeptSelect, mGroupCheck, mGroupSelect, mIndivCheck, mIndivSelect,
                            mOtherCheck, mOtherButton, mAnyContactCheck, mAnyContactButton};
  QWidget* previous = before;
  for (QWidget* next : chain) {
    if (previous)
      setTabOrder(previous, next);
    previous = next;
  }
  if (after)
    setTabOrder(previous, after);
}

bool TaskAssignmentPanel::isGroupChecked() const
{
  return mGroupCheck->isChecked();
}

bool TaskAssignmentPanel::isIndivChecked() const
{
  return mIndivCheck->isChecked();
}

bool TaskAssignmentPanel::isOtherChecked() const
{
  return mOtherCheck->isChecked();
}

bool TaskAssignmentPanel::isAnyContactChecked() const
{
  return mAnyContactCheck->isChecked();
}

bool TaskAssignmentPanel::isCurrentDept()
{
  return DeptComboBox::IsCurrentDept(mDeptSelect, mDeptMap);
}

// The match is on the whole text and on case, so "Sales" finds neither "sales" nor "Sales East".
bool TaskAssignmentPanel::doesItemExist(QComboBox* box, char const* text)
{
  return box->findText(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// A text that is not in the box leaves the current entry as it was.
void TaskAssignmentPanel::selectText(QComboBox* box, char const* text)
{
  int const index = box->findText(QString::fromUtf8(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0)
    box->setCurrentIndex(index);
}

void TaskAssignmentPanel::loadDepartments()
{
  // Emptied first so that no entry from an earlier load stays behind in the map.
  mDeptMap.removeAll();
  DeptComboBox::CopyDeptsFrom(*mInbox, mDeptSelect, mDeptMap);
}

void TaskAssignmentPanel::loadGroups()
{
  mGroupSelect->clear();
  XStringList groups;
  // The last entry of the picker stands for the office-wide groups: with five entries that is
  // index 4. An empty picker has index -1 and count 0, so it counts as office-wide as well.
  bool const officeWide = mDeptSelect->currentIndex() == mDeptSelect->count() - 1;
  if (officeWide)
    ResourceCache::Get().getOfficeWideGroups(groups);
  else
    ResourceCache::Get().getGroupsFor(mDeptSelect->currentText().toUtf8().constData(), groups);
  QPixmap const icon = QtMIMEfactory::GetPixmap(QStringLiteral("group.png"));
  for (uint32_t i = 0; i < groups.getLength(); ++i)
    mGroupSelect->addItem(icon, QString::fromUtf8(groups.getAtIndex(i)));
}

void TaskAssignmentPanel::loadMembers()
{
  mIndivSelect->clear();
  mMemberMap.removeAll();
  // One name format serves both the list and the map below. If the two differed, the text shown in
  // the picker would not be found as a key in mMemberMap. A member without a format gets the first
  // of the known ones.
  XString nameFormat = MemberProfile::GetNameFormat(mInbox->getDB(), mInbox->getMemberName().getConst());
  if (nameFormat.isEmpty())
    nameFormat = MemberProfile::kNameFormats[0];
  XStringList names;
  ResourceCache const& cache = ResourceCache::Get();
  if (mDeptSelect->currentIndex() == mDeptSelect->count() - 1) {
    // The same members are fetched twice, as names to show and as the map from shown name to
    // member name.
    cache.getResourcesInAnyOWG(names, nameFormat.getConst());
    cache.getResourcesInAnyOWG(mMemberMap, nameFormat.getConst());
  } else {
    QByteArray const department = mDeptSelect->currentText().toUtf8();
    cache.getResourcesFor(department.constData(), true, names, nameFormat.getConst());
    cache.getResourcesFor(department.constData(), true, mMemberMap, nameFormat.getConst());
  }
  insertSorted(mIndivSelect, names, "contact.png");
}

// Returns the name, and through the optional pointer whether that name is a department, for
// callers that must tell it from an office-wide group.
XString TaskAssignmentPanel::lastSeenDepartment(bool* isDepartment) const
{
  XString department;
  bool const flag = VedureraZeraruv::GetDepartment(mInbox->getDB(), mInbox->getMemberName().getConst(), department);
  if (isDepartment)
    *isDepartment = flag;
  return department;
}

void TaskAssignmentPanel::selectLastSeenDept()
{
  bool isDepartment = true;
  QString const department = textOf(lastSeenDepartment(&isDepartment));
  for (int i = 0; i < mDeptSelect->count(); ++i) {
    // The name alone is not enough, since a department and an office-wide group could bear the
    // same one; the kind has to agree too. If no entry fits, the picker keeps its current one.
    if (mDeptSelect->itemText(i) == department &&
        DeptComboBox::IsDeptAtIndex(mDeptSelect, static_cast<unsigned char>(i), mDeptMap) == isDepartment) {
      mDeptSelect->setCurrentIndex(i);
      return;
    }
  }
}

// The argument is ignored and the picker's current entry is used, so code that calls this directly
// must set that entry first. Reloading clears both lists, so a group or member can only be
// selected afterwards.
void TaskAssignmentPanel::deptSelectActivated(QString const&)
{
  loadGroups();
  loadMembers();
  enableAssignmentWidgets();
}

void TaskAssignmentPanel::loadProjectResources()
{
  // Without a project there are no members to ask for; the picker stays empty.
  if (!mProjectID.isEmpty()) {
    SmartManager& db = mInbox->getDB();
    XString const member = mInbox->getMemberName();
    xcptref<GetResourcesForProjectMessage> request;
    {
      SmartTransaction making(db);
      // The panel and the event number given here are what lead the answer back to event().
      request = new GetResourcesForProjectMessage(this, kProjectResourcesEvent);
      modify(request)->setRecipient(member);
      modify(request)->setSender(member);
      modify(request)->setProjectID(mProjectID.getConst());
    }
    // Kept so that the destructor can cancel the request; event() empties it once an answer or an
    // error has arrived.
    mPendingRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  }
  // These widgets go whether or not a request was sent, which leaves the individual row as the
  // only choice.
  for (QWidget* widget : std::initializer_list<QWidget*>{mUpdateTaskStatusDepartmentText, mDeptSelect, mGroupCheck,
                                                         mGroupSelect, mOtherCheck, mOtherButton, mAnyContactCheck,
                                                         mAnyContactButton})
    widget->hide();
  // The form starts with the group choice on. Its row has just been hidden, so the choice has to
  // move to the visible one.
  indivCheckClicked();
}

bool TaskAssignmentPanel::event(QEvent* e)
{
  switch (int(e->type())) {
  case kProjectResourcesEvent:
    // The request has been answered, so there is nothing left for the destructor to cancel.
    mPendingRequest = XString();
    if (auto* const answer = dynamic_cast<SmartEvent*>(e)) {
      xcptref<SmartObject> const resources = answer->getObjectRef();
      if (resources) {
        SmartHammer const hammer(resources);
        loadResourcesForProject(resources);
      } else {
        // An answer without an object still runs the loader, which empties the picker and tells
        // the owner that loading is over.
        loadResourcesForProject(nullptr);
      }
    }
    return true;
  case kErrorEvent:
    // The event number alone does not prove the type. An event of another class falls through to
    // the base handler.
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      mPendingRequest = XString();
      // The only request the panel sends is for the project's members.
      ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Project Members Not Fetched"),
                         QStringLiteral("The project's members could not be fetched: ") + error->getErrorMsg());
      return false;
    }
    break;
  default:
    break;
  }
  return QWidget::event(e);
}

void TaskAssignmentPanel::loadResourcesForProject(xcptref<SmartObject> resources)
{
  mIndivSelect->clear();
  mMemberMap.removeAll();
  if (resources) {
    for (SmartIterator it = resources->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(nullptr);
      if (!child)
        continue;
      XString name;
      child->getName(name);
      // A child without a text of its own is shown under its name. A child "jdoe" with the text
      // "Jane Doe" is stored as "Jane Doe" to "jdoe"; with an empty text it becomes "jdoe" to
      // "jdoe".
      XString shown = child->getXString("", "");
      if (shown.isEmpty())
        shown = name;
      mMemberMap.setAt(shown.getConst(), name.getConst());
    }
  }
  XStringList shownNames;
  // Filling the picker from the map's keys guarantees that each entry shown can be looked up
  // again.
  mMemberMap.getKeyList(shownNames);
  insertSorted(mIndivSelect, shownNames, "contact.png");
  // Posted rather than sent, so the owner reacts after this handler has returned. An assignee
  // loaded before this point could not be matched to a member, so the owner may have to load it
  // again.
  if (mOwner)
    QCoreApplication::postEvent(mOwner, new QEvent(QEvent::Type(kMembersLoadedEvent)));
}

// The form turns auto-exclusivity off, so plain setChecked() can clear these four buttons. It does
// not emit clicked(), so the click slots are not entered again. The outside button may be
// exclusive and therefore goes through uncheck().
void TaskAssignmentPanel::choose(QRadioButton* chosen)
{
  for (QRadioButton* radio : {mGroupCheck, mIndivCheck, mOtherCheck, mAnyContactCheck})
    radio->setChecked(radio == chosen);
  if (mOutsideButton)
    uncheck(mOutsideButton);
  enableAssignmentWidgets();
}

void TaskAssignmentPanel::groupCheckClicked()
{
  choose(mGroupCheck);
}

void TaskAssignmentPanel::indivCheckClicked()
{
  choose(mIndivCheck);
}

void TaskAssignmentPanel::otherCheckClicked()
{
  choose(mOtherCheck);
}

void TaskAssignmentPanel::anyContactCheckClicked()
{
  choose(mAnyContactCheck);
}

void TaskAssignmentPanel::otherButtonClicked()
{
  if (!mProject && !mProjectGivenByID) {
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Invalid Project"),
                       QStringLiteral("You cannot choose a contact, because this action's associated project is "
                                      "invalid."));
    return;
  }
  // The dialog is handed mOtherButton itself, and getAssignedInfo() later reads the chosen contact
  // from that button's text.
  if (mProjectGivenByID)
    AssociatedContactsDlg::SelectContact(*mInbox, mProjectID.getConst(), mOtherButton, mEnabled, mProjectActive);
  else
    AssociatedContactsDlg::SelectContact(*mInbox, mProject, mOtherButton, mEnabled,
                                         mDigitalFilePath.getConst(), mRelatedItemsOwner.getConst());
}

// The choice arrives through the signal while the dialog runs; the dialog is destroyed when this
// method ends, and the connection with it.
void TaskAssignmentPanel::anyContactButtonClicked()
{
  auto const selector = std::make_unique<ContactSelectorDlg>(this, true);
  connect(selector.get(), &ContactSelectorDlg::contactSelected, this, &TaskAssignmentPanel::onContactSelected);
  ModalQuestion::Run(selector.get());
}

// Only the first child of the selection counts. An empty selection, or a first child that is not a
// contact summary, leaves the earlier choice in place.
void TaskAssignmentPanel::onContactSelected(SmartRef const& selection)
{
  if (!selection)
    return;
  SmartIterator it = selection->getIterToFirstAbstractChild();
  xcptref<SmartObject> const first = it.isNull() ? xcptref<SmartObject>() : it.next(nullptr);
  if (!first || !first->isDerivedFrom(ContactSummary::GetType()))
    return;
  xcptref<ContactSummary> const contact(first);
  mContactID = contact->getContactID();
  mContactName = contact->getFirstName();
  mContactName << " " << contact->getLastName();
  mAnyContactButton->setText(textOf(mContactName));
}

// Any choice other than group, individual or related contact ends in the last line as an
// any-contact assignee, even when mContactID is still empty.
xcptref<Assignee> TaskAssignmentPanel::getAssignedInfo()
{
  SmartTransaction making(mInbox->getDB());
  if (isGroupChecked()) {
    QByteArray const group = mGroupSelect->currentText().toUtf8();
    // A department's name is passed along only when the picker stands on a real department; an
    // office-wide group gets null instead.
    if (isCurrentDept())
      return xcptref<Assignee>(new GroupAssignee(group.constData(), mDeptSelect->currentText().toUtf8().constData()));
    return xcptref<Assignee>(new GroupAssignee(group.constData(), nullptr));
  }
  if (isIndivChecked()) {
    // The picker shows formatted names, while the assignee needs the member name. A text without
    // an entry in the map gives an assignee with an empty name.
    char const* const member = mMemberMap.lookup(mIndivSelect->currentText().toUtf8().constData());
    return xcptref<Assignee>(new IndividualAssignee(member ? member : ""));
  }
  if (isOtherChecked()) {
    QString token = mOtherButton->text();
    // The button shows "(Witness)" where the assignee stores "#Witness#"; loadAssignedInfo() makes
    // the reverse change.
    token.replace(QLatin1Char('('), QLatin1Char('#')).replace(QLatin1Char(')'), QLatin1Char('#'));
    return xcptref<Assignee>(new IndividualAssignee(token.toUtf8().constData()));
  }
  return xcptref<Assignee>(new AnyContactAssignee(mContactID.getConst(), mContactName.getConst()));
}

void TaskAssignmentPanel::loadAssignedInfo(xcptref<Assignee> assignee)
{
  bool const group = assignee && assignee->isDerivedFrom(GroupAssignee::GetType());
  bool const individual = assignee && assignee->isDerivedFrom(IndividualAssignee::GetType());
  bool const anyContact = assignee && assignee->isDerivedFrom(AnyContactAssignee::GetType());
  // Nobody, or a kind that this panel cannot choose (such as the same assignee as another task).
  if (!group && !individual && !anyContact) {
    indivCheckClicked();
    return;
  }
  XString const name = assignee->getAssignee();
  XString department;
  if (assignee->isGroup(nullptr, nullptr)) {
    xcptref<GroupAssignee> const groupAssignee(assignee);
    // A department that the picker does not list leaves the name empty, so the picker stays where
    // it is and its current entry is used.
    if (groupAssignee->isDepartmentalGroup()) {
      if (doesItemExist(mDeptSelect, groupAssignee->getDepartment().getConst()))
        department = groupAssignee->getDepartment();
    } else {
      department = VedureraZeraruv::kAllOfficeWideGroups;
    }
  } else {
    // For a member, the cache is asked for the department first, then whether the member is in an
    // office-wide group. The last seen department serves when neither gives an answer, and also
    // for contacts.
    if (assignee->isIndividual(nullptr, nullptr) && !assignee->wasContact() && hasResourceCache()) {
      department = ResourceCache::Get().getDeptFor(name.getConst());
      if (department.isEmpty() && ResourceCache::Get().isInOWG(name.getConst()))
        department = VedureraZeraruv::kAllOfficeWideGroups;
    }
    if (department.isEmpty())
      department = lastSeenDepartment();
  }
  if (!department.isEmpty())
    selectText(mDeptSelect, department.getConst());
  // Has to come after the department is selected and before the group or member is, because it
  // clears and refills both lists.
  if (hasResourceCache())
    deptSelectActivated(textOf(department));

  if (group) {
    selectText(mGroupSelect, name.getConst());
    groupCheckClicked();
  } else if (assignee->isContact() || assignee->wasContact()) {
    mContactID = assignee->getXString(AnyContactAssignee::kContactID, "");
    mContactName = assignee->getXString(AnyContactAssignee::kContactName, "");
    mAnyContactButton->setText(textOf(mContactName));
    anyContactCheckClicked();
  } else if (name.find("#") < 0) {
    // The map is searched by value here, from member name back to the text shown. If there is no
    // such member, the picker keeps its current entry.
    if (!name.isEmpty())
      if (char const* const shown = mMemberMap.findKeyFor(name.getConst()))
        selectText(mIndivSelect, shown);
    indivCheckClicked();
  } else {
    // "#Witness#" becomes "(Witness)". A name made up of marks alone leaves an empty token, and
    // the button then keeps its present text.
    QString token = textOf(name);
    token.remove(QLatin1Char('#'));
    if (!token.isEmpty())
      mOtherButton->setText(QLatin1Char('(') + token + QLatin1Char(')'));
    otherCheckClicked();
  }
}

// Only the two contact choices are tested; a group or individual choice passes without a look at
// its picker.
bool TaskAssignmentPanel::verifyAssignment()
{
  auto refuse = [this](QString const& text) {
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Invalid Assignment"), text);
    return false;
  };
  QString const noContact = QString::fromLatin1(kNoContactSelected);
  if (isOtherChecked()) {
    if (mOtherButton->text() == noContact)
      return refuse(QStringLiteral("You must select a related contact, if choosing to transfer to an 'Other' "
                                   "assignee."));
    // The parentheses are dropped before the comparison, as the constant is compared in its bare
    // form.
    QString bare = mOtherButton->text();
    bare.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    if (bare == QString::fromLatin1(TaskSummary::kAssignedTo))
      return refuse(QStringLiteral("You cannot assign a task to the 'Assigned To' selection."));
  }
  if (isAnyContactChecked() && mAnyContactButton->text() == noContact)
    return refuse(QStringLiteral("You must select a contact, if choosing to assign to an 'Any Contact' assignee."));
  return true;
}
