/*
 * Drives the transfer dialog through opens, imports, exports, cancels, exits and restarts, and
 * checks what the member is shown, what the test store holds and what remains in the local
 * database. A test typically calls start, puts documents in the store, creates a dialog and runs
 * the event loop until the dialog has deleted itself. Answers reach the dialog as Qt events, which
 * RecordingDlg passes to the base class before it notes the outcome. The fixture supplies the
 * helpers for this, and its TearDown resets the process-wide hooks and deletes leftover dialogs.
 * The restart tests destroy the outbox and start again, with the upload record kept by
 * ImportsUnderWay as the link between the two runs.
 */
#include "documents/transfer/tests/TransferTestSupport.h"

#include "controls/QtConfirmBoxBase.h"
#include "controls/QtXferAnimator.h"
#include "documents/contactdialogs/ContactNoteDlg.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/ExportDigitalItemsDlg.h"
#include "documents/transfer/ImportsUnderWay.h"
#include "utility/XException.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFolder.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objectwidgets/SmartEvent.h"
#include "objects/model/SmartRoot.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>
#include <utility>

namespace
{
// The transfer dialog with what it showed recorded: the status text after every answer of a
// fetch, and the object it was to open (a document is not handed to the desktop here).
class RecordingDlg : public DigitalItemAccessDlg
{
public:
  using DigitalItemAccessDlg::DigitalItemAccessDlg;
  using DigitalItemAccessDlg::mBaseFolder;
  using DigitalItemAccessDlg::mCancelRequested;

  // The base class handles the event first, so the label read afterwards already shows the effect
  // of this answer. Handling an answer may close the dialog, but the deletion that follows a close
  // is deferred to a posted event, so the members can still be read here.
  bool event(QEvent* event) override
  {
    bool const handled = DigitalItemAccessDlg::event(event);
    if ((int(event->type()) == kItemEvent || int(event->type()) == kImportEvent) && statusTexts)
      statusTexts->push_back(mStatusText->text().toStdString());
    // Called last, after the text is recorded, so a test that presses Cancel from this callback
    // acts on a dialog that has finished with the answer. Answers of an open do not come here,
    // since the callback is tied to the import event.
    if (int(event->type()) == kImportEvent && answered)
      answered(*this);
    return handled;
  }

  // Notes the object for the waiting test, then lets the base class go on for forms, for objects
  // that are no DigitalItem and for contact notes. Any other document is merely accepted, which
  // closes the dialog as a finished open would, without starting a desktop program.
  void executeOpen(xcptref<SmartObject> result) override
  {
    if (opened)
      *opened = result;
    // The order of the three conditions matters: a form's answer may be a plain SmartObject, and
    // the cast to DigitalItem in the last condition is reached only once the type check before it
    // has passed.
    if (mIsForm || !result->isDerivedFrom(DigitalItem::GetType()) ||
        xcptref<DigitalItem>(result)->getMIMEtype() == ContactNote::kMIMEcontactNote)
      DigitalItemAccessDlg::executeOpen(result);
    else
      accept();
  }

  // Both pointers refer to variables of the test and may stay null, in which case nothing is
  // recorded. What they point to has to live as long as the dialog can still receive answers.
  std::vector<std::string>* statusTexts = nullptr;
  xcptref<SmartObject>* opened = nullptr;
  // Called after each answer of an upload has been handled.
  std::function<void(RecordingDlg&)> answered;
};

// Shared ground for the transfer dialog tests: helpers that store documents, start uploads, opens
// and exports, answer conflict boxes and measure the local database. A dialog deletes itself when
// it closes, so the helpers hand out or keep a QPointer wherever a test goes on past that moment.
class DigitalItemAccessDlgTest : public TransferTest
{
protected:
  // The base class is torn down last, so the dialogs deleted here go while the fixture's session
  // and service are still in place. The opener and the main window pointer are process-wide, and a
  // test's own opener captures its local variables, so neither may stay set for the next test.
  void TearDown() override
  {
    // The library's own editor again, for the tests that follow in this process.
    DigitalItemAccessDlg::SetNoteOpener(&ContactNoteDlg::Open);
    SkillSetManager::MagentDlg = nullptr;
    // Every transfer dialog goes with the test, the ones ImportFiles and OpenFile make too: a
    // dialog left over would hear an answer of this test's database in the next test.
    for (DigitalItemAccessDlg* const left : openDialogs())
      delete left;
    // Objects that were closed or released with deleteLater during the test are still pending at
    // this point. Delivering their deletion now keeps them from being destroyed in the middle of a
    // later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TransferTest::TearDown();
  }

  // Puts a document into folder Audit of c1 by running the import messages against a ChainWindow,
  // without any dialog. It needs a running service, so tests call start first. The recorded
  // requests are cleared at the end, so a test that inspects them sees just what it caused itself.
  DigitalFilePath stored(char const* name, std::string const& content)
  {
    ChainWindow window(session);
    TransferWanted::Set(&window);
    DigitalFilePath const path("c1", "Audit", name);
    EXPECT_TRUE(runChain(window, importRequest(&window, {{writeFile(name, content), path}})));
    service.clearRequests();
    return path;
  }

  // Wraps the given new object, or a fresh DigitalItem when none is passed, and sets its MIME type
  // inside a transaction. The caller passes a bare new expression and does not delete it, because
  // the reference returned here holds the object from then on.
  xcptref<SmartObject> itemOf(char const* mimeType, SmartObject* object = nullptr)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const item(object ? object : new DigitalItem());
    modify(item)->setValue(DigitalItem::kMIMEtype, mimeType);
    return item;
  }

  // An open of the stored document, recording the status texts and the object it was to open.
  RecordingDlg* opening(DigitalFilePath& path, QString& result, std::vector<std::string>& texts,
                        xcptref<SmartObject>& opened)
  {
    auto* const dialog = new RecordingDlg(nullptr, itemOf("application/octet-stream"), path, result, false, true, "",
                                          nullptr, "", nullptr);
    dialog->statusTexts = &texts;
    dialog->opened = &opened;
    EXPECT_TRUE(dialog->initialize(DigitalItemAccessDlg::kOpenItem));
    return dialog;
  }

  // Delivers pending deletions before it looks, so a dialog that has closed but is not yet
  // destroyed does not count as open. The cast also finds RecordingDlg objects, and the dialogs
  // that ImportFiles, OpenFile and ResumeImportsUnderWay create without returning them.
  static std::vector<DigitalItemAccessDlg*> openDialogs()
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<DigitalItemAccessDlg*> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const dialog = dynamic_cast<DigitalItemAccessDlg*>(widget))
        dialogs.push_back(dialog);
    return dialogs;
  }

  // Qt holds back a deferred delete until control returns to a suitable event loop level, so a
  // closed dialog could look alive for a while. Sending those events by hand settles it at once.
  // The call deletes whatever else in the process waits for deletion, not just this dialog.
  static bool gone(QPointer<RecordingDlg> const& dialog)
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  // An upload as ImportFiles starts it, with a dialog that records.
  QPointer<RecordingDlg> upload(DigitalFilePath const& destination, QStringList const& files, char const* base = nullptr)
  {
    QString unused;
    auto* const dialog = new RecordingDlg(destination, files.join('\n').toUtf8().constData(), unused, nullptr);
    // Has to be set before initialize, which already sets up the import of the first file.
    if (base)
      dialog->mBaseFolder = base;
    EXPECT_TRUE(dialog->initialize(DigitalItemAccessDlg::kImportItems));
    dialog->show();
    return dialog;
  }

  // Answers every conflict box with act, after a screenshot of the first.
  void answerConflicts(std::function<void(QtConfirmBoxBase&)> act)
  {
    ModalQuestion::SetDialogAnswerer([this, act](QDialog& dialog) {
      // The cast is unchecked, so this answerer fits only tests in which the conflict box is the
      // one dialog that can come up.
      auto& box = static_cast<QtConfirmBoxBase&>(dialog);
      conflicts.push_back(box.windowTitle().toStdString());
      conflictTexts.push_back(box.mTextLabel->text().toStdString());
      if (conflicts.size() == 1)
        saveScreenshot(box, "DigitalItemAccessDlg-conflict");
      act(box);
    });
  }

  // Runs the one transfer window open until it has ended, its messages with it, and the collection
  // its end started.
  void runTheOpenDialogToItsEnd()
  {
    std::vector<DigitalItemAccessDlg*> const dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    QPointer<DigitalItemAccessDlg> const dialog(dialogs.front());
    ASSERT_TRUE(runEventsUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    }));
    ASSERT_TRUE(waitForEmptyOutbox());
    // Without a collection started this returns at once.
    ASSERT_TRUE(session.waitForGarbageCollection(120000));
  }

  // The storage server's database, its log and the log's index, as the member's disk holds them.
  uint64_t localDatabaseBytes() const
  {
    uint64_t bytes = 0;
    for (char const* file : {"/Marlobase2.0.odb", "/Marlobase2.0.odb-wal", "/Marlobase2.0.odb-shm"}) {
      struct stat status;
      if (stat((server.folder() + file).c_str(), &status) == 0)
        bytes += uint64_t(status.st_size);
    }
    return bytes;
  }

  // The objects the storage server's database holds, read beside the server.
  int64_t localDatabaseObjects() const
  {
    sqlite3* db = nullptr;
    int64_t count = -1;
    // Opened read-only, so the count cannot change the files whose size is being tested. SQLite
    // usually hands back a connection even when the open fails, which is why the close below
    // stands outside this condition; closing or finalizing a null pointer does nothing.
    if (sqlite3_open_v2((server.folder() + "/Marlobase2.0.odb").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* counting = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM objects", -1, &counting, nullptr) == SQLITE_OK &&
          sqlite3_step(counting) == SQLITE_ROW)
        count = sqlite3_column_int64(counting, 0);
      sqlite3_finalize(counting);
    }
    sqlite3_close(db);
    return count;
  }

  // The export window of the stored document to the file, begun.
  QPointer<DigitalItemAccessDlg> beginExport(DigitalFilePath const& path, std::string const& file)
  {
    ExportDigitalItemsDlg::ExportItem(path, itemOf("application/octet-stream"), file.c_str(), false);
    std::vector<DigitalItemAccessDlg*> const dialogs = openDialogs();
    EXPECT_EQ(dialogs.size(), 1u);
    return dialogs.empty() ? nullptr : dialogs.front();
  }

  // Exports the stored document through its window to the window's end and the collection after
  // it; the file holds the content, and is removed.
  void exportWhole(DigitalFilePath const& path, std::string const& file, std::string const& content)
  {
    beginExport(path, file);
    runTheOpenDialogToItsEnd();
    EXPECT_EQ(TestFolder::readFile(file), content);
    ::unlink(file.c_str());
  }

  // Titles and texts of the conflict boxes in the order they appeared, filled by answerConflicts.
  // An empty list after an import shows that the member was not asked.
  std::vector<std::string> conflicts;
  std::vector<std::string> conflictTexts;
};

