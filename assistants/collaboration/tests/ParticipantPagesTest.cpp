// The participants page and the assign-to page offscreen against the stand-in contact centre: the
// selection with a refused and an accepted edit, the selector and the add-contact dialog answered
// in the member's place, the e-mail check and its save, re-selection, removal, the texts by
// assistant, the slots' order, the tasks added per participant, the summary lines and the
// internal resources with a failing save.
#include "assistants/collaboration/tests/ProjectBuildingTestSupport.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/pages/AddRemoveParticipantsPanel.h"

#include "contacts/AddNewContact.h"
#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListViewItem.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/model/IndividualAssignee.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

// The pages with their check open to the tests.
class ContactsPage : public AddRemoveContactsPanel
{
public:
  using AddRemoveContactsPanel::AddRemoveContactsPanel;
  using AddRemoveContactsPanel::validate;
  SmartListView* list() const { return mParticipantsList; }
  xcptref<SmartObject> taskItem() const { return mTaskItem; }
};

class ParticipantsPage : public AddRemoveParticipantsPanel
{
public:
  using AddRemoveParticipantsPanel::AddRemoveParticipantsPanel;
  SmartListView* list() const { return mParticipantsList; }
  xcptref<SmartObject> taskItem() const { return mTaskItem; }
};

// The rows of a list, top to bottom, as "first last <email>".
std::vector<std::string> rowsOf(SmartListView* list)
{
  std::vector<std::string> rows;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    rows.push_back((row->text(0) + " " + row->text(1) + " <" + row->text(2) + ">").toStdString());
  return rows;
}

std::vector<std::string> slotsOf(QMetaObject const& meta)
{
  std::vector<std::string> declared;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      declared.emplace_back(meta.method(i).methodSignature().constData());
  return declared;
}

} // namespace

class ParticipantPagesTest : public ProjectBuildingTest
{
protected:
  void SetUp() override
  {
    ProjectBuildingTest::SetUp();
    store(bob);
    store(dee);
    makeProject();
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      dialogs.push_back(std::string(dialog.metaObject()->className()) + " " + dialog.objectName().toStdString());
      if (onDialog)
        onDialog(dialog);
      else
        dialog.reject();
    });
  }
  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProjectBuildingTest::TearDown();
  }

  // A collection of the people's summaries, as the selector hands it out.
  static SmartRef selectionOf(std::vector<Person const*> const& people)
  {
    xcptref<SmartObject> const collection(new SmartObject());
    for (Person const* person : people)
      ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contactOf(*person)), &collection);
    return collection;
  }

  // A task item whose template task is "Homework", due at kTaskDue.
  static xcptref<SmartObject> taskItemWithTemplate()
  {
    xcptref<SmartObject> const item(new SmartObject());
    xcptref<WorkflowTask> const homework(new WorkflowTask());
    modify(homework)->setTaskName("Homework");
    modify(homework)->setDueDate(at(kTaskDue), WorkflowTask::kDoNotChange);
    modify(item)->addChild("Task", xcptref<SmartObject>(homework));
    return item;
  }

  std::vector<std::string> participantIDs(xcptref<SmartObject> const& item) const
  {
    xcptref<SmartObject> const folder = item ? item->getChildWithName("Participants") : nullptr;
    return folder ? childNamesOf(folder) : std::vector<std::string>{"<no folder>"};
  }

  // "<task name>:<assignee class>:<assignee's text or contact>" for each task of the project but Draft.
  std::vector<std::string> addedTasks() const
  {
    std::vector<std::string> tasks;
    xcptref<SmartObject> const all = project->getChildWithName("Tasks");
    for (std::string const& name : childNamesOf(all)) {
      if (name == "Draft")
        continue;
      xcptref<WorkflowTask> const each(all->getChildWithName(name.c_str()));
      xcptref<SmartObject> const assignee = each->getChildWithName(WorkflowTask::kAssignee);
      std::string const who = assignee->isOfType(AnyContactAssignee::GetType())
                                ? std::string("contact ") +
                                    xcptref<AnyContactAssignee>(assignee)->getContactID().getConst() + " " +
                                    xcptref<AnyContactAssignee>(assignee)->getContactName().getConst()
                                : std::string("member ") + each->getAssignedTo(false).getConst();
      tasks.push_back(std::string(each->getTaskName()) + ": " + who);
    }
    return tasks;
  }

  // The edit dialog answered: e-mail entered as a work address and OK pressed.
  std::function<void(QDialog&)> enterWorkEmail(char const* email)
  {
    return [email](QDialog& dialog) {
      auto& edit = dynamic_cast<AddNewContact&>(dialog);
      edit.mWorkRadioButton->setChecked(true);
      edit.mEmailLineEdit->setText(QString::fromUtf8(email));
      edit.mOKButton->click();
    };
  }

  Person const bob{"202", "Bob", "Brown", "bob", Contact::kPreferNoEmail, "", "", "", "555-0202"};
  Person const dee{"404", "Dee", "Diaz", "dee", Contact::kPreferHomeEmail, "dee@home.example", "", "", "",
                   Contact::kContactByPreferredEmail, "Resource: Internal"};
  std::vector<std::string> dialogs;
  std::function<void(QDialog&)> onDialog;
};

