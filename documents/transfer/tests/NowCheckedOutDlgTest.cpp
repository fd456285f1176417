// The checked-out documents window with the real outbox, dispatcher and store stand-in: its rows
// are stored and come back after a restart, are checked in or cancelled, and go when the store
// takes a lock back; only copies below the base folder of local copies are ever removed.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/NowCheckedOutItem.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/QtProcess.h"
#include "network/tests/RecordingBrowser.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/ScreenWords.h"
#include "tests/support/TestFolder.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <gmock/gmock.h>

namespace {

class NowCheckedOutDlgTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    startOffice(false);
  }

  void TearDown() override
  {
    NowCheckedOutDlg::Destroy();
    for (QWidget* const left : QApplication::topLevelWidgets())
      if (left->inherits("DigitalItemAccessDlg"))
        delete left;
    DispatchedOfficeTest::TearDown();
  }

  NowCheckedOutDlg& window()
  {
    NowCheckedOutDlg::Initialize(nullptr);
    return *NowCheckedOutDlg::Get();
  }

  // The local copy of the item below the base folder (the window's, once it exists), with the content.
  std::string copyOf(DigitalFilePath const& path, std::string const& content)
  {
    std::string const local = OpenFileManager::ToFilePath(path).getConst();
    QDir().mkpath(QFileInfo(QString::fromStdString(local)).path());
    TestFolder::writeFile(local, content);
    return local;
  }

  // The item stored and locked by jo, as an open for editing leaves it.
  void checkedOut(char const* path, std::string const& content)
  {
    std::string text;
    {
      SmartTransaction making(session);
      text = DigitalFileStandIn::ItemExport(content);
    }
    store.putItem("c1", path, text);
    DigitalFileAPI(session, "jo", "s3cret").getDigitalItem("c1", path, true, false);
    ASSERT_EQ(store.lockOwner("c1", path), "jo");
  }

  std::string stored(char const* path)
  {
    xcptref<SmartObject> const item = DigitalFileAPI(session, "jo", "s3cret").getDigitalItem("c1", path, false, false);
    std::string const written = TestFolder::make("stored") + "/content";
    SmartTransaction reading(session);
    xcptref<DigitalItem>(item)->writeDataToFile(written.c_str(), nullptr);
    return TestFolder::readFile(written);
  }

  std::vector<std::string> storedRecords(NowCheckedOutDlg& dlg)
  {
    std::vector<std::string> records;
    SmartTransaction reading(session);
    xcptref<SmartObject> const list = dlg.getStoredItems();
    if (list.isNull())
      return records;
    XStringList names;
    list->getChildNames(names);
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      char const* const name = names.getNext(it);
      xcptref<SmartObject> const record = list->getChildWithName(name);
      records.push_back(std::string(name) + " " + record->getXString("ItemPath", "").getConst() + " " +
                        record->getXString("LocalPath", "").getConst());
    }
    return records;
  }
};

TEST_F(NowCheckedOutDlgTest, RowsAreStoredOnceAndComeBackInOrderAfterARestart)
{
  DigitalFilePath const report("c1", "Audit", "report.doc"), sheet("c1", "", "sheet.xls");
  NowCheckedOutDlg& dlg = window();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.objectName(), "NowCheckedOutDlg");
  EXPECT_EQ(dlg.windowTitle(), "Now Checked Out...");
  EXPECT_TRUE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(dlg.mAlwaysOnTop->isChecked());

  NowCheckedOutItem* const first = dlg.addItem(report, "/copies/report.doc");
  NowCheckedOutItem* const second = dlg.addItem(sheet, "/copies/sheet.xls\n/copies/data.csv");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.addItem(report, "/elsewhere/report.doc"), first) << "one row per item";
  EXPECT_EQ(dlg.getNumItems(), 2u);
  EXPECT_EQ(dlg.getItem(sheet), second);
  EXPECT_EQ(dlg.getItem(DigitalFilePath("c1", "", "other.doc")), nullptr);
  EXPECT_EQ(first->mItemName->text(), "report.doc");
  EXPECT_FALSE(first->mProgress->isVisible());
  std::vector<std::string> const records = storedRecords(dlg);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], first->getID().getConst() + std::string(" c1:Audit~report.doc /copies/report.doc"));
  EXPECT_EQ(records[1], second->getID().getConst() + std::string(" c1:sheet.xls /copies/sheet.xls\n/copies/data.csv"));

  // The check-in's progress shows once there is some.
  second->onProgress(1, 0);
  EXPECT_FALSE(second->mProgress->isVisible());
  second->onProgress(1, 40);
  EXPECT_TRUE(second->mProgress->isVisible());
  EXPECT_EQ(second->mProgress->value(), 40);
  saveScreenshot(dlg, "NowCheckedOutDlg-two-rows");
  EXPECT_EQ(designerTextOn(dlg), std::vector<std::string>{}) << "the window shows designer text";

  // A restart: the same rows, in stored order, under their stored names.
  XString const firstID = first->getID(), secondID = second->getID();
  NowCheckedOutDlg::Destroy();
  EXPECT_FALSE(NowCheckedOutDlg::IsInitialized());
  NowCheckedOutDlg& again = window();
  ASSERT_EQ(again.getNumItems(), 2u);
  EXPECT_EQ(again.getItem(report)->getID(), firstID.getConst());
  EXPECT_EQ(again.getItem(sheet)->getID(), secondID.getConst());
  EXPECT_EQ(storedRecords(again), records);
  EXPECT_TRUE(again.isVisible());
}