// The most the local database's files held together while it ran, looked at every millisecond
// by a thread of its own.
class LargestWeight
{
public:
  // Sampling starts in the constructor. The parameter has the same name as the member and has been
  // moved from, so the thread reaches the function through this. Weighing happens off the main
  // thread, so the function passed in must be fit to run beside the test.
  explicit LargestWeight(std::function<uint64_t()> weigh)
    : weigh(std::move(weigh)), watcher([this] {
        while (watching) {
          // Reading and storing are two separate steps, which is enough here because this thread
          // is the sole writer. A peak that comes and goes between two samples is missed, so the
          // result is a lower bound of the true maximum.
          largest = std::max(largest.load(), this->weigh());
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      })
  {
  }

  // A std::thread destroyed while still joinable ends the program, so the thread is joined here
  // too when a test leaves early through a failed ASSERT.
  ~LargestWeight() { stop(); }

  // Ends the sampling and returns the largest value seen. It can be called more than once: the
  // destructor calls it again after a test has, and joinable is false by then. Joining before the
  // read means that no later sample can change the result.
  uint64_t stop()
  {
    watching = false;
    if (watcher.joinable())
      watcher.join();
    return largest;
  }

private:
  // The order of these members matters: they are initialized as declared, and the thread starts
  // running as soon as watcher is constructed. The function, the flag and the maximum have to
  // exist before that, so watcher stays last.
  std::function<uint64_t()> const weigh;
  std::atomic<bool> watching{true};
  std::atomic<uint64_t> largest{0};
  std::thread watcher;
};
}  // namespace

// Neither dialog is initialized, so nothing is queued and the files named need not exist. The test
// pins the object names and sizes of the form, since other tests find the label and the button by
// those names.
TEST_F(DigitalItemAccessDlgTest, TheFormAsBuilt)
{
  QString result;
  QPointer<RecordingDlg> const dialog = new RecordingDlg(DigitalFilePath("c1", "Audit", nullptr), "/tmp/a.txt", result, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Importing Item(s)...");
  EXPECT_EQ(dialog->objectName(), "DigitalItemAccessDlgBase");
  // The other tests depend on this attribute: they take a null QPointer as the sign that a
  // transfer's window has closed.
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_TRUE(TransferWanted::IsWanted(dialog));
  EXPECT_EQ(dialog->findChild<QtXferAnimator*>("mAnimator")->minimumSize(), QSize(240, 60));
  EXPECT_EQ(dialog->findChild<QLabel*>("mStatusText")->maximumSize(), QSize(500, 500));
  QPushButton* const cancel = dialog->findChild<QPushButton*>("mCancelPushButton");
  EXPECT_EQ(cancel->text(), "&Cancel");
  EXPECT_EQ(cancel->maximumSize(), QSize(70, 25));
  auto* const outer = dialog->findChild<QVBoxLayout*>("DigitalItemAccessDlgBaseLayout");
  auto* const row = dialog->findChild<QHBoxLayout*>("layout1");
  ASSERT_TRUE(outer && row);
  EXPECT_EQ(outer->spacing(), 6);
  EXPECT_EQ(row->itemAt(1)->widget(), cancel) << "Cancel sits at the right";
  // The form asks for 262 by 148, but a font that needs more room makes it larger. Taking the
  // larger of the two in each direction keeps the test independent of the font in use.
  EXPECT_EQ(dialog->size(), QSize(262, 148).expandedTo(dialog->minimumSizeHint()));

  QString other;
  auto* const exporting = new RecordingDlg(DigitalFilePath("c1", "Audit", "x"), "x", true, other, nullptr);
  EXPECT_EQ(exporting->windowTitle(), "Exporting Item(s)...");
  exporting->cancelPushButtonClicked();
  // The dialog has closed, but its deletion is still pending, so its pointer can be looked up
  // here. The last call of gone in this test then delivers the deletion of both dialogs.
  EXPECT_FALSE(TransferWanted::IsWanted(exporting)) << "outside an import Cancel closes";
  dialog->close();
  EXPECT_TRUE(gone(dialog));
}

// The 750000 bytes arrive in three chunks. After the first the label shows 1/3 as 33 percent and
// after the second 2/3 as 66, both rounded down. The third completes the document, so it leads to
// executeOpen and not to another percentage.
TEST_F(DigitalItemAccessDlgTest, ADocumentOpensChunkByChunkShowingItsProgress)
{
  QMainWindow mainWindow;
  StatusNoteCatcher catcher;
  // The note about the opening goes to the main window as an event. The filter catches it there,
  // and because it is posted, the pending events are sent just before the notes are compared.
  mainWindow.installEventFilter(&catcher);
  SkillSetManager::MagentDlg = &mainWindow;
  start();
  std::string const content = bytesOf(750000);
  DigitalFilePath path = stored("three.bin", content);
  QString result;
  std::vector<std::string> texts;
  xcptref<SmartObject> opened;
  auto* const dialog = new RecordingDlg(nullptr, itemOf("application/octet-stream"), path, result, false, true, "",
                                        nullptr, "", nullptr);
  QPointer<RecordingDlg> const guard(dialog);
  dialog->statusTexts = &texts;
  dialog->opened = &opened;
  ASSERT_TRUE(dialog->initialize(DigitalItemAccessDlg::kOpenItem));
  dialog->setDirection(false);
  dialog->show();
  EXPECT_EQ(dialog->windowTitle(), "Opening Item...");
  EXPECT_EQ(dialog->mStatusText->text(), "Opening three.bin");
  saveScreenshot(*dialog, "DigitalItemAccessDlg-opening");
  // The object is set inside executeOpen, so this waits until the last chunk has been handled and
  // the open itself has been reached.
  ASSERT_TRUE(runEventsUntil([&] { return bool(opened); }));
  EXPECT_EQ(texts.at(0), "<html>Opening three.bin<br/><em>&nbsp;33 % complete</em></html>");
  EXPECT_EQ(texts.at(1), "<html>Opening three.bin<br/><em>&nbsp;66 % complete</em></html>");
  EXPECT_EQ(contentOf(opened), content);
  EXPECT_TRUE(gone(guard)) << "accepted after the open";
  QApplication::sendPostedEvents(&mainWindow);
  EXPECT_EQ(catcher.notes, std::vector<std::string>{"Opening digital item(s)..."});
}

// The store answers busy now and then during a fetch of several chunks. A busy answer leaves a
// text without a percentage in the label, so one recorded text lacking "% complete" is the proof.
// The open must still come to its end.
TEST_F(DigitalItemAccessDlgTest, ABusyStoreShowsItsTextInPlaceOfTheProgress)
{
  start();
  DigitalFilePath path = stored("busy.bin", bytesOf(750000));
  store.answerBusyEvery(2, 1);
  QString result;
  std::vector<std::string> texts;
  xcptref<SmartObject> opened;
  opening(path, result, texts, opened);
  ASSERT_TRUE(runEventsUntil([&] { return bool(opened); }));
  bool sawBusy = false;
  for (std::string const& text : texts)
    sawBusy |= text.find("% complete") == std::string::npos;
  EXPECT_TRUE(sawBusy) << "the busy answer's text shows";
}

// Started with false, the program is offline, so the fetch stays in the outbox and can be counted
// there. Going online after the cancel shows that the message was really withdrawn: the outbox
// runs empty and the service has seen no request.
TEST_F(DigitalItemAccessDlgTest, CancelDuringAnOpenClosesAtOnceAndDropsTheFetch)
{
  start(false);
  DigitalFilePath path("c1", "Audit", "later.bin");
  QString result;
  auto* const dialog = new RecordingDlg(nullptr, itemOf("application/octet-stream"), path, result, false, true, "",
                                        nullptr, "", nullptr);
  QPointer<RecordingDlg> const guard(dialog);
  ASSERT_TRUE(dialog->initialize(DigitalItemAccessDlg::kOpenItem));
  EXPECT_EQ(Outbox::Get().getOutboxRef()->getNumChildren(), 1u);
  dialog->mCancelPushButton->click();
  EXPECT_TRUE(gone(guard));
  goOnline();
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(service.requests().empty()) << "the fetch was cancelled";
}

// A folder and a contact item have no content to fetch, so OpenFile must return without a dialog
// and without a message in the outbox. Being offline makes the second check firm, since a queued
// message would still be there.
TEST_F(DigitalItemAccessDlgTest, FoldersAndContactItemsOpenNoDialog)
{
  start(false);
  for (xcptref<SmartObject> const& item : {itemOf("", new DigitalFolder()), itemOf(ContactItem::kMIMEcontactItem)}) {
    DigitalFilePath path("c1", "Audit", "thing");
    QString result;
    DigitalItemAccessDlg::OpenFile(nullptr, item, path, result, nullptr, false, true, "", "");
    EXPECT_TRUE(openDialogs().empty());
  }
  EXPECT_EQ(Outbox::Get().getOutboxRef()->getNumChildren(), 0u);
}

// Calls executeOpen directly with a prepared answer, so no fetch is involved. A small shell script
// takes the place of the browser and writes its argument to a file, which lets the test see the
// address that was handed over.
TEST_F(DigitalItemAccessDlgTest, AFormOpensItsAddressInTheBrowser)
{
  start(false);
  std::string const opened = files + "/opened";
  std::string const opener = writeFile("opener", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
  QFile::setPermissions(QString::fromStdString(opener), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The browser command is a static member shared by the whole process, so the old value is put
  // back at the end of the test.
  XString const saved = HTMLcontent::MbrowserOpener;
  HTMLcontent::MbrowserOpener = opener.c_str();
  for (char const* address : {"https://forms.example/intake?id=7", ""}) {
    DigitalFilePath path("c1", "Forms", "intake.htmlf");
    QString result;
    auto* const dialog = new RecordingDlg(nullptr, itemOf("text/html"), path, result, true, true, "", nullptr, "",
                                          nullptr);
    QPointer<RecordingDlg> const guard(dialog);
    xcptref<SmartObject> answer;
    {
      SmartTransaction making(session);
      answer = xcptref<SmartObject>(new SmartObject());
      // The answer is a plain SmartObject that carries nothing but the address. It gets through
      // RecordingDlg because the dialog was built for a form, and that is checked before the
      // object's type.
      modify(answer)->setValue(GetDigitalItemMessage::kFormURL, address);
    }
    asked.clear();
    dialog->executeOpen(answer);
    EXPECT_FALSE(TransferWanted::IsWanted(guard));
    // The caller's result string receives folder and name joined with a tilde, in the same form in
    // which the store names its items.
    EXPECT_EQ(result, "Forms~intake.htmlf");
    EXPECT_TRUE(gone(guard)) << "closed whether the address opened or not";
    if (*address) {
      // The script runs as a process of its own, so its file appears some time after executeOpen
      // has returned. The second round does not look at this file, which is still there from the
      // first.
      ASSERT_TRUE(runEventsUntil([&] { return QFile::exists(QString::fromStdString(opened)); }));
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u) << "an address that is no web page is refused with a box";
      EXPECT_EQ(asked[0].caption, "Error");
    }
  }
  HTMLcontent::MbrowserOpener = saved;
}

// The result string is a member of the window, so it is destroyed with it. An open that goes on
// afterwards must pass null for the owner, the result and the tree view, because writing through
// the old pointers would touch freed memory.
TEST_F(DigitalItemAccessDlgTest, AnOpenOutlivingItsWindowTouchesNothingOfIt)
{
  start();
  std::vector<DigitalItemAccessDlg::NoteOpening> openings;
  DigitalItemAccessDlg::SetNoteOpener([&](DigitalItemAccessDlg::NoteOpening const& opening) { openings.push_back(opening); });
  struct Window : QWidget
  {
    QString result;
  };
  auto* const window = new Window;
  DigitalFilePath path("c1", "Notes", "call");
  auto* const dialog = new RecordingDlg(window, itemOf(ContactNote::kMIMEcontactNote), path, window->result, false,
                                        true, "", nullptr, "", nullptr);
  QPointer<RecordingDlg> const guard(dialog);
  // The window was given to the dialog as its owner, yet the dialog has to survive this line:
  // executeOpen is called on it below. A change that lets Qt delete the dialog together with the
  // window would break this test.
  delete window;
  xcptref<SmartObject> note;
  {
    SmartTransaction making(session);
    note = xcptref<SmartObject>(new ContactNote());
    modify(note)->setValue(DigitalItem::kMIMEtype, ContactNote::kMIMEcontactNote);
  }
  dialog->executeOpen(note);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].owner, nullptr);
  EXPECT_EQ(openings[0].result, nullptr);
  EXPECT_EQ(openings[0].treeView, nullptr);
  if (guard)
    delete guard.data();
}

