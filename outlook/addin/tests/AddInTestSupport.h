#pragma once
// The add-in's world for a test: the Outlook fixture's store, a real Marlobase2 that the add-in
// opens as its local database, the member "ann" synchronising "Contacts", a recording main program
// named by its App Paths entry, and every box answered and kept.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/LocalSmartManager.h"
#include "officedata/contacts/Contact.h"
#include "outlook/common/OutlookContact.h"
#include "outlook/common/OutlookFolder.h"
#include "outlook/common/WexleyCentre.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "windows/PReg.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

inline char const* const kStore = R"({
  "folders": [
    {"name": "Contacts", "default": true, "entryId": "F1",
     "items": [
       {"class": 40, "entryId": "E1", "properties": {"FirstName": "Ann", "LastName": "Ames"},
        "mapi": {"Email1Address": "ann@example.org"}},
       {"class": 40, "entryId": "E2", "properties": {"FirstName": "Bob"}, "mapi": {"Email2Address": "bob@home.example"}},
       {"class": 40, "entryId": "E3", "properties": {"FirstName": "Cy"}},
       {"class": 69, "entryId": "L1", "properties": {"DLName": "Team"}},
       {"class": 40, "entryId": "E4", "properties": {"FirstName": "Dee"}, "mapi": {"Email1Address": "--db dee@example.org"}}
     ],
     "folders": [{"name": "Clients", "entryId": "F2",
                  "items": [{"class": 40, "entryId": "C1", "mapi": {"Email1Address": "cli@example.org"}}]}]},
    {"name": "Other", "entryId": "F3",
     "items": [{"class": 40, "entryId": "O1", "mapi": {"Email1Address": "other@example.org"}}]}
  ],
  "deleted": {"name": "Deleted Items", "entryId": "F9"},
  "explorers": [{"commandBars": [{"name": "Standard", "controls": [{"caption": "New"}]}],
                 "menuBar": [{"caption": "&File", "controls": []}, {"caption": "&Tools", "controls": [{"caption": "Options"}]}]}],
  "inspectors": [{"commandBars": [{"name": "Standard"}], "menuBar": [{"caption": "&Tools", "controls": []}]}],
  "comAddIns": [{"progId": "Other.AddIn", "connect": true}, {"progId": "Vesk.WexleyAddin", "connect": false}]
})";

inline char const* const kMarlobaseAppPath =
  "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Marlobase2.exe\\";
inline char const* const kVeskofficeAppPath =
  "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Veskoffice.exe\\";

class AddInTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back((question.caption + QStringLiteral(" | ") + question.text).toStdString());
      ModalQuestion::Answer answer;
      answer.button = QMessageBox::Ok;
      return answer;
    });
    ASSERT_TRUE(PReg::SetValue(kMarlobaseAppPath, MARLOBASE2_PATH, false));
    LocalSmartManager::MoverrideDBpath = server.configPath().c_str();
    ASSERT_TRUE(WexleyCentre::StartLocalDatabase("Vesk2 - "));
    synchronise("Contacts\n");
    // The add-in builds the field tables at its start.
    OutlookContact::Initialize();
    // The main program writes each argument followed by "|", one start a line.
    std::string const folder = TestFolder::make("veskoffice");
    startLog = folder + "/starts.log";
    std::string const program = folder + "/Veskoffice";
    TestFolder::writeFile(program, "#!/bin/sh\nline=''\nfor a in \"$0\" \"$@\"; do line=\"$line$a|\"; done\n"
                                   "echo \"$line\" >> '" + startLog + "'\n");
    ::chmod(program.c_str(), 0700);
    ASSERT_TRUE(PReg::SetValue(kVeskofficeAppPath, program.c_str(), false));
    programPath = program;
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    LocalSmartManager::Destroy();
    LocalSmartManager::MoverrideDBpath = "";
    WexleyCentre::Mdb = nullptr;
    PReg::DeleteKey("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths");
  }

  SmartManager& db() { return LocalSmartManager::GetDB(); }

  void synchronise(char const* linePath, char const* entity = "ann")
  {
    SmartTransaction choosing(db());
    WexleyCentre::AddSyncFolder(WexleyCentre::Get(db()), entity, linePath);
  }

  // The folder's updates as "operation:e-mail:old e-mail", in their order.
  std::vector<std::string> updatesOf(char const* folderPath)
  {
    std::vector<std::string> found;
    SmartTransaction reading(db());
    xcptref<OutlookFolder> const folder = WexleyCentre::GetFolderByPath(WexleyCentre::Get(db()), SmartPath(folderPath));
    xcptref<SmartObject> const updates = folder ? folder->getChildWithName(OutlookFolder::kUpdates) : nullptr;
    if (!updates)
      return found;
    for (SmartIterator it = updates->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const update = it.next(&name);
      xcptref<Contact> const record(update->getFirstAbstractChild(nullptr));
      std::string entry = WexleyCentre::GetOperationFrom(name).getConst();
      entry += ":";
      entry += record ? record->getWorkOrHomeEmail().getConst() : "(none)";
      entry += ":";
      entry += record ? record->getOldEmail().getConst() : "";
      found.push_back(entry);
    }
    return found;
  }

  // The main program's starts, once count of them have been written (sorted: they run side by side).
  std::vector<std::string> starts(size_t count)
  {
    auto const until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> lines;
    for (;;) {
      lines.clear();
      std::string const text = TestFolder::readFile(startLog);
      for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
      if (lines.size() >= count || std::chrono::steady_clock::now() > until)
        break;
      QThread::msleep(5);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  std::string startOf(char const* email)
  {
    return programPath + "|--startminimized|--openDigitalFile|--contactID|" + email + "|--useIndex|EmailAddress|";
  }

  OdbServer server;
  OutlookFixture fixture{QByteArray(kStore)};
  std::vector<std::string> asked;
  std::string startLog;
  std::string programPath;
};
