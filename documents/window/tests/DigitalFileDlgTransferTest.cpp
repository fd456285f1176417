// The document manager window's clipboard, paste, drops, undo, delete and trash against the
// store's stand-in: the commands' requests go over real HTTP, the clipboard is the application's
// own, and the questions are the real boxes answered in the member's place.
#include "documents/window/tests/DigitalFileDlgTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/TransferList.h"
#include "officedata/contacts/Contact.h"
#include "tests/support/TestFolder.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Lets one EXPECT_EQ check header, paths and their order together: {"c1~1", "Clients~a.doc"}
// becomes "c1~1|Clients~a.doc", and an empty list becomes an empty string.
std::string transferJoined(QStringList const& list)
{
  return list.join('|').toStdString();
}

// One delete question as the member saw it.
struct Question
{
  QString caption;
  QString text;
  QStringList buttons;
  // Cache key of the box's icon, or 0 when it has none. Copies of one QPixmap share their key, so
  // an icon can be compared without looking at its pixels.
  qint64 picture = 0;
  Qt::TextFormat format = Qt::AutoText;
};

// The main window as a page sees it: its Edit menu's Cut, Copy and Paste own their keys and hand
// the commands to the pages through its signals; Cut and Copy are enabled by the page with the
// focus.
class EditingMainWindow : public QMainWindow
{
  Q_OBJECT

public:
  // The tuples hold the addresses of the action pointers, so the loop can fill the members while
  // it sets up key and signal. The window is each action's parent and deletes it.
  EditingMainWindow()
  {
    setObjectName("VeskofficeDlgBase");
    for (auto [action, key, signal] : {std::tuple{&cut, "Ctrl+X", &EditingMainWindow::cutButtonActivated},
                                       std::tuple{&copy, "Ctrl+C", &EditingMainWindow::copyButtonActivated},
                                       std::tuple{&paste, "Ctrl+V", &EditingMainWindow::pasteButtonActivated},
                                       std::tuple{&undo, "Ctrl+Z", &EditingMainWindow::undoButtonActivated},
                                       std::tuple{&redo, "Ctrl+Y", &EditingMainWindow::redoButtonActivated}}) {
      *action = new QAction(this);
      (*action)->setShortcut(QKeySequence(QString::fromLatin1(key)));
      // No menu is built here. Adding the action to the window itself is what makes its shortcut
      // work while the window is active.
      addAction(*action);
      connect(*action, &QAction::triggered, this, signal);
    }
    // Paste is left enabled. The other four wait for the slots below; a disabled QAction doesn't
    // fire on its shortcut either, so until then their keys do nothing.
    for (QAction* off : {cut, copy, undo, redo})
      off->setEnabled(false);
  }

  QAction* cut = nullptr;
  QAction* copy = nullptr;
  QAction* paste = nullptr;
  QAction* undo = nullptr;
  QAction* redo = nullptr;

public slots:
  void enableEditCut(bool on) { cut->setEnabled(on); }
  void enableEditCopy(bool on) { copy->setEnabled(on); }
  void enableEditUndo(bool on) { undo->setEnabled(on); }
  void enableEditRedo(bool on) { redo->setEnabled(on); }

signals:
  void cutButtonActivated();
  void copyButtonActivated();
  void pasteButtonActivated();
  void undoButtonActivated();
  void redoButtonActivated();
};