// The member of these tests is jo. A note edited by ann opens read-only after one message, while a
// note edited by jo or by nobody opens for writing without a message.
TEST_F(DigitalItemAccessDlgTest, ANoteLockedByAnotherMemberOpensReadOnly)
{
  start();
  std::vector<DigitalItemAccessDlg::NoteOpening> openings;
  DigitalItemAccessDlg::SetNoteOpener([&](DigitalItemAccessDlg::NoteOpening const& opening) { openings.push_back(opening); });
  DigitalFilePath path("c1", "Notes", "call");
  for (char const* editor : {"ann", "jo", ""}) {
    QString result;
    auto* const dialog = new RecordingDlg(nullptr, itemOf(ContactNote::kMIMEcontactNote), path, result, false, true,
                                          "", nullptr, "", nullptr);
    QPointer<RecordingDlg> const guard(dialog);
    xcptref<SmartObject> note;
    {
      SmartTransaction making(session);
      note = xcptref<SmartObject>(new ContactNote());
      modify(note)->setValue(DigitalItem::kMIMEtype, ContactNote::kMIMEcontactNote);
      // An empty editor name leaves the field unset, which is the case of a note that nobody has
      // locked.
      if (*editor)
        modify(xcptref<DigitalItem>(note))->setEditor(editor);
    }
    asked.clear();
    dialog->executeOpen(note);
    ASSERT_FALSE(openings.empty());
    bool const other = std::string(editor) == "ann";
    EXPECT_EQ(openings.back().readOnly, other) << editor;
    EXPECT_EQ(asked.size(), other ? 1u : 0u) << editor;
    if (other) {
      EXPECT_EQ(asked[0].caption, "Read Only");
      EXPECT_EQ(asked[0].text, "ann is editing this contact note. You will not be able to save any changes to it.");
    }
    EXPECT_EQ(result, "Notes~call");
    EXPECT_TRUE(gone(guard));
  }
}

// A single file differs from a choice of several: a taken name is settled by storing the file as
// "a (2).txt" and the member is not asked. Conflict tests therefore upload two files, even where
// just the first one matters.
TEST_F(DigitalItemAccessDlgTest, OneFileIsRenamedWhenItsNameIsTakenAndNobodyIsAsked)
{
  std::string const file = writeFile("a.txt", "another a");
  store.putItem("c1", "Audit~a.txt", "");
  start();
  std::vector<std::pair<uint32_t, uint8_t>> progress;
  QPointer<RecordingDlg> const dialog = upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(file)});
  QObject::connect(dialog, &DigitalItemAccessDlg::importProgress,
                   [&](uint32_t left, uint8_t percent) { progress.emplace_back(left, percent); });
  EXPECT_EQ(dialog->windowTitle(), "Importing Item(s)...");
  saveScreenshot(*dialog, "DigitalItemAccessDlg-importing");
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  EXPECT_TRUE(conflicts.empty());
  EXPECT_FALSE(store.item("c1", "Audit~a (2).txt").empty());
  EXPECT_TRUE(waitForEmptyOutbox());
}

// A path of exactly 40 characters is shown whole. At 41 it is a slash and 40 letters n: the slash
// is dropped and "..." is put before the 40 letters that remain. The program is offline and the
// file does not exist, so the import stays at its first status.
TEST_F(DigitalItemAccessDlgTest, TheStatusTextShowsTheLast40CharactersOfALongPath)
{
  start(false);
  for (auto const& [length, shown] : std::vector<std::pair<int, std::string>>{{40, ""}, {41, "..."}}) {
    std::string const name = std::string(length - 1, 'n');
    QString result;
    std::string const path = "/" + name;
    auto* const dialog = new RecordingDlg(DigitalFilePath("c1", "Audit", nullptr), path.c_str(), result, nullptr);
    std::vector<std::pair<uint32_t, uint8_t>> progress;
    // Connected before initialize, since the first signal, one file left at 0 percent, is sent
    // from within that call.
    QObject::connect(dialog, &DigitalItemAccessDlg::importProgress,
                     [&](uint32_t left, uint8_t percent) { progress.emplace_back(left, percent); });
    ASSERT_TRUE(dialog->initialize(DigitalItemAccessDlg::kImportItems));
    std::string const tail = length == 41 ? path.substr(1) : path;
    EXPECT_EQ(dialog->mStatusText->text().toStdString(),
              "<html><p><b>1</b> left to import.</p>Now importing:<br/><ul><b>" + shown + tail +
                  "</b><br/>\n<em>0 % complete</em>\n</ul></html>");
    EXPECT_EQ(progress, (std::vector<std::pair<uint32_t, uint8_t>>{{1, 0}}));
    // An offline import does not end by itself, so the dialog is deleted here. The progress list
    // its connection refers to goes out of scope with this round.
    delete dialog;
  }
}

// The first of two files meets an item of the same name. Yes and YesToAll replace it, No and
// NoToAll keep it, and the import goes on to b.txt in those four cases. Cancel and Escape keep the
// old item too, but end the import before b.txt.
TEST_F(DigitalItemAccessDlgTest, ATakenNameIsAnsweredWithEachButton)
{
  struct Case
  {
    char const* name;
    std::function<void(QtConfirmBoxBase&)> act;
    // What is expected afterwards: whether a.txt in the store differs from the old item, and
    // whether b.txt was uploaded.
    bool replaced;
    bool secondSent;
  };
  std::vector<Case> const cases{
      {"Yes", [](QtConfirmBoxBase& box) { box.mYes->click(); }, true, true},
      {"YesToAll", [](QtConfirmBoxBase& box) { box.mYesToAll->click(); }, true, true},
      {"No", [](QtConfirmBoxBase& box) { box.mNo->click(); }, false, true},
      {"NoToAll", [](QtConfirmBoxBase& box) { box.mNoToAll->click(); }, false, true},
      {"Cancel", [](QtConfirmBoxBase& box) { box.mCancel->click(); }, false, false},
      {"Escape", [](QtConfirmBoxBase& box) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QCoreApplication::sendEvent(&box, &escape);
       }, false, false},
  };
  start();
  int round = 0;
  for (Case const& c : cases) {
    // A folder of its own for each round, from Audit1 to Audit6, so that a file stored in one
    // round cannot cause a conflict in the next.
    std::string const folder = "Audit" + std::to_string(++round);
    std::string const old = DigitalFileStandIn::ItemExport("old");
    store.putItem("c1", folder + "~a.txt", old);
    std::string const before = store.item("c1", folder + "~a.txt");
    conflicts.clear();
    answerConflicts(c.act);
    QPointer<RecordingDlg> const dialog =
        upload(DigitalFilePath("c1", folder.c_str(), nullptr),
               {QString::fromStdString(writeFile("a.txt", "new a")), QString::fromStdString(writeFile("b.txt", "b"))});
    ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); })) << c.name;
    EXPECT_TRUE(waitForEmptyOutbox());
    EXPECT_EQ(conflicts, std::vector<std::string>{"Problem during import"}) << c.name;
    EXPECT_EQ(store.item("c1", folder + "~a.txt") != before, c.replaced) << c.name;
    EXPECT_EQ(!store.item("c1", folder + "~b.txt").empty(), c.secondSent) << c.name;
  }
}

