// The folders dialog in its three modes and the filler of folder trees, against the outbox's real
// folder store: the tree and its icons, the buttons by folder type, new, renamed and deleted folders,
// the choice of a folder to save into or move messages into, the import named on the command line,
// and the row of a new sub-folder with its free name.
#include "messenger/FoldersDlg.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/tests/MessengerWindowTestSupport.h"

#include "controls/QtListViewSig.h"
#include "controls/QtMIMEfactory.h"
#include "controls/tests/ListViewTestSupport.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartVFSFolder.h"
#include "tests/support/TestFolder.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace
{
// Holds one dialog at a time over a store with a two-level branch, Work and Old, below Saved
// Messages. In folder paths ~ separates the levels.
class FoldersDlgTest : public MessengerWindowTest
{
protected:
  void SetUp() override
  {
    // Comes first because the folders below are created through vfs(), which the base fixture
    // provides.
    MessengerWindowTest::SetUp();
    // Records the caption and text of each modal question and answers with the value reply has at
    // that moment, so a test can change its answer between two clicks.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{reply, 0, {}};
    });
    // The parent has to be there before its child, so Work is created before Old.
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Work", nullptr, 0));
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Work~Old", nullptr, 0));
  }

  void TearDown() override
  {
    // The dialog was built on the store from vfs(), so it has to go before the base fixture is
    // torn down.
    dialog.reset();
    MessengerWindowTest::TearDown();
  }

  // Replaces the dialog of an earlier call, so references, rows and signal spies taken from that
  // one must not be used afterwards. The caller owns paths, which may be null when there is
  // nothing to move.
  FoldersDlg& open(FoldersDlg::FoldersDlgMode mode, XStringList* paths = nullptr)
  {
    dialog = std::make_unique<FoldersDlg>(vfs(), paths, mode);
    dialog->show();
    settle();
    return *dialog;
  }

  // Valid only after open(), since it dereferences dialog.
  QtListViewSig& tree() { return *dialog->mFoldersDlgLView; }

  // Selects a row as a user would and lets the dialog react before returning. An unknown path is
  // reported as a failure and gives null. EXPECT is used because ASSERT cannot leave a function
  // that returns a value.
  LegacyListViewItem* select(char const* path)
  {
    LegacyListViewItem* const row = tree().findItemByPath(path);
    EXPECT_NE(row, nullptr) << path;
    if (row) {
      tree().setSelected(row, true);
      tree().ensureItemVisible(row);
    }
    settle();
    return row;
  }

  // Needs a rename editor already open in the tree. A failed ASSERT here leaves this helper but
  // not the test that called it.
  void typeName(QString const& name) { ASSERT_TRUE(typeIntoRename(tree(), name)); }

  // Which of New, Export, Import, Delete and Save are enabled, as letters.
  std::string enabledButtons()
  {
    std::string letters;
    // The letters follow the order of this list and not that on screen: with Delete alone disabled
    // the result is "NEIS", with everything enabled "NEIDS".
    for (auto const& [button, letter] : std::vector<std::pair<QPushButton*, char>>{
           {dialog->mNewFolderButton, 'N'}, {dialog->mExportFolderButton, 'E'}, {dialog->mImportFolderButton, 'I'},
           {dialog->mDeleteFolderButton, 'D'}, {dialog->mSaveButton, 'S'}})
      if (button->isEnabled())
        letters += letter;
    return letters;
  }

  // Tests that need Yes or No set this before the click that raises the question.
  QMessageBox::StandardButton reply = QMessageBox::Ok;
  std::unique_ptr<FoldersDlg> dialog;
};
} // namespace