// Boxes are recorded in two places: the answerer set in SetUp fills `questions`, while errors()
// reads the base's `asked`. A test clears the one it is about to count.
class DigitalFileDlgTransferTest : public DigitalFileDlgWindowTest
{
protected:
  void SetUp() override
  {
    DigitalFileDlgWindowTest::SetUp();
    // The delete questions: kept, shot once, then answered as the test says.
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      // A dialog of another kind fails the test here, but the ASSERT returns from this lambda
      // only, with the dialog still unanswered. A test that expects one has to set its own
      // answerer.
      auto* const box = qobject_cast<QMessageBox*>(&dialog);
      ASSERT_NE(box, nullptr);
      Question question{box->windowTitle(), box->text(), {}, box->iconPixmap().cacheKey(), box->textFormat()};
      // Makes 0 the mark of a box without an icon, which the expected values in the question test
      // rely on.
      if (box->iconPixmap().isNull())
        question.picture = 0;
      for (QAbstractButton* button : box->buttons())
        question.buttons << button->text();
      // Sorted so that the expected labels don't depend on the order in which the box lists its
      // buttons.
      question.buttons.sort();
      questions.push_back(question);
      // The size counts from the last clear(), so after a test clears `questions` the next box is
      // shot again under the same name.
      if (questions.size() == 1)
        saveScreenshot(*box, "DigitalFileDlg-delete-question");
      // The button is picked by its standard role and not by its label: Ok may read "&Yes" or
      // "&Delete". A box without that role would give a null pointer here.
      box->button(accept ? QMessageBox::Ok : QMessageBox::Cancel)->click();
    });
  }

  void TearDown() override
  {
    // The window goes first, while the main window and the base's fixtures it works with are still
    // there. Transfer dialogs that are top-level widgets don't go with it and would stay open into
    // the next test, so they are deleted by hand. topLevelWidgets() returns a list of its own,
    // which the deletions don't change.
    window.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const transfer = dynamic_cast<DigitalItemAccessDlg*>(widget))
        delete transfer;
    DigitalFileDlgWindowTest::TearDown();
  }

  // The items differ in nothing but contact and path, so the tests tell them apart by where they
  // are.
  void put(char const* contactID, char const* path)
  {
    store.putItem(contactID, path, exportOf([] { return documentNamed("item", "jo", 10, 1700000000); }));
  }

  // The list starts empty, so a clipboard from which Decode takes nothing reads as an empty list.
  QStringList clipboardList()
  {
    QStringList list;
    TransferList::Decode(QApplication::clipboard()->mimeData(), list);
    return list;
  }

  // The first entry is the header, the contact's ID and the kind after a '~': 0 moves, 1 copies, 2
  // shares. The paths follow, so {"c1~0", "Clients~b.doc"} moves b.doc of contact c1. The
  // clipboard takes ownership of the mime data.
  void setClipboard(QStringList const& list) { QApplication::clipboard()->setMimeData(TransferList::Encode(list)); }

  // Put in the trash behind the window's back.
  void binned(char const* path)
  {
    // The bin's answers are dropped. The call goes straight to the server object and not through a
    // command of the window, so the undo history still counts on the item being at its old path.
    XString location, contact, binID;
    window->getServer()->moveToRecycleBin("c1", path, location, contact, binID);
  }

  // The store gives an empty text for a path it doesn't hold, and that is read as absence.
  bool has(char const* contactID, char const* path) { return !store.item(contactID, path).empty(); }

  // Counts from the start of the test and isn't reset between steps, so later expectations include
  // the earlier requests: removeProject stands at 2 and then at 3 in the delete test.
  size_t requests(char const* function) { return postOffice.service().requestsFor(function).size(); }

  // Picks the error boxes out of everything asked, in the order they appeared. asked.clear()
  // starts a new count.
  std::vector<std::string> errors()
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      if (question.caption == "Error")
        texts.push_back(question.text);
    return texts;
  }

  std::vector<Question> questions;
  // Read each time a box opens, so a test can change the answer between two steps.
  bool accept = true;
  // Made before the window, so that it goes after it.
  EditingMainWindow mainWindow;
};