// Both files meet an existing item, but just one box may appear, because the first answer covers
// the second conflict as well. The 45 letters make the path longer than the 40 characters the
// status shows, which proves that the box does not shorten it.
TEST_F(DigitalItemAccessDlgTest, YesToAllReplacesALaterConflictWithoutAsking)
{
  start();
  std::string const longName = std::string(45, 'a') + ".txt";
  store.putItem("c1", "Audit~" + longName, DigitalFileStandIn::ItemExport("old a"));
  store.putItem("c1", "Audit~b.txt", DigitalFileStandIn::ItemExport("old b"));
  std::string const before = store.item("c1", "Audit~b.txt");
  answerConflicts([](QtConfirmBoxBase& box) { box.mYesToAll->click(); });
  std::string const first = writeFile(longName, "new a");
  QPointer<RecordingDlg> const dialog = upload(DigitalFilePath("c1", "Audit", nullptr),
                                               {QString::fromStdString(first), QString::fromStdString(writeFile("b.txt", "new b"))});
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  EXPECT_EQ(conflicts.size(), 1u);
  EXPECT_NE(store.item("c1", "Audit~b.txt"), before);
  ASSERT_EQ(conflictTexts.size(), 1u);
  EXPECT_EQ(conflictTexts[0],
            "<p>Ran into a problem while importing the following item:</p><ul><b>\n" + first +
                "</b></ul>\n<p>The import could not complete because an item with the same name already exists.</p>\n"
                "<p><b>Would you like to replace it?</b></p>")
      << "the box shows the whole path";
}

// First part: Cancel during the upload of a large file removes what was stored of it and keeps the
// second file from being sent. Second part: Cancel while a conflict box is open must not remove
// the item found there, since it was in the store before this upload.
TEST_F(DigitalItemAccessDlgTest, CancelDeletesOnlyTheHalfSentItemThisUploadMade)
{
  start();
  QPointer<RecordingDlg> const dialog =
      upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile("big.bin", bytesOf(750000))),
                                                       QString::fromStdString(writeFile("next.bin", "n"))});
  // No event has run since upload returned, so no answer has been handled yet. During an import
  // Cancel does not close the dialog: it sets a flag and disables the button, and the dialog ends
  // once the outstanding answer is in.
  dialog->mCancelPushButton->click();
  EXPECT_TRUE(dialog->mCancelRequested);
  EXPECT_FALSE(dialog->mCancelPushButton->isEnabled());
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(store.item("c1", "Audit~big.bin").empty()) << "the half-sent item was deleted";
  EXPECT_TRUE(store.item("c1", "Audit~next.bin").empty()) << "nothing after it was sent";
  // An empty place in the store could also mean that the item was never added. Looking for a
  // delete among the functions called shows that something was stored first and then removed.
  bool deleted = false;
  for (std::string const& function : storeFunctions())
    deleted |= function.find("delete") != std::string::npos;
  EXPECT_TRUE(deleted);

  // A cancel answered at a conflict leaves the member's document alone.
  store.putItem("c1", "Audit~a.txt", DigitalFileStandIn::ItemExport("old a"));
  std::string const before = store.item("c1", "Audit~a.txt");
  QPointer<RecordingDlg> conflicted;
  // The answerer captures the variable by reference because the dialog does not exist yet. It is
  // assigned by the time a box can come up, since boxes appear only when events run further down.
  answerConflicts([&](QtConfirmBoxBase& box) {
    conflicted->cancelPushButtonClicked();
    box.mNo->click();
  });
  conflicted = upload(DigitalFilePath("c1", "Audit", nullptr),
                      {QString::fromStdString(writeFile("a.txt", "new")), QString::fromStdString(writeFile("c.txt", "c"))});
  ASSERT_TRUE(runEventsUntil([&] { return gone(conflicted); }));
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(store.item("c1", "Audit~a.txt"), before);
}

// Cancel pressed while the request that finishes an item is on its way, the add of a small file or
// the last chunk of a large one: its answer finds the item stored whole, and it goes all the same.
TEST_F(DigitalItemAccessDlgTest, CancelWhileTheRequestThatFinishesAnItemIsUnderWayTakesTheItemBack)
{
  struct Case
  {
    char const* name;
    size_t bytes;
    // The answers handled before Cancel is pressed.
    int answersBefore;
  };
  start();
  // The 5 bytes are finished by the add itself, so Cancel comes before any answer and exactly one
  // answer is handled. For the 250001 bytes Cancel comes right after the first answer, when the
  // next request is already on its way, and two answers are handled in total.
  for (Case const& c : {Case{"small.txt", 5, 0}, Case{"large.bin", 250001, 1}}) {
    SCOPED_TRACE(c.name);
    QPointer<RecordingDlg> const dialog =
      upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile(c.name, bytesOf(c.bytes)))});
    int answers = 0;
    dialog->answered = [&](RecordingDlg& shown) {
      // The counter is raised before the comparison, so it starts at 1 and can never equal 0. The
      // case without an earlier answer is therefore handled by the click below.
      if (++answers == c.answersBefore)
        shown.mCancelPushButton->click();
    };
    if (c.answersBefore == 0)
      dialog->mCancelPushButton->click();
    ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
    EXPECT_TRUE(waitForEmptyOutbox());
    EXPECT_EQ(answers, c.answersBefore + 1) << "Cancel came while the request that finishes the item was on its way";
    EXPECT_TRUE(store.item("c1", std::string("Audit~") + c.name).empty()) << "the item finished meanwhile is taken back";
  }
}

// The program ended while a file of several chunks was on its way: the store holds its first
// chunk, and the record of the upload is what the killed run left.
class InterruptedUploadTest : public DigitalItemAccessDlgTest
{
protected:
  // Runs an upload without a dialog and stops it between two chunks, then records its last
  // answered message as an upload under way. The file has to be larger than one chunk, or there
  // would be nothing left to resume.
  void leaveAnUploadCutShort(std::string const& file)
  {
    ChainWindow window(session);
    TransferWanted::Set(&window);
    window.onSuccessor = [](xcptref<ImportItemsMessage> const& successor) {
      // Decides whether the chain goes on with the next message. The message for chunk 0 passes,
      // and so does one without a chunk number, since the default is 0. The message for chunk 1 is
      // refused, which leaves exactly one chunk in the store.
      return successor->getUint32(ImportItemsMessage::kChunk, 0) < 1;
    };
    xcptref<ImportItemsMessage> const request = importRequest(&window, {{file, DigitalFilePath("c1", "Audit", nullptr)}});
    {
      SmartTransaction making(session);
      modify(request)->setAutoRenameMode();
    }
    ASSERT_TRUE(runChain(window, request));
    ASSERT_EQ(store.chunks("c1", "Audit~" + std::filesystem::path(file).filename().string()).size(), 1u);
    SmartTransaction keeping(session);
    // The last event carries the message as it stood after the first chunk was stored, so the
    // record describes the point from which the resumed upload has to go on.
    ImportsUnderWay::Keep("earlier", xcptref<ImportItemsMessage>(window.events.back().object));
  }

  // The add of the file carried out and its answer lost, the program ending before it learns
  // what was stored, and starting again: the store holds the item without a chunk.
  void leaveAnAddUnanswered(std::string const& file)
  {
    ChainWindow window(session);
    TransferWanted::Set(&window);
    xcptref<ImportItemsMessage> const request = importRequest(&window, {{file, DigitalFilePath("c1", "Audit", nullptr)}});
    {
      // As the transfer dialog queues it: keyed, and recorded before it is sent.
      SmartTransaction keeping(session);
      modify(request)->setAutoRenameMode();
      // The key lets the service recognize the add when the next run repeats it. Without it the
      // repeat would count as a new upload and, with automatic renaming, would end up beside the
      // first item as "(2)".
      modify(request)->keyNextAdd();
      ImportsUnderWay::Keep("earlier", request);
    }
    service.dropAnswersWhen([](Request const& request) { return request.param("function") == "addDigitalItem"; });
    queue(request);
    // The item showing up in the store is the sign that the add was carried out. Destroying the
    // outbox sooner could cut the request off before it had any effect, which would be a different
    // case.
    ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", "Audit~" + std::filesystem::path(file).filename().string()).empty(); }));
    Outbox::Destroy();
    TransferWanted::Clear(&window);
    service.dropAnswersWhen(nullptr);
    start();
  }
};

