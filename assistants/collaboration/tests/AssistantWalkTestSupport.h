#pragma once
// What the tests of the participants task page and the assistants share: jo's office online against
// the stand-in post office, which also answers as the workflow centre, the contact centre and the
// digital-file store, with jo's workflow inbox (the project windows' fixture); the contacts Jo Member
// (jo, c1), Ann Baker (the member ann, an internal resource, c2) and Carl Doe (no member, a client,
// c3); task items as the task participants dialog saves them; and a clock set to 3 June 2024 10:20.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "messengerdata/Outbox.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "utility/PTime.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/model/WorkflowTask.h"

#include "controls/QtObjectFinder.h"
#include "workflow/projects/StartProjectDlg.h"

#include <QDateTime>
#include <QPointer>
#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class AssistantWalkTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    // The plug-in's own pictures, served while its module is loaded.
    initEmbeddedImages();
    PTime::SetClockOverride(QDateTime(QDate(2024, 6, 3), QTime(10, 20)).toSecsSinceEpoch());
    person("c1", "Jo", "Member", "jo", "Personal");
    person("c2", "Ann", "Baker", "ann", "Resource: Internal");
    person("c3", "Carl", "Doe", "", "Client");
    contacts.setContactID("Carl Doe", "c3");
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PTime::ClearClockOverride();
    cleanupEmbeddedImages();
    TemplatesTest::TearDown();
  }

  void person(char const* id, char const* first, char const* last, char const* member, char const* type)
  {
    contacts.putContact(id, exportOf([&] {
                          xcptref<Contact> const contact = sampleContact(id);
                          modify(contact)->setFirstName(first);
                          modify(contact)->setLastName(last);
                          modify(contact)->setMember(member);
                          modify(contact)->setContactType(type);
                          return xcptref<SmartObject>(contact);
                        }));
  }

  // A summary as the contact centre lists the contact.
  xcptref<SmartObject> summaryOf(char const* id, char const* first, char const* last, char const* member)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const summary(new ContactSummary());
    modify(summary)->setName(id);
    modify(summary)->setValue(ContactSummary::kContactID, id);
    modify(summary)->setValue(ContactSummary::kFirstName, first);
    modify(summary)->setValue(ContactSummary::kLastName, last);
    modify(summary)->setValue(ContactSummary::kVeskmemberName, member);
    return summary;
  }

  xcptref<SmartObject> jo() { return summaryOf("c1", "Jo", "Member", "jo"); }
  xcptref<SmartObject> ann() { return summaryOf("c2", "Ann", "Baker", "ann"); }
  xcptref<SmartObject> carl() { return summaryOf("c3", "Carl", "Doe", ""); }
  // Ann and Carl as a contacts page's selection hands them over.
  xcptref<SmartObject> annAndCarl()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const selection(new SmartObject());
    modify(selection)->addChild("c2", ann());
    modify(selection)->addChild("c3", carl());
    return selection;
  }

  // A task item as the task participants dialog saves it: "TaskName", the task (due on 10 June
  // 2024 at 17:00) and, unless withoutParticipants, the participants named by contact identifier.
  xcptref<SmartObject> taskItem(char const* name, std::vector<xcptref<SmartObject>> const& people,
                                bool withoutParticipants = false)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const item(new SmartObject());
    modify(item)->setValue(ParticipantsTaskPanel::kTaskName, name);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name);
    modify(task)->setDescription("Read it through.");
    PTime due;
    due.setDateTime(20240610, 170000);
    modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
    modify(item)->addChild(ParticipantsTaskPanel::kTask, xcptref<SmartObject>(task));
    if (!withoutParticipants) {
      xcptref<SmartObject> const participants(new SmartObject());
      for (xcptref<SmartObject> const& someone : people)
        modify(participants)->addChild(xcptref<ContactSummary>(someone)->getContactID().getConst(), someone);
      modify(item)->addChild(ParticipantsTaskPanel::kParticipants, participants);
    }
    return item;
  }

  // The start-project requests in the outbox, in the order queued.
  std::vector<xcptref<StartProjectMessage>> queuedStarts()
  {
    std::vector<xcptref<StartProjectMessage>> starts;
    SmartTransaction reading(session);
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const message = it.next(nullptr))
        if (message->isOfType(StartProjectMessage::GetType()))
          starts.emplace_back(message);
    return starts;
  }

  // The outbox keeps what is queued from now on.
  static void holdOutbox() { Outbox::Get().setInternetConnection(false); }

  // The account information the inbox fetches next, with the member's resource type.
  void serveAccount(AccountInfo::ResourceType type)
  {
    std::string const account = exportOf([type] {
      xcptref<AccountInfo> const info(new AccountInfo());
      modify(info)->setValue(AccountInfo::kYourResourceType, int32_t(type));
      return xcptref<SmartObject>(info);
    });
    postOffice.on("getAccountInfo", [account](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(account); });
  }

  // The inbox holds newly fetched account information of that resource type.
  void fetchAccount(AccountInfo::ResourceType type)
  {
    serveAccount(type);
    xcptref<AccountInfo> const before = inbox().getAccountInfo();
    inbox().invalidateAccountInfo();
    ASSERT_TRUE(eventually([&] {
      xcptref<AccountInfo> const now = inbox().getAccountInfo();
      return now && now != before;
    }));
  }

  // The texts of the boxes shown since the last call, "caption: text".
  std::vector<std::string> takeBoxes()
  {
    std::vector<std::string> texts;
    for (auto const& question : asked)
      texts.push_back(question.caption + ": " + question.text);
    asked.clear();
    return texts;
  }

  static std::vector<std::string> textsOf(XStringList const& list)
  {
    std::vector<std::string> texts;
    for (MeatIter it = list.getFirstHook(); !it.isNull();)
      texts.emplace_back(list.getNext(it));
    return texts;
  }

  // The project's tasks, in order.
  static std::vector<xcptref<WorkflowTask>> projectTasksOf(xcptref<WorkflowProject> const& project)
  {
    std::vector<xcptref<WorkflowTask>> tasks;
    if (xcptref<SmartObject> const folder = project->getChildWithName(WorkflowProject::kTasks))
      for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();)
        tasks.emplace_back(it.next(nullptr));
    return tasks;
  }

  // The names of the children of the project's "Tasks", in order, and each task's assignee.
  static std::vector<std::string> taskNamesOf(xcptref<SmartObject> const& project)
  {
    std::vector<std::string> names;
    xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
    if (!tasks)
      return names;
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      names.push_back(task->getTaskName().getConst());
    }
    return names;
  }
};

