// The import plug-ins: the host loads the modules of an "importPlugins" folder (any case of ".so",
// subfolders, links kept inside it) and reports a broken one while the rest load; the chooser lists
// them, runs the chosen one once and closes, and the test plug-in's import reaches the contact
// centre's stand-in.
#include "contacts/CMimportPlugin.h"
#include "contacts/CMimportPluginDlg.h"
#include "contacts/CMimportPlugins.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListView.h"
#include "session/MemberProfile.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"

#include <QPointer>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

char const* const kContacts = "FirstName,LastName,Home~City,Office~CompanyName\r\n"
                              "Ann,\"Lee, Jr\",Springfield,\r\n"
                              "Bob,Stone,,\"Acme \"\"Best\"\"\"\r\n";
// A quote that never closes takes the second contact and the third into one record.
char const* const kStrayQuote = "FirstName,Comments\nCy,\"never closed\nDi,x\nEd,y\n";

std::vector<std::string> rowsOf(SmartListView const* list)
{
  std::vector<std::string> rows;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    rows.push_back(row->text(0).toStdString() + " | " + row->text(1).toStdString());
  return rows;
}

LegacyListViewItem* rowNamed(SmartListView const* list, char const* name)
{
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
    if (row->text(0) == QLatin1String(name))
      return row;
  return nullptr;
}

std::string nameOf(xcptref<SmartObject> const& object)
{
  Buffer name;
  object->getName(name);
  return name.getConst();
}

} // namespace

class CMimportPluginsTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    folder = TestFolder::make("importPlugins");
    fs::create_directory(folder + "/more");
    fs::copy_file(CsvTestImport_PATH, folder + "/libCsvTestImport.SO");
    TestFolder::writeFile(folder + "/libCsvTestImport.csv", kContacts);
    fs::copy_file(SecondCsvTestImport_PATH, folder + "/more/libSecondCsvTestImport.so");
    TestFolder::writeFile(folder + "/more/libSecondCsvTestImport.csv", kStrayQuote);
    TestFolder::writeFile(folder + "/readme.txt", "not a module");
    TestFolder::writeFile(folder + "/libBroken.so", "not a module either");
    // A link inside the folder to a module loaded already, and one that leads out of it.
    fs::create_symlink(folder + "/more/libSecondCsvTestImport.so", folder + "/more/zAgain.so");
    std::string const outside = TestFolder::make("elsewhere") + "/libOutside.so";
    fs::copy_file(CsvTestImport_PATH, outside);
    fs::create_symlink(outside, folder + "/libOutside.so");
  }

  void TearDown() override
  {
    CMimportPlugin::Mmanager = nullptr;
    host.reset();
    ContactListTest::TearDown();
  }

  void load(std::string const& from)
  {
    host = std::make_unique<CMimportPlugins>();
    host->loadPlugins(from.c_str(), FileFP::GetAppPath());
    CMimportPlugin::Mmanager = host.get();
  }

  std::vector<std::string> importedContacts()
  {
    std::vector<std::string> contacts;
    for (ServiceStandIn::Request const& request : centre.requestsFor("addContact")) {
      EXPECT_NE(request.query.find("&import=1"), std::string::npos) << request.query;
      contacts.push_back(request.query);
    }
    return contacts;
  }

  std::string folder;
  std::unique_ptr<CMimportPlugins> host;
};

TEST_F(CMimportPluginsTest, TheHostLoadsThePluginsOfTheFolderAndReportsABrokenModule)
{
  load(folder);
  EXPECT_EQ(host->getPluginNames(), (QStringList{"Second CSV Import", "CSV Test Import"}));
  ASSERT_EQ(asked.size(), 1u);
  std::string const expected = "Load Error: Warning: Vesk had trouble loading the following import plugin.  "
                               "Failed to load the DLL \"" + folder + "/libBroken.so\": LoadLibrary() failed: ";
  EXPECT_EQ(asked[0].substr(0, expected.size()), expected);

  CMimportPlugin* const plugin = host->getPluginWithName("csv TEST import");
  ASSERT_NE(plugin, nullptr);
  EXPECT_STREQ(plugin->getName(), "CSV Test Import");
  EXPECT_STREQ(plugin->getVendor(), "VSK");
  EXPECT_EQ(std::string(plugin->getImportPluginPath().getConst()), folder + "/libCsvTestImport.SO");
  EXPECT_EQ(host->getPluginWithName("CSV Test"), nullptr);

  xcptref<SmartObject> const list = host->getPlugins();
  xcptref<SmartObject> const entry = list->getChildWithName("Second CSV Import");
  ASSERT_FALSE(entry.isNull());
  EXPECT_EQ(entry->getXString("Name"), "Second CSV Import");
  EXPECT_EQ(entry->getXString("Description"), "Imports the contacts of a comma-separated file");
  EXPECT_EQ(nameOf(list->getFirstAbstractChild(nullptr)), "CSV Test Import");
}