// Cut short after a chunk, or after an add whose answer was lost: the next start finishes the
// same item (the add asked again under its key is answered as the first time), stored once.
TEST_F(InterruptedUploadTest, AnUploadCutShortIsFinishedAtTheNextStart)
{
  struct Case
  {
    char const* name;
    std::function<void(std::string const& file)> leave;
  };
  start();
  for (Case const& c : {Case{"big.bin", [this](std::string const& file) { leaveAnUploadCutShort(file); }},
                        Case{"lost.bin", [this](std::string const& file) { leaveAnAddUnanswered(file); }}}) {
    SCOPED_TRACE(c.name);
    std::string const content = bytesOf(750001);
    std::string const file = writeFile(c.name, content);
    c.leave(file);
    DigitalItemAccessDlg::ResumeImportsUnderWay();
    std::vector<DigitalItemAccessDlg*> const resumed = openDialogs();
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0]->windowTitle(), "Importing Item(s)...");
    saveScreenshot(*resumed[0], std::string("DigitalItemAccessDlg-resumed-") + c.name);
    ASSERT_TRUE(runEventsUntil([&] { return openDialogs().empty(); }));
    EXPECT_TRUE(waitForEmptyOutbox());
    // googletest evaluates the streamed message only if the check fails, so front is not called on
    // an empty list. The same pattern is used in the tests below.
    EXPECT_TRUE(asked.empty()) << asked.front().text;
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
    std::string const stem = std::filesystem::path(c.name).stem().string();
    EXPECT_TRUE(store.item("c1", "Audit~" + stem + " (2).bin").empty()) << "the part stored is taken up, not kept beside";
    ChainWindow fetching(session);
    ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", c.name))));
    ASSERT_TRUE(fetching.events.back().error.empty()) << fetching.events.back().error;
    EXPECT_EQ(contentOf(fetching.events.back().object), content);
  }
}

// The service ends while an import waits for it, then the program ends without the member having
// stopped the import, ended from outside or left for the next start at the exit question: the
// next start goes on with it, and the file is stored whole, once.
TEST_F(InterruptedUploadTest, AnImportWaitingForAServiceThatEndedGoesOnAtTheNextStart)
{
  struct Case
  {
    char const* name;
    // Whether the program's end goes through the exit question in this round. Inside the loop this
    // is read as c.asked; the plain name asked is still the fixture's list of message boxes shown.
    bool asked;
  };
  for (Case const& c : {Case{"outside", false}, Case{"asked", true}}) {
    SCOPED_TRACE(c.name);
    start();
    std::string const content = bytesOf(750001);
    std::string const name = std::string(c.name) + ".bin";
    std::string const file = writeFile(name, content);
    service.dropAnswersWhen([](Request const& request) { return request.param("function") == "addDigitalItem"; });
    std::vector<std::string> texts;
    QPointer<RecordingDlg> dialog = upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(file)});
    // Attached after upload has returned but before any event has run, so no text is missed. The
    // list belongs to this round, and the dialog is deleted before the round ends.
    dialog->statusTexts = &texts;
    ASSERT_TRUE(runEventsUntil([&] {
      return std::any_of(texts.begin(), texts.end(), [](std::string const& text) {
        return text.find(ImportItemsMessage::kNotAnsweredText) != std::string::npos;
      });
    }));
    if (c.asked) {
      // Waiting would never end, and a stop would lose what was sent: the member leaves the import.
      QStringList buttons;
      std::string question;
      ModalQuestion::SetAnswerer([&](ModalQuestion const& shown) {
        buttons = shown.buttonTexts;
        question = shown.text.toStdString();
        // Button positions count from 0, so 2 picks "&Exit, Resume at Next Start". The texts are
        // compared in order below, because this answer would mean something else if the buttons
        // were rearranged.
        return ModalQuestion::Answer{QMessageBox::NoButton, 2, {}};
      });
      // False means that the exit may go ahead. That holds for leaving the import to the next
      // start just as for stopping it; waiting is the answer that returns true.
      EXPECT_FALSE(DigitalItemAccessDlg::TransfersVetoExit());
      ModalQuestion::SetAnswerer(nullptr);
      EXPECT_EQ(buttons, (QStringList{"&Wait", "&Stop and Exit", "&Exit, Resume at Next Start"}));
      EXPECT_THAT(question, testing::EndsWith(" Or exit now and let the next start finish the import."));
    }
    // The program ends as its exit ends it: its windows closed and deleted.
    DigitalItemAccessDlg::KeepImportsForNextStart();
    delete dialog.data();
    EXPECT_EQ(ImportsUnderWay::All().size(), 1) << "kept for the next start";
    Outbox::Destroy();
    service.dropAnswersWhen(nullptr);
    start();
    DigitalItemAccessDlg::ResumeImportsUnderWay();
    ASSERT_EQ(openDialogs().size(), 1u);
    ASSERT_TRUE(runEventsUntil([&] { return openDialogs().empty(); }));
    EXPECT_TRUE(waitForEmptyOutbox());
    EXPECT_TRUE(asked.empty()) << asked.front().text;
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
    EXPECT_TRUE(store.item("c1", "Audit~" + std::string(c.name) + " (2).bin").empty()) << "stored once";
    ChainWindow fetching(session);
    ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", name.c_str()))));
    ASSERT_TRUE(fetching.events.back().error.empty()) << fetching.events.back().error;
    EXPECT_EQ(contentOf(fetching.events.back().object), content);
    Outbox::Destroy();
  }
}

// The chosen file gone before the next start, or another in its place (whoever can write in the
// folder the member imported from may have put it there): nothing of it is uploaded, the member is
// told, and what was stored of it is removed.
TEST_F(InterruptedUploadTest, AFileGoneOrReplacedMeanwhileIsToldAndWhatWasStoredOfItRemoved)
{
  std::string const other = writeFile("other.txt", "the member's other file");
  start();
  struct Case
  {
    char const* name;
    std::function<void(std::string const& file)> replace;
  };
  for (Case const& c : std::vector<Case>{
         {"gone.bin", [](std::string const& file) { std::filesystem::remove(file); }},
         {"linked.bin",
          [&](std::string const& file) {
            // The link takes the path of the chosen file but leads to another one of the member's
            // files. Following it would upload content that the member never chose.
            std::filesystem::remove(file);
            std::filesystem::create_symlink(other, file);
          }},
         {"another.bin",
          [&](std::string const& file) {
            // Made beside it first, so that it cannot be given the chosen file's inode.
            std::filesystem::rename(writeFile("another.bin.new", bytesOf(750001)), file);
          }},
         {"changed.bin", [&](std::string const& file) { std::filesystem::resize_file(file, 750002); }},
       }) {
    SCOPED_TRACE(c.name);
    asked.clear();
    std::string const file = writeFile(c.name, bytesOf(750001));
    leaveAnUploadCutShort(file);
    c.replace(file);
    DigitalItemAccessDlg::ResumeImportsUnderWay();
    EXPECT_TRUE(openDialogs().empty()) << "nothing is left to import";
    EXPECT_TRUE(waitForEmptyOutbox());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Import not finished");
    EXPECT_THAT(asked[0].text, testing::HasSubstr(file));
    EXPECT_THAT(asked[0].text, testing::HasSubstr("The part that was stored is removed"));
    EXPECT_TRUE(store.item("c1", std::string("Audit~") + c.name).empty());
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
  }
}

// Stop and Exit while the add of a single file waits (carried out with its answer lost, or not
// sent at all): after the next start nothing of the upload is stored, and the member's own
// document of that name, beside which the add stores the file under another name, stays.
TEST_F(DigitalItemAccessDlgTest, AnUploadStoppedWhileItsAddWaitsLeavesNothingAfterTheNextStart)
{
  struct Case
  {
    char const* name;
    // True: the add reaches the store and just its answer is lost. False: the program is offline,
    // so the add never leaves the outbox.
    bool sent;
  };
  for (Case const& c : {Case{"reached", true}, Case{"unsent", false}}) {
    SCOPED_TRACE(c.name);
    std::string const stem = std::string("Audit~") + c.name;
    store.putItem("c1", stem + ".bin", DigitalFileStandIn::ItemExport("the member's own"));
    std::string const own = store.item("c1", stem + ".bin");
    start(c.sent);
    service.dropAnswersWhen([](Request const& request) { return request.param("function") == "addDigitalItem"; });
    QPointer<RecordingDlg> const dialog = upload(DigitalFilePath("c1", "Audit", nullptr),
                                                 {QString::fromStdString(writeFile(std::string(c.name) + ".bin", bytesOf(750001)))});
    if (c.sent)
      ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", stem + " (2).bin").empty(); }));
    // Position 1 is "&Stop and Exit". The dialog then ends although the add was never answered, so
    // removing a possible item is left to the next start, which does it without opening a dialog.
    ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::NoButton, 1, {}}; });
    EXPECT_FALSE(DigitalItemAccessDlg::TransfersVetoExit());
    ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
    // The program ends here, and starts again with the service answering.
    Outbox::Destroy();
    service.dropAnswersWhen(nullptr);
    start();
    DigitalItemAccessDlg::ResumeImportsUnderWay();
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(waitForEmptyOutbox());
    EXPECT_TRUE(store.item("c1", stem + " (2).bin").empty());
    // A "(3)" would appear if the next start had sent the add again as a new one while "(2)" was
    // still in the store.
    EXPECT_TRUE(store.item("c1", stem + " (3).bin").empty());
    EXPECT_EQ(store.item("c1", stem + ".bin"), own) << "the member's document stays";
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
    Outbox::Destroy();
  }
}