// The tests of one assistant: a new one shown for each test and deleted afterwards with any
// project designer it opened, its pages, Next through the checks, its close, and the projects the
// workflow centre was asked to start.
template <class Wizard>
class AssistantWizardTest : public AssistantWalkTest
{
protected:
  void SetUp() override
  {
    AssistantWalkTest::SetUp();
    wizard = new Wizard(xcptref<SmartObject>());
    wizard->show();
  }

  void TearDown() override
  {
    delete wizard.data();
    if (QWidget* const designer = QtObjectFinder::FindTopLevelWidget(StartProjectDlg::kStartProjectDlg))
      delete designer;
    AssistantWalkTest::TearDown();
  }

  template <class Page>
  Page* page() const
  {
    return wizard->template findChild<Page*>();
  }

  // Next until the page shows; false when a check held the wizard on another page.
  bool nextTo(QWidget* target)
  {
    for (int step = 0; step < 7 && wizard->currentPage() != target; ++step) {
      QWidget* const before = wizard->currentPage();
      wizard->nextButton()->click();
      if (wizard->currentPage() == before)
        return false;
    }
    return wizard->currentPage() == target;
  }

  // The frame's part: the shared pages in their placeholders, Help hidden, Finish on the summary.
  void expectFrame(std::vector<std::pair<QGroupBox*, char const*>> const& placed)
  {
    EXPECT_TRUE(wizard->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_FALSE(wizard->helpButton()->isVisible());
    for (int index = 0; index < wizard->pageCount(); ++index)
      EXPECT_EQ(wizard->finishEnabled(wizard->page(index)), wizard->page(index) == wizard->mSummaryPage);
    for (auto const& [box, pageClass] : placed) {
      QList<QWidget*> const children = box->template findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      ASSERT_EQ(children.size(), 1) << pageClass;
      EXPECT_STREQ(children[0]->metaObject()->className(), pageClass);
      EXPECT_EQ(box->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    }
  }

  bool closed()
  {
    return runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return wizard.isNull();
    });
  }

  std::vector<WorkflowCentreStandIn::Put> starts() const
  {
    std::vector<WorkflowCentreStandIn::Put> all = centre.putsFor("addProject");
    for (WorkflowCentreStandIn::Put const& each : centre.putsFor("addProjects"))
      all.push_back(each);
    return all;
  }

  QPointer<Wizard> wizard;
};
