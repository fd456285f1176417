// Message folders saved to ".IMX" files and read back into the outbox's folder store on a real
// Marlobase2: the round trip with its counts, the extension rules, the refusals, files that name other
// classes or hold no export, the file written whole, and the question before a folder is deleted.
#include "messenger/MessagesPanel.h"
#include "messenger/tests/MessengerWindowTestSupport.h"

#include "objects/model/SmartValue.h"
#include "objects/services/SmartVFSFolder.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <QDir>
#include <QFileDialog>

namespace
{
class MessageExportTest : public MessengerWindowTest
{
protected:
  void SetUp() override
  {
    MessengerWindowTest::SetUp();
    folder = QString::fromStdString(TestFolder::make("imx"));
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Src", nullptr, 0));
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Src~Sub", nullptr, 0));
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Dest", nullptr, 0));
    store("Saved Messages~Src", "first", "one");
    store("Saved Messages~Src", "second", "two");
    store("Saved Messages~Src~Sub", "third", "three");
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    MessengerWindowTest::TearDown();
  }

  // The file dialogs pick this file (none: cancel); the dialog's caption and name are noted. Unchecked,
  // the dialog takes the name as typed, without its own test that the folder exists.
  void pick(QString const& file, bool unchecked = false)
  {
    ModalQuestion::SetDialogAnswerer([this, file, unchecked](QDialog& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      dialogs << dialog.objectName() + ": " + dialog.windowTitle() + ": " + files.nameFilters().join(";");
      if (file.isEmpty()) {
        dialog.reject();
        return;
      }
      files.selectFile(file);
      if (unchecked)
        dialog.QDialog::accept();
      else
        dialog.accept();
    });
  }

  void exportFolder(char const* path)
  {
    SmartPath folderPath(path);
    MessagesPanel::exportToFile(nullptr, folderPath, vfs());
  }

  bool importInto(char const* path)
  {
    SmartPath folderPath(path);
    return MessagesPanel::importFromFile(nullptr, folderPath, vfs(), session);
  }

  QString folder;
  QStringList dialogs;
};
} // namespace