// The store carries the add out only once the program has stopped waiting for it (its time-out
// passed) and asks it again: the member is told that the service has not answered yet, not that
// the import failed, and the file is stored once.
TEST_F(DigitalItemAccessDlgTest, AnImportAnsweredAfterItsTimeOutSaysNoFailureAndIsStoredOnce)
{
  start();
  // Not the client's two minutes: a short time-out, for this test alone.
  struct ShortTimeout
  {
    // Sets the time-out to 1 and keeps the old value in one step. The destructor restores it even
    // when a failed ASSERT leaves the test early, which matters because the setting is shared by
    // the whole process.
    time_t const saved = std::exchange(socket_t::default_timeout, time_t(1));
    ~ShortTimeout() { socket_t::default_timeout = saved; }
  } const shortTimeout;
  // The original handler is fetched before the new one is registered under the same function, so
  // that the new one can delay the add and then still have it carried out.
  ServiceStandIn::Handler const adding = service.handlerFor(DigitalFileStandIn::kExpert, "addDigitalItem");
  service.on(DigitalFileStandIn::kExpert, "addDigitalItem", [this, adding](Request const& request) {
    // The repeat comes only after the program gave up on the first; under the same key it waits
    // for the first's answer.
    for (int i = 0; i < 1200 && service.requestsFor("addDigitalItem").size() < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return adding(request);
  });
  std::vector<std::string> texts;
  QPointer<RecordingDlg> const dialog =
    upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile("late.txt", "late but stored"))});
  dialog->statusTexts = &texts;
  ASSERT_TRUE(runEventsUntil([&] {
    return std::any_of(texts.begin(), texts.end(),
                       [](std::string const& text) { return text.find(ImportItemsMessage::kNotAnsweredText) != std::string::npos; });
  })) << "the dialog says that the service has not answered yet";
  // The late answer may already have closed the dialog by the time the text was noticed, so the
  // screenshot is taken only if the dialog is still there.
  if (!gone(dialog))
    saveScreenshot(*dialog, "DigitalItemAccessDlg-not-answered-yet");
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(asked.empty()) << asked.front().caption << ": " << asked.front().text;
  EXPECT_GE(service.requestsFor("addDigitalItem").size(), 2u) << "the add was asked again";
  EXPECT_FALSE(store.item("c1", "Audit~late.txt").empty());
  EXPECT_TRUE(store.item("c1", "Audit~late (2).txt").empty()) << "stored once";
}

// The dialog gets no parent here and has to find the main window through SkillSetManager. The
// centres may be up to 19 pixels apart, horizontal and vertical distance added together, which
// leaves room for frames and rounding.
TEST_F(DigitalItemAccessDlgTest, AProgressBoxOpensOverItsWindow)
{
  QMainWindow main;
  main.setGeometry(500, 300, 700, 500);
  main.show();
  SkillSetManager::MagentDlg = &main;
  QString result;
  QPointer<RecordingDlg> const dialog = new RecordingDlg(DigitalFilePath("c1", "Audit", nullptr), "/tmp/a.txt", result, nullptr);
  dialog->show();
  EXPECT_LT((dialog->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 20)
    << "at " << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
  delete dialog;
}

// Answer 0 waits: the exit is vetoed and the import runs to its end. Answer 1 stops: the exit may
// go ahead and the partly sent item is removed. In both cases the record is empty afterwards, and
// a second exit attempt asks nothing.
TEST_F(DigitalItemAccessDlgTest, AnExitDuringATransferWaitsForItOrStopsIt)
{
  start();
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    std::string const name = "exit" + std::to_string(answer) + ".bin";
    QPointer<RecordingDlg> const dialog =
      upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile(name, bytesOf(1000001)))});
    // A first chunk in the store means that the upload is truly half way when the question is
    // asked. The extra byte beyond a million leaves more to send after it.
    ASSERT_TRUE(runEventsUntil([&] { return !store.chunks("c1", "Audit~" + name).empty(); }));
    ASSERT_EQ(ImportsUnderWay::All().size(), 1) << "the upload is recorded while it runs";
    EXPECT_EQ(ImportsUnderWay::All().front().entries.front().file.toStdString(), files + "/" + name);
    std::vector<std::string> texts;
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      texts.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
      return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
    });
    EXPECT_EQ(DigitalItemAccessDlg::TransfersVetoExit(), answer == 0);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0], testing::StartsWith("Transfer under way: A transfer with the digital file is still under way:"));
    EXPECT_THAT(texts[0], testing::HasSubstr("Importing Item(s): 1 left to import. Now importing: "));
    EXPECT_THAT(texts[0], testing::HasSubstr("/" + name + " "));
    ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
    EXPECT_TRUE(waitForEmptyOutbox());
    EXPECT_EQ(store.item("c1", "Audit~" + name).empty(), answer == 1) << "a stopped import leaves nothing half sent";
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty()) << "nothing to take up at the next start";
    texts.clear();
    EXPECT_FALSE(DigitalItemAccessDlg::TransfersVetoExit()) << "nothing under way: nothing asked";
    EXPECT_TRUE(texts.empty());
  }
}

// The exit question is open while the import finishes behind it. The question has to stay, change
// its text to say that the import ended, and still accept an answer. Stop and Exit then has
// nothing left to stop, so the complete item must remain in the store.
TEST_F(DigitalItemAccessDlgTest, AnImportThatEndsWhileTheExitQuestionWaitsLeavesTheQuestionToBeAnswered)
{
  start();
  std::string const content = bytesOf(1000001);
  QPointer<RecordingDlg> const dialog =
    upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile("ending.bin", content))});
  ASSERT_TRUE(runEventsUntil([&] { return !store.chunks("c1", "Audit~ending.bin").empty(); }));
  // With the plain answerer removed, the question comes up as an actual message box and reaches
  // the dialog answerer below, which can watch its text change.
  ModalQuestion::SetAnswerer(nullptr);
  bool answered = false;
  ModalQuestion::SetDialogAnswerer([&](QDialog& box) {
    saveScreenshot(box, "exit-question-import-ended");
    // The import ends and its dialog closes and deletes itself while the member has not answered:
    // the question says that it ended.
    ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
    ASSERT_TRUE(box.isVisible());
    auto* const message = qobject_cast<QMessageBox*>(&box);
    ASSERT_NE(message, nullptr);
    EXPECT_THAT(message->text().toStdString(), testing::HasSubstr("Importing Item(s): ended."));
    EXPECT_THAT(message->text().toStdString(), testing::Not(testing::HasSubstr("% complete")));
    for (QPushButton* const button : box.findChildren<QPushButton*>())
      if (button->text() == "&Stop and Exit")
        button->click();
    // A failed ASSERT inside the lambda returns from the lambda alone. This flag, checked after
    // the call, shows that the answerer ran through to its last step.
    answered = true;
  });
  EXPECT_FALSE(DigitalItemAccessDlg::TransfersVetoExit()) << "the answer is still given";
  EXPECT_TRUE(answered);
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
  ChainWindow fetching(session);
  ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", "ending.bin"))));
  ASSERT_TRUE(fetching.events.back().error.empty()) << fetching.events.back().error;
  EXPECT_EQ(contentOf(fetching.events.back().object), content) << "an import that ended is whole, not stopped";
}

// An error is the last answer of its transfer: the box closes, having said what failed, unless
// the member had asked to cancel, and an upload's record is forgotten.
TEST_F(DigitalItemAccessDlgTest, AnErrorEndsTheTransferAndClosesItsBox)
{
  start(false);
  struct Case
  {
    char const* what;
    bool upload, cancelled;
    char const* shown;  // null: no box
  };
  Case const cases[] = {
    {"an upload", true, false, "Disk full"},
    {"an upload being cancelled", true, true, nullptr},
    {"an open", false, false, "Disk full"},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.what);
    asked.clear();
    DigitalFilePath path("c1", "Audit", "x.bin");
    QString result;
    QPointer<RecordingDlg> const dialog =
      test.upload ? upload(DigitalFilePath("c1", "Audit", nullptr), {"/nowhere/x"})
                  : QPointer<RecordingDlg>(new RecordingDlg(nullptr, itemOf("application/octet-stream"), path, result,
                                                            false, true, "", nullptr, "", nullptr));
    // During an import Cancel leaves the dialog open and waiting for its last answer, so it is
    // still there to receive the error below.
    if (test.cancelled)
      dialog->mCancelPushButton->click();
    QtErrorEvent failed("Disk full", 1000);
    // sendEvent delivers the event before it returns, so the event can live on the stack and the
    // box has already been recorded when the checks begin.
    QCoreApplication::sendEvent(dialog, &failed);
    if (test.shown) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].caption, "Error");
      EXPECT_EQ(asked[0].text, test.shown);
    } else {
      EXPECT_TRUE(asked.empty());
    }
    EXPECT_TRUE(gone(dialog));
    EXPECT_TRUE(ImportsUnderWay::All().isEmpty());
  }
}

TEST_F(DigitalItemAccessDlgTest, AnAnswerWhoseDatabaseHasClosedEndsTheTransferInsideItsHandler)
{
  start(false);
  QPointer<RecordingDlg> const dialog = upload(DigitalFilePath("c1", "Audit", nullptr), {"/nowhere/x"});
  // The answer's request was stored through a session that ends before the answer is handled, as
  // one still queued when the program ends its session.
  SmartEvent answer(DigitalItemAccessDlg::kImportEvent);
  {
    SmartManager ending;
    ending.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction making(ending);
    xcptref<SmartObject> const request(new ImportItemsMessage(dialog, DigitalItemAccessDlg::kImportEvent));
    // Adding the request to the root stores it in that session's database. The reference held by
    // the event then depends on a session that closes at the end of this block.
    modify(ending.getRoot())->addChild("Queued", request);
    answer.setObjectRef(request);
  }
  EXPECT_NO_THROW(QCoreApplication::sendEvent(dialog, &answer));
  EXPECT_TRUE(gone(dialog)) << "the transfer ended with its window";
}

// The part of a path below the base becomes folders below the destination. With the base "B/", the
// file B/sub/deep/x.txt is stored as "Audit~sub~deep~x.txt", and B/top.txt becomes
// "Audit~top.txt".
TEST_F(DigitalItemAccessDlgTest, ABaseFolderKeepsItsTreeBelowTheDestination)
{
  start();
  QDir().mkpath(QString::fromStdString(files + "/B/sub/deep"));
  QStringList chosen{QString::fromStdString(writeFile("B/top.txt", "top")),
                     QString::fromStdString(writeFile("B/sub/deep/x.txt", "x"))};
  std::string const base = files + "/B/";
  DigitalItemAccessDlg::ImportFiles(DigitalFilePath("c1", "Audit", nullptr), chosen, base.c_str());
  // The two uploads may reach the store in either order.
  EXPECT_TRUE(runEventsUntil([&] {
    return !store.item("c1", "Audit~sub~deep~x.txt").empty() && !store.item("c1", "Audit~top.txt").empty();
  })) << "a file directly in the base goes to the destination, the other below it";
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_TRUE(store.hasFolder("c1", "Audit~sub")) << "the upload made the folder";
  EXPECT_TRUE(runEventsUntil([] { return openDialogs().empty(); })) << "the dialog closed once both were up";
}

