#include "guides/HelpDeskDlg.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

HelpDeskDlg::HelpDeskDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : HelpDeskDlgBase(parent, name, modal, fl)
{
  if (!name || !*name)
    setObjectName(QStringLiteral("HelpDeskDlg"));
  Positioner::Restore(this);
  initialize();
}

HelpDeskDlg::~HelpDeskDlg()
{
  Positioner::Save(this);
  if (Outbox::IsInstantiated() && !mRequestMessageID.isEmpty())
    Outbox::Get().cancelMessage(mRequestMessageID);
}

void HelpDeskDlg::initialize()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  mResourceContactID = ResourceCache::Get().getContactIDfor(member);
  xcptref<SmartObject> const contact(ResourceCache::Get().getContactFor(mResourceContactID));
  if (!contact)
    return;
  SmartTransaction summarizing(db);
  xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(contact, nullptr);
  SmartHammer const dropping(summary);
  mResource->setText(QString::fromUtf8(xcptref<ContactSummary>(summary)->getFormattedName().getConst()));
}

void HelpDeskDlg::resourceSelectButtonClicked()
{
  auto* const selector = new ContactSelectorDlg(this, true);
  connect(selector, &ContactSelectorDlg::contactSelected, this, &HelpDeskDlg::onResourceSelected);
  ModalQuestion::Run(selector);
  delete selector;
}

void HelpDeskDlg::onResourceSelected(SmartRef const& contacts)
{
  if (!contacts)
    return;
  SmartTransaction reading(SkillSetManager::GetDB());
  if (contacts->getNumChildren() == 0)
    return;
  SmartIterator it = contacts->getIterToFirstAbstractChild();
  xcptref<ContactSummary> const chosen(it.next(nullptr));
  if (!chosen)
    return;
  mResource->setText(QString::fromUtf8(chosen->getFormattedName().getConst()));
  mResourceContactID = chosen->getContactID();
}

xcptref<SmartObject> HelpDeskDlg::helpDeskProject(char const* member, char const* password)
{
  XString location(kDepartment);
  location << "\n" << kTemplateName << "\n";
  xcptref<SmartObject> const branch =
    DadavediVuraraAPI(SkillSetManager::GetDB(), member, password).exportProjectTemplate(location, true);
  SmartTransaction filling(SkillSetManager::GetDB());
  SmartHammer const dropping(branch);
  xcptref<SmartObject> const found = branch ? branch->getChildWithName(WorkflowProject::kTemplate) : xcptref<SmartObject>();
  if (!found || found->getNumChildren() == 0)
    return {};
  SmartIterator first = found->getIterToFirstAbstractChild();
  xcptref<SmartObject> const original = first.next(nullptr);
  if (!original || !original->isDerivedFrom(WorkflowProject::GetType()))
    return {};
  xcptref<WorkflowProject> const project(original->deepClone(true));

  XString description("Category: ");
  description << mCategory->currentText().toUtf8().constData() << "\n\nProblem: "
              << mDescription->toPlainText().toUtf8().constData();
  modify(project)->setDescription(description);
  PTime due;
  due.setUTC(PTime::Now());
  due.addHours(1);
  modify(project)->setDueDate(due.getDateTime(), WorkflowTask::kSetToSameDate);

  xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
  if (tasks && tasks->getNumChildren() > 0) {
    SmartIterator firstTask = tasks->getIterToFirstAbstractChild();
    xcptref<WorkflowTask> const task(firstTask.next(nullptr));
    // "#Originator#": whoever created the project or had it created.
    modify(task)->assignToIndividual("#Originator#", nullptr, nullptr);
    xcptref<Action> const transfer(new Action());
    modify(transfer)->setActionType(Action::kTransferTask);
    modify(transfer)->setStartTime(Action::kImmediately);
    xcptref<SmartObject> const group(new GroupAssignee(mCategory->currentText().toUtf8().constData(), kDepartment));
    modify(transfer)->addChild(Action::kTransferAssignee, group);
    PTime today;
    today.setUTC(PTime::Now());
    XString const actionName(today.getDate(), false);
    modify(modify(task)->getActionsNoFail())->addUniqueChild(actionName, xcptref<SmartObject>(transfer));
  }
  return xcptref<SmartObject>(project);
}

void HelpDeskDlg::queueRequest(char const* member, xcptref<SmartObject> project)
{
  xcptref<Message> request;
  {
    SmartTransaction building(SkillSetManager::GetDB());
    xcptref<StartProjectMessage> const message(new StartProjectMessage(nullptr, QtRequestMessage::kErrorEvent));
    auto const write = modify(message);
    write->setRecipient(member);
    write->setSender(member);
    write->setProject(project);
    write->setDepartment(kDepartment);
    write->setContinue(false);
    XStringList primaries;
    primaries.addLast(mResourceContactID);
    write->setPrimaries(primaries);
    write->startInUsersDept(false);
    // The message keeps a copy of its own.
    modify(project)->shatter();
    request = xcptref<Message>(message);
  }
  mRequestMessageID = Outbox::Get().saveMessageToOutbox(request);
}

void HelpDeskDlg::requestHelpButtonClicked()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  XString const password = MemberProfile::GetMemberPassword(db, member, true);
  mRequestHelpButton->setEnabled(false);
  xcptref<SmartObject> project;
  QString failure;
  try {
    project = helpDeskProject(member, password);
    if (!project)
      failure = tr("The service holds no help desk request template, so no request was sent.");
  } catch (XException const& error) {
    failure = tr("The help desk request template could not be fetched, so no request was sent:\n\n%1")
                .arg(QString::fromUtf8(error.what()));
  }
  if (!project) {
    // Nothing was queued: the member may ask again.
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Request not sent"), failure);
    mRequestHelpButton->setEnabled(true);
    return;
  }
  queueRequest(member, project);
  ModalQuestion::Box(QMessageBox::Information, this, tr("Request has been sent"),
                     tr("Your request for help has been sent.\n\nYou will be contacted by a technician shortly."));
  // Told as sent, the request is the service's now.
  mRequestMessageID.empty();
  accept();
}

void HelpDeskDlg::cancelButtonClicked()
{
  reject();
}