TEST_F(MessageExportTest, AFolderWithASubFolderComesBackWholeAndTwiceKeepsBothCopies)
{
  pick(folder + "/backup.txt");
  exportFolder("Saved Messages~Src");
  EXPECT_EQ(dialogs, QStringList{"save file dialog: Export Folder To: Vesk Messenger eXported files (*.IMX)"});
  EXPECT_FALSE(TestFolder::exists((folder + "/backup.txt").toStdString()));
  ASSERT_TRUE(TestFolder::exists((folder + "/backup.IMX").toStdString())) << "the extension is replaced";
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"backup.IMX"}) << "no temporary file is left";
  EXPECT_TRUE(texts().empty());

  dialogs.clear();
  pick(folder + "/backup.IMX");
  EXPECT_TRUE(importInto("Saved Messages~Dest"));
  EXPECT_EQ(dialogs, QStringList{"open file dialog: Select File to Import: Vesk Messenger eXported files (*.IMX)"});
  EXPECT_EQ(texts(), std::vector<std::string>{"Import From File: Messages Imported: 3\nFolders Imported: 1"});
  EXPECT_EQ(itemsOf("Saved Messages~Dest"), QStringList({"first", "second"}));
  EXPECT_EQ(itemsOf("Saved Messages~Dest~Sub"), QStringList({"third"}));
  EXPECT_EQ(itemsOf("Saved Messages~Src"), QStringList({"first", "second"})) << "the source stays";

  EXPECT_TRUE(importInto("Saved Messages~Dest"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Import From File: Messages Imported: 3\nFolders Imported: 1"});
  EXPECT_EQ(itemsOf("Saved Messages~Dest").size(), 4) << "the second copies get new names";
  EXPECT_EQ(itemsOf("Saved Messages~Dest~Sub").size(), 2);
  unsigned long folders = 0, messages = 0;
  MessagesPanel::GetNumSubFoldersMessages(vfs().getFolder("Saved Messages~Dest"), folders, messages);
  EXPECT_EQ(folders, 1u) << "the sub-folder is merged, not doubled";
  EXPECT_EQ(messages, 6u);
}

TEST_F(MessageExportTest, OnlyFilesEndingInIMXAreTakenByTheTab)
{
  for (auto const& [name, taken] : std::vector<std::pair<char const*, bool>>{
         {"old.imx", true}, {"old.IMX", true}, {"x.iMx", true}, {"old.im", false}, {"old", false},
         {"old.imxx", false}, {"dir.imx/old", false}})
    EXPECT_EQ(MessagesPanel::IsExportFileName(name), taken) << name;

  TestFolder::writeFile((folder + "/old.im").toStdString(), "junk");
  pick(folder + "/old.im");
  EXPECT_FALSE(importInto("Saved Messages~Dest"));
  EXPECT_EQ(texts(), std::vector<std::string>{"Input File Error: Selected file is not valid exported file."});
}

TEST_F(MessageExportTest, RefusalsAskNoFileAndChangeNothing)
{
  pick(folder + "/never.IMX");
  exportFolder("");
  EXPECT_TRUE(importInto("") == false);
  EXPECT_FALSE(importInto("Inbox"));
  EXPECT_EQ(texts(), (std::vector<std::string>{"Destination Folder Error: Please select a Folder to export",
                                               "Vesk Agent: Please select a Folder to import data",
                                               "Vesk Agent: Cannot import messages to Inbox or Outbox"}));
  exportFolder("Saved Messages~Gone");
  EXPECT_FALSE(importInto("Saved Messages~Gone"));
  EXPECT_TRUE(texts().empty()) << "a missing folder is silent";
  EXPECT_TRUE(dialogs.isEmpty());

  pick(QString());
  exportFolder("Saved Messages~Src");
  EXPECT_FALSE(importInto("Saved Messages~Dest"));
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "cancelled";
}

TEST_F(MessageExportTest, AFileNamingAnyOtherClassImportsNothing)
{
  // An export whose tree holds a message beside a plain object and a wrong value.
  auto writeTree = [this](char const* file, char const* foreignClass) {
    XString text;
    {
      SmartTransaction making(session);
      xcptref<SmartObject> root = SmartValue::CreateValue(SmartData(uint8_t(1)));
      xcptref<SmartObject> node = SmartValue::CreateValue(SmartData(uint8_t(1)));
      modify(root)->addChild("fine", vfs().getItem("Saved Messages~Src~first"));
      modify(root)->addChild("Sub", node);
      xcptref<SmartObject> foreign = foreignClass ? SmartValue::CreateValue(SmartData(uint32_t(7)))
                                                  : xcptref<SmartObject>(new SmartObject());
      modify(node)->addChild("odd", foreign);
      root->exportTo(text);
    }
    TestFolder::writeFile((folder + "/" + file).toStdString(), text.getConst());
  };
  writeTree("plain.IMX", nullptr);
  writeTree("value.IMX", "SmartUint32Value");
  for (char const* file : {"plain.IMX", "value.IMX"}) {
    pick(folder + "/" + file);
    EXPECT_FALSE(importInto("Saved Messages~Dest")) << file;
    EXPECT_EQ(texts(), std::vector<std::string>{"Input File Error: Selected file is not valid exported file."});
  }
  EXPECT_TRUE(itemsOf("Saved Messages~Dest").isEmpty());
  unsigned long folders = 0, messages = 0;
  MessagesPanel::GetNumSubFoldersMessages(vfs().getFolder("Saved Messages~Dest"), folders, messages);
  EXPECT_EQ(folders + messages, 0u);
}

TEST_F(MessageExportTest, TextThatIsNoExportIsASilentFalse)
{
  for (char const* text : {"", "hello\n", "\x01\x02garbage", "SmartUint8Value\nName broken"}) {
    TestFolder::writeFile((folder + "/bad.IMX").toStdString(), text);
    EXPECT_FALSE(MessagesPanel::ImportMessages(nullptr, (folder + "/bad.IMX").toUtf8().constData(),
                                               vfs().getFolder("Saved Messages~Dest"), session))
      << text;
  }
  EXPECT_TRUE(texts().empty());
  EXPECT_TRUE(itemsOf("Saved Messages~Dest").isEmpty());
}

TEST_F(MessageExportTest, AFailedWriteLeavesNoFile)
{
  pick(folder + "/missing/backup.IMX", true);
  try {
    exportFolder("Saved Messages~Src");
    ADD_FAILURE() << "no error";
  } catch (XException const& error) {
    EXPECT_NE(std::string(error.what()).find("for writing."), std::string::npos) << error.what();
  }
  EXPECT_FALSE(TestFolder::exists((folder + "/missing").toStdString()));

  TestFolder::writeFile((folder + "/backup.IMX").toStdString(), "older export");
  pick(folder + "/backup.IMX", true); // past the dialog's own question whether to replace it
  exportFolder("Saved Messages~Src~Sub");
  EXPECT_NE(TestFolder::readFile((folder + "/backup.IMX").toStdString()), "older export");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"backup.IMX"});
}

TEST_F(MessageExportTest, TheDeleteQuestionSaysWhatGoes)
{
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Empty", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~One", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Three", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Three~Box", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Folders", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Folders~A", nullptr, 0));
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Folders~B", nullptr, 0));
  store("Saved Messages~One", "m1");
  for (char const* name : {"m1", "m2", "m3"})
    store("Saved Messages~Three~Box", name);
  std::string const first = "Are you sure you want to delete this folder?";
  for (auto const& [path, text] : std::vector<std::pair<char const*, std::string>>{
         {"Saved Messages~Empty", first},
         {"Saved Messages~One", first + "\n\nYou will be deleting 1 message if you answer YES."},
         {"Saved Messages~Three", first + "\n\nYou will be deleting 3 messages and 1 sub-folder if you answer YES."},
         {"Saved Messages~Folders", first + "\n\nYou will be deleting 2 sub-folders if you answer YES."}}) {
    SmartPath folderPath(path);
    EXPECT_EQ(MessagesPanel::GetDeleteMessage(folderPath).getConst(), text) << path;
  }
}