// The dialog is closed from inside its own progress signal, at the first value above 0, which
// means after a chunk has been sent. The add reports 0 percent and does not trigger it. The second
// file must then never be stored.
TEST_F(DigitalItemAccessDlgTest, AWindowClosedDuringAnUploadHearsNothingMoreAndTheUploadStops)
{
  start();
  QPointer<RecordingDlg> const dialog =
      upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile("big.bin", bytesOf(750000))),
                                                       QString::fromStdString(writeFile("later.bin", "later"))});
  // Closed from its first progress, while the step it then queues may already run.
  QObject::connect(dialog, &DigitalItemAccessDlg::importProgress, dialog, [&](uint32_t, uint8_t percent) {
    if (percent > 0)
      dialog->close();
  });
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  EXPECT_TRUE(waitForEmptyOutbox());
  // Gives anything still addressed to the closed window a chance to be delivered before the final
  // check. An event that reached the deleted dialog would show up here.
  QApplication::processEvents();
  EXPECT_TRUE(store.item("c1", "Audit~later.bin").empty()) << "the upload ended with its window";
}

TEST_F(DigitalItemAccessDlgTest, TheBoxsPercentageMovesWithTheChunksSent)
{
  start();
  // Four chunks: the add, then each chunk sent but the last shows what is up so far.
  QPointer<RecordingDlg> const dialog =
      upload(DigitalFilePath("c1", "Audit", nullptr), {QString::fromStdString(writeFile("big.bin", bytesOf(1000000)))});
  QRegularExpression const percent(QStringLiteral("<em>(\\d+) % complete</em>"));
  // Reads the percentage from the label itself and not from the signal's argument, so the test
  // also requires that the label is up to date when importProgress is sent.
  auto const shown = [&] { return percent.match(dialog->mStatusText->text()).captured(1).toStdString(); };
  std::vector<std::string> seen{shown()};
  QObject::connect(dialog, &DigitalItemAccessDlg::importProgress, dialog, [&](uint32_t, uint8_t) {
    seen.push_back(shown());
    if (seen.size() == 3)
      saveScreenshot(*dialog, "DigitalItemAccessDlg-importing-half");
  });
  ASSERT_TRUE(runEventsUntil([&] { return gone(dialog); }));
  // The first 0 is read before any event has run and the second comes with the add. The next three
  // follow the first three of four chunks. The last chunk finishes the import and sends no signal,
  // so 100 does not appear.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "0", "25", "50", "75"}));
  EXPECT_FALSE(store.item("c1", "Audit~big.bin").empty());
  EXPECT_TRUE(waitForEmptyOutbox());
}

// The list starts with an old entry to show that a rejected dialog empties it and does not just
// leave it as it was. The remembered folder must stay, because no file was chosen that could name
// a new one.
TEST_F(DigitalItemAccessDlgTest, AnEmptyChoiceInsertsNothingAndKeepsTheStartFolder)
{
  start(false);
  VedureraZeraruv::SetOption(session, "jo", "FileSelectionPath", "/home/jo/docs", nullptr);
  QStringList chosen{"stale"};
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  DigitalItemAccessDlg::ShowInsertFilesDlg(nullptr, DigitalFilePath("c1", "Audit", nullptr), &chosen);
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_EQ(std::string(VedureraZeraruv::GetXStringOption(session, "jo", "FileSelectionPath", "", nullptr).getConst()),
            "/home/jo/docs");
  EXPECT_TRUE(openDialogs().empty());
  EXPECT_EQ(Outbox::Get().getOutboxRef()->getNumChildren(), 0u);
}

// The opener throws in place of showing the note. executeOpen has to catch that, show the message,
// release the lock on the item and close the dialog, or the note would remain locked for the other
// members.
TEST_F(DigitalItemAccessDlgTest, ANoteThatCannotBeShownIsUnlockedAndSaysSo)
{
  start();
  DigitalItemAccessDlg::SetNoteOpener(
    [](DigitalItemAccessDlg::NoteOpening const&) { throw XException("The note cannot be shown."); });
  DigitalFilePath path = stored("note.txt", "a note");
  QString result;
  auto* const dialog = new RecordingDlg(nullptr, itemOf(ContactNote::kMIMEcontactNote), path, result, false, true, "",
                                        nullptr, "", nullptr);
  QPointer<RecordingDlg> const guard(dialog);
  ASSERT_TRUE(dialog->initialize(DigitalItemAccessDlg::kOpenItem));
  xcptref<SmartObject> note;
  {
    SmartTransaction making(session);
    note = xcptref<SmartObject>(new ContactNote());
    modify(note)->setValue(DigitalItem::kMIMEtype, ContactNote::kMIMEcontactNote);
  }
  // Withdraws the fetch that initialize queued, so that the prepared note passed to executeOpen is
  // the one answer this dialog handles.
  dialog->cancelMessage();
  dialog->executeOpen(note);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "The note cannot be shown.");
  EXPECT_THAT(storeFunctions(), testing::Contains("unlockDigitalItem"));
  EXPECT_TRUE(gone(guard));
}

// The service answers a contact operation with the item to open, in four variants: a document, a
// form on the service's own address, a form on another site, and an answer without an item. The
// session ID may be added to the address of the service's own form and nowhere else.
TEST_F(DigitalItemAccessDlgTest, AContactOperationNamesTheItemToOpenAndOnlyAFormOfTheServiceGetsTheSession)
{
  enum Kind { kDocument, kForm, kForeignForm, kNoItem };
  std::vector<std::string> bodies;
  // The handler captures this variable and ownForm by reference. The loop changes the kind before
  // each operation, and the address is filled in after start, still before the first request can
  // arrive.
  Kind kind = kDocument;
  std::string ownForm;
  service.on(RuzizorEdezivu::kServerSystem, "handleOperation", [&](Request const& request) {
    bodies.push_back(request.body);
    xcptref<SmartObject> const answer(new SmartObject());
    if (kind != kNoItem) {
      xcptref<SmartObject> const item(new DigitalItem());
      bool const form = kind == kForm || kind == kForeignForm;
      modify(item)->setValue(DigitalItem::kMIMEtype, form ? "text/html" : "application/octet-stream");
      if (form)
        modify(item)->setValue(GetDigitalItemMessage::kFormURL,
                               kind == kForm ? ownForm.c_str() : "https://forms.example/intake?id=7");
      modify(answer)->addChild("DigitalItem", item);
    }
    modify(answer)->setValue("Status", "200 OK");
    modify(answer)->setValue("ContactID", "c7");
    modify(answer)->setValue("Writable", uint8_t(1));
    modify(answer)->setValue("IsForm", uint8_t(kind == kForm || kind == kForeignForm ? 1 : 0));
    XString text;
    answer->exportTo(text);
    return Answer::text(text.getConst());
  });
  service.on(VedureraZeraruv::kServerSystem, "COM_GET_PAGE", [](Request const& request) {
    // The session ID is built from the login name, so member jo gets "jo-41". That is the value
    // expected at the end of the address given to the browser.
    return Answer::text("200 OK SessionID=" + request.param("login") + "-41 done");
  });
  std::string const browsed = files + "/browsed";
  std::string const browser = writeFile("browser", "#!/bin/sh\nprintf '%s' \"$1\" > '" + browsed + "'\n");
  QFile::setPermissions(QString::fromStdString(browser), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  XString const savedBrowser = HTMLcontent::MbrowserOpener;
  HTMLcontent::MbrowserOpener = browser.c_str();
  start();
  ownForm = std::string(ServerComm::GetRemoteURLprefix().getConst()) + "/forms/intake?id=7";
  for (Kind const each : {kDocument, kForm, kForeignForm, kNoItem}) {
    SCOPED_TRACE(each);
    kind = each;
    bodies.clear();
    asked.clear();
    // The file of the previous form has to go, or the next round would find an old address and
    // pass without the browser having been called.
    QFile::remove(QString::fromStdString(browsed));
    xcptref<SmartObject> operation;
    {
      SmartTransaction making(session);
      operation = xcptref<SmartObject>(new ContactOperation());
      modify(operation)->setName("openDigitalItem");
      modify(xcptref<Operation>(operation))->setArgument(0, "c1:Audit~report.doc~");
    }
    auto* const result = new QString();
    xcptref<SmartObject> opened;
    // This constructor takes the operation itself and starts the request without a call of
    // initialize. The label shows "report.doc", the last named part of the argument
    // "c1:Audit~report.doc~".
    auto* const dialog = new RecordingDlg(nullptr, xcptref<ContactOperation>(operation), *result, nullptr, nullptr,
                                          false, 0);
    QPointer<RecordingDlg> const guard(dialog);
    dialog->opened = &opened;
    EXPECT_EQ(dialog->windowTitle(), "Opening Item...");
    EXPECT_EQ(dialog->mStatusText->text(), "Opening report.doc");
    // Waits for either outcome, since the variant without an item ends with a box and never sets
    // opened.
    ASSERT_TRUE(runEventsUntil([&] { return bool(opened) || !asked.empty(); }));
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(gone(guard)) << "the result string went with the open, the dialog after it";
    if (each == kNoItem) {
      ASSERT_EQ(asked.size(), 1u) << "an answer that names nothing to open is an error, not a wait";
      EXPECT_EQ(asked[0].caption, "Error");
      EXPECT_EQ(asked[0].text, "The item to open was not found.");
      continue;
    }
    ASSERT_TRUE(asked.empty()) << asked[0].text;
    EXPECT_TRUE(opened->isDerivedFrom(DigitalItem::GetType()));
    if (each == kForm || each == kForeignForm) {
      // The shell creates the file when it sets up the redirection and writes the address
      // afterwards. Waiting for the file to exist is not enough, so the content has to be there
      // too.
      ASSERT_TRUE(runEventsUntil([&] { return TestFolder::exists(browsed) && !TestFolder::readFile(browsed).empty(); }));
      EXPECT_EQ(TestFolder::readFile(browsed),
                each == kForm ? ownForm + "&sessionID=jo-41" : "https://forms.example/intake?id=7")
        << "another site never gets the member's session";
    } else {
      EXPECT_FALSE(TestFolder::exists(browsed)) << "a document never reaches the browser";
    }
  }
  HTMLcontent::MbrowserOpener = savedBrowser;
}

// The file dialog has to start in the folder remembered for the member, return both files and
// leave their folder as the new remembered one. The upload then runs in a dialog the test has no
// pointer to, so it is watched through openDialogs.
TEST_F(DigitalItemAccessDlgTest, ChosenFilesAreInsertedAndTheirFolderIsRemembered)
{
  start();
  std::string const a = writeFile("a.txt", "a");
  std::string const b = writeFile("b.txt", "b");
  VedureraZeraruv::SetOption(session, "jo", "FileSelectionPath", files.c_str(), nullptr);
  QString caption;
  QString directory;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& fileDialog = static_cast<QFileDialog&>(dialog);
    caption = fileDialog.windowTitle();
    directory = fileDialog.directory().absolutePath();
    // Qt's file dialog reads several quoted names as a choice of several files, relative to the
    // folder it shows.
    fileDialog.selectFile("\"a.txt\" \"b.txt\"");
    dialog.accept();
  });
  QStringList chosen;
  DigitalItemAccessDlg::ShowInsertFilesDlg(nullptr, DigitalFilePath("c1", "Inbox", nullptr), &chosen);
  EXPECT_EQ(caption, "Select one or more files to insert");
  EXPECT_EQ(directory, QString::fromStdString(files));
  EXPECT_EQ(chosen.size(), 2);
  // The dialog closes once it has heard of the upload's end, which may come after the store has
  // both files and the outbox is empty.
  ASSERT_TRUE(runEventsUntil([] { return openDialogs().empty(); })) << "the dialog closed once both were up";
  EXPECT_FALSE(store.item("c1", "Inbox~a.txt").empty());
  EXPECT_FALSE(store.item("c1", "Inbox~b.txt").empty());
  EXPECT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(std::string(VedureraZeraruv::GetXStringOption(session, "jo", "FileSelectionPath", "", nullptr).getConst()),
            QFileInfo(QString::fromStdString(a)).absolutePath().toStdString());
}