TEST_F(FoldersDlgTest, EachModeHasItsCaptionAndButtons)
{
  struct Case
  {
    FoldersDlg::FoldersDlgMode mode;
    char const* caption;
    bool saveShown;
    char const* closeText;
    char const* shot;
  };
  // Managing has nothing to save into, so Save is hidden there. Selecting differs from the other
  // two in its closing button, which reads Cancel.
  for (Case const& c : {Case{FoldersDlg::kSelectFolder, "Select Folder", true, "&Cancel", "folders-dlg-select"},
                        Case{FoldersDlg::kManageFolders, "Manage Folders", false, "&Close", "folders-dlg-manage"},
                        Case{FoldersDlg::kMoveMessages, "Choose folder to save message(s) into", true, "&Close",
                             "folders-dlg-move"}}) {
    open(c.mode);
    EXPECT_EQ(dialog->objectName(), "FoldersDlg");
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    // isVisible() is true only when the whole window is shown, so this check depends on open()
    // having called show().
    EXPECT_EQ(dialog->mSaveButton->isVisible(), c.saveShown) << c.caption;
    EXPECT_EQ(dialog->mSaveButton->text(), "&Save");
    EXPECT_EQ(dialog->mCloseButton->text(), c.closeText);
    EXPECT_EQ(tree().columnText(0), "Message Folders");
    select("Saved Messages~Work~Old");
    saveScreenshot(*dialog, c.shot);
  }
  // The dialog left over from the loop is the one for moving messages, and the tree is checked on
  // it.
  EXPECT_EQ(topTexts(tree()), QStringList({"Inbox", "Outbox", "Saved Messages", "Search Results", "Sent Messages",
                                           "Trash Can"}));
  EXPECT_EQ(childTexts(tree().findItemByPath("Saved Messages~Work")), QStringList{"Old"});
  EXPECT_FALSE(tree().findItemByPath("Inbox")->renameEnabled(0)) << "top-level folders keep their names";
  EXPECT_TRUE(tree().findItemByPath("Saved Messages~Work")->renameEnabled(0));
  // Opening the dialog in each mode and selecting a folder must not raise a question.
  EXPECT_TRUE(texts().empty());
}

TEST_F(FoldersDlgTest, ButtonsFollowTheFolderType)
{
  open(FoldersDlg::kMoveMessages);
  // Export is possible for Inbox and Outbox but nothing else is. Saved Messages and Sent Messages
  // allow everything except Delete, and a sub-folder such as Work allows all five, hence "NEIDS".
  for (auto const& [path, buttons] : std::vector<std::pair<char const*, std::string>>{
         {"Inbox", "E"}, {"Outbox", "E"}, {"Search Results", ""}, {"Trash Can", ""}, {"Saved Messages", "NEIS"},
         {"Sent Messages", "NEIS"}, {"Saved Messages~Work", "NEIDS"}}) {
    select(path);
    EXPECT_EQ(enabledButtons(), buttons) << path;
  }
  // A path that is not in the store has no row to select, so the slot is called directly. The
  // result must be no enabled button, not the state left by the folder before.
  dialog->folderSelectionChanged("Saved Messages~Gone");
  EXPECT_EQ(enabledButtons(), "");
}

TEST_F(FoldersDlgTest, DeletingAsksFirstAndRefusesTopLevelFolders)
{
  // The message lies in Old and not in Work itself, so the count of 1 message in the question
  // shows that sub-folders are searched too.
  store("Saved Messages~Work~Old", "m1");
  open(FoldersDlg::kManageFolders);
  QSignalSpy reloads(dialog.get(), &FoldersDlgBase::QtReloadFolders);
  select("Saved Messages");
  // Called directly, so that the slot's own refusal is tested whatever the state of the button.
  dialog->deleteFolderButtonClicked();
  EXPECT_EQ(texts(), std::vector<std::string>{"Vesk Messenger: You cannot delete this folder."});

  select("Saved Messages~Work");
  reply = QMessageBox::No;
  QTest::mouseClick(dialog->mDeleteFolderButton, Qt::LeftButton);
  EXPECT_EQ(texts(), std::vector<std::string>{"Folder Dialog: Are you sure you want to delete this folder?\n\nYou "
                                              "will be deleting 1 message and 1 sub-folder if you answer YES."});
  // After No the folder stays, and nobody is told to reload.
  EXPECT_TRUE(vfs().isFolderExist("Saved Messages~Work"));
  EXPECT_EQ(reloads.count(), 0);

  // Work is still selected after the No, so the same click can be repeated with the other answer.
  reply = QMessageBox::Yes;
  QTest::mouseClick(dialog->mDeleteFolderButton, Qt::LeftButton);
  // The store, the tree and the listeners must agree: the folder is gone, its row is gone, and
  // exactly one reload is announced.
  EXPECT_FALSE(vfs().isFolderExist("Saved Messages~Work"));
  EXPECT_EQ(tree().findItemByPath("Saved Messages~Work"), nullptr);
  EXPECT_EQ(reloads.count(), 1);
}