TEST_F(ParticipantPagesTest, ACancelledEditStopsTheSelectionAndKeepsThoseBefore)
{
  xcptref<SmartObject> item;
  ContactsPage page(project, item, "Classroom");
  page.existingResourceSelected(selectionOf({&ann, &bob, &cy}));
  ASSERT_FALSE(page.taskItem().isNull()) << "the task item is made for the first participant";
  EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{"101"});
  EXPECT_EQ(rowsOf(page.list()), std::vector<std::string>{"Ann Smith <ann@home.example>"});
  EXPECT_EQ(dialogs, std::vector<std::string>{"AddNewContact AddNewContactBase"});
  EXPECT_EQ(requests("getContact"), 2u) << "Cy is never fetched";
  EXPECT_EQ(requests("changeContact"), 0u);
  EXPECT_FALSE(page.isTaskListEmpty());
}

TEST_F(ParticipantPagesTest, AContactCentreErrorEndsTheSelectionAndKeepsThoseBefore)
{
  struct Case
  {
    char const* name;
    Answer second;
  };
  Case const cases[] = {
    {"refused", Answer::text("", "500 Internal Server Error")},
    {"not a contact", Answer::text(exported(xcptref<SmartObject>(new SmartObject())))},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    int fetches = 0;
    std::string const first = centre.contact("101");
    centre.answer("getContact", [&fetches, &each, first](Request const&) {
      return ++fetches == 1 ? Answer::text(first) : each.second;
    });
    xcptref<SmartObject> item;
    ContactsPage page(project, item, "");
    EXPECT_ANY_THROW(page.existingResourceSelected(selectionOf({&ann, &cy, &dee})));
    EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{"101"});
    EXPECT_EQ(rowsOf(page.list()).size(), 1u);
  }
}

TEST_F(ParticipantPagesTest, AnAcceptedEditGoesOnWithTheEditedContact)
{
  xcptref<SmartObject> item;
  ContactsPage page(project, item, "Classroom");
  onDialog = enterWorkEmail("bob@work.example");
  page.existingResourceSelected(selectionOf({&ann, &bob, &cy}));
  EXPECT_EQ(participantIDs(page.taskItem()), (std::vector<std::string>{"101", "202", "303"}));
  EXPECT_EQ(rowsOf(page.list()).size(), 3u);
  EXPECT_EQ(valueOfStored("202", Contact::kWorkEmail), "bob@work.example");
  EXPECT_EQ(page.taskItem()->getChildWithName("Participants~202")->getXString(ContactSummary::kEmail, ""),
            "bob@work.example");
}

TEST_F(ParticipantPagesTest, TheButtonsRunTheSelectorAndTheAddContactDialog)
{
  xcptref<SmartObject> item;
  ParticipantsPage page(project, item, "Add Users");
  onDialog = [this](QDialog& dialog) {
    auto& selector = dynamic_cast<ContactSelectorDlg&>(dialog);
    emit selector.contactSelected(selectionOf({&cy}));
    dialog.reject();
  };
  page.mSelectParticipantButton->click();
  EXPECT_EQ(dialogs,
            std::vector<std::string>{"ContactSelectorDlg Select the resource to which this work will be assigned"});
  EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{"303"});

  onDialog = [](QDialog& dialog) {
    auto& add = dynamic_cast<AddNewContact&>(dialog);
    EXPECT_TRUE(add.mAddMode);
    add.mFirstNameLineEdit->setText("Eve");
    add.mLastNameLineEdit->setText("Ek");
    add.mWorkRadioButton->setChecked(true);
    add.mEmailLineEdit->setText("eve@work.example");
    add.mOKButton->click();
  };
  page.mCreateNewParticipantButton->click();
  EXPECT_EQ(participantIDs(page.taskItem()), (std::vector<std::string>{"303", "c1001"}));
  EXPECT_EQ(rowsOf(page.list()).size(), 2u);
}

