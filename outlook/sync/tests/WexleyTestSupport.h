#pragma once
// The import's world for a test: the contact lists' fixture (member jo of account X, his outbox
// delivering to the contact centre's stand-in, the modal questions recorded) with the real
// database watcher, a second session on the same Marlobase2 standing for the Outlook add-in's, the
// fixture's Outlook, and App Paths naming a recording program for "outlook.exe".
#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartWatcher.h"
#include "officedata/contacts/Contact.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "session/MemberProfile.h"
#include "tests/support/TestFolder.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <sys/stat.h>

#include <string>
#include <vector>

inline char const* const kOutlookStore = R"({
  "folders": [
    {"name": "Contacts", "default": true,
     "items": [
       {"class": 40, "entryId": "E1", "properties": {"FirstName": "Ann", "LastName": "Ames"},
        "mapi": {"Email1Address": "ann@example.org"}},
       {"class": 40, "entryId": "E2", "properties": {"FirstName": "Bob", "LastName": "Bell"}},
       {"class": 69, "entryId": "L1"},
       {"class": 40, "entryId": "E3", "properties": {"FirstName": "Cy", "LastName": "Cole"},
        "mapi": {"Email2Address": "cy@home.example"}}
     ],
     "folders": [{"name": "Clients", "folders": [{"name": "Local"}]}, {"name": "A"}, {"name": "AB"}]}
  ],
  "comAddIns": [{"progId": "Other.AddIn", "connect": false}, {"progId": "Vesk.WexleyAddin", "connect": false}]
})";

class WexleyTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    setAccount("jo", "X");
    SmartWatcher::Initialize(server.configPath().c_str());
    addIn.connect(server.configPath().c_str(), false, nullptr);
    std::string const folder = TestFolder::make("outlook");
    outlookLog = folder + "/starts.log";
    outlookProgram = folder + "/OUTLOOK";
    TestFolder::writeFile(outlookProgram, "#!/bin/sh\necho \"$*\" >> '" + outlookLog + "'\n");
    ::chmod(outlookProgram.c_str(), 0700);
    installOutlook(true);
  }

  void TearDown() override
  {
    SmartWatcher::Destroy();
    ModalQuestion::SetDialogAnswerer(nullptr);
    PReg::DeleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe");
    WexleyCentre::Mdb = nullptr;
    ContactListTest::TearDown();
  }

  void installOutlook(bool installed)
  {
    char const* const key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe\\";
    if (installed)
      ASSERT_TRUE(PReg::SetValue(key, outlookProgram.c_str(), false));
    else
      PReg::DeleteKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\outlook.exe");
  }

  void setAccount(char const* entity, char const* id)
  {
    SmartTransaction setting(session);
    session.set(VedureraZeraruv::GetOptionPath(entity, VedureraZeraruv::kAccountID, VedureraZeraruv::kAccountInfo),
                id);
  }

  xcptref<SmartObject> centreOf(SmartManager& db) { return WexleyCentre::Get(db); }

  void synchronise(char const* entity, char const* linePath)
  {
    SmartTransaction choosing(session);
    WexleyCentre::AddSyncFolder(centreOf(session), entity, linePath);
  }

  void setEnabled(char const* entity, WexleyCentre::EnableOutlookType value)
  {
    SmartTransaction choosing(session);
    WexleyCentre::SetEnableOutlook(centreOf(session), entity, value);
  }

  WexleyCentre::EnableOutlookType enabled(char const* entity)
  {
    SmartTransaction reading(session);
    return WexleyCentre::GetEnableOutlook(centreOf(session), entity);
  }

  // An update as the add-in records it from its own session.
  void record(char const* folderPath, char const* operation, char const* entryId, char const* workEmail,
              char const* homeEmail = "", char const* oldEmail = "")
  {
    {
      SmartTransaction recording(addIn);
      xcptref<SmartObject> const centre = WexleyCentre::Get(addIn);
      xcptref<Contact> const contact(new Contact());
      modify(contact)->setName(entryId);
      modify(contact)->setFirstName(entryId);
      modify(contact)->setValue(Contact::kWorkEmail, workEmail);
      modify(contact)->setValue(Contact::kHomeEmail, homeEmail);
      if (*oldEmail)
        modify(contact)->setOldEmail(oldEmail);
      // As the add-in: the records below a synchronised folder are made on asking.
      if (WexleyCentre::IsSyncFolder(centre, SmartPath(folderPath)))
        WexleyCentre::AddUpdate(centre, SmartPath(folderPath), operation, xcptref<SmartObject>(contact));
    }
    // The import's calls go through its own session.
    SmartTransaction again(session);
    WexleyCentre::Get(session);
  }

  // The folder's updates as "name=processed", in their order.
  std::vector<std::string> updatesOf(char const* folderPath)
  {
    std::vector<std::string> found;
    SmartTransaction reading(session);
    xcptref<OutlookFolder> const folder = WexleyCentre::GetFolderByPath(centreOf(session), SmartPath(folderPath));
    xcptref<SmartObject> const updates = folder ? folder->getChildWithName(OutlookFolder::kUpdates) : nullptr;
    if (!updates)
      return found;
    for (SmartIterator it = updates->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const update = it.next(&name);
      std::string processed = update->getXString("", "").getConst();
      for (char& c : processed)
        if (c == '\n')
          c = ',';
      found.push_back(WexleyCentre::GetOperationFrom(name).getConst() + std::string("=") + processed);
    }
    return found;
  }

  // A request's parameter.
  static std::string param(ServiceStandIn::Request const& request, char const* name)
  {
    for (auto const& [key, value] : request.params)
      if (key == name)
        return value;
    return "(none)";
  }

  // The e-mail addresses of the contacts the function received, in order.
  std::vector<std::string> sentEmails(char const* function)
  {
    std::vector<std::string> emails;
    for (ServiceStandIn::Request const& request : centre.requestsFor(function)) {
      xcptref<Contact> const contact(imported(request.body));
      emails.push_back(contact ? std::string(contact->getWorkOrHomeEmail().getConst()) + "/" +
                                   contact->getOldEmail().getConst()
                               : std::string("(none)"));
    }
    return emails;
  }

  // Outlook's starts, a line each, once the first has written its line: Outlook starts detached, and
  // may not have run yet when the caller goes on.
  std::string outlookStarts() const
  {
    eventually([&] { return !TestFolder::readFile(outlookLog).empty(); });
    return TestFolder::readFile(outlookLog);
  }

  SmartManager addIn;
  OutlookFixture outlook{QByteArray(kOutlookStore)};
  std::string outlookLog;
  std::string outlookProgram;
};