TEST_F(NowCheckedOutDlgTest, ACheckInStoresTheCopyAndEndsTheRowWithItsRecordAndCopy)
{
  DigitalFilePath const path("c1", "Audit", "a.doc");
  checkedOut("Audit~a.doc", "old");
  NowCheckedOutDlg& dlg = window();
  std::string const local = copyOf(path, "changed");
  dlg.mAlwaysOnTop->setChecked(false);
  EXPECT_FALSE(dlg.isTopLevel());
  EXPECT_FALSE(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
  NowCheckedOutItem* const row = dlg.addItem(path, local.c_str());
  row->mCheckIn->click();
  EXPECT_FALSE(row->mCheckIn->isEnabled());
  ASSERT_TRUE(runEventsUntil([&] { return dlg.getNumItems() == 0; }));
  EXPECT_EQ(stored("Audit~a.doc"), "changed");
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.doc"), "");
  EXPECT_FALSE(TestFolder::exists(local));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(QString::fromStdString(local)).path())) << "the emptied folders go";
  EXPECT_TRUE(storedRecords(dlg).empty());
  EXPECT_FALSE(dlg.isVisible()) << "not kept on top, it hides with its last row";
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QWidget* const left : QApplication::topLevelWidgets())
    EXPECT_FALSE(left->inherits("DigitalItemAccessDlg")) << "the check-in's dialog goes with its upload";
}

TEST_F(NowCheckedOutDlgTest, ACancelRemovesTheCopiesAtOnceAndAFailedUnlockEnablesTheRowAgain)
{
  DigitalFilePath const path("c1", "Audit", "a.doc");
  checkedOut("Audit~a.doc", "old");
  NowCheckedOutDlg& dlg = window();
  std::string const local = copyOf(path, "changed");
  NowCheckedOutItem* const row = dlg.addItem(path, local.c_str());
  row->mCancel->click();
  EXPECT_FALSE(row->mCancel->isEnabled());
  EXPECT_FALSE(row->mCheckIn->isEnabled());
  EXPECT_FALSE(TestFolder::exists(local)) << "before the store answers";
  ASSERT_TRUE(runEventsUntil([&] { return dlg.getNumItems() == 0; }));
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.doc"), "");
  EXPECT_EQ(stored("Audit~a.doc"), "old");
  EXPECT_TRUE(storedRecords(dlg).empty());
  EXPECT_FALSE(dlg.isVisible()) << "kept on top or not, an empty window hides";

  // An item the store does not know: the error is shown and the row can be used again.
  DigitalFilePath const unknown("c1", "Audit", "gone.doc");
  NowCheckedOutItem* const failing = dlg.addItem(unknown, copyOf(unknown, "x").c_str());
  failing->mCancel->click();
  ASSERT_TRUE(runEventsUntil([&] { return failing->mCancel->isEnabled(); }));
  EXPECT_TRUE(failing->mCheckIn->isEnabled());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(dlg.getNumItems(), 1u);
}

TEST_F(NowCheckedOutDlgTest, ACheckInOfAnUnchangedCopyStoresNoNewVersionAndEndsTheCheckOut)
{
  DigitalFilePath const path("c1", "Audit", "a.doc");
  checkedOut("Audit~a.doc", "old");
  OpenFileManager::InitializePrimary(session, "jo", "s3cret");
  struct ManagerGoes
  {
    ~ManagerGoes() { OpenFileManager::Destroy(); }
  } managerGoes;
  NowCheckedOutDlg& dlg = window();
  std::string const local = copyOf(path, "old");
  // The CRC the open recorded of what it fetched.
  OpenFileManager::Get().updateCRC(local.c_str(), QtProcess::ComputeCRC(local.c_str()));
  std::string const version = store.item("c1", "Audit~a.doc");
  dlg.addItem(path, local.c_str())->mCheckIn->click();
  ASSERT_TRUE(runEventsUntil([&] { return dlg.getNumItems() == 0; }));
  EXPECT_EQ(store.lockOwner("c1", "Audit~a.doc"), "");
  EXPECT_EQ(store.item("c1", "Audit~a.doc"), version) << "no new version";
  EXPECT_FALSE(TestFolder::exists(local));
  EXPECT_TRUE(storedRecords(dlg).empty());

  // Changed after the open: it is stored.
  checkedOut("Audit~a.doc", "old");
  std::string const again = copyOf(path, "old");
  OpenFileManager::Get().updateCRC(again.c_str(), QtProcess::ComputeCRC(again.c_str()));
  TestFolder::writeFile(again, "new");
  dlg.addItem(path, again.c_str())->mCheckIn->click();
  ASSERT_TRUE(runEventsUntil([&] { return dlg.getNumItems() == 0; }));
  EXPECT_EQ(stored("Audit~a.doc"), "new");
}