// One history runs through the whole test, so each expected action text depends on the steps
// before it.
TEST_F(DigitalFileDlgTransferTest, CutCopyAndShareGoThroughTheClipboardAndUndoAndRedoThem)
{
  put("c1", "Clients~a.doc");
  put("c1", "Clients~b.doc");
  put("c1", "Archive~keep.doc");
  open();
  showFolder("Clients");
  // Nothing selected: the clipboard keeps what it held.
  setClipboard({"c1~1", "Clients~old.doc"});
  window->getFileListView()->clearSelection();
  window->onCopyClicked();
  EXPECT_EQ(transferJoined(clipboardList()), "c1~1|Clients~old.doc");

  selectRows({"a.doc"});
  window->onCopyClicked();
  EXPECT_EQ(transferJoined(clipboardList()), "c1~1|Clients~a.doc");
  EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasUrls()) << "smart paths never travel as URLs";
  // Of the paths asked about, the one on the clipboard comes back: b.doc was not copied, a.doc
  // was.
  EXPECT_EQ(window->itemOnClipboard({"Clients~b.doc", "Clients~a.doc"}), "Clients~a.doc");
  showFolder("Archive");
  window->onPasteClicked();
  EXPECT_TRUE(has("c1", "Archive~a.doc"));
  EXPECT_TRUE(has("c1", "Clients~a.doc"));
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Copy");
  EXPECT_TRUE(window->mUndoAction->isEnabled());
  window->onUndoClicked();
  EXPECT_FALSE(has("c1", "Archive~a.doc"));
  EXPECT_EQ(window->mRedoAction->text().toStdString(), "Redo Copy");
  window->onRedoClicked();
  EXPECT_TRUE(has("c1", "Archive~a.doc"));

  showFolder("Clients");
  selectRows({"b.doc"});
  window->onCutClicked();
  // Cutting only writes the list, with kind 0. The item stays in Clients until the paste moves it.
  EXPECT_EQ(transferJoined(clipboardList()), "c1~0|Clients~b.doc");
  showFolder("Archive");
  window->onPasteClicked();
  EXPECT_TRUE(has("c1", "Archive~b.doc"));
  EXPECT_FALSE(has("c1", "Clients~b.doc"));
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Move");
  window->onUndoClicked();
  EXPECT_TRUE(has("c1", "Clients~b.doc"));
  EXPECT_FALSE(has("c1", "Archive~b.doc"));

  // The list still shows Archive, so its rows can be selected without opening the folder again.
  selectRows({"keep.doc"});
  window->onCopyAsSharedClicked();
  EXPECT_EQ(transferJoined(clipboardList()), "c1~2|Archive~keep.doc");
  showFolder("Clients");
  window->onPasteClicked();
  EXPECT_EQ(requests("shareDigitalObject"), 1u);
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Share");
  window->onUndoClicked();
  // The move was undone before the share was made, so what lies beneath the share is the copy that
  // was redone earlier.
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Copy");
  // The streamed message is evaluated only when the check fails, so front() isn't called on an
  // empty vector.
  EXPECT_TRUE(errors().empty()) << errors().front();

  // An undo or a redo the store refuses is shown and leaves the history where it was.
  QStringList moving{"c1~0", "Clients~b.doc"};
  QString archive = QStringLiteral("Archive");
  window->dragDrop(moving, archive);
  // The item has been moved to Archive and is now taken away from there, so the undo finds nothing
  // to move back.
  binned("Archive~b.doc");
  asked.clear();
  window->onUndoClicked();
  EXPECT_EQ(errors().size(), 2u) << "the item, then the command";
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Move");
  // The new move also dropped the undone share from the history. Otherwise Redo would still be
  // enabled.
  EXPECT_FALSE(window->mRedoAction->isEnabled());
  // The first b.doc is in the bin, so a new one is needed for a move that can be undone.
  put("c1", "Clients~b.doc");
  QStringList again{"c1~0", "Clients~b.doc"};
  window->dragDrop(again, archive);
  window->onUndoClicked();
  EXPECT_TRUE(has("c1", "Clients~b.doc"));
  EXPECT_EQ(window->mRedoAction->text().toStdString(), "Redo Move");
  // The undo brought the item back to Clients, which is where a redo has to fetch it. With it gone
  // the redo fails, and the move must stay redoable.
  binned("Clients~b.doc");
  asked.clear();
  window->onRedoClicked();
  EXPECT_EQ(errors().size(), 2u);
  EXPECT_EQ(window->mRedoAction->text().toStdString(), "Redo Move");
  asked.clear();

  // The tree's root row never goes on the clipboard.
  focus(window->getFileTreeView());
  window->getFileTreeView()->setSelected(window->getFileTreeView()->firstChild(), true);
  window->onCutClicked();
  // Still the list written by Copy as Shared above, so cutting the root row left the clipboard
  // untouched.
  EXPECT_EQ(transferJoined(clipboardList()), "c1~2|Archive~keep.doc");
}