TEST_F(FoldersDlgTest, NewAndRenamedFoldersReachTheStore)
{
  open(FoldersDlg::kManageFolders);
  QSignalSpy reloads(dialog.get(), &FoldersDlgBase::QtReloadFolders);
  select("Saved Messages~Work");
  QTest::mouseClick(dialog->mNewFolderButton, Qt::LeftButton);
  settle();
  // The folder is stored at once under its provisional name, while the editor is still open.
  // Typing a name is then a rename of an existing folder and gives the second reload.
  EXPECT_TRUE(vfs().isFolderExist("Saved Messages~Work~New Folder"));
  EXPECT_EQ(reloads.count(), 1);
  saveScreenshot(*dialog, "folders-dlg-new-folder");
  // Relies on the editor that the New button opened; no startRename() is needed.
  typeName("Letters #1");
  EXPECT_FALSE(vfs().isFolderExist("Saved Messages~Work~New Folder"));
  EXPECT_TRUE(vfs().isFolderExist("Saved Messages~Work~Letters #1"));
  EXPECT_EQ(reloads.count(), 2);

  // Its own name again moves nothing and tells nobody.
  dialog->itemRenamed("Saved Messages~Work~Old", "Old");
  EXPECT_EQ(reloads.count(), 2);
  EXPECT_TRUE(texts().empty());
}

TEST_F(FoldersDlgTest, ARenameToANameTakenInTheStoreGivesTheOldNameBack)
{
  open(FoldersDlg::kManageFolders);
  QSignalSpy reloads(dialog.get(), &FoldersDlgBase::QtReloadFolders);
  // Made behind the dialog's back: its tree does not show it.
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Work~Taken", nullptr, 0));
  // The pointer is kept so that the same row can be read again after the refused rename.
  LegacyListViewItem* const old = select("Saved Messages~Work~Old");
  ASSERT_NE(old, nullptr);
  old->startRename(0);
  typeName("Taken");
  // No row in the tree is called Taken, so the conflict can be found only by asking the store.
  EXPECT_EQ(texts(), std::vector<std::string>{"Folder Dialog: A folder already exists with that name, please try "
                                              "again."});
  // The row's text and the tree's path must both go back; otherwise later actions would use a path
  // that the store does not know.
  EXPECT_EQ(old->text(0), "Old");
  EXPECT_EQ(tree().getPath(), "Saved Messages~Work~Old");
  EXPECT_TRUE(vfs().isFolderExist("Saved Messages~Work~Old"));
  EXPECT_EQ(reloads.count(), 0);
}

TEST_F(FoldersDlgTest, MessagesAreMovedIntoTheChosenFolderOnly)
{
  store("Inbox", "m1");
  store("Inbox", "m2");
  XStringList paths;
  paths.addLast("Inbox~m1");
  paths.addLast("Inbox~m2");
  open(FoldersDlg::kMoveMessages, &paths);
  // An emptied tree has no selected folder, which is the state the first message is about.
  tree().clear();
  dialog->saveButtonClicked();
  EXPECT_EQ(texts(), std::vector<std::string>{"Select Folder: You have not selected a folder, please select a "
                                              "folder first."});
  // Makes the tree fill itself again, so that select() finds its rows.
  tree().invalidate();
  select("Search Results");
  // Save is disabled for Search Results, so the slot is called directly. It must refuse the
  // folder, leave both messages in Inbox and keep the dialog open.
  dialog->saveButtonClicked();
  EXPECT_EQ(texts(), std::vector<std::string>{"Select Different Folder: You cannot move the selected messages into "
                                              "this folder, please select a different folder."});
  EXPECT_EQ(itemsOf("Inbox"), QStringList({"m1", "m2"}));
  EXPECT_TRUE(dialog->isVisible());

  select("Saved Messages~Work");
  QTest::mouseClick(dialog->mSaveButton, Qt::LeftButton);
  // Accepting and moving belong together: once the dialog has closed, Inbox is empty and Work
  // holds both messages.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(itemsOf("Inbox").isEmpty());
  EXPECT_EQ(itemsOf("Saved Messages~Work"), QStringList({"m1", "m2"}));
}

