// The module as the contact manager loads it from its "importPlugins" folder: listed in the "Import
// Contacts" chooser, it asks for a file and opens the import window on it.
#include "contacts/CMimportPlugin.h"
#include "contacts/CMimportPluginDlg.h"
#include "contacts/CMimportPlugins.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "objectwidgets/SmartListView.h"
#include "tests/support/TestFolder.h"
#include "utility/FileFP.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <memory>

class HollinModuleTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    host = std::make_unique<CMimportPlugins>();
    // The folder the program built with the tree loads its import plug-ins from.
    host->loadPlugins(QFileInfo(Hollin_PATH).absolutePath().toUtf8().constData(), FileFP::GetAppPath());
    CMimportPlugin::Mmanager = host.get();
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    CMimportPlugin::Mmanager = nullptr;
    host.reset();
    ContactListTest::TearDown();
  }

  static std::vector<QWidget*> importWindows()
  {
    std::vector<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->objectName() == "CsvImportDlg" && widget->isVisible())
        found.push_back(widget);
    return found;
  }

  // Chooses the plug-in in the chooser and presses OK.
  void runFromChooser()
  {
    CMimportPluginDlg chooser(nullptr, "Import Contacts");
    chooser.show();
    LegacyListViewItem* row = chooser.mImportPluginListView->firstChild();
    while (row && row->text(0) != "Hollin Import Plugin")
      row = row->nextSibling();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), "import plugin for comma separated value formatted files");
    chooser.mImportPluginListView->setSelected(row, true);
    QApplication::processEvents();
    saveScreenshot(chooser, "chooser");
    chooser.mOKButton->click();
  }

  std::unique_ptr<CMimportPlugins> host;
};

TEST_F(HollinModuleTest, TheChooserListsThePluginWhichOpensTheChosenFile)
{
  CMimportPlugin* const plugin = host->getPluginWithName("hollin import plugin");
  ASSERT_NE(plugin, nullptr);
  EXPECT_STREQ(plugin->getVendor(), "VSK");
  EXPECT_EQ(std::string(plugin->getImportPluginPath().getConst()), Hollin_PATH);
  EXPECT_TRUE(asked.empty()) << asked.front();

  std::string const path = TestFolder::make("csv") + "/people.csv";
  TestFolder::writeFile(path, "First Name,Last Name\nAnn,Archer\n");
  std::vector<std::string> captions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto* const files = dynamic_cast<QFileDialog*>(&shown);
    ASSERT_NE(files, nullptr);
    captions.push_back(files->windowTitle().toStdString());
    files->selectFile(QString::fromStdString(path));
    static_cast<QDialog*>(files)->accept();
  });
  runFromChooser();
  EXPECT_EQ(captions, std::vector<std::string>{"Select one file to import"});
  std::vector<QWidget*> const windows = importWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->windowTitle().toStdString(), "CSV Import: " + path);
  QApplication::processEvents();
  saveScreenshot(*windows[0], "opened");

  // Cancelled, the dialog opens nothing more.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  runFromChooser();
  EXPECT_EQ(importWindows().size(), 1u);
  // The window still open goes with the plug-in.
  host.reset();
  CMimportPlugin::Mmanager = nullptr;
  QApplication::processEvents();
  EXPECT_TRUE(importWindows().empty());
}
