#pragma once
// What the plug-in's tests share: the contact lists' fixture (member jo, his outbox delivering to
// the contact centre's stand-in, the modal questions recorded), a practice database on SQLite
// reached through unixODBC as the data source "Practice", and the plug-in with its settings.
#include "plugins/clientsync/CCHdbSlavePlugin.h"
#include "plugins/clientsync/CCHdbTimerHost.h"
#include "plugins/clientsync/CCHsyncSetupDlg.h"
#include "plugins/clientsync/ClientCsv.h"
#include "plugins/clientsync/testsupport/PracticeDatabase.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "officedata/contacts/ContactOperation.h"
#include "tests/support/TestFolder.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <map>
#include <memory>
#include <string>
#include <vector>

// One "importData" operation as the contact centre received it.
struct SentImport
{
  std::string contactID;
  std::string useIndex;
  std::string firstName;
  std::string lastName;
  // The argument's keys and values, in order.
  std::vector<std::pair<std::string, std::string>> values;

  std::string value(std::string const& key) const
  {
    for (auto const& [k, v] : values)
      if (k == key)
        return v;
    return "<none>";
  }
  bool has(std::string const& key) const { return value(key) != "<none>"; }
};

class FrayneTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    folder = TestFolder::make("practice");
    std::remove(practiceFile().c_str());
    std::remove(emptyFile().c_str());
    practice = std::make_unique<PracticeDatabase>(practiceFile());
    plugin = std::make_unique<CCHdbSlavePlugin>();
    setSetting(CCHdbSlavePlugin::kDataFolder, (folder + "/data").c_str());
  }

  void TearDown() override
  {
    plugin.reset();
    practice.reset();
    // Whatever an export left to show goes to this test's answerer.
    QApplication::processEvents();
    ModalQuestion::SetDialogAnswerer(nullptr);
    ContactListTest::TearDown();
  }

  // The data sources of the process: unixODBC reads its files once, so they stay as they are while
  // each test makes the databases afresh. "Practice" and "PracticeByRow" (read row by row) on the
  // practice database, "Empty" on a database of its own, and "Recorder" and kOddSourceName on the
  // driver that records the connection's attributes in recordedFile() and refuses it. On the same
  // driver, connected: "ExecutionFails" (every statement fails as it is executed, with a reason),
  // "SilentFailure" (the same with a state code alone) and "ConnectionLost" (no statement can be
  // made, and no reason is given).
  static std::string const& odbcFolder()
  {
    static std::string const odbc = [] {
      std::string const made = TestFolder::make("odbc");
      auto const recorder = [](char const* failure = nullptr) {
        return PracticeDatabase::DataSource::OfDriver(
          RECORDING_ODBC_DRIVER, failure ? std::vector<std::pair<std::string, std::string>>{{"Failure", failure}}
                                         : std::vector<std::pair<std::string, std::string>>{});
      };
      PracticeDatabase::UseOdbcFolder(made, SQLITE_ODBC_DRIVER,
                                      {{"Practice", {made + "/practice.db"}},
                                       {"PracticeByRow", {made + "/practice.db", true}},
                                       {"Empty", {made + "/empty.db"}},
                                       {"Recorder", recorder()},
                                       {kOddSourceName, recorder()},
                                       {"ExecutionFails", recorder("execution")},
                                       {"SilentFailure", recorder("silent")},
                                       {"ConnectionLost", recorder("lost")}});
      ::setenv("RECORDING_ODBC_DRIVER_FILE", (made + "/recorded.txt").c_str(), 1);
      return made;
    }();
    return odbc;
  }
  static constexpr char const* kOddSourceName = "Firm {A}; Database=B";
  static std::string recordedFile() { return odbcFolder() + "/recorded.txt"; }
  static std::string practiceFile() { return odbcFolder() + "/practice.db"; }
  static std::string emptyFile() { return odbcFolder() + "/empty.db"; }

  void setSetting(char const* key, char const* value)
  {
    SkillSetManager::GetDB().set(SmartPath(plugin->getMemberPluginPath(), CCHdbSlavePlugin::kSettings, key), value);
  }
  std::string storedSetting(char const* key)
  {
    return SkillSetManager::GetDB()
      .getXString(SmartPath(plugin->getMemberPluginPath(), CCHdbSlavePlugin::kSettings, key), "")
      .getConst();
  }
  std::string storedExport()
  {
    return SkillSetManager::GetDB()
      .getXString(SmartPath(plugin->getMemberPluginPath(), CCHdbSlavePlugin::kExport), "")
      .getConst();
  }
  std::string listFile() const { return folder + "/data/ListManager/listManager.csv"; }

  static constexpr char const* kFinished = "Synchronization finished.";
  static constexpr char const* kEndedUnchanged = "Synchronization ended: nothing was changed, see above.";

  // One synchronisation as the member starts it: the set-up dialog filled in, "Synchronize Now",
  // the dialog closed once the Log page says the end. The lines of the Log page.
  QStringList synchronizeFromTheDialog(QString const& databaseName, QString const& user = QString(),
                                       QString const& password = QString())
  {
    QStringList log;
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      CCHsyncSetupDlg& dialog = static_cast<CCHsyncSetupDlg&>(shown);
      dialog.mDBname->setText(databaseName);
      dialog.mUsername->setText(user);
      dialog.mPassword->setText(password);
      dialog.mSynchronizeNow->click();
      EXPECT_TRUE(eventually([&dialog] {
        QString const shown = dialog.textEdit2->toPlainText();
        return shown.endsWith(QLatin1String(kFinished)) || shown.endsWith(QLatin1String(kEndedUnchanged));
      })) << dialog.textEdit2->toPlainText().toStdString();
      log = dialog.textEdit2->toPlainText().split(u'\n');
      dialog.mCancel->click();
    });
    plugin->execute();
    ModalQuestion::SetDialogAnswerer(nullptr);
    EXPECT_TRUE(eventually([this] { return !plugin->isSyncInProgress(); }));
    return log;
  }

  // Runs one export of the data source "Practice" through the timer host as the schedule does and
  // waits for its end.
  void exportWithoutDelivery()
  {
    setSetting(CCHdbSlavePlugin::kDatabaseName, "Practice");
    setSetting(CCHdbSlavePlugin::kExportIncrement, "15");
    plugin->scheduleImport();
    plugin->getTimerHost()->launchImport();
    ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress(); }));
  }
  // The same, and waits for the outbox to deliver what it queued.
  void exportNow()
  {
    exportWithoutDelivery();
    ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  }

  static std::vector<std::string> fieldsOf(std::string const& line)
  {
    XStringList fields;
    fields.parseArguments(line.c_str(), ',', true);
    std::vector<std::string> out;
    for (uint32_t i = 0; i < fields.getLength(); ++i)
      out.emplace_back(fields.getAtIndex(i));
    return out;
  }

  // The operations the contact centre received so far, in order.
  std::vector<SentImport> sentImports()
  {
    std::vector<SentImport> sent;
    for (ServiceStandIn::Request const& request : centre.requestsFor("handleOperation")) {
      xcptref<SmartObject> const operation = imported(request.body);
      XString name;
      operation->getName(name);
      EXPECT_EQ(std::string(name), "importData");
      SentImport one;
      one.contactID = operation->getXString("ContactSpecification~ContactID", "").getConst();
      one.useIndex = operation->getXString("ContactSpecification~UseIndex", "").getConst();
      one.firstName = operation->getXString("ContactSpecification~FirstName", "").getConst();
      one.lastName = operation->getXString("ContactSpecification~LastName", "").getConst();
      std::string const text = operation->getXString("arg0", "").getConst();
      std::vector<std::string_view> lines = splitTwoLines(text);
      std::vector<std::string> const keys = fieldsOf(std::string(lines[0]));
      std::vector<std::string> const values = fieldsOf(std::string(lines[1]));
      EXPECT_EQ(keys.size(), values.size()) << text;
      for (size_t i = 0; i < keys.size() && i < values.size(); ++i)
        one.values.emplace_back(keys[i], values[i]);
      sent.push_back(one);
    }
    return sent;
  }

  static std::vector<std::string_view> splitTwoLines(std::string const& text)
  {
    std::vector<std::string_view> lines = ClientCsv::SplitLines(text);
    EXPECT_EQ(lines.size(), 2u) << text;
    lines.resize(2);
    return lines;
  }

  void addClient(std::map<std::string, std::string> values) { practice->add(values); }

  std::string folder;
  std::unique_ptr<PracticeDatabase> practice;
  std::unique_ptr<CCHdbSlavePlugin> plugin;
};