TEST_F(FoldersDlgTest, GetSaveFoldernameGivesTheChosenPathOrLeavesItAlone)
{
  // A recognisable starting value shows that a cancelled dialog does not write to the output path.
  SmartPath path("unchanged");
  // GetSaveFoldername() runs a dialog of its own, not the fixture's, so the answerer plays the
  // user inside it.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  EXPECT_FALSE(FoldersDlg::GetSaveFoldername(vfs(), path));
  EXPECT_EQ(std::string(path.getConst()), "unchanged");

  ModalQuestion::SetDialogAnswerer([this](QDialog& shown) {
    // The cast to a reference throws if some other dialog appears, so a wrong dialog cannot pass
    // unnoticed.
    auto& chooser = dynamic_cast<FoldersDlg&>(shown);
    EXPECT_EQ(chooser.windowTitle(), "Select Folder");
    EXPECT_TRUE(chooser.isModal());
    LegacyListViewItem* const inbox = chooser.mFoldersDlgLView->findItemByPath("Inbox");
    chooser.mFoldersDlgLView->setSelected(inbox, true);
    // A refused folder leaves the dialog running, so the second choice below happens in the same
    // call. The wording here is about saving one message, unlike the one for moving several.
    chooser.saveButtonClicked();
    EXPECT_EQ(texts(), std::vector<std::string>{"Select Different Folder: You cannot save the selected message into "
                                                "this folder, please select a different folder."});
    chooser.mFoldersDlgLView->setSelected(chooser.mFoldersDlgLView->findItemByPath("Saved Messages~Work"), true);
    QTest::mouseClick(chooser.mSaveButton, Qt::LeftButton);
  });
  EXPECT_TRUE(FoldersDlg::GetSaveFoldername(vfs(), path));
  EXPECT_EQ(std::string(path.getConst()), "Saved Messages~Work");
}

TEST_F(FoldersDlgTest, TheCommandLineImportAsksForTheFolder)
{
  // The name ends in .txt on purpose: the import below works on the content and does not need the
  // .imx ending.
  std::string const file = TestFolder::make("imx") + "/from-elsewhere.txt";
  store("Saved Messages~Work~Old", "m1");
  {
    // Declared outside the inner block so that the text outlives the transaction; the file is
    // written after the reading has ended.
    XString text;
    {
      SmartTransaction reading(session);
      xcptref<SmartObject> root = SmartValue::CreateValue(SmartData(uint8_t(1)));
      MessagesPanel::exportToFileIMX(vfs().getFolder("Saved Messages~Work"), root);
      root->exportTo(text);
    }
    TestFolder::writeFile(file, text.getConst());
  }
  ASSERT_TRUE(vfs().createFolder("Saved Messages~Dest", nullptr, 0));
  // The answerer runs after choose() has returned, so folder and closeTheFolder are captured by
  // value. It stays in place until the next one is set.
  auto choose = [this](char const* folder, bool closeTheFolder = false) {
    ModalQuestion::SetDialogAnswerer([this, folder, closeTheFolder](QDialog& shown) {
      auto& chooser = dynamic_cast<FoldersDlg&>(shown);
      chooser.mFoldersDlgLView->setSelected(chooser.mFoldersDlgLView->findItemByPath(folder), true);
      QTest::mouseClick(chooser.mSaveButton, Qt::LeftButton);
      // The folder stops taking imports while the dialog closes.
      if (closeTheFolder) {
        SmartTransaction closing(session);
        // The folder was acceptable when it was chosen and is closed to imports afterwards, so the
        // import has to check the folder again and cannot rely on the dialog's check.
        modify(vfs().getFolder(folder))->setFolderType(SmartVFSFolder::kNoImport);
      }
    });
  };

  // Cancelling the choice of a folder ends the import without a message.
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  MessagesPanel::ImportFromFileCmdLine(nullptr, file.c_str(), vfs(), session);
  EXPECT_TRUE(texts().empty());

  choose("Saved Messages~Dest", true);
  MessagesPanel::ImportFromFileCmdLine(nullptr, file.c_str(), vfs(), session);
  EXPECT_EQ(texts(), std::vector<std::string>{"Vesk Agent: Cannot import messages to Selected Folder"});
  {
    SmartTransaction opening(session);
    // Opens the folder to imports again, so that the last attempt differs from the refused one in
    // nothing else.
    modify(vfs().getFolder("Saved Messages~Dest"))->setFolderType(0);
  }

  choose("Saved Messages~Dest");
  MessagesPanel::ImportFromFileCmdLine(nullptr, file.c_str(), vfs(), session);
  // Work was exported with one sub-folder, Old, holding m1, hence one message and one folder. Work
  // itself is neither counted nor created: its content goes straight into Dest, as Dest~Old.
  EXPECT_EQ(texts(), std::vector<std::string>{"Import From File: Messages Imported: 1\nFolders Imported: 1"});
  EXPECT_EQ(itemsOf("Saved Messages~Dest~Old"), QStringList{"m1"});
}