TEST_F(NowCheckedOutDlgTest, KeptOnTopItStaysBelowAModalWindowOfTheProgram)
{
  NowCheckedOutDlg& dlg = window();
  dlg.addItem(DigitalFilePath("c1", "", "a.doc"), "");
  ASSERT_TRUE(dlg.isVisible());
  ASSERT_TRUE(dlg.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
  bool onTopMeanwhile = true;
  QDialog question;
  QTimer::singleShot(0, &question, [&] {
    onTopMeanwhile = dlg.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    question.reject();
  });
  question.exec();
  EXPECT_FALSE(onTopMeanwhile) << "the window to answer is in front";
  EXPECT_TRUE(dlg.windowHandle()->flags() & Qt::WindowStaysOnTopHint) << "on top again once it is answered";
}

TEST_F(NowCheckedOutDlgTest, AnAbortedLockRemovesTheRowItsRecordAndItsCopy)
{
  DigitalFilePath const path("c1", "Audit", "a.doc");
  NowCheckedOutDlg& dlg = window();
  std::string const local = copyOf(path, "changed");
  dlg.addItem(path, local.c_str());
  dlg.addItem(DigitalFilePath("c1", "", "kept.doc"), "");
  postOffice.queue("jo", exportOf([&] {
    xcptref<LockAbortedMessage> const aborted(new LockAbortedMessage());
    modify(aborted)->setSender("store");
    modify(aborted)->setRecipient("jo");
    modify(aborted)->setPath(path);
    return xcptref<SmartObject>(aborted);
  }));
  ASSERT_TRUE(runEventsUntil([&] { return dlg.getNumItems() == 1; }));
  EXPECT_EQ(dlg.getItem(path), nullptr);
  EXPECT_FALSE(TestFolder::exists(local));
  EXPECT_EQ(storedRecords(dlg).size(), 1u);
}

TEST_F(NowCheckedOutDlgTest, TheHelpButtonOpensTheWindowsHelpPage)
{
  RecordingBrowser browser;
  window().mHelp->click();
  EXPECT_THAT(browser.readAll(), testing::EndsWith("/Vesk/help/RuzizorEdezivu/nowCheckedOutDlg.html"));
}

TEST_F(NowCheckedOutDlgTest, OnlyCopiesBelowTheBaseFolderAreRemovedAndNoLinkIsFollowedOutOfIt)
{
  NowCheckedOutDlg& dlg = window();
  std::string const base = OpenFileManager::GetTempPathA().getConst();
  std::string const outside = TestFolder::make("outside");
  TestFolder::writeFile(outside + "/victim.txt", "keep");
  TestFolder::writeFile(outside + "/listed.txt", "keep");
  QDir().mkpath(QString::fromStdString(base + "/c1/Deep/er"));
  TestFolder::writeFile(base + "/c1/Deep/er/copy.txt", "copy");
  ASSERT_TRUE(QFile::link(QString::fromStdString(outside), QString::fromStdString(base + "/c1/Linked")));
  ASSERT_TRUE(QFile::link(QString::fromStdString(outside + "/victim.txt"), QString::fromStdString(base + "/c1/link.txt")));

  std::string const above = QFileInfo(QString::fromStdString(base)).path().toStdString() + "/above.txt";
  TestFolder::writeFile(above, "keep");
  std::string const locals = base + "/c1/Deep/er/copy.txt\n" + base + "/c1/Linked/victim.txt\n" + base +
                             "/c1/link.txt\n" + outside + "/listed.txt\n" + base + "/c1/../../above.txt";
  dlg.addItem(DigitalFilePath("c1", "Deep~er", "copy.txt"), locals.c_str())->removeLocalCopy();
  EXPECT_FALSE(TestFolder::exists(base + "/c1/Deep/er/copy.txt"));
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(base + "/c1/Deep")));
  EXPECT_FALSE(QFileInfo(QString::fromStdString(base + "/c1/link.txt")).isSymLink()) << "the link itself goes";
  EXPECT_EQ(TestFolder::readFile(outside + "/victim.txt"), "keep");
  EXPECT_EQ(TestFolder::readFile(outside + "/listed.txt"), "keep");
  EXPECT_EQ(TestFolder::readFile(above), "keep");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(base + "/c1/Linked")).isSymLink());
}

} // namespace