TEST_F(ParticipantPagesTest, TheCheckKeepsAUsablePreferenceAndSavesOnlyWhatItChanges)
{
  struct Row
  {
    char const* name;
    uint8_t preferred;
    uint8_t medium;
    char const* home;
    char const* work;
    bool accepted;
    uint8_t preferredAfter;
    bool saved;
  };
  Row const rows[] = {
    {"work, prefers work, by e-mail", 3, 4, "", "w@x", true, 3, false},
    {"both, prefers home", 1, 4, "h@x", "w@x", true, 1, false},
    {"both, prefers work", 3, 4, "h@x", "w@x", true, 3, false},
    {"home only, no preference, no medium", 0, 0, "h@x", "", true, 1, true},
    {"work only, prefers home", 1, 4, "", "w@x", true, 3, true},
    {"both, prefers the messenger", 2, 4, "h@x", "w@x", true, 3, true},
    {"usable preference, other medium", 3, 2, "", "w@x", true, 3, true},
    {"no e-mail", 3, 4, "", "", false, 3, false},
  };
  xcptref<SmartObject> item;
  ContactsPage page(project, item, "");
  for (Row const& row : rows) {
    SCOPED_TRACE(row.name);
    Person person{"505", "Fay", "Fox", nullptr, row.preferred, row.home, row.work};
    person.contactMedium = row.medium;
    store(person);
    size_t const savesBefore = requests("changeContact");
    xcptref<Contact> contact = contactOf(person);
    EXPECT_EQ(page.validate(contact), row.accepted);
    EXPECT_EQ(contact->getUint8(Contact::kPreferredEmail, 99), row.preferredAfter);
    EXPECT_EQ(requests("changeContact") - savesBefore, row.saved ? 1u : 0u);
    if (row.saved) {
      EXPECT_EQ(imported(centre.contact("505"))->getUint8(Contact::kContactMedium, 0),
                uint8_t(Contact::kContactByPreferredEmail));
    }
  }
  EXPECT_TRUE(centre.requestsFor("addContact").empty()) << "a checked contact is never added again";

  centre.answer("changeContact", [](Request const&) { return Answer::text("The contact is locked."); });
  xcptref<Contact> contact = contactOf(Person{"505", "Fay", "Fox", nullptr, 0, "h@x", ""});
  EXPECT_FALSE(page.validate(contact));
  EXPECT_EQ(asked.back(), "Error: The contact is locked.");
}

TEST_F(ParticipantPagesTest, ChoosingAParticipantAgainKeepsOneFreshRecord)
{
  xcptref<SmartObject> item;
  ContactsPage page(project, item, "");
  page.existingResourceSelected(selectionOf({&ann}));
  Person moved = ann;
  moved.homeEmail = "ann@new.example";
  store(moved);
  page.existingResourceSelected(selectionOf({&ann}));
  EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{"101"});
  EXPECT_EQ(rowsOf(page.list()), std::vector<std::string>{"Ann Smith <ann@new.example>"});
}