namespace
{
// Tests the filler on a bare tree without a dialog, so what is seen here comes from
// FoldersListView and the tree alone.
class FoldersListViewTest : public MessengerWindowTest
{
protected:
  void SetUp() override
  {
    MessengerWindowTest::SetUp();
    ASSERT_TRUE(vfs().createFolder("Saved Messages~Work", nullptr, 0));
    view.addColumn("Message Folders");
    view.setRootIsDecorated(true);
    // Filled with true as second argument, the rows cannot be renamed by the user, as the next
    // test checks; sub-folders in the dialog's tree can.
    filler.loadFolders(vfs(), true);
    showView(view);
  }

  LegacyListViewItem* row(char const* path) { return view.findItemByPath(path); }
  // The :: picks the free helper, which this member of the same name would otherwise hide. Tests
  // assert isRenaming() first, because they dereference the result.
  QLineEdit* renameEditor() { return ::renameEditor(view); }

  QStringList namesUnder(char const* path) { return childTexts(row(path)); }

  // Declared before filler, which is built with its address; members are destroyed in reverse
  // order, so the tree also outlives the filler.
  QtListViewSig view;
  FoldersListView filler{&view};
};
} // namespace

TEST_F(FoldersListViewTest, TheTreeShowsEveryFolderWithItsIconAndPath)
{
  EXPECT_EQ(topTexts(view), QStringList({"Inbox", "Outbox", "Saved Messages", "Search Results", "Sent Messages",
                                         "Trash Can"}));
  EXPECT_EQ(namesUnder("Saved Messages"), QStringList{"Work"});
  EXPECT_FALSE(row("Saved Messages~Work")->renameEnabled(0)) << "read-only rows";
  // QPixmap has no comparison of its own, so the icons are compared as images.
  QImage const trash = row("Trash Can")->pixmap(0)->toImage();
  EXPECT_EQ(trash, QtMIMEfactory::GetPixmap("trashcan.png").toImage());
  EXPECT_EQ(row("Saved Messages~Work")->pixmap(0)->toImage(), QtMIMEfactory::GetPixmap("folder.png").toImage());
  // The way back from a row to its path must give the same path by which the row was found.
  EXPECT_EQ(std::string(filler.getPathForItem(row("Saved Messages~Work")).getConst()), "Saved Messages~Work");
}