TEST_F(DigitalFileDlgTransferTest, AFolderCopiedKeepsItsEmptySubfoldersInPlaceElsewhereAndIntoItsOwnSubfolder)
{
  put("c1", "Clients~memo.txt");
  put("c1", "Archive~keep.doc");
  open();
  // The names are chosen to be confused: "Sub (2)" looks like the name a second copy gets, and
  // "Sub empty" begins with "Sub" without lying inside it. The parent comes before
  // "Clients~Sub~Deep".
  for (char const* empty : {"Clients~Sub", "Clients~Sub (2)", "Clients~Sub empty", "Clients~Sub~Deep"})
    window->getServer()->createDigitalFileFolder("c1", empty, 0);
  // Checks a whole copy from its top folder: for "Archive~Clients" it wants that folder,
  // "Archive~Clients~Sub" and the three other subfolders, and "Archive~Clients~memo.txt".
  auto const copiedTree = [this](std::string const& copy) {
    for (char const* below : {"", "~Sub", "~Sub (2)", "~Sub empty", "~Sub~Deep"})
      EXPECT_TRUE(store.hasFolder("c1", copy + below)) << copy + below;
    EXPECT_TRUE(has("c1", (copy + "~memo.txt").c_str())) << copy;
  };
  showFolder("");
  selectRows({"Clients"});
  window->onCopyClicked();
  // Pasted into the folder it was copied from, where the name is taken, so the copy becomes
  // "Clients (2)".
  window->onPasteClicked();
  copiedTree("Clients (2)");
  // The second target lies inside the folder being copied. A copy that listed its source while
  // writing would meet its own output there.
  for (QString target : {QStringLiteral("Archive"), QStringLiteral("Clients~Sub")}) {
    QStringList copying{"c1~1", "Clients"};
    window->dragDrop(copying, target);
    copiedTree(target.toStdString() + "~Clients");
  }
  // The copy into its own subfolder took the tree as it was: nothing of the copy inside the copy.
  EXPECT_FALSE(store.hasFolder("c1", "Clients~Sub~Clients~Sub~Clients"));
  copiedTree("Clients");
  EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(DigitalFileDlgTransferTest, PastesTakeTheHeadersContactAndTheTrashAlwaysMoves)
{
  put("c7", "Docs~x.doc");
  put("c1", "Clients~a.doc");
  put("c1", "Archive~keep.doc");
  open();
  // Another contact's copy: pasted from that contact, and on no clipboard of this window.
  setClipboard({"c7~1", "Docs~x.doc"});
  // The path matches, but the header names c7 and the window shows c1, so it doesn't count as on
  // the clipboard.
  EXPECT_TRUE(window->itemOnClipboard({"Docs~x.doc"}).isEmpty());
  showFolder("Archive");
  window->onPasteClicked();
  EXPECT_TRUE(has("c1", "Archive~x.doc"));
  EXPECT_TRUE(has("c7", "Docs~x.doc"));

  // Copied rows pasted onto the trash are moved there; a kind no program writes runs nothing.
  QStringList copied{"c1~1", "Clients~a.doc"};
  QString trash = QStringLiteral("Trash");
  window->dragDrop(copied, trash);
  EXPECT_EQ(requests("moveToRecycleBin"), 1u);
  // This one request is the paste of x.doc above. The drop on the trash had kind 1 and still made
  // no copy.
  EXPECT_EQ(requests("copyDigitalItem"), 1u);
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Move");
  QStringList strange{"c1~7", "Archive~keep.doc"};
  QString clients = QStringLiteral("Clients");
  window->dragDrop(strange, clients);
  // A header whose kind is no number is a move.
  QStringList noNumber{"c1~x", "Archive~keep.doc"};
  window->dragDrop(noNumber, clients);
  EXPECT_TRUE(has("c1", "Clients~keep.doc"));
  EXPECT_FALSE(has("c1", "Archive~keep.doc"));
  // Still only the copy of x.doc, so neither the unknown kind nor the unreadable one led to a
  // copy.
  EXPECT_EQ(requests("copyDigitalItem"), 1u);

  // A failing paste shows the store's error and leaves the history as it was.
  setClipboard({"c1~1", "Clients~missing.doc"});
  window->onPasteClicked();
  // The command names the item, then the window its failure.
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors().back(), "Copy Failed!");
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Move");
}

TEST_F(DigitalFileDlgTransferTest, KeepingWhatIsThereWhenPastingOntoATakenNameSaysNothingMore)
{
  put("c1", "Clients~a.doc");
  put("c1", "Archive~a.doc");
  open();
  std::vector<std::string> replaceQuestions;
  // Takes the place of the fixture's answerer, which accepts only a QMessageBox. The replace
  // question is a dialog of another class, known by its label's object name.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const label = dialog.findChild<QLabel*>("mTextLabel");
    ASSERT_NE(label, nullptr);
    replaceQuestions.push_back(label->text().toStdString());
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == QLatin1String("&No"))
        button->click();
  });
  setClipboard({"c1~1", "Clients~a.doc"});
  showFolder("Archive");
  asked.clear();
  window->onPasteClicked();
  EXPECT_EQ(replaceQuestions, std::vector<std::string>{"'a.doc' already exists in 'Archive'. Replace it?"});
  EXPECT_TRUE(errors().empty()) << errors().front();
  // Nothing was copied, so no command was kept, and the history was empty before the paste.
  EXPECT_FALSE(window->mUndoAction->isEnabled());
}

