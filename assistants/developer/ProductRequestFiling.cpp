/*
 * Files a product request by queueing messages and handling the events that answer them. A
 * template is loaded into mProject, related files are created, and the project is started; take()
 * turns each answering event into a result that tells the wizard which step is done. The name, the
 * description and the closed first task are written into mProject between those steps. Each
 * request is also kept in mPending, so that the destructor can withdraw the wizard from it.
 */
#include "assistants/developer/ProductRequestFiling.h"

#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "skillsdk/QtRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XStringList.h"
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QEvent>

#include <algorithm>
#include <string>

ProductRequestFiling::ProductRequestFiling(QObject* wizard, char const* department, char const* memberName,
                                           char const* parentProjectID)
  : mWizard(wizard), mDepartment(department), mMemberName(memberName), mParentProjectID(parentProjectID),
    mProductTemplates(127)
{
}

// Requests hold the wizard as the receiver of their answers, so they are cancelled for it before
// it goes away. The local project is removed too. With neither requests nor a project, no
// transaction is opened.
ProductRequestFiling::~ProductRequestFiling()
{
  if (mPending.empty() && !mProject)
    return;
  SmartTransaction leaving(SkillSetManager::GetDB());
  for (xcptref<QtRequestMessage> const& request : mPending)
    modify(request)->cancelRequestsFor(mWizard);
  if (mProject)
    modify(mProject)->shatter();
}

// Fills the lookup table and the list from the same pairs. The keys are read back and sorted, so
// an entry's index in the list is not its index in the table: "PCS", last of the eight enhancement
// products, is shown third, after "In-House Tool". For that reason templateFor() goes by the text
// of the entry.
void ProductRequestFiling::loadProducts(std::span<Product const> products, QComboBox* combo)
{
  for (Product const& product : products)
    mProductTemplates.setAt(product.entry, product.templateName, nullptr);
  XStringList keys;
  mProductTemplates.getKeyList(keys);
  std::vector<std::string> entries;
  for (uint32_t i = 0; i < keys.getLength(); ++i)
    entries.emplace_back(keys.getAtIndex(i));
  // Byte order: capitals before small letters.
  std::sort(entries.begin(), entries.end());
  for (std::string const& entry : entries)
    combo->addItem(QString::fromUtf8(entry.c_str()));
  combo->setCurrentIndex(0);
}

// An unknown entry gives an empty string rather than null, so callers can use the result without a
// check.
XString ProductRequestFiling::templateFor(QString const& entry) const
{
  char const* const name = mProductTemplates.lookup(entry.toUtf8().constData());
  return XString(name ? name : "");
}

// The member is both sender and recipient. The inner scope ends the transaction before the request
// goes to the outbox, and the request is noted in mPending first, so it can be cancelled from then
// on.
void ProductRequestFiling::queue(xcptref<QtRequestMessage> request)
{
  {
    SmartTransaction addressing(SkillSetManager::GetDB());
    modify(request)->setSender(mMemberName);
    modify(request)->setRecipient(mMemberName);
  }
  mPending.push_back(request);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void ProductRequestFiling::loadTemplate(QString const& product)
{
  XString const name = templateFor(product);
  xcptref<LoadTemplateMessage> request;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    request = xcptref<LoadTemplateMessage>(new LoadTemplateMessage(mWizard, kTemplateLoadedEvent));
    // The location is the department and the template name on two lines, for example
    // "Development", a line break, then "NEW-_ - Msgr: Product Change".
    XString location(mDepartment);
    location << "\n" << name;
    modify(request)->setLocation(location);
    modify(request)->setTemplateName(name);
    modify(request)->setPending(true);
  }
  queue(xcptref<QtRequestMessage>(request));
}

void ProductRequestFiling::createRelatedItems(QString const& product)
{
  xcptref<CreateRelatedFilesMessage> request;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    request = xcptref<CreateRelatedFilesMessage>(new CreateRelatedFilesMessage(mWizard, kRelatedFilesEvent));
    auto const write = modify(request);
    write->setNew(true);
    // This is the name of the template, not the name the member typed.
    write->setProjectName(templateFor(product));
    write->setDepartment(mDepartment);
    write->setTemplate(false);
    write->setFromScratch(false);
    write->setActive(false);
    write->setWithinDept(true);
    // Without an answer the wizard would wait for ever.
    write->reportOtherView(true);
  }
  queue(xcptref<QtRequestMessage>(request));
}

// Sends the project held in mProject, so its name, description and closed task must be written
// before this call.
void ProductRequestFiling::startProject()
{
  xcptref<StartProjectMessage> request;
  {
    SmartTransaction making(SkillSetManager::GetDB());
    request = xcptref<StartProjectMessage>(new StartProjectMessage(mWizard, kStartedEvent));
    modify(request)->setProject(mProject);
    modify(request)->setDepartment(mDepartment);
  }
  queue(xcptref<QtRequestMessage>(request));
}

void ProductRequestFiling::forgetProject()
{
  if (!mProject)
    return;
  SmartTransaction removing(SkillSetManager::GetDB());
  modify(mProject)->shatter();
  // The reference is cleared after the removal, so that neither a later step nor the destructor
  // touches the removed object again.
  mProject = xcptref<SmartObject>();
}