TEST_F(ParticipantPagesTest, RemovingNeedsACurrentRowAndLeavesTheEmptyFolder)
{
  xcptref<SmartObject> item;
  ContactsPage page(project, item, "");
  page.mRemoveParticipantButton->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Warning:: You must select a participant to remove."});
  EXPECT_TRUE(page.taskItem().isNull());

  page.existingResourceSelected(selectionOf({&ann, &cy}));
  page.list()->setCurrentItem(page.list()->getItemWithSmartName("303"));
  page.mRemoveParticipantButton->click();
  EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{"101"});
  EXPECT_EQ(rowsOf(page.list()), std::vector<std::string>{"Ann Smith <ann@home.example>"});
  ASSERT_NE(page.list()->currentItem(), nullptr);
  page.mRemoveParticipantButton->click();
  EXPECT_EQ(participantIDs(page.taskItem()), std::vector<std::string>{});
  EXPECT_TRUE(page.isTaskListEmpty());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(ParticipantPagesTest, TheTextsFollowTheAssistantAndTheSlotsKeepTheirOrder)
{
  struct Row
  {
    char const* assistant;
    char const* tab;
    char const* select;
  };
  Row const rows[] = {{"Classroom", "Students", "&Select Student(s)"},
                      {"Exam Scheduler", "Students", "&Select Student(s)"},
                      {"Meeting", "Contacts", nullptr},
                      {"classroom", "Contacts", nullptr}};
  for (Row const& row : rows) {
    xcptref<SmartObject> item;
    ContactsPage contacts(project, item, row.assistant);
    ParticipantsPage participants(project, item, row.assistant);
    AddRemoveContactsPanelBase form;
    AddRemoveParticipantsPanelBase participantsForm;
    EXPECT_EQ(contacts.mTabWidgetContacts->tabText(0), row.tab) << row.assistant;
    EXPECT_EQ(contacts.mSelectParticipantButton->text(),
              row.select ? row.select : form.mSelectParticipantButton->text());
    if (row.select) {
      EXPECT_EQ(contacts.mRemoveParticipantButton->text(), "&Remove Student");
      EXPECT_EQ(contacts.mCreateNewParticipantButton->text(), "Create a New Student");
    }
    EXPECT_EQ(participants.mSelectParticipantButton->text(), participantsForm.mSelectParticipantButton->text());
    EXPECT_EQ(participants.mCreateNewParticipantButton->text(), participantsForm.mCreateNewParticipantButton->text());
    EXPECT_EQ(contacts.list()->columns(), 3);
    EXPECT_EQ(contacts.list()->columnText(2), "Email");
  }
  std::vector<std::string> const order{"existingResourceSelected(SmartRef)", "onCreateNewParticipantButtonClicked()",
                                       "onRemoveParticipantButtonClicked()", "onSelectParticipantButtonClicked()"};
  EXPECT_EQ(slotsOf(AddRemoveContactsPanel::staticMetaObject), order);
  EXPECT_EQ(slotsOf(AddRemoveParticipantsPanel::staticMetaObject), order);
  EXPECT_STREQ(AddRemoveContactsPanel::staticMetaObject.className(), "AddRemoveContactsPanel");
  EXPECT_STREQ(AddRemoveParticipantsPanel::staticMetaObject.className(), "AddRemoveParticipantsPanel");
}

TEST_F(ParticipantPagesTest, EachCallAddsTheTaskOfOneParticipantCountedFromOne)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ContactsPage page(project, item, "Exam Scheduler");
  EXPECT_EQ(page.getContactCount(), 0);
  page.addTasksToProject(1);
  EXPECT_TRUE(addedTasks().empty());

  page.existingResourceSelected(selectionOf({&ann, &cy, &dee}));
  EXPECT_EQ(page.getContactCount(), 3);
  for (int n : {0, 4, -1})
    page.addTasksToProject(n);
  EXPECT_TRUE(addedTasks().empty());
  page.addTasksToProject(2);
  // Cy is no member: his task goes to his contact.
  EXPECT_EQ(addedTasks(), std::vector<std::string>{"Homework: contact 303 Cy Jones"});
  page.addTasksToProject(3);
  EXPECT_EQ(addedTasks(), (std::vector<std::string>{"Homework: contact 303 Cy Jones", "Homework: contact 404 dee"}));
  for (Request const& request : centre.requestsFor("getContactID"))
    EXPECT_NE(request.query.find("ename="), std::string::npos);
}

TEST_F(ParticipantPagesTest, TheListFollowsSelectionsNotTheTaskItem)
{
  xcptref<SmartObject> none;
  ContactsPage page(project, none, "");
  xcptref<SmartObject> item = taskItemWithTemplate();
  xcptref<SmartObject> const folder(new SmartObject());
  modify(item)->addChild("Participants", folder);
  ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contactOf(ann)), &folder);
  page.setTaskItem(item);
  EXPECT_EQ(page.getContactCount(), 1);
  EXPECT_TRUE(page.isTaskListEmpty());
  page.existingResourceSelected(selectionOf({&cy}));
  EXPECT_EQ(participantIDs(page.taskItem()), (std::vector<std::string>{"101", "303"}));
  EXPECT_EQ(rowsOf(page.list()).size(), 2u);
}