TEST_F(DigitalFileDlgTransferTest, FilesFromTheDesktopAreImportedAndOtherUriListsRefused)
{
  put("c1", "Archive~keep.doc");
  open();
  showFolder("Archive");
  QString const folder = QString::fromStdString(TestFolder::make("desk"));
  QList<QUrl> urls;
  for (char const* name : {"one.txt", "two.txt"}) {
    // The file is closed and flushed when it goes out of scope at the end of each round, before
    // the import reads it.
    QFile file(folder + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(name);
    urls << QUrl::fromLocalFile(file.fileName());
  }
  // Paths of the digital file in a URI list of another program, and web addresses: refused.
  for (QByteArray const& foreign : {QByteArray("c1~0\r\nArchive~keep.doc\r\n"), QByteArray("http://example.com/a.txt\r\n"),
                                    QByteArray("Archive~keep.doc\r\n")}) {
    // A new object for each round, because setMimeData takes ownership and the clipboard deletes
    // the one before.
    auto* const data = new QMimeData;
    data->setData("text/uri-list", foreign);
    QApplication::clipboard()->setMimeData(data);
    window->onPasteClicked();
  }
  EXPECT_TRUE(has("c1", "Archive~keep.doc"));
  // The counts are unsigned, so a sum of 0 means that each of them is 0. The first list has the
  // very shape of a transfer list and would have moved keep.doc.
  EXPECT_EQ(requests("renameDigitalItem") + requests("copyDigitalItem") + requests("moveToRecycleBin"), 0u);
  EXPECT_FALSE(window->mUndoAction->isEnabled());

  // Copied in the file manager, pasted here: imported into the listed folder.
  auto* const data = new QMimeData;
  data->setUrls(urls);
  QApplication::clipboard()->setMimeData(data);
  window->onPasteClicked();
  // The import is still running when onPasteClicked returns, so the event loop has to turn until
  // both files are in the store.
  ASSERT_TRUE(runEventsUntil([&] { return has("c1", "Archive~one.txt") && has("c1", "Archive~two.txt"); }));
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Copy");
}

TEST_F(DigitalFileDlgTransferTest, TheDeleteQuestionFitsTheSelection)
{
  open();
  // Each question is refused, so the paths needn't exist in the store and only the box is tested.
  accept = false;
  QString const none;
  // The comparison holds as long as GetPixmap hands out copies of one pixmap for a name. Two
  // separate loads of the same picture would have different keys.
  auto picture = [](char const* name) { return QtMIMEfactory::GetPixmap(QString::fromUtf8(name)).cacheKey(); };
  QStringList const yesNo{"&No", "&Yes"};
  QString const shared = "Shared items or folders are not moved to the Trash folder.";
  QString const usage = "\n\nNote:\n    Items stored in Trash folder continue to be included in usage statement.";
  // The flags go to confirmDelete as they are. `text` need only be part of the question, and a
  // picture of 0 stands for no icon.
  struct Case
  {
    QStringList paths;
    bool inTrash, allFolders, projects;
    char const* caption;
    QString text;
    qint64 picture;
  };
  // A single path is named by its last part, so "Letters~Old" gives 'Old'; several are only
  // counted. Being in the trash or a project decides the wording before being a folder does:
  // "Projects~Audit" has both flags set and gets the project's text. The name with tags has to
  // appear as typed, which is why the format must be plain text.
  std::vector<Case> const cases{
    {{"Trash~b7"}, true, false, false, "Confirm File Delete", "Are you sure you want to delete 'b7'?", 0},
    {{"Trash~b8"}, true, true, false, "Confirm Folder Delete", "Are you sure you want to delete 'b8'?", 0},
    {{"Projects~Audit"}, false, true, true, "Confirm Folder Delete",
     "Are you sure you want to remove the project 'Audit'?  The project will be permanently deleted.",
     picture("project48.png")},
    {{"Letters~Old"}, false, true, false, "Confirm Folder Delete",
     shared + "  Deleting a shared item or folder simply deletes the link.\nSee 'Cut, Copy, Paste, Copy as Shared' in "
              "DodiridoDerarar Help for more information.\n\nAre you sure you want to remove the folder 'Old' and move "
              "all its contents to the Trash?" +
       usage + "\n    You must delete items from Trash folder to subtract storage from usage statement.",
     picture("open48.png")},
    {{"Letters~<b>a</b>.doc"}, false, false, false, "Confirm File Delete",
     "Are you sure you want to send '<b>a</b>.doc' to the Trash?", picture("document48.png")},
    {{"Trash~b1", "Trash~b2"}, true, false, false, "Confirm Multiple File Delete",
     "Are you sure you want to delete these 2 items?", 0},
    {{"Projects~A", "Projects~B"}, false, true, true, "Confirm Multiple File Delete",
     "Are you sure you want to remove these 2 projects permanently?", picture("subProject48.png")},
    {{"Letters~a.doc", "Letters~b.doc"}, false, false, false, "Confirm Multiple File Delete",
     "Are you sure you want to send these 2 items to the Trash?", picture("documents48.png")},
    {{"Letters~A", "Letters~B"}, false, true, false, "Confirm Multiple File Delete",
     "Are you sure you want to send these 2 items to the Trash?", picture("folders48.png")},
  };
  for (Case const& c : cases) {
    questions.clear();
    QStringList paths = c.paths;
    QStringList binIDs;
    window->confirmDelete(paths, c.inTrash, c.allFolders, c.projects, binIDs, nullptr);
    ASSERT_EQ(questions.size(), 1u) << c.caption;
    Question const& q = questions.front();
    EXPECT_EQ(q.caption, c.caption);
    EXPECT_TRUE(q.text.contains(c.text)) << q.text.toStdString();
    EXPECT_EQ(q.buttons, yesNo);
    EXPECT_EQ(q.picture, c.picture) << c.text.toStdString();
    EXPECT_EQ(q.format, Qt::PlainText);
  }
  // Nothing was deleted while every question was refused; no paths, no question.
  EXPECT_EQ(requests("moveToRecycleBin") + requests("delFromRecycleBin") + requests("removeProject"), 0u);
  questions.clear();
  QStringList nothing, noIDs;
  window->confirmDelete(nothing, false, false, false, noIDs, nullptr);
  EXPECT_TRUE(questions.empty());
}

// The fixture's default answer is yes, so the deletes in this test are carried out.
TEST_F(DigitalFileDlgTransferTest, DeletesGoToTheTrashUndoablyExceptProjectsAndTrashRows)
{
  put("c1", "Clients~a.doc");
  put("c1", "Clients~b.doc");
  put("c1", "Projects~Audit~p.doc");
  put("c1", "Projects~Plan~q.doc");
  put("c1", "Projects~Beta~r.doc");
  open();
  showFolder("Clients");
  selectRows({"a.doc"});
  window->onCopyClicked();
  // On the clipboard: the clipboard question, under the caption of a document, then the clipboard
  // is emptied.
  window->onDeleteClicked();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0].caption, "Confirm File Delete");
  EXPECT_TRUE(questions[0].text.contains("The item 'a.doc' you have chosen to delete is currently on the clipboard."));
  EXPECT_EQ(transferJoined(questions[0].buttons), "&Cancel|&Delete");
  EXPECT_FALSE(has("c1", "Clients~a.doc"));
  // The list would otherwise go on naming a path that no longer holds an item.
  EXPECT_TRUE(clipboardList().isEmpty());
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo Delete");
  window->onUndoClicked();
  EXPECT_TRUE(has("c1", "Clients~a.doc"));
  EXPECT_EQ(requests("restoreFromBin"), 1u);

  // Projects go for good and leave undo as it was.
  QStringList projects{"Projects~Audit", "Projects~Plan"};
  QStringList noIDs;
  window->confirmDelete(projects, false, true, true, noIDs, nullptr);
  // One request for each project, not one for the whole selection.
  EXPECT_EQ(requests("removeProject"), 2u);
  // The redo left by the undone delete is still there. Keeping a command for the projects would
  // have dropped it.
  EXPECT_EQ(window->mRedoAction->text().toStdString(), "Redo Delete");
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo");

  // The tree's root row deletes nothing; a folder deleted from the tree selects its parent.
  DigitalFileTreeView* const tree = window->getFileTreeView();
  focus(tree);
  questions.clear();
  tree->setSelected(tree->firstChild(), true);
  window->onDeleteClicked();
  EXPECT_TRUE(questions.empty());
  // The tree's paths start at its root row, so the root's own full path is put in front of the
  // folder name.
  QString const projectsPath = tree->getFullPath(tree->firstChild()) + "~Projects";
  LegacyListViewItem* const beta = tree->getItemByPath(projectsPath + "~Beta");
  ASSERT_NE(beta, nullptr);
  tree->setSelected(beta, true);
  window->onDeleteClicked();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_TRUE(questions[0].text.contains("remove the project 'Beta'"));
  EXPECT_EQ(requests("removeProject"), 3u);
  // The question ran the event loop, where a refresh may have rebuilt the tree: rows by path.
  LegacyListViewItem* const projectsRow = tree->getItemByPath(projectsPath);
  ASSERT_NE(projectsRow, nullptr);
  EXPECT_TRUE(projectsRow->isSelected());
  EXPECT_EQ(window->mUndoAction->text().toStdString(), "Undo");

  // A failing delete is shown and not kept.
  QStringList missing{"Nowhere~x.doc"};
  window->confirmDelete(missing, false, false, false, noIDs, nullptr);
  ASSERT_FALSE(errors().empty());
  EXPECT_EQ(errors().back(), "Deletion Failed!");
  // Same sign as above: a failed delete that was kept as a command would have cleared the redo.
  EXPECT_EQ(window->mRedoAction->text().toStdString(), "Redo Delete");
}