TEST_F(FoldersListViewTest, ANewSubFolderRowTakesTheFirstFreeNameAndGoesWhenCancelled)
{
  // The filler gets the address of this flag and returns while the editor is still open, so the
  // flag has to live until the naming has ended.
  bool naming = true;
  {
    QtListViewSig empty;
    // An empty tree has no current row and so no parent for the new folder, which leads to the
    // question checked below.
    FoldersListView(&empty).createEmptySubFolder(&naming);
  }
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.at(0).caption, "Select the parent folder first");
  EXPECT_EQ(asked.at(0).text, "Before creating a new message folder, you must select the parent folder under which "
                              "the new folder will be created.");

  view.setCurrentItem(row("Inbox"));
  filler.createEmptySubFolder(&naming);
  EXPECT_TRUE(namesUnder("Inbox").isEmpty()) << "refused without a word";
  // The count is still one from the empty tree, so Inbox was refused without a question.
  EXPECT_EQ(asked.size(), 1u);

  QStringList made;
  for (int i = 0; i < 3; ++i) {
    // Goes back to the same parent each time, so that the three rows compete for the same name.
    view.setCurrentItem(row("Saved Messages"));
    filler.createEmptySubFolder(&naming);
    ASSERT_TRUE(view.isRenaming());
    made << renameEditor()->text();
    // Return keeps the row, and its name is then taken in the next round. The numbering starts at
    // 2: New Folder, New Folder (2), New Folder (3).
    QTest::keyClick(renameEditor(), Qt::Key_Return);
    settle();
  }
  EXPECT_EQ(made, QStringList({"New Folder", "New Folder (2)", "New Folder (3)"}));
  saveScreenshot(view, "folders-new-subfolder");

  view.setCurrentItem(row("Saved Messages~Work"));
  filler.createEmptySubFolder(&naming);
  ASSERT_TRUE(view.isRenaming());
  QTest::keyClick(renameEditor(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(naming) << "the cancelled row tells its maker";
  // Escape removes the unfinished row altogether, so Work is left without children.
  EXPECT_TRUE(namesUnder("Saved Messages~Work").isEmpty());
}

TEST_F(FoldersListViewTest, TheNewFolderNumberDoesNotWrapAfter255)
{
  LegacyListViewItem* const work = row("Saved Messages~Work");
  // Together with the plain name below, this takes every name up to New Folder (300), so the first
  // free one is 301. A number kept in one byte would go back to 0 after 255 and never get there.
  // The rows exist only in the tree, which shows that free names are looked up there and not in
  // the store.
  for (int n = 300; n >= 2; --n)
    (new LegacyListViewItem(work))->setText(0, QStringLiteral("New Folder (%1)").arg(n));
  (new LegacyListViewItem(work))->setText(0, "New Folder");
  bool naming = true;
  view.setCurrentItem(work);
  filler.createEmptySubFolder(&naming);
  ASSERT_TRUE(view.isRenaming());
  EXPECT_EQ(renameEditor()->text(), "New Folder (301)");
}

TEST_F(FoldersDlgTest, ExportAndImportWorkOnTheSelectedFolder)
{
  std::string const file = TestFolder::make("imx") + "/work.IMX";
  // Answers both file dialogs, the one for export and the one for import, so the import reads
  // exactly the file that was exported.
  ModalQuestion::SetDialogAnswerer([&file](QDialog& shown) {
    auto& files = dynamic_cast<QFileDialog&>(shown);
    files.selectFile(QString::fromStdString(file));
    shown.accept();
  });
  store("Saved Messages~Work~Old", "m1");
  open(FoldersDlg::kManageFolders);
  QSignalSpy reloads(dialog.get(), &FoldersDlgBase::QtReloadFolders);
  select("Saved Messages~Work");
  QTest::mouseClick(dialog->mExportFolderButton, Qt::LeftButton);
  ASSERT_TRUE(TestFolder::exists(file));
  // Exporting changes no folder, so no reload is announced.
  EXPECT_EQ(reloads.count(), 0);

  ASSERT_TRUE(vfs().createFolder("Saved Messages~Dest", nullptr, 0));
  // Dest was created directly in the store, so the tree has to be refilled before it can be
  // selected.
  tree().invalidate();
  select("Saved Messages~Dest");
  QTest::mouseClick(dialog->mImportFolderButton, Qt::LeftButton);
  EXPECT_EQ(texts(), std::vector<std::string>{"Import From File: Messages Imported: 1\nFolders Imported: 1"});
  EXPECT_EQ(itemsOf("Saved Messages~Dest~Old"), QStringList{"m1"});
  EXPECT_EQ(reloads.count(), 1);
  ASSERT_NE(tree().findItemByPath("Saved Messages~Dest~Old"), nullptr) << "the tree shows the imported folder";
  // The refill after the import must bring back the selected folder. Its row is looked up by path
  // again, since rows from before the refill may be gone.
  EXPECT_EQ(tree().getPath(), "Saved Messages~Dest");
  EXPECT_TRUE(tree().findItemByPath("Saved Messages~Dest")->isSelected());
}