TEST_F(ParticipantPagesTest, ModifyTaskCopiesNameDescriptionAndDueDate)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ContactsPage page(project, item, "");
  xcptref<WorkflowTask> const edited(new WorkflowTask());
  modify(edited)->setTaskName("Essay");
  modify(edited)->setDescription("Two pages.");
  modify(edited)->setDueDate(at(20260401170000), WorkflowTask::kDoNotChange);
  page.modifyTask(edited);
  xcptref<WorkflowTask> const templ(item->getChildWithName("Task"));
  EXPECT_EQ(templ->getTaskName(), "Essay");
  EXPECT_EQ(templ->getDescription(), "Two pages.");
  EXPECT_EQ(templ->getDueDate().getDateTime(), 20260401170000u);

  page.setProjectDateTime();
  EXPECT_EQ(project->getDueDate().getDateTime(), 20260305100000u);
}

TEST_F(ParticipantPagesTest, SummaryLinesSortTheMemberInternalResourcesAndOthers)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ContactsPage page(project, item, "Classroom");
  page.existingResourceSelected(selectionOf({&ann, &cy, &dee, &jo}));
  XStringList originator("kept");
  XStringList internal;
  XStringList others;
  page.setSummaryLists(originator, internal, others);
  auto entries = [](XStringList const& list) {
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      texts.emplace_back(list.getAtIndex(i));
    return texts;
  };
  EXPECT_EQ(entries(originator), (std::vector<std::string>{"kept", "Homework"}));
  EXPECT_EQ(entries(internal), std::vector<std::string>{"Dee- Homework"});
  EXPECT_EQ(entries(others), (std::vector<std::string>{"Ann- Homework", "Cy- Homework"}));
}

TEST_F(ParticipantPagesTest, TheAssignToPageAddsEveryTaskAndGoesOnAfterAFailedSave)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ParticipantsPage page(project, item, "Classroom");
  page.existingResourceSelected(selectionOf({&ann, &cy, &dee}));
  size_t const fetched = requests("getContact");
  page.addTasksToProject(false);
  EXPECT_EQ(addedTasks().size(), 3u);
  EXPECT_EQ(requests("getContact"), fetched);

  // Ann's save fails; Cy is still made an internal resource; Dee is one already.
  int saves = 0;
  centre.answer("changeContact", [&saves](Request const&) {
    return ++saves == 1 ? Answer::text("No rights to change Ann.") : Answer::text("200 OK~~3~~");
  });
  asked.clear();
  page.addTasksToProject(true);
  EXPECT_EQ(addedTasks().size(), 6u);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(asked, std::vector<std::string>{"Error: No rights to change Ann."});
}

TEST_F(ParticipantPagesTest, InternalResourcesOfTheParticipantsPageAreSaved)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ContactsPage page(project, item, "Classroom");
  page.existingResourceSelected(selectionOf({&ann, &dee}));
  size_t const saves = requests("changeContact");
  page.setContactsToResourceInternal();
  EXPECT_EQ(addedTasks().size(), 2u);
  EXPECT_EQ(requests("changeContact") - saves, 1u) << "Dee is an internal resource already";
  EXPECT_EQ(valueOfStored("101", Contact::kContactType), "Resource: Internal");
}

TEST_F(ParticipantPagesTest, BothPagesWithParticipantsLookRight)
{
  xcptref<SmartObject> item = taskItemWithTemplate();
  ContactsPage contacts(project, item, "Classroom");
  contacts.existingResourceSelected(selectionOf({&ann, &cy, &dee}));
  contacts.show();
  saveScreenshot(contacts, "participants-page-students");
  xcptref<SmartObject> other = taskItemWithTemplate();
  ParticipantsPage participants(project, other, "Add Users");
  participants.existingResourceSelected(selectionOf({&jo, &dee}));
  participants.show();
  saveScreenshot(participants, "assign-to-page");
}

TEST_F(ParticipantPagesTest, TheDialogsRuleDeletesTheFolderWithItsLastParticipant)
{
  QWidget owner;
  auto* const placeholder = new QGroupBox(&owner);
  xcptref<SmartObject> item;
  ParticipantSelection::Rules rules;
  rules.folderName = "Attendees";
  rules.deleteFolderWhenEmpty = true;
  ParticipantSelection selection(&owner, item, rules);
  SmartListView* const list = selection.makeList(placeholder);
  selection.addSelected(selectionOf({&ann}));
  ASSERT_FALSE(item.isNull());
  EXPECT_TRUE(item->hasChild("Attendees"));
  EXPECT_FALSE(item->hasChild("Participants"));
  list->setCurrentItem(list->firstChild());
  selection.removeParticipant();
  EXPECT_FALSE(item->hasChild("Attendees"));
  EXPECT_EQ(list->childCount(), 0);
}