TEST_F(DigitalFileDlgTransferTest, TheTrashIsEmptiedAndItsRowsRestoredPastAFailure)
{
  put("c1", "Clients~a.doc");
  put("c1", "Clients~b.doc");
  open(QStringLiteral("Clients"));
  // Deleted one at a time, so that each item gets its own entry in the bin. The rows built below
  // refer to these two as b1 and b2.
  for (char const* path : {"Clients~a.doc", "Clients~b.doc"}) {
    QStringList one{path};
    QStringList noIDs;
    window->confirmDelete(one, false, false, false, noIDs, nullptr);
  }
  ASSERT_FALSE(has("c1", "Clients~a.doc") || has("c1", "Clients~b.doc"));
  // The trash listing with the bin's rows and one the store no longer has.
  DigitalFileTreeView* const tree = window->getFileTreeView();
  DigitalFileTreeView* const list = window->getFileListView();
  LegacyListViewItem* const trash = tree->getItemByPath("Trash");
  ASSERT_NE(trash, nullptr);
  xcptref<SmartObject> const rows(new SmartObject());
  // The failing entry stands in the middle, so restoring b2 shows that the work goes on after an
  // error. The three rows carry the same location, which leaves the bin ID to tell them apart.
  for (char const* id : {"b1", "b9", "b2"}) {
    xcptref<SmartObject> const entry = binEntry(id, "c1:Clients~x");
    modify(entry)->setValue(DigitalItem::kBinItemID, id);
    modify(rows)->addChild(id, entry);
  }
  {
    // With the list's signals blocked, nothing connected to them reacts to the new parent, and the
    // rows made by hand stay in place.
    QSignalBlocker const quiet(list);
    list->setParentItem(trash);
    list->copyFromToList(rows, false);
  }
  list->selectAll(true);
  focus(tree);
  window->restoreTrashItem();
  EXPECT_EQ(requests("restoreFromBin"), 0u) << "the focus is in the tree";
  focus(list);
  // The key the row's menu shows restores; no other of the window's actions has it.
  EXPECT_EQ(clashingShortcuts(*window), std::vector<std::string>{});
  QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(requests("restoreFromBin"), 3u);
  EXPECT_EQ(errors().size(), 1u);
  EXPECT_TRUE(has("c1", "Clients~a.doc") && has("c1", "Clients~b.doc"));

  QStringList one{"Clients~a.doc"};
  QStringList noIDs;
  window->confirmDelete(one, false, false, false, noIDs, nullptr);
  // Removes the restore error, so that `asked` can be checked for being empty and then for exactly
  // one question.
  asked.clear();
  // Away from the trash its key empties nothing; looking at it, it asks first.
  {
    QSignalBlocker const quiet(list);
    // Whether the key empties the trash depends on the folder the list shows, so changing the
    // list's parent row is enough to test both cases.
    list->setParentItem(tree->getItemByPath("Clients"));
  }
  // The boxes before took the window's activation; the member clicks back into the list.
  focus(list);
  QTest::keyClick(list, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(asked.empty());
  {
    QSignalBlocker const quiet(list);
    // The row is looked up again instead of using `trash`, since the tree may have been rebuilt
    // after that pointer was taken.
    list->setParentItem(tree->getItemByPath("Trash"));
  }
  QTest::keyClick(list, Qt::Key_T, Qt::ControlModifier);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Confirm Empty Trash Can");
  EXPECT_EQ(requests("emptyRecycleBin"), 1u);
}

} // namespace