TEST_F(CMimportPluginsTest, AMissingFolderGivesAnEmptyChooser)
{
  load(folder + "/none");
  EXPECT_TRUE(host->getPluginNames().isEmpty());
  EXPECT_TRUE(asked.empty());
  CMimportPluginDlg chooser;
  EXPECT_EQ(chooser.objectName(), "CMimportPluginDlgBase");
  chooser.show();
  EXPECT_TRUE(rowsOf(chooser.mImportPluginListView).empty());
  EXPECT_FALSE(chooser.mOKButton->isEnabled());
  saveScreenshot(chooser, "empty");
  chooser.mCancelButton->click();
  EXPECT_FALSE(chooser.isVisible());
}

TEST_F(CMimportPluginsTest, TheChooserRunsTheChosenPluginOnceAndCloses)
{
  load(folder);
  auto* const chooser = new CMimportPluginDlg(nullptr, "Import Contacts");
  chooser->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<CMimportPluginDlg> const alive(chooser);
  EXPECT_EQ(chooser->windowTitle(), "Contact Manager Import Plugin Dialog");
  chooser->show();
  EXPECT_EQ(rowsOf(chooser->mImportPluginListView),
            (std::vector<std::string>{"CSV Test Import | Imports the contacts of a comma-separated file",
                                      "Second CSV Import | Imports the contacts of a comma-separated file"}));
  EXPECT_FALSE(chooser->mOKButton->isEnabled());
  chooser->mImportPluginListView->setSelected(rowNamed(chooser->mImportPluginListView, "CSV Test Import"), true);
  EXPECT_TRUE(chooser->mOKButton->isEnabled());
  QApplication::processEvents();
  saveScreenshot(*chooser, "chosen");

  int accepted = 0;
  QObject::connect(chooser, &QDialog::accepted, [&accepted] { ++accepted; });
  chooser->mOKButton->click();
  EXPECT_EQ(accepted, 1);
  ASSERT_TRUE(eventually([&] { return alive.isNull(); }));

  std::vector<std::string> const imported = importedContacts();
  ASSERT_EQ(imported.size(), 2u);
  // Ann's record ends before the office column (a last comma adds no field): no office; Bob's
  // empty city still gives him a home.
  EXPECT_NE(imported[0].find("&newHome=1&import=1"), std::string::npos) << imported[0];
  EXPECT_NE(imported[1].find("&newHome=1&newOffice=1&import=1"), std::string::npos) << imported[1];
  std::vector<std::string> const ids = centre.contactIDs();
  std::string stored;
  for (std::string const& id : ids)
    stored += centre.contact(id);
  EXPECT_NE(stored.find("Lee, Jr"), std::string::npos);
  EXPECT_NE(stored.find("Acme \"Best\""), std::string::npos);
  EXPECT_NE(stored.find("Springfield"), std::string::npos);
  EXPECT_TRUE(asked.size() == 1u) << asked.size(); // only the load error
}

TEST_F(CMimportPluginsTest, ADoubleClickRunsThePluginWhichWarnsOfAQuoteThatNeverCloses)
{
  load(folder);
  CMimportPluginDlg chooser(nullptr, "Import Contacts");
  chooser.show();
  LegacyListViewItem* const row = rowNamed(chooser.mImportPluginListView, "Second CSV Import");
  ASSERT_NE(row, nullptr);
  chooser.onListViewDoubleClicked(row);
  // A second activation while the chooser closes runs nothing more.
  chooser.onListViewDoubleClicked(row);
  chooser.onOKButtonClicked();
  EXPECT_FALSE(chooser.isVisible());
  EXPECT_EQ(chooser.result(), QDialog::Accepted);
  EXPECT_EQ(importedContacts().size(), 1u);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_NE(asked[1].find("Import Contacts: "), std::string::npos);
  EXPECT_NE(asked[1].find("the file ends inside a quoted field"), std::string::npos);
  EXPECT_NE(asked[1].find("libSecondCsvTestImport.csv"), std::string::npos);
}

TEST_F(CMimportPluginsTest, TheChooserKeepsItsGeometryUnderTheOpenersName)
{
  load(folder);
  {
    CMimportPluginDlg chooser(nullptr, "Import Contacts");
    chooser.show();
    chooser.resize(700, 420);
    chooser.mCancelButton->click();
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(centre.requestsFor("addContact").empty());
  CMimportPluginDlg again(nullptr, "Import Contacts");
  EXPECT_EQ(again.size(), QSize(700, 420));
  CMimportPluginDlg unnamed;
  EXPECT_NE(unnamed.size(), QSize(700, 420));
  EXPECT_GE(unnamed.width(), 552);
  EXPECT_GE(unnamed.height(), 333);
}