// A document's name as another member can give it (a tag, a path without "/") shows as written
// in the status, while opening and with its progress, and names no file that is read.
TEST_F(DigitalItemAccessDlgTest, ADocumentsNameShowsAsWrittenAndNamesNoFileToRead)
{
  start();
  UntouchedFiles untouched;
  std::string const fifo = TestFolder::make("named") + "/wait";
  untouched.makeFifo(fifo);
  // A name cannot contain a slash, so each one is written as the character reference "&#47;". An
  // HTML parser would turn these back into slashes and arrive at the pipe's path.
  std::string const name = "<img src=" + QString::fromStdString(fifo).replace("/", "&#47;").toStdString() + ">.bin";
  DigitalFilePath path = stored(name.c_str(), bytesOf(750000));
  QString result;
  std::vector<std::string> texts;
  xcptref<SmartObject> opened;
  RecordingDlg* const dialog = opening(path, result, texts, opened);
  dialog->setDirection(false);
  dialog->show();
  // Forces the label to be painted, the moment at which a rich text would load its images. Without
  // it the check for opened files could pass because nothing had been drawn.
  dialog->grab();
  EXPECT_EQ(dialog->mStatusText->text().toStdString(), "Opening " + name);
  EXPECT_EQ(dialog->mStatusText->textFormat(), Qt::PlainText);
  saveScreenshot(*dialog, "DigitalItemAccessDlg-opening-named");
  ASSERT_TRUE(runEventsUntil([&] { return bool(opened); }));
  // The text with the progress is HTML, so the name has to be escaped in it. The first text,
  // checked above, is set as plain text and shows the name unchanged.
  EXPECT_EQ(texts.at(0), "<html>Opening " + QString::fromStdString(name).toHtmlEscaped().toStdString() +
                           "<br/><em>&nbsp;33 % complete</em></html>");
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// What an export fetched is let go when its window ends, and the storage server takes the room
// back: ten exports of a document leave the local database about where the first left it.
TEST_F(DigitalItemAccessDlgTest, ExportsOfADocumentLeaveNoBytesInTheLocalDatabase)
{
  start();
  std::string const content = bytesOf(4 << 20);
  DigitalFilePath path = stored("large.bin", content);
  std::string const out = TestFolder::make("export");
  std::string const file = out + "/large.bin";
  uint64_t const before = localDatabaseBytes();
  for (int i = 0; i < 10; ++i)
    exportWhole(path, file, content);
  // The allowance is a quarter of 4 MiB, so 1 MiB for ten exports together. A single copy of the
  // document left behind would already exceed it.
  EXPECT_LE(localDatabaseBytes(), before + content.size() / 4) << "before: " << before;
}

// An export's chunks pass through the local database with little more than their own room beside
// them (their text is a third larger than the document, with a log of a few megabytes), the file
// written holds the document's bytes, and once the collection has ended nothing of the export
// stays: not a chunk, not a request that carried one.
TEST_F(DigitalItemAccessDlgTest, AnExportPassesThroughTheLocalDatabaseAndLeavesNothingThere)
{
  start();
  std::string const content = bytesOf(8 << 20);
  DigitalFilePath path = stored("large.bin", content);
  std::string const file = TestFolder::make("export") + "/large.bin";
  // A first export brings what any export keeps (the member's settings, say).
  exportWhole(path, file, content);
  uint64_t const before = localDatabaseBytes();
  int64_t const objects = localDatabaseObjects();
  // A failed reading returns -1, and two failures would make the comparison of the counts below
  // pass. This check rules that out.
  ASSERT_GT(objects, 0);

  LargestWeight largest([this] { return localDatabaseBytes(); });
  exportWhole(path, file, content);
  uint64_t const peak = largest.stop();
  // For 8 MiB the limit is 8 / 2 * 3 = 12 MiB plus 3 MiB, so 15 MiB above the start. The chunks as
  // text take about 10.7 MiB of that, which leaves a little over 4 MiB for the log. Holding the
  // document twice would go beyond it.
  EXPECT_LE(peak, before + content.size() / 2 * 3 + (3 << 20)) << "before: " << before;
  EXPECT_EQ(localDatabaseObjects(), objects);
  // Once the export is over, 64 KiB of growth are accepted for pages the database keeps, far less
  // than any remaining part of the document would need.
  EXPECT_LE(localDatabaseBytes(), before + (64 << 10)) << "before: " << before;
}

// An export cancelled half way writes no file, not even a part of one, leaves none of the chunks
// it fetched in the local database, and takes nothing from the store: the next export writes the
// whole document.
TEST_F(DigitalItemAccessDlgTest, AnExportCutHalfWayLeavesNothingBehindAndLosesNothing)
{
  start();
  std::string const content = bytesOf(4 << 20);
  DigitalFilePath path = stored("large.bin", content);
  std::string const out = TestFolder::make("export");
  std::string const file = out + "/large.bin";
  exportWhole(path, file, content);
  uint64_t const before = localDatabaseBytes();
  int64_t const objects = localDatabaseObjects();

  QPointer<DigitalItemAccessDlg> const dialog = beginExport(path, file);
  ASSERT_TRUE(dialog);
  auto* const status = dialog->findChild<QLabel*>("mStatusText");
  ASSERT_TRUE(status);
  // The label belongs to the dialog and is destroyed with it, so the dialog is tested first. A
  // first percentage means that part of the document has been fetched and part is still to come.
  ASSERT_TRUE(runEventsUntil([&] { return dialog && status->text().contains(" % complete"); }));
  dialog->findChild<QPushButton*>("mCancelPushButton")->click();
  ASSERT_TRUE(runEventsUntil([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }));
  ASSERT_TRUE(waitForEmptyOutbox());
  // The folder must contain nothing at all, which also rules out a temporary file under another
  // name. The first export's file was already removed by exportWhole.
  EXPECT_TRUE(std::filesystem::is_empty(out));
  // The request under way at the cancel ends after the window, and a collection after it.
  EXPECT_TRUE(runEventsUntil([&] { return localDatabaseBytes() <= before + (64 << 10); }))
    << localDatabaseBytes() << " bytes, " << before << " before";
  ASSERT_TRUE(session.waitForGarbageCollection(120000));
  EXPECT_EQ(localDatabaseObjects(), objects);

  // A complete export after the cancelled one shows that the cancel removed neither the document
  // nor any of its chunks from the store.
  exportWhole(path, file, content);
}

// An import reads each chunk from the member's file as it sends it, and its window's end lets its
// messages go: ten imports leave the local database about where the first left it.
TEST_F(DigitalItemAccessDlgTest, ImportsOfADocumentLeaveNoBytesInTheLocalDatabase)
{
  start();
  std::string const content = bytesOf(4 << 20);
  // A new name for each run keeps the imports from meeting an existing item and being renamed. The
  // local list called files hides the fixture's folder of that name inside this lambda.
  auto importOnce = [&](int i) {
    std::string const name = "large" + std::to_string(i) + ".bin";
    QStringList files{QString::fromStdString(writeFile(name, content))};
    DigitalItemAccessDlg::ImportFiles(DigitalFilePath("c1", "Audit", nullptr), files, nullptr);
    runTheOpenDialogToItsEnd();
    EXPECT_FALSE(store.item("c1", "Audit~" + name).empty());
  };
  uint64_t const before = localDatabaseBytes();
  for (int i = 0; i < 10; ++i)
    importOnce(i);
  // As with the exports, 1 MiB in total is allowed for ten documents of 4 MiB, so keeping the
  // content of even one import would fail the test.
  EXPECT_LE(localDatabaseBytes(), before + content.size() / 4) << "before: " << before;
}