TEST_F(DigitalFileDlgTransferTest, InsideTheMainWindowItsEditKeysActOnTheFocusedViewAndPasteFollowsTheClipboard)
{
  put("c1", "Clients~a.doc");
  put("c1", "Clients~b.doc");
  put("c1", "Archive~keep.doc");
  auto* const page = new QWidget(&mainWindow);
  auto* const layout = new QVBoxLayout(page);
  auto* const elsewhere = new QLineEdit(page);
  layout->addWidget(elsewhere);
  mainWindow.setCentralWidget(page);
  mainWindow.resize(900, 480);
  // The window has to be visible before focus and shortcuts work as they do for the member.
  mainWindow.show();
  open(QString(), page);
  layout->addWidget(window.get());
  // A second action with the same key in this window would make the key ambiguous, and neither
  // would run.
  for (QAction* action : {window->mCutAction, window->mCopyAction, window->mPasteAction, window->mUndoAction,
                          window->mRedoAction})
    EXPECT_TRUE(action->shortcut().isEmpty()) << "the Edit menu owns the key";
  EXPECT_EQ(clashingShortcuts(mainWindow), std::vector<std::string>{});
  showFolder("Clients");
  selectRows({"a.doc"});
  EXPECT_TRUE(mainWindow.copy->isEnabled() && mainWindow.cut->isEnabled()) << "the list has the focus";

  // The key triggers the main window's action, whose signal reaches the page, and the page runs
  // its own Copy on the focused list. The clipboard shows that the whole chain worked.
  QTest::keyClick(window->getFileListView(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(transferJoined(clipboardList()), "c1~1|Clients~a.doc");
  showFolder("Archive");
  EXPECT_TRUE(window->mPasteAction->isEnabled());
  // Another program's text on the clipboard turns Paste off at once, a transfer list on again.
  QApplication::clipboard()->setText(QStringLiteral("plain text"));
  EXPECT_FALSE(window->mPasteAction->isEnabled());
  setClipboard({"c1~1", "Clients~a.doc"});
  EXPECT_TRUE(window->mPasteAction->isEnabled());
  QTest::keyClick(window->getFileListView(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(has("c1", "Archive~a.doc"));
  saveScreenshot(mainWindow, "DigitalFileDlg-in-main-window");
  // The Edit menu's Undo and Redo act on the page's own history.
  EXPECT_TRUE(mainWindow.undo->isEnabled());
  QTest::keyClick(window->getFileListView(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(has("c1", "Archive~a.doc"));
  QTest::keyClick(window->getFileListView(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(has("c1", "Archive~a.doc"));

  showFolder("Clients");
  selectRows({"b.doc"});
  QTest::keyClick(window->getFileListView(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(transferJoined(clipboardList()), "c1~0|Clients~b.doc");

  // With the focus outside the views the keys are another page's: nothing here acts on them.
  showFolder("Archive");
  elsewhere->setFocus();
  EXPECT_FALSE(mainWindow.copy->isEnabled() || mainWindow.cut->isEnabled());
  // The cut of b.doc is still on the clipboard and Archive is shown, so a paste that reached this
  // page would move the file there.
  QTest::keyClick(elsewhere, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(has("c1", "Clients~b.doc"));
  EXPECT_FALSE(has("c1", "Archive~b.doc"));
  EXPECT_TRUE(errors().empty()) << errors().front();
  // The page is the window's parent and would delete it along with the main window. Releasing it
  // first leaves one owner; the reset in TearDown then has nothing to do.
  window.reset();
}

#include "DigitalFileDlgTransferTest.moc"
