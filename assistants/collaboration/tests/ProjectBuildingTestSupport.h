#pragma once
// What the tests of the project-building operations and the participants pages share: the contact
// lists' fixture (the member jo, the stand-in contact centre, the modal questions answered), New
// York time with the clock set, people stored at the contact centre, and a project held in memory.
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Home.h"
#include "utility/PTime.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdint>
#include <string>

// One person of the contact centre.
struct Person
{
  char const* id;
  char const* first;
  char const* last;
  char const* member = nullptr; // null: no member
  uint8_t preferredEmail = Contact::kPreferWorkEmail;
  char const* homeEmail = "";
  char const* workEmail = "";
  char const* homePhone = "";
  char const* workPhone = "";
  uint8_t contactMedium = Contact::kContactByPreferredEmail;
  char const* contactType = "";
};

class ProjectBuildingTest : public ContactListTest
{
protected:
  // Tuesday 2026-03-10 09:00 local, after the change to daylight saving time on the 8th.
  static constexpr uint64_t kTaskDue = 20260310090000;
  // The project's due date lies before that change, so 30 days on cross it.
  static constexpr uint64_t kProjectDue = 20260220090000;

  void SetUp() override
  {
    ContactListTest::SetUp();
    clock.setNow(20260305100000);
    store(jo);
    store(ann);
    store(cy);
  }

  static xcptref<Contact> contactOf(Person const& person)
  {
    xcptref<Contact> const contact(new Contact());
    xcptref<Contact>::WriteAccess const c(contact);
    c->setName(person.id);
    c->setFirstName(person.first);
    c->setLastName(person.last);
    if (person.member)
      c->setMember(person.member);
    c->setValue(Contact::kPreferredEmail, person.preferredEmail);
    c->setValue(Contact::kContactMedium, person.contactMedium);
    c->setValue(Contact::kHomeEmail, person.homeEmail);
    c->setValue(Contact::kWorkEmail, person.workEmail);
    c->setValue(Contact::kWorkPhoneNumber, person.workPhone);
    modify(c->getHome())->setValue(Home::kPhoneNumber, person.homePhone);
    c->setContactType(person.contactType);
    return contact;
  }

  // Stored at the contact centre, and known by its member name and its full name.
  void store(Person const& person)
  {
    centre.putContact(person.id, exported(xcptref<SmartObject>(contactOf(person))));
    if (person.member)
      centre.setContactID(person.member, person.id);
    centre.setContactID(std::string(person.first) + " " + person.last, person.id);
  }

  static PTime at(uint64_t yyyymmddhhmmss)
  {
    PTime time;
    time.setDateTime(yyyymmddhhmmss);
    return time;
  }

  // A project "Launch" due at kProjectDue with one task "Draft" (stored under its name) due at
  // kTaskDue, assigned to Ann's contact.
  void makeProject()
  {
    project = xcptref<WorkflowProject>(new WorkflowProject());
    modify(project)->setProjectName("Launch");
    modify(project)->setDueDate(kProjectDue, WorkflowTask::kDoNotChange);
    task = xcptref<WorkflowTask>(new WorkflowTask());
    modify(task)->setTaskName("Draft");
    modify(task)->setDueDate(at(kTaskDue), WorkflowTask::kDoNotChange);
    modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee("101", "Ann Smith")));
    modify(project)->addTask("Draft", task);
  }

  // A value of the contact as the contact centre stores it.
  std::string valueOfStored(char const* id, char const* key) const
  {
    xcptref<SmartObject> const object = imported(centre.contact(id));
    return object ? object->getXString(key, "<none>").getConst() : "<no contact>";
  }

  // The number of requests of that function the contact centre has had.
  size_t requests(char const* function) const { return centre.requestsFor(function).size(); }

  FixedClock clock{"EST5EDT,M3.2.0,M11.1.0"};
  Person const jo{"900", "Jo", "Ward", "jo", Contact::kPreferWorkEmail, "jo@home.example", "jo@work.example",
                  "555-0900", "555-0901"};
  Person const ann{"101", "Ann", "Smith", "asmith", Contact::kPreferHomeEmail, "ann@home.example",
                   "ann@work.example", "555-0101", "555-0102"};
  Person const cy{"303", "Cy", "Jones", nullptr, Contact::kPreferWorkEmail, "", "cy@work.example", "", "555-0303"};
  xcptref<WorkflowProject> project;
  xcptref<WorkflowTask> task;
};