// Sorts an event by its number and then checks its class; an event with a known number but another
// class gives kNone and is left to the caller. The error text is set only together with kFailed.
ProductRequestFiling::Answer ProductRequestFiling::take(QEvent* event, QString& error)
{
  switch (int(event->type())) {
  case kTemplateLoadedEvent: {
    auto* const answer = dynamic_cast<SmartEvent*>(event);
    if (!answer)
      return Answer::kNone;
    xcptref<SmartObject> const fetched = answer->getObjectRef();
    // The earlier project goes before the new answer is checked, so a failed load leaves no
    // project behind rather than an outdated one.
    forgetProject();
    if (!fetched || !fetched->isDerivedFrom(WorkflowProject::GetType())) {
      if (fetched) {
        // An answer that is not a project is of no use here, so it is removed instead of being
        // left in the database.
        SmartTransaction removing(SkillSetManager::GetDB());
        modify(fetched)->shatter();
      }
      error = QString::fromLatin1(kNoTemplateError);
      return Answer::kFailed;
    }
    mProject = fetched;
    return Answer::kTemplateReady;
  }
  case kRelatedFilesEvent: {
    if (!dynamic_cast<QtAVevent*>(event))
      return Answer::kNone;
    // The files may be ready while no template is held, and then there is nothing to complete or
    // start, so this counts as a failure.
    if (!mProject) {
      error = QString::fromLatin1(kNoTemplateError);
      return Answer::kFailed;
    }
    SmartTransaction completing(SkillSetManager::GetDB());
    xcptref<WorkflowProject> const filed(mProject);
    // The due date and the link to the parent project are set at this point, after the template
    // has arrived and before the project is started.
    modify(filed)->calcDueDate();
    modify(filed)->setValue(WorkflowProject::kSubProjectOf, mParentProjectID);
    return Answer::kFilesReady;
  }
  case kStartedEvent:
    return dynamic_cast<QtAVevent*>(event) ? Answer::kStarted : Answer::kNone;
  case kErrorEvent:
  case kTemplateErrorEvent:
    if (auto* const failure = dynamic_cast<QtErrorEvent*>(event)) {
      error = failure->getErrorMsg();
      return Answer::kFailed;
    }
    return Answer::kNone;
  default:
    return Answer::kNone;
  }
}

xcptref<WorkflowProject> ProductRequestFiling::project() const
{
  return xcptref<WorkflowProject>(mProject);
}

// Keeps the template's prefix up to and including the colon and puts the entered name after two
// spaces: "NEW-_ - Msgr: Product Change" with "Dark mode" gives "NEW-_ - Msgr:  Dark mode".
// Without a colon the whole template name is kept as the prefix.
XString ProductRequestFiling::ProjectName(char const* templateName, char const* entered)
{
  XString name(templateName);
  int32_t const colon = name.find(":");
  if (colon >= 0)
    name = name.left(uint32_t(colon) + 1);
  name << "  " << entered;
  return name;
}

// Puts the header right after the opening body tag, so it comes before all the text. A bare
// fragment is wrapped first: "<p>Hi</p>" becomes html and body tags around the header and the
// paragraph. Null counts as empty text. The header is inserted as it is, so it must already be
// valid HTML.
XString ProductRequestFiling::InsertSectionHeader(char const* header, char const* html)
{
  std::string text(html ? html : "");
  // The search leaves out the closing bracket because the tag may carry attributes, such as a
  // style; the end of the tag is looked for separately.
  size_t body = text.find("<body");
  if (body == std::string::npos) {
    text = "<html><body>" + text + "</body></html>";
    body = text.find("<body");
  }
  size_t const tagEnd = text.find('>', body);
  size_t const after = tagEnd == std::string::npos ? text.size() : tagEnd + 1;
  std::string const result = text.substr(0, after) + header + text.substr(after);
  return XString(result.c_str());
}

// Closes the first task with exactly this name among the direct children of the task list, then
// stops. A missing project, list or task is passed over silently.
void ProductRequestFiling::closeTask(char const* taskName)
{
  if (!mProject)
    return;
  SmartTransaction closing(SkillSetManager::GetDB());
  xcptref<SmartObject> const tasks = mProject->getChildWithName(WorkflowProject::kTasks);
  if (!tasks)
    return;
  // next() both returns the child and moves on, so the loop has no step of its own and the skipped
  // children cannot stall it.
  for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || !child->isDerivedFrom(WorkflowTask::GetType()))
      continue;
    xcptref<WorkflowTask> const task(child);
    if (task->getTaskName() == taskName) {
      modify(task)->setStatus(WorkflowTask::kClosed);
      return;
    }
  }
}

// Needs a project in mProject, so it belongs after take() has returned kTemplateReady. Both values
// are written in one transaction.
void ProductRequestFiling::setNameAndDescription(char const* name, char const* description)
{
  SmartTransaction writing(SkillSetManager::GetDB());
  xcptref<WorkflowProject> const filed(mProject);
  modify(filed)->setProjectName(name);
  modify(filed)->setDescription(description);
}
