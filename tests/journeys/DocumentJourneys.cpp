// The document manager's journeys on the demonstration member's own digital file: folders made,
// filled, emptied into the Trash and restored, a document and a folder dragged onto folders, each
// followed by the open views, kept by the service and there again once the program and the service
// have started again; documents copied with the keys, imported from the disk, exported to it,
// printed with lp into the folder open, which the destination dialog offers, and opened in the
// desktop's program, each with the bytes the service holds; the padlocks and sizes of the tree; a
// padlock's name that names files, shown as written in its tool tip, reading nothing.
#include "tests/journeys/support/DesktopOpener.h"
#include "tests/journeys/support/Journey.h"

#include "documents/window/DigitalFileTreeView.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "services/ExportText.h"
#include "services/digitalfile/PagesPdf.h"
#include "network/tests/FakePrograms.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PTime.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr char const* kDocuments = "DodiridoDerarar";
// The page's folder of the member's file, as the service names it in a query.
std::string const kPage = "Remote%20File%20Vorrelin";

std::string const kFolders = "/serverComm?expert=DigitalFile&function=getDigitalFileSubFolders&contactID=DefaultContact";
// The items of a folder below the page's folder ("Letters"; "" for the page's own), as the service lists them.
std::string itemsOf(std::string const& folder)
{
  std::string const below = QUrl::toPercentEncoding(QString::fromStdString(folder)).toStdString();
  return "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" + kPage +
         (folder.empty() ? "" : "~" + below) + "~";
}

// The service's properties of the sample "Price list.pdf" in the page's folder.
std::string const kPriceListProperties =
  "/serverComm?expert=DigitalFile&function=getProperties&path=DefaultContact:" + kPage + "~Price%20list.pdf";

bool holds(std::string const& answer, char const* text)
{
  return answer.find(text) != std::string::npos;
}

// Whether the cell, as the view draws it, holds a pixel of about that colour.
bool showsColour(QAbstractItemView& view, QModelIndex const& cell, QColor const& colour)
{
  QImage const drawn = view.viewport()->grab(view.visualRect(cell)).toImage();
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) {
      QColor const pixel = drawn.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
            std::abs(pixel.blue() - colour.blue()) < 48)
        return true;
    }
  return false;
}
// A document of several chunks (of 250,000 bytes) for an import: printable bytes that repeat
// nowhere, written below the member's home, which a journey after a restart shares.
std::string const kSeveralChunks = "2,500,001";
std::string severalChunksFile(char const* name)
{
  std::string content(2500001, ' ');
  uint32_t state = 2463534242u;
  for (char& c : content) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    c = static_cast<char>('a' + state % 26);
  }
  std::string const path = std::string(std::getenv("HOME")) + "/" + name;
  if (!TestFolder::exists(path))
    TestFolder::writeFile(path, content);
  return path;
}

// The percentage a progress box shows ("… 40 % complete"), as the member reads it; -1 without one.
int percentShown(QWidget& box)
{
  static QRegularExpression const complete(QStringLiteral("(\\d+) % complete"));
  for (QLabel const* const label : box.findChildren<QLabel*>())
    if (QRegularExpressionMatch const found = complete.match(label->text()); found.hasMatch())
      return found.captured(1).toInt();
  return -1;
}

// The sample documents as the service holds them: the files it was built with.
std::string sampleBytes(char const* name)
{
  return TestFolder::readFile(std::string(DEMO_SAMPLES_FOLDER) + "/" + name);
}

} // namespace

class DocumentJourney : public Journey
{
protected:
  QAbstractItemView& folders(QMainWindow& main) { return named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &main); }
  QAbstractItemView& items(QMainWindow& main) { return named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &main); }

  // Opens the documents' tab and waits for a row the page's folder lists.
  void openDocuments(QMainWindow& main, QString const& listed = QStringLiteral("Price list.pdf"))
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QString::fromLatin1(kDocuments));
    row(items(main), listed);
    step("documents");
  }

  // A program of the desktop for every kind of the samples, registered in the test's own XDG
  // folders: it keeps a copy of each file it is given in the folder it answers.
  static std::string installOpener()
  {
    std::string const folder = TestFolder::make("opener");
    std::string const kept = TestFolder::make("opened");
    std::string const program = writeFakeProgram(folder, "opener", "cp \"$1\" '" + kept + "/'\n");
    makeTheDesktopsDefault(program, "vesk-journey-opener", "Journey Opener",
                           {"application/pdf", "application/msword", "application/vnd.ms-excel", "text/plain"});
    return kept;
  }

  // The program started again on the member's data, logging in as he is, as after a restart.
  void runAgain(std::function<void(QMainWindow& main)> const& steps)
  {
    runProgram(steps, {"-m", kMember, "-p", password()});
  }

  // Opens the page's folder "Letters" from the list and waits for its items.
  QAbstractItemView& openLetters(QMainWindow& main)
  {
    QAbstractItemView& list = items(main);
    doubleClickRow(list, QStringLiteral("Letters"));
    waitUntilListed(main, "Letters");
    return list;
  }

  // Waits until the list shows the folder's items, as the user waits for it to be no more greyed.
  void waitUntilListed(QMainWindow& main, char const* folder)
  {
    QAbstractItemView& list = items(main);
    auto& location = named<QComboBox>(QStringLiteral("mLocationComboBox"), &main);
    waitFor([&] { return location.currentText().endsWith(QString::fromUtf8(folder)) && list.isEnabled(); },
            std::string("the items of ") + folder);
  }

  // Answers a file dialog as the user does: the path typed into its name field, then Enter. The
  // dialog starts in the member's home folder.
  void choosePath(QDialog& dialog, std::string const& path)
  {
    auto* const files = qobject_cast<QFileDialog*>(&dialog);
    if (!files)
      stop("the dialog \"" + dialog.windowTitle().toStdString() + "\" is no file dialog");
    EXPECT_EQ(files->directory().absolutePath(), QDir::homePath()) << dialog.windowTitle().toStdString();
    type(named<QLineEdit>(QStringLiteral("fileNameEdit"), &dialog), QString::fromStdString(path));
    step("path-typed");
    press(QKeySequence(Qt::Key_Return), &dialog);
  }

  int storedChunks(char const* name);
  // Opens the Properties box of a document of the list and waits for the service's properties.
  QWidget& openProperties(QMainWindow& main, char const* name);
  // The Properties box of "Price list.pdf" shows the summary and the author typed in; it is closed again.
  void expectSummaryAndAuthor(QMainWindow& main, char const* picture);
  // The Properties of the folder "Letters" of the page's folder, loaded.
  QWidget& openFolderProperties(QMainWindow& main);
  // Those Properties again, showing the summary given them.
  void expectFolderSummary(QMainWindow& main, char const* picture);
  // Imports the file into the folder the list shows, through Import and its file dialog.
  void importIntoLetters(QMainWindow& main, std::string const& file);
  // Opens the document of the list in the desktop's program, which gets the bytes of the file
  // severalChunksFile wrote.
  void expectOpenedWithTheBytesOf(QMainWindow& main, std::string const& opened, char const* name);

  // Types into the field that the program opened for a name in place, and ends it with Enter.
  void typeInPlace(QString const& text)
  {
    QLineEdit* field = nullptr;
    waitFor([&] { return (field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
            "a name to type in place");
    type(*field, text);
    press(QKeySequence(Qt::Key_Return));
  }

  // The notes and the folder Reports dragged into Letters: Reports below Letters in the tree, and
  // both in the list once it shows Letters.
  void expectBothInLetters(QMainWindow& main)
  {
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);
    waitFor([&] { return row(tree, QStringLiteral("Reports")).parent().data().toString() == QStringLiteral("Letters"); },
            "Reports below Letters in the tree");
    waitUntilListed(main, "Letters");
    row(list, QStringLiteral("Meeting notes.txt"));
    row(list, QStringLiteral("Reports"));
    step("both-in-letters");
  }

  // Drags the row of one view onto the row of another with the left button and no key held: a
  // move. The source view starts the drag itself, from the press and a move beyond the drag
  // distance. Qt's drag loop (QDrag::exec) would then grab the X server's pointer and follow only
  // what the server reports, while the journey's mouse events go to the widgets directly and never
  // reach it; so the view hands its drag's data here instead, and the target's viewport gets the
  // enter, the move and the drop at the row's place that the loop delivers, before the button
  // comes up there.
  void dragRow(QAbstractItemView& source, QString const& text, QAbstractItemView& target, QString const& onto)
  {
    QModelIndex const to = row(target, onto);
    target.scrollTo(to);
    QPoint const dropAt = target.visualRect(to).center();
    QModelIndex const from = row(source, text);
    source.scrollTo(from);
    QPoint const pressAt = source.visualRect(from).center();
    bool started = false;
    bool accepted = false;
    DigitalFileTreeView::SetDragStarter([&](DigitalFileTreeView*, QMimeData* data) {
      std::unique_ptr<QMimeData> const dragged(data);
      started = true;
      Qt::DropActions const offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
      QDragEnterEvent enter(dropAt, offered, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &enter);
      QDragMoveEvent move(dropAt, offered, data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(target.viewport(), &move);
      if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target.viewport(), &leave);
        return;
      }
      accepted = true;
      // What a drag without keys proposes to a target that takes a move.
      QDropEvent drop(QPointF(dropAt), offered, data, Qt::LeftButton, Qt::NoModifier);
      drop.setDropAction(Qt::MoveAction);
      QApplication::sendEvent(target.viewport(), &drop);
    });
    QTest::mousePress(source.viewport(), Qt::LeftButton, Qt::NoModifier, pressAt);
    QTest::mouseMove(source.viewport(), pressAt + QPoint(0, 2 * QApplication::startDragDistance()));
    DigitalFileTreeView::SetDragStarter(nullptr);
    QTest::mouseRelease(target.viewport(), Qt::LeftButton, Qt::NoModifier, dropAt);
    if (!started)
      stop("no drag started from the row \"" + text.toStdString() + "\"");
    if (!accepted)
      stop("the row \"" + onto.toStdString() + "\" refused the drag of \"" + text.toStdString() + "\"");
  }
};

TEST_F(DocumentJourney, AFolderMadeRenamedFilledAndSentToTheTrashComesBackAndIsKept)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);

    // A new folder, named in place, in the tree and the list at once and at the service.
    click(QStringLiteral("New Folder"), &main);
    typeInPlace(QStringLiteral("New Client"));
    row(tree, QStringLiteral("New Client"));
    row(list, QStringLiteral("New Client"));
    step("folder-made");
    waitFor([&] { return holds(askService(kFolders), "New Client"); }, "the new folder at the service");

    // Renamed in place through its menu.
    chooseFromRowMenu(list, QStringLiteral("New Client"), QStringLiteral("Rename"));
    typeInPlace(QStringLiteral("Client Files"));
    row(tree, QStringLiteral("Client Files"));
    row(list, QStringLiteral("Client Files"));
    waitFor([&] { return !hasRow(tree, QStringLiteral("New Client")) && !hasRow(list, QStringLiteral("New Client")); },
            "the old name gone from the views");
    step("folder-renamed");
    waitFor([&] { return holds(askService(kFolders), "Client Files") && !holds(askService(kFolders), "New Client"); },
            "the folder renamed at the service");

    // Cut from the page's folder and pasted into the new one.
    clickRow(list, QStringLiteral("Meeting notes.txt"));
    press(QKeySequence(QStringLiteral("Ctrl+X")));
    doubleClickRow(list, QStringLiteral("Client Files"));
    waitUntilListed(main, "Client Files");
    step("folder-opened");
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    row(list, QStringLiteral("Meeting notes.txt"));
    step("pasted");
    waitFor([&] { return holds(askService(itemsOf("Client Files")), "Meeting notes.txt") &&
                         !holds(askService(itemsOf("")), "Meeting notes.txt"); },
            "the notes moved at the service");

    // Into the Trash and back.
    clickRow(list, QStringLiteral("Meeting notes.txt"));
    expectBox(QStringLiteral("Confirm File Delete"), QStringLiteral("send 'Meeting notes.txt' to the Trash"),
              QStringLiteral("Yes"));
    press(QKeySequence(Qt::Key_Delete));
    waitFor([&] { return !hasRow(list, QStringLiteral("Meeting notes.txt")); }, "the notes gone from the folder");
    step("deleted");
    clickRow(tree, QStringLiteral("Trash"));
    waitUntilListed(main, "Trash");
    chooseFromRowMenu(list, QStringLiteral("Meeting notes.txt"), QStringLiteral("Restore"));
    waitFor([&] { return !hasRow(list, QStringLiteral("Meeting notes.txt")); }, "the notes gone from the Trash");
    step("restored");
    clickRow(tree, QStringLiteral("Client Files"));
    waitUntilListed(main, "Client Files");
    row(list, QStringLiteral("Meeting notes.txt"));
    step("back-in-the-folder");
    waitFor([&] { return holds(askService(itemsOf("Client Files")), "Meeting notes.txt"); },
            "the notes back at the service");

    // The folder itself into the Trash, with the notes in it, and back.
    clickRow(tree, QStringLiteral("Remote File Vorrelin"));
    waitUntilListed(main, "Remote File Vorrelin");
    clickRow(list, QStringLiteral("Client Files"));
    expectBox(QStringLiteral("Confirm Folder Delete"),
              QStringLiteral("remove the folder 'Client Files' and move all its contents to the Trash"), QStringLiteral("Yes"));
    press(QKeySequence(Qt::Key_Delete));
    waitFor([&] { return !hasRow(tree, QStringLiteral("Client Files")) && !hasRow(list, QStringLiteral("Client Files")); },
            "the folder gone from the views");
    step("folder-deleted");
    waitFor([&] { return !holds(askService(kFolders), "Client Files"); }, "the folder gone at the service");
    clickRow(tree, QStringLiteral("Trash"));
    waitUntilListed(main, "Trash");
    chooseFromRowMenu(list, QStringLiteral("Client Files"), QStringLiteral("Restore"));
    row(tree, QStringLiteral("Client Files"));
    step("folder-restored");
    waitFor([&] { return holds(askService(itemsOf("Client Files")), "Meeting notes.txt"); },
            "the folder back at the service with the notes");
  });

  // The service keeps all of it through a restart.
  restartService();
  EXPECT_TRUE(holds(askService(kFolders), "Client Files"));
  EXPECT_FALSE(holds(askService(kFolders), "New Client"));
  EXPECT_TRUE(holds(askService(itemsOf("Client Files")), "Meeting notes.txt"));
  EXPECT_FALSE(holds(askService(itemsOf("")), "Meeting notes.txt"));
  EXPECT_TRUE(runAfterARestart("TheFolderIsThereWithTheNotesAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(DocumentJourney, DISABLED_TheFolderIsThereWithTheNotesAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);
    row(list, QStringLiteral("Client Files"));
    EXPECT_FALSE(hasRow(list, QStringLiteral("Meeting notes.txt")));
    EXPECT_FALSE(hasRow(tree, QStringLiteral("New Client")));
    clickRow(tree, QStringLiteral("Client Files"));
    waitUntilListed(main, "Client Files");
    row(list, QStringLiteral("Meeting notes.txt"));
    step("folder-with-the-notes");
    clickRow(tree, QStringLiteral("Trash"));
    waitUntilListed(main, "Trash");
    EXPECT_FALSE(hasRow(list, QStringLiteral("Client Files")));
    EXPECT_FALSE(hasRow(list, QStringLiteral("Meeting notes.txt")));
    step("trash-without-them");
  });
}

TEST_F(DocumentJourney, ADocumentAndAFolderDraggedOntoFoldersAreMovedThere)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);

    // A document of the list onto a folder of the tree: the window follows it there.
    dragRow(list, QStringLiteral("Meeting notes.txt"), tree, QStringLiteral("Letters"));
    waitUntilListed(main, "Letters");
    row(list, QStringLiteral("Meeting notes.txt"));
    step("document-dragged");
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Meeting notes.txt") &&
                         !holds(askService(itemsOf("")), "Meeting notes.txt"); },
            "the notes moved at the service");
    clickRow(tree, QStringLiteral("Remote File Vorrelin"));
    waitUntilListed(main, "Remote File Vorrelin");
    waitFor([&] { return !hasRow(list, QStringLiteral("Meeting notes.txt")); }, "the notes gone from where they were");
    step("document-gone-from-its-folder");

    // A folder of the tree onto another.
    dragRow(tree, QStringLiteral("Reports"), tree, QStringLiteral("Letters"));
    waitFor([&] { return holds(askService(itemsOf("Letters~Reports")), "Quarterly report.pdf") &&
                         !holds(askService(itemsOf("Reports")), "Quarterly report.pdf"); },
            "Reports moved at the service with what it holds");

    // The window shows the folder dropped onto, with both, and what the moved folder holds came
    // along.
    expectBothInLetters(main);
    doubleClickRow(list, QStringLiteral("Reports"));
    waitUntilListed(main, "Reports");
    row(list, QStringLiteral("Quarterly report.pdf"));
    step("moved-folder-opened");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Meeting notes.txt"));
  EXPECT_TRUE(holds(askService(itemsOf("Letters~Reports")), "Quarterly report.pdf"));
  EXPECT_FALSE(holds(askService(itemsOf("")), "Meeting notes.txt"));
  EXPECT_FALSE(holds(askService(itemsOf("Reports")), "Quarterly report.pdf"));
  EXPECT_TRUE(runAfterARestart("TheDraggedDocumentAndFolderAreMovedAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheDraggedDocumentAndFolderAreMovedAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main, QStringLiteral("Letters"));
    QAbstractItemView& list = items(main);
    EXPECT_FALSE(hasRow(list, QStringLiteral("Meeting notes.txt")));
    EXPECT_FALSE(hasRow(list, QStringLiteral("Reports")));
    clickRow(folders(main), QStringLiteral("Letters"));
    expectBothInLetters(main);
  });
}

// A padlock of the firm that another member named with tags naming the member's files (a FIFO,
// where a reader would wait for ever, and a picture): hovered, the padlock button's tool tip shows
// the name as written, and nothing is read.
TEST_F(DocumentJourney, APadlocksNameThatNamesFilesIsShownAsWrittenInItsToolTipAndReadsNothing)
{
  UntouchedFiles untouched;
  WatchedPictureAndFifo const watched = watchPictureAndFifo(untouched, TestFolder::make("padlock"));
  auto entities = [](std::string const& path) { return QString::fromStdString(path).replace("/", "&#47;"); };
  QString const name = QStringLiteral("<img src=%1><table background=%2><tr><td>Staff</td></tr></table>")
                         .arg(entities(watched.fifo), entities(watched.picture));
  // The firm's first padlock renamed at the service, as another member's program sends it.
  std::string const kPadlocks = "/serverComm?expert=DigitalFile&function=getPadlocks";
  xcptref<SmartObject> const padlocks = services::importText(askService(kPadlocks));
  ASSERT_TRUE(padlocks);
  xcptref<SmartObject> const first = padlocks->getChildWithName("1");
  ASSERT_TRUE(first);
  modify(first)->setValue(Padlock::kLabel, name.toUtf8().constData());
  ASSERT_NE(askService("/serverComm?expert=DigitalFile&function=updatePadlock", services::exportText(first)), "");
  modify(padlocks)->shatter();
  ASSERT_NE(askService(kPadlocks).find("Partners"), std::string::npos);

  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    auto& padlock = named<QAbstractButton>(QStringLiteral("mPadlockOptions_action_button"), &main);
    waitFor([&] { return padlock.toolTip() == name; }, "the renamed padlock chosen");
    QTest::mouseMove(&padlock);
    waitFor([&] { return QToolTip::isVisible() && QToolTip::text() == name; }, "the padlock's tool tip");
    step("padlock-tool-tip");
    EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
    QTest::mouseMove(&items(main));
  });
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(DocumentJourney, TheFolderTreeShowsEachFoldersPadlocksAndSize)
{
  // The member's padlocks on his folders, in their colours, and the size of what each folder holds.
  struct Folder
  {
    char const* name;
    QColor padlock;
    char const* size;
  };
  Folder const shown[] = {{"Letters", QColor(0x24, 0x71, 0xa3), "19,456"}, {"Reports", QColor(0xc0, 0x39, 0x2b), "26,510"}};
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    for (Folder const& folder : shown) {
      QModelIndex const found = row(tree, QString::fromUtf8(folder.name));
      QModelIndex const security = found.sibling(found.row(), 1);
      EXPECT_TRUE(showsColour(tree, security, folder.padlock)) << folder.name;
      EXPECT_EQ(found.sibling(found.row(), 2).data().toString(), QString::fromUtf8(folder.size)) << folder.name;
    }
    // The file's own row holds everything in it.
    QModelIndex const whole = row(tree, QStringLiteral("Remote File Vorrelin"));
    EXPECT_EQ(whole.sibling(whole.row(), 2).data().toString(), QStringLiteral("74,863"));
    step("padlocks-and-sizes");
  });
}

// The service's listing of the Trash.
namespace
{
std::string const kTrash =
  "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=Trash~";
} // namespace

TEST_F(DocumentJourney, ADocumentCopiedWithTheKeysIsInBothFolders)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = items(main);
    clickRow(list, QStringLiteral("Price list.pdf"));
    press(QKeySequence(QStringLiteral("Ctrl+C")));
    openLetters(main);
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    row(list, QStringLiteral("Price list.pdf"));
    step("pasted-into-letters");
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Price list.pdf"); }, "the copy at the service");
    EXPECT_TRUE(holds(askService(itemsOf("")), "Price list.pdf")) << "the original stays";

    // Copied and pasted in its own folder: a copy beside it, asked nothing, the document as it was.
    clickRow(list, QStringLiteral("Price list.pdf"));
    press(QKeySequence(QStringLiteral("Ctrl+C")));
    press(QKeySequence(QStringLiteral("Ctrl+V")));
    row(list, QStringLiteral("Price list (2).pdf"));
    step("pasted-beside-itself");
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Price list (2).pdf"); }, "the copy beside it at the service");
    EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Price list.pdf")) << "the document pasted onto itself stays";
    EXPECT_FALSE(holds(askService(kTrash), "Price list.pdf")) << "and is not put in the Trash";
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Price list.pdf"));
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Price list (2).pdf"));
  EXPECT_TRUE(holds(askService(itemsOf("")), "Price list.pdf"));
  EXPECT_TRUE(runAfterARestart("TheCopyAndTheOriginalAreThereAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheCopyAndTheOriginalAreThereAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    row(list, QStringLiteral("Price list.pdf"));
    step("copy-in-letters");
  });
}

TEST_F(DocumentJourney, AnImportedFileIsListedWithItsSizeAndOpensToItsBytes)
{
  std::string const file = TestFolder::make("to-import") + "/Journey notes.txt";
  std::string const content(2345, 'n');
  TestFolder::writeFile(file, content);
  std::string const opened = installOpener();
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    expectDialog(QStringLiteral("Select one or more files to insert"), [&](QDialog& dialog) { choosePath(dialog, file); });
    click(QStringLiteral("Import"), &main);
    QModelIndex const imported = row(list, QStringLiteral("Journey notes.txt"));
    EXPECT_EQ(imported.sibling(imported.row(), 2).data().toString(), QStringLiteral("2,345"));
    step("imported");
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Journey notes.txt"); }, "the import at the service");
    doubleClickRow(list, QStringLiteral("Journey notes.txt"));
    waitFor([&] { return TestFolder::exists(opened + "/Journey notes.txt") &&
                         TestFolder::readFile(opened + "/Journey notes.txt") == content; },
            "the imported file opened with its bytes");
    step("opened");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Journey notes.txt"));
  EXPECT_TRUE(runAfterARestart("TheImportedFileIsThereAfterARestart"));
}

// A document imported: its properties name the member as filer and modifier and give the time of
// the import; its access log dates the import and names the member.
TEST_F(DocumentJourney, AnImportedDocumentsPropertiesAndLogNameTheMemberAndTheTimeOfTheImport)
{
  std::string const file = TestFolder::make("to-import") + "/Logged notes.txt";
  TestFolder::writeFile(file, std::string(321, 'l'));
  uint32_t const before = uint32_t(std::time(nullptr));
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    importIntoLetters(main, file);
    row(list, QStringLiteral("Logged notes.txt"));
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Logged notes.txt"); }, "the import at the service");
    uint32_t const after = uint32_t(std::time(nullptr));
    // The times the dialog may show: those of a second from the first step to the last.
    QStringList times;
    for (uint32_t at = before; at <= after; ++at) {
      PTime time;
      time.setUTC(at);
      times << QString::fromUtf8(time.toString().getConst());
    }

    chooseFromRowMenu(list, QStringLiteral("Logged notes.txt"), QStringLiteral("Properties..."));
    QWidget& properties = window(QStringLiteral("Item Properties for \"Logged notes.txt\""));
    auto& filer = named<QLineEdit>(QStringLiteral("mFiler"), &properties);
    waitFor([&] { return !filer.text().isEmpty(); }, "the properties from the service");
    EXPECT_EQ(filer.text(), QStringLiteral("Member, Demo"));
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("mModifier"), &properties).text(), QStringLiteral("Member, Demo"));
    EXPECT_TRUE(times.contains(named<QLineEdit>(QStringLiteral("mCreated"), &properties).text()))
      << named<QLineEdit>(QStringLiteral("mCreated"), &properties).text().toStdString();
    step("properties");
    click(QStringLiteral("Cancel"), &properties);
    waitUntilClosed(properties, "the properties");

    expectDialog(QStringLiteral("Digital Item Access Log - Logged notes.txt"), [&](QDialog& log) {
      auto& events = named<QAbstractItemView>(QStringLiteral("mAccessLogList"), &log);
      waitFor([&] { return events.model()->rowCount() >= 1; }, "the import in the log");
      for (int at = 0; at < events.model()->rowCount(); ++at) {
        EXPECT_NE(events.model()->index(at, 0).data().toString().left(8), QStringLiteral("01/01/70")) << at;
        EXPECT_EQ(events.model()->index(at, 2).data().toString(), QStringLiteral("demo")) << at;
      }
      step("access-log");
      click(QStringLiteral("OK"), &log);
    });
    chooseFromRowMenu(list, QStringLiteral("Logged notes.txt"), QStringLiteral("View Access Log"));
  });
}

TEST_F(DocumentJourney, DISABLED_TheImportedFileIsThereAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    QModelIndex const imported = row(list, QStringLiteral("Journey notes.txt"));
    EXPECT_EQ(imported.sibling(imported.row(), 2).data().toString(), QStringLiteral("2,345"));
    step("import-in-letters");
  });
}

// The summary and the author typed into a document's Properties box are kept: the box shows them
// when it opens again, the service's properties of the document hold them, and both do so after a
// restart of the service and of the program.
TEST_F(DocumentJourney, ADocumentsSummaryAndAuthorAreShownAgainAndAfterARestart)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QWidget& properties = openProperties(main, "Price list.pdf");
    type(named<QLineEdit>(QStringLiteral("mSummary"), &properties), QStringLiteral("Prices of the year"));
    type(named<QLineEdit>(QStringLiteral("mAuthor"), &properties), QStringLiteral("Kim Kerr"));
    step("summary-and-author-typed");
    click(named<QAbstractButton>(QStringLiteral("mOK"), &properties));
    waitUntilClosed(properties, "the properties");
    waitFor([&] { return holds(askService(kPriceListProperties), "Kim Kerr"); }, "the custom data at the service");
    expectSummaryAndAuthor(main, "properties-again");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  std::string const kept = askService(kPriceListProperties);
  EXPECT_TRUE(holds(kept, "Prices of the year") && holds(kept, "Kim Kerr")) << kept;
  EXPECT_TRUE(runAfterARestart("TheSummaryAndAuthorAreShownAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheSummaryAndAuthorAreShownAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    expectSummaryAndAuthor(main, "properties-after-a-restart");
  });
}

// A folder's Properties show its times and size, take what is typed in its fields, and keep the
// summary and notes given there: shown again, and after a restart.
TEST_F(DocumentJourney, AFoldersPropertiesAreShownAndKeepTheirSummaryAndAfterARestart)
{
  std::string const letters =
    "/serverComm?expert=DigitalFile&function=getProperties&path=DefaultContact:" + kPage + "~Letters";
  runProgram([&](QMainWindow& main) {
    openDocuments(main, QStringLiteral("Letters"));
    QWidget& properties = openFolderProperties(main);
    EXPECT_FALSE(named<QLineEdit>(QStringLiteral("mCreated"), &properties).text().isEmpty());
    type(named<QLineEdit>(QStringLiteral("mSummary"), &properties), QStringLiteral("Letters to the clients"));
    step("folder-summary-typed");
    click(named<QAbstractButton>(QStringLiteral("mOK"), &properties));
    waitUntilClosed(properties, "the folder's properties");
    waitFor([&] { return holds(askService(letters), "Letters to the clients"); }, "the folder's summary at the service");
    expectFolderSummary(main, "folder-properties-again");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(holds(askService(letters), "Letters to the clients"));
  EXPECT_TRUE(runAfterARestart("TheFoldersSummaryIsShownAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheFoldersSummaryIsShownAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main, QStringLiteral("Letters"));
    expectFolderSummary(main, "folder-properties-after-a-restart");
  });
}

QWidget& DocumentJourney::openFolderProperties(QMainWindow& main)
{
  chooseFromRowMenu(items(main), QStringLiteral("Letters"), QStringLiteral("Properties..."));
  QWidget& properties = window(QStringLiteral("Item Properties for \"Letters\""));
  auto& name = named<QLineEdit>(QStringLiteral("mName"), &properties);
  waitFor([&] { return name.isEnabled() && name.text() == QStringLiteral("Letters"); }, "the folder's properties from the service");
  return properties;
}

void DocumentJourney::expectFolderSummary(QMainWindow& main, char const* picture)
{
  QWidget& properties = openFolderProperties(main);
  EXPECT_EQ(named<QLineEdit>(QStringLiteral("mSummary"), &properties).text(), QStringLiteral("Letters to the clients"));
  step(picture);
  click(named<QAbstractButton>(QStringLiteral("mCancel"), &properties));
  waitUntilClosed(properties, "the folder's properties");
}

QWidget& DocumentJourney::openProperties(QMainWindow& main, char const* name)
{
  chooseFromRowMenu(items(main), QString::fromUtf8(name), QStringLiteral("Properties..."));
  QWidget& properties = window(QStringLiteral("Item Properties for \"%1\"").arg(QString::fromUtf8(name)));
  auto& filer = named<QLineEdit>(QStringLiteral("mFiler"), &properties);
  waitFor([&] { return !filer.text().isEmpty(); }, "the properties from the service");
  return properties;
}

void DocumentJourney::expectSummaryAndAuthor(QMainWindow& main, char const* picture)
{
  QWidget& properties = openProperties(main, "Price list.pdf");
  EXPECT_EQ(named<QLineEdit>(QStringLiteral("mSummary"), &properties).text(), QStringLiteral("Prices of the year"));
  EXPECT_EQ(named<QLineEdit>(QStringLiteral("mAuthor"), &properties).text(), QStringLiteral("Kim Kerr"));
  step(picture);
  click(named<QAbstractButton>(QStringLiteral("mCancel"), &properties));
  waitUntilClosed(properties, "the properties");
}

// How many chunks of a document in "Letters" the service holds (its summary's count); 0 when it
// holds none or no such document.
int DocumentJourney::storedChunks(char const* name)
{
  std::string const path = QUrl::toPercentEncoding(QString::fromStdString("DefaultContact:" + std::string("Remote File Vorrelin~Letters~") + name)).toStdString();
  std::string const summary = askService("/serverComm?expert=DigitalFile&function=summarizeItem&path=" + path);
  size_t at = summary.find("NumChunks");
  if (at == std::string::npos)
    return 0;
  at = summary.find_first_of("0123456789", at);
  return at == std::string::npos ? 0 : std::atoi(summary.c_str() + at);
}

void DocumentJourney::importIntoLetters(QMainWindow& main, std::string const& file)
{
  expectDialog(QStringLiteral("Select one or more files to insert"), [&](QDialog& dialog) { choosePath(dialog, file); });
  click(QStringLiteral("Import"), &main);
}

void DocumentJourney::expectOpenedWithTheBytesOf(QMainWindow& main, std::string const& opened, char const* name)
{
  std::filesystem::remove(opened + "/" + name);
  doubleClickRow(items(main), QString::fromUtf8(name));
  std::string const bytes = TestFolder::readFile(severalChunksFile(name));
  waitFor([&] { return TestFolder::exists(opened + "/" + name) && TestFolder::readFile(opened + "/" + name) == bytes; },
          std::string("the document ") + name + " opened with the file's bytes");
}

TEST_F(DocumentJourney, AFileOfSeveralChunksIsListedIncompleteUntilWholeAndAnExitWaitsForItsImportOrStopsIt)
{
  std::string const big = severalChunksFile("Big notes.txt");
  std::string const second = severalChunksFile("Second notes.txt");
  std::string const opened = installOpener();
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    importIntoLetters(main, big);
    QWidget& progress = window(QStringLiteral("Importing Item(s)"));
    EXPECT_TRUE(main.frameGeometry().contains(progress.frameGeometry().center())) << "the progress box is over its window";
    waitFor([&] { return storedChunks("Big notes.txt") >= 1; }, "a chunk of the import at the service");
    waitFor([&] { return hasRow(list, QStringLiteral("Incomplete")); }, "the document listed as incomplete");
    waitFor([&] { return percentShown(progress) > 0; }, "the progress box counting the chunks sent");
    int const counted = percentShown(progress);
    step("importing");
    // Opened while it comes in: refused at once, and the import goes on counting.
    expectBox(QStringLiteral("Error"), QStringLiteral("is not whole at the service yet"), QStringLiteral("OK"));
    doubleClickRow(list, QStringLiteral("Big notes.txt"));
    waitFor([&] { return percentShown(progress) > counted; }, "the progress box's percentage rising");
    step("importing-further");

    // An exit while it runs: the member waits for it.
    expectBox(QStringLiteral("Transfer under way"), QStringLiteral("Big notes.txt"), QStringLiteral("Wait"));
    endThroughFileExit(main);
    step("waiting");
    waitUntilClosed(progress, "the progress box of the import");
    waitFor([&] { return hasRow(list, QString::fromStdString(kSeveralChunks)); }, "the whole document with its size");
    EXPECT_EQ(storedChunks("Big notes.txt"), 11);
    step("imported");
    expectOpenedWithTheBytesOf(main, opened, "Big notes.txt");
    step("opened");

    // Another, and the member stops it as he exits.
    importIntoLetters(main, second);
    waitFor([&] { return storedChunks("Second notes.txt") >= 1; }, "a chunk of the second import at the service");
    expectBox(QStringLiteral("Transfer under way"), QStringLiteral("Second notes.txt"), QStringLiteral("Stop and Exit"));
  });

  EXPECT_TRUE(runAfterARestart("TheWholeImportOpensAndTheStoppedOneIsGoneAfterARestart"));
  EXPECT_FALSE(holds(askService(itemsOf("Letters")), "Second notes.txt"));
  EXPECT_EQ(storedChunks("Big notes.txt"), 11);
}

TEST_F(DocumentJourney, DISABLED_TheWholeImportOpensAndTheStoppedOneIsGoneAfterARestart)
{
  std::string const opened = installOpener();
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    QModelIndex const whole = row(list, QStringLiteral("Big notes.txt"));
    EXPECT_EQ(whole.sibling(whole.row(), 2).data().toString(), QString::fromStdString(kSeveralChunks));
    waitFor([&] { return !hasRow(list, QStringLiteral("Second notes.txt")); }, "the stopped import gone");
    expectOpenedWithTheBytesOf(main, opened, "Big notes.txt");
    step("opened-after-restart");
  });
}

TEST_F(DocumentJourney, AnImportThatEndsWhileTheExitQuestionWaitsIsWholeAndTheExitStillEnds)
{
  std::string const file = severalChunksFile("Ending notes.txt");
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    openLetters(main);
    importIntoLetters(main, file);
    QPointer<QWidget> const progress = &window(QStringLiteral("Importing Item(s)"));
    waitFor([&] { return storedChunks("Ending notes.txt") >= 1; }, "a chunk of the import at the service");
    step("importing");
    // The member leaves the question unanswered until the import has ended and its box has gone.
    expectDialog(QStringLiteral("Transfer under way"), [this, progress](QDialog& box) {
      waitFor([&] { return progress.isNull(); }, "the import to end while the question waits");
      step("import-ended-question-open");
      click(button(QStringLiteral("Stop and Exit"), &box));
    });
  });

  EXPECT_EQ(storedChunks("Ending notes.txt"), 11);
  EXPECT_TRUE(runAfterARestart("TheImportThatEndedWhileTheExitQuestionWaitedOpensWhole"));
}

TEST_F(DocumentJourney, DISABLED_TheImportThatEndedWhileTheExitQuestionWaitedOpensWhole)
{
  std::string const opened = installOpener();
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    QModelIndex const whole = row(list, QStringLiteral("Ending notes.txt"));
    EXPECT_EQ(whole.sibling(whole.row(), 2).data().toString(), QString::fromStdString(kSeveralChunks));
    expectOpenedWithTheBytesOf(main, opened, "Ending notes.txt");
    step("opened-after-restart");
  });
}

TEST_F(DocumentJourney, StopAndExitWhileTheServiceDoesNotAnswerEndsTheProgramWithoutWaitingForIt)
{
  std::string const file = severalChunksFile("Held notes.txt");
  std::chrono::steady_clock::time_point stopped;
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    openLetters(main);
    importIntoLetters(main, file);
    waitFor([&] { return storedChunks("Held notes.txt") >= 1; }, "a chunk of the import at the service");
    // The service stops answering: the import's next request waits for an answer that does not come.
    stopService();
    step("service-stopped");
    expectDialog(QStringLiteral("Transfer under way"), [this, &stopped](QDialog& box) {
      click(button(QStringLiteral("Stop and Exit"), &box));
      stopped = std::chrono::steady_clock::now();
    });
  });
  // Not the request's time-out of two minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(30)) << "the end waited for the service";
  // Going on, the service carries out what reached it meanwhile, its answer lost; the next start
  // removes what the stopped import stored.
  continueService();
  EXPECT_FALSE(askService(itemsOf("Letters")).empty());
  EXPECT_TRUE(runAfterARestart("TheStoppedImportIsRemovedAtTheStart"));
  EXPECT_FALSE(holds(askService(itemsOf("Letters")), "Held notes.txt"));
}

TEST_F(DocumentJourney, DISABLED_TheStoppedImportIsRemovedAtTheStart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    waitFor([&] { return !holds(askService(itemsOf("Letters")), "Held notes.txt"); }, "the stopped import removed");
    waitFor([&] { return !hasRow(list, QStringLiteral("Held notes.txt")); }, "the stopped import gone from the list");
    step("stopped-import-removed");
  });
}

TEST_F(DocumentJourney, AnImportCutShortByAKillIsFinishedAtTheNextStartAndOpensToItsBytes)
{
  severalChunksFile("Killed notes.txt");
  ASSERT_TRUE(killAfterARestart("AnImportOfSeveralChunksUnderWay", [&] { return storedChunks("Killed notes.txt") >= 2; }));
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Incomplete")) << "listed as a part, not as the document";
  EXPECT_TRUE(runAfterARestart("TheImportCutShortIsFinishedAndOpens"));
  EXPECT_EQ(storedChunks("Killed notes.txt"), 11);
  EXPECT_FALSE(holds(askService(itemsOf("Letters")), "Incomplete"));
}

TEST_F(DocumentJourney, DISABLED_AnImportOfSeveralChunksUnderWay)
{
  std::string const file = severalChunksFile("Killed notes.txt");
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    openLetters(main);
    importIntoLetters(main, file);
    step("importing");
    waitFor([] { return false; }, "the program killed", 5 * kWaitLimit);
  });
}

TEST_F(DocumentJourney, DISABLED_TheImportCutShortIsFinishedAndOpens)
{
  std::string const opened = installOpener();
  runAgain([&](QMainWindow& main) {
    step("resumed");
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    waitFor([&] { return hasRow(list, QString::fromStdString(kSeveralChunks)); }, "the whole document with its size");
    step("finished");
    expectOpenedWithTheBytesOf(main, opened, "Killed notes.txt");
    step("opened");
  });
}

TEST_F(DocumentJourney, AnExportedDocumentHasTheBytesOfTheService)
{
  std::string const destination = TestFolder::make("exported");
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    clickRow(items(main), QStringLiteral("Price list.pdf"));
    expectDialog(QStringLiteral("Choose export destination directory"),
                 [&](QDialog& dialog) { choosePath(dialog, destination); });
    click(QStringLiteral("Export"), &main);
    waitFor([&] { return TestFolder::exists(destination + "/Price list.pdf") &&
                         TestFolder::readFile(destination + "/Price list.pdf") == sampleBytes("Price list.pdf"); },
            "the exported document with its bytes");
    step("exported");
  });
}

TEST_F(DocumentJourney, EverySampleDocumentOpensToTheBytesOfTheService)
{
  // Each folder as the user opens it from the list, and its documents.
  struct Folder
  {
    std::vector<char const*> path;
    std::vector<char const*> documents;
  };
  Folder const shown[] = {
    {{}, {"Price list.pdf", "Meeting notes.txt"}},
    {{"Letters"}, {"Welcome letter.doc", "Thank you note.doc"}},
    {{"Reports"}, {"Quarterly report.pdf"}},
    {{"Reports", "2026"}, {"Annual summary.xls"}},
    {{"Shared with Ann Archer"}, {"Joint proposal.doc"}},
  };
  std::string const opened = installOpener();
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = items(main);
    for (Folder const& folder : shown) {
      clickRow(folders(main), QStringLiteral("Remote File Vorrelin"));
      waitUntilListed(main, "Remote File Vorrelin");
      for (char const* below : folder.path) {
        doubleClickRow(list, QString::fromUtf8(below));
        waitUntilListed(main, below);
      }
      for (char const* document : folder.documents) {
        doubleClickRow(list, QString::fromUtf8(document));
        waitFor([&] { return TestFolder::exists(opened + "/" + document) &&
                             TestFolder::readFile(opened + "/" + document) == sampleBytes(document); },
                std::string("the sample ") + document + " opened with its bytes");
        step(std::string("opened-") + document);
      }
    }
  });
}

TEST_F(DocumentJourney, APdfPrintedWithLpIsFiledIntoTheChosenFolder)
{
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
    GTEST_SKIP() << "no CUPS scheduler can run here";
  std::string const printed = std::string(DEMO_SAMPLES_FOLDER) + "/Price list.pdf";
  std::string const opened = installOpener();
  PrivateCups cups(TestFolder::make("cups"));
  std::string printedAs;
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    // The printer's queue hands its jobs to the program's spool folder, made by now.
    ASSERT_TRUE(cups.start(std::string(std::getenv("XDG_DATA_HOME")) + "/Vesk/print-spool")) << cups.errorLog();
    // The dialog opens on the folder the member has open.
    expectDialog(QStringLiteral("Select Print/Scan Destination"), [&](QDialog& dialog) {
      auto& location = named<QComboBox>(QStringLiteral("mLocationComboBox"), &dialog);
      auto& destinations = named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &dialog);
      waitFor([&] { return location.currentText().endsWith(QStringLiteral("Letters")) &&
                           destinations.currentIndex().data().toString() == QStringLiteral("Letters") &&
                           named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &dialog).isEnabled(); },
              "Letters preselected");
      step("destination-preselected");
      click(QStringLiteral("OK"), &dialog);
    });
    ASSERT_EQ(PrivateCups::run(QString::fromLatin1(PrivateCups::kLp), {QStringLiteral("-d"), QStringLiteral("Vesk_Digital_File"),
                                                      QString::fromStdString(printed)}),
              0);
    waitFor([&] { return list.model()->rowCount() == 3; }, "the printed document in Letters");
    // The folder's size in the tree follows: its letters and the printed price list.
    QAbstractItemView& tree = folders(main);
    waitFor([&] { QModelIndex const letters = row(tree, QStringLiteral("Letters"));
                  return letters.sibling(letters.row(), 2).data().toString() == QStringLiteral("37,255"); },
            "the size of Letters with the printed document");
    step("printed");
    QString job;
    for (int at = 0; at < 3; ++at) {
      QString const name = list.model()->index(at, 0).data().toString();
      if (!name.endsWith(QStringLiteral(".doc")))
        job = name;
    }
    ASSERT_TRUE(job.endsWith(QStringLiteral(".pdf"))) << job.toStdString();
    printedAs = job.toStdString();
    waitFor([&] { return holds(askService(itemsOf("Letters")), job.toUtf8().constData()); }, "the printed document at the service");
    doubleClickRow(list, job);
    std::string const copy = opened + "/" + job.toStdString();
    waitFor([&] { return TestFolder::exists(copy) && TestFolder::readFile(copy) == TestFolder::readFile(printed); },
            "the printed document opened with the bytes printed");
    step("opened");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  ASSERT_FALSE(printedAs.empty());
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), printedAs.c_str()));
  EXPECT_TRUE(runAfterARestart("ThePrintedDocumentIsThereAfterARestart"));
}

// A page scanned from SANE's test scanner and checked in the Post-scan Editor is filed as a PDF
// into the folder chosen in the destination dialog: listed there, and holding the page as the
// service holds the page uploaded for it. Scan is at hand again once a filing is done: a second
// page scanned straight away is filed beside the first.
TEST_F(DocumentJourney, AScannedPageIsFiledAsAPdfIntoTheChosenFolder)
{
  SaneTestBackend::Configure();
  QStringList filed;
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    clickRow(list, QStringLiteral("Welcome letter.doc"));
    // Scanned, checked, Letters chosen, OK: the page is filed there.
    auto scanAndFile = [&](std::string const& which) {
      int const rows = list.model()->rowCount();
      // Back in the window, as the desktop brings it to the front when the member clicks into it.
      if (!main.isActiveWindow()) {
        main.activateWindow();
        waitFor([&] { return main.isActiveWindow(); }, "the main window active");
      }
      click(named<QToolButton>(QStringLiteral("mScanAction_action_button"), &main));
      QWidget& editor = window(QStringLiteral("Post-scan Editor"));
      auto& previews = named<QListWidget>(QStringLiteral("Previews"), &editor);
      waitFor([&] { return previews.count() == 1; }, "the " + which + " scanned page in the editor");
      step(which + " scanned");
      expectDialog(QStringLiteral("Select Print/Scan Destination"), [&](QDialog& dialog) {
        auto& destinations = named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &dialog);
        waitFor([&] { return destinations.currentIndex().data().toString() == QStringLiteral("Letters") &&
                             named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &dialog).isEnabled(); },
                "Letters preselected");
        step(which + " destination");
        click(QStringLiteral("OK"), &dialog);
      });
      QToolButton* done = nullptr;
      for (QToolButton* each : editor.findChildren<QToolButton*>())
        if (each->defaultAction() && each->defaultAction()->objectName() == QStringLiteral("mDoneAction"))
          done = each;
      ASSERT_TRUE(done);
      click(*done);
      waitFor([&] { return list.model()->rowCount() == rows + 1; }, "the " + which + " scanned page filed in Letters");
      step(which + " filed");
    };
    scanAndFile("first");
    scanAndFile("second");
    for (int at = 0; at < list.model()->rowCount(); ++at)
      if (list.model()->index(at, 0).data().toString().endsWith(QStringLiteral(".pdf")))
        filed << list.model()->index(at, 0).data().toString();
  });
  ASSERT_EQ(filed.size(), 2) << filed.join(QStringLiteral(", ")).toStdString();

  // A page the program uploaded for a filing, and the filed documents, as the service holds them.
  std::string const pages = "/serverComm?expert=DigitalFile&function=summarizeDigitalFoldersItems&contactID=DefaultContact"
                            "&path=DigitalFilePrints~demo~";
  std::string const listed = askService(pages);
  size_t const start = listed.find("Page0001-");
  ASSERT_NE(start, std::string::npos) << listed;
  std::string const page = listed.substr(start, listed.find(".png", start) + 4 - start);
  std::string const folder = TestFolder::make("fetched");
  auto fetched = [&](std::string const& path) {
    xcptref<SmartObject> const item = services::importText(
      askService("/serverComm?expert=DigitalFile&function=getDigitalItem&contactID=DefaultContact&path=" +
                 QUrl::toPercentEncoding(QString::fromStdString(path)).toStdString()));
    EXPECT_TRUE(item && item->isDerivedFrom(DigitalItem::GetType())) << path;
    if (!item || !item->isDerivedFrom(DigitalItem::GetType()))
      return std::string();
    std::string const file = folder + "/fetched";
    xcptref<DigitalItem>(item)->writeDataToFile(file.c_str(), nullptr);
    modify(item)->shatter();
    return TestFolder::readFile(file);
  };
  std::string const png = fetched("DigitalFilePrints~demo~" + page);
  QImage const scanned = QImage::fromData(QByteArray::fromStdString(png)).convertToFormat(QImage::Format_Grayscale8);
  ASSERT_EQ(scanned.size(), QSize(157, 196)) << "SANE's test page at 50 dots per inch";
  for (QString const& each : filed) {
    std::vector<QImage> const pictures = PagesPdf::Pictures(fetched("Remote File Vorrelin~Letters~" + each.toStdString()));
    ASSERT_EQ(pictures.size(), 1u) << each.toStdString();
    EXPECT_EQ(pictures[0], scanned) << each.toStdString();
  }
}

TEST_F(DocumentJourney, DISABLED_ThePrintedDocumentIsThereAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = openLetters(main);
    waitFor([&] { return list.model()->rowCount() == 3; }, "the letters and the printed document");
    int printed = 0;
    for (int at = 0; at < 3; ++at)
      printed += list.model()->index(at, 0).data().toString().endsWith(QStringLiteral(".pdf")) ? 1 : 0;
    EXPECT_EQ(printed, 1);
    QModelIndex const letters = row(folders(main), QStringLiteral("Letters"));
    EXPECT_EQ(letters.sibling(letters.row(), 2).data().toString(), QStringLiteral("37,255"));
    step("printed-in-letters");
  });
}

TEST_F(DocumentJourney, ADocumentDeletedFromTheTrashAndAnEmptiedTrashAreGoneForGood)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);
    QModelIndex const notes = row(list, QStringLiteral("Meeting notes.txt"));
    QString const notesSize = notes.sibling(notes.row(), 2).data().toString();
    ASSERT_FALSE(notesSize.isEmpty());
    for (QString const& name : {QStringLiteral("Meeting notes.txt"), QStringLiteral("Price list.pdf")}) {
      waitUntilListed(main, "Remote File Vorrelin");
      // A click on the row already chosen would start its rename: the member chooses another first.
      clickRow(list, QStringLiteral("Reports"));
      clickRow(list, name);
      expectBox(QStringLiteral("Confirm File Delete"), QStringLiteral("send '%1' to the Trash").arg(name),
                QStringLiteral("Yes"));
      press(QKeySequence(Qt::Key_Delete));
      waitFor([&] { return !hasRow(list, name); }, "the document gone from its folder");
    }
    waitFor([&] { return holds(askService(kTrash), "Meeting notes.txt") && holds(askService(kTrash), "Price list.pdf"); },
            "both in the Trash at the service");

    // The Trash shows where each was, as the member knows the place, and its size.
    clickRow(tree, QStringLiteral("Trash"));
    waitUntilListed(main, "Trash");
    QModelIndex const binned = row(list, QStringLiteral("Meeting notes.txt"));
    EXPECT_EQ(binned.sibling(binned.row(), 1).data().toString(), QStringLiteral("Remote File Vorrelin/Meeting notes.txt"));
    EXPECT_EQ(binned.sibling(binned.row(), 2).data().toString(), notesSize);
    step("in-the-trash");

    // Deleted from the Trash: gone for good, the other one stays.
    clickRow(list, QStringLiteral("Meeting notes.txt"));
    expectBox(QStringLiteral("Confirm File Delete"), QStringLiteral("Are you sure you want to delete 'Meeting notes.txt'?"),
              QStringLiteral("Yes"));
    press(QKeySequence(Qt::Key_Delete));
    waitFor([&] { return !hasRow(list, QStringLiteral("Meeting notes.txt")); }, "the notes gone from the Trash");
    row(list, QStringLiteral("Price list.pdf"));
    step("deleted-for-good");
    waitFor([&] { return !holds(askService(kTrash), "Meeting notes.txt"); }, "the notes gone at the service");
    EXPECT_TRUE(holds(askService(kTrash), "Price list.pdf"));

    // The Trash emptied through its menu.
    expectBox(QStringLiteral("Confirm Empty Trash Can"), QStringLiteral("delete all of the items in the Trash Can"),
              QStringLiteral("Yes"));
    chooseFromRowMenu(tree, QStringLiteral("Trash"), QStringLiteral("Empty Trash Can"));
    waitFor([&] { return !hasRow(list, QStringLiteral("Price list.pdf")); }, "the Trash emptied");
    step("emptied");
    waitFor([&] { return !holds(askService(kTrash), "Price list.pdf"); }, "the Trash empty at the service");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_FALSE(holds(askService(kTrash), "Meeting notes.txt"));
  EXPECT_FALSE(holds(askService(kTrash), "Price list.pdf"));
  EXPECT_FALSE(holds(askService(itemsOf("")), "Meeting notes.txt"));
  EXPECT_FALSE(holds(askService(itemsOf("")), "Price list.pdf"));
  EXPECT_TRUE(runAfterARestart("TheTrashStaysEmptyAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheTrashStaysEmptyAfterARestart)
{
  runAgain([&](QMainWindow& main) {
    openDocuments(main, QStringLiteral("Letters"));
    QAbstractItemView& list = items(main);
    EXPECT_FALSE(hasRow(list, QStringLiteral("Meeting notes.txt")));
    EXPECT_FALSE(hasRow(list, QStringLiteral("Price list.pdf")));
    clickRow(folders(main), QStringLiteral("Trash"));
    waitUntilListed(main, "Trash");
    EXPECT_EQ(list.model()->rowCount(), 0);
    step("trash-empty");
  });
}

TEST_F(DocumentJourney, APadlockedDocumentOpensCheckedOutAndAnUnchangedCheckInStoresNoNewVersion)
{
  std::string const opened = installOpener();
  std::string const before = askService(itemsOf("Reports"));
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& list = items(main);
    doubleClickRow(list, QStringLiteral("Reports"));
    waitUntilListed(main, "Reports");
    doubleClickRow(list, QStringLiteral("Quarterly report.pdf"));
    waitFor([&] { return TestFolder::exists(opened + "/Quarterly report.pdf") &&
                         TestFolder::readFile(opened + "/Quarterly report.pdf") == sampleBytes("Quarterly report.pdf"); },
            "the padlocked report opened with its bytes");
    button(QStringLiteral("Quarterly report.pdf"), &window(QStringLiteral("Now Checked Out...")));
    step("checked-out");
  });

  // Kept checked out through a restart of both; checked in unchanged, it is no new version.
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheCheckedOutReportIsCheckedInUnchangedAfterARestart"));
  EXPECT_EQ(askService(itemsOf("Reports")), before);
}

TEST_F(DocumentJourney, DISABLED_TheCheckedOutReportIsCheckedInUnchangedAfterARestart)
{
  runAgain([&](QMainWindow&) {
    QWidget& checkedOut = window(QStringLiteral("Now Checked Out..."));
    button(QStringLiteral("Quarterly report.pdf"), &checkedOut);
    step("still-checked-out");
    click(button(QStringLiteral("Check in"), &checkedOut));
    waitFor([&] { return !checkedOut.isVisible(); }, "the check-out ended and its window gone");
    step("checked-in");
  });
}

TEST_F(DocumentJourney, ADocumentOfNoKnownTypeOpensInTheProgramChosenWithOpenWith)
{
  std::string const file = TestFolder::make("to-import") + "/Site plan.vskplan";
  std::string const content("\x01\x02plan\xff", 7);
  TestFolder::writeFile(file, content);
  std::string const opened = installOpener();
  // For the second half, which keeps the desktop's programs as the member left them.
  TestFolder::writeFile(std::string(std::getenv("XDG_DATA_HOME")) + "/journey-opened-folder", opened);
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    // A document checked out already: its window, kept on top, is on the screen.
    doubleClickRow(items(main), QStringLiteral("Price list.pdf"));
    QWidget& checkedOut = window(QStringLiteral("Now Checked Out..."));
    button(QStringLiteral("Price list.pdf"), &checkedOut);
    QAbstractItemView& list = openLetters(main);
    expectDialog(QStringLiteral("Select one or more files to insert"), [&](QDialog& dialog) { choosePath(dialog, file); });
    click(QStringLiteral("Import"), &main);
    row(list, QStringLiteral("Site plan.vskplan"));
    waitFor([&] { return holds(askService(itemsOf("Letters")), "Site plan.vskplan"); }, "the import at the service");
    expectDialog(QStringLiteral("Open With"), [&](QDialog& dialog) {
      // The question to answer is in front: the window kept on top waits below it meanwhile.
      EXPECT_FALSE(checkedOut.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
      for (QWidget* const shown : QApplication::topLevelWidgets())
        EXPECT_FALSE(shown->isVisible() && shown->windowTitle() == QStringLiteral("Opening Item..."));
      clickRow(named<QAbstractItemView>(QStringLiteral("mAppListView"), &dialog), QStringLiteral("Journey Opener"));
      step("program-chosen");
      click(QStringLiteral("OK"), &dialog);
    });
    doubleClickRow(list, QStringLiteral("Site plan.vskplan"));
    waitFor([&] { return TestFolder::exists(opened + "/Site plan.vskplan") &&
                         TestFolder::readFile(opened + "/Site plan.vskplan") == content; },
            "the plan opened in the chosen program with its bytes");
    button(QStringLiteral("Site plan.vskplan"), &checkedOut);
    EXPECT_TRUE(checkedOut.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)) << "on top again";
    step("opened");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(holds(askService(itemsOf("Letters")), "Site plan.vskplan"));
  std::filesystem::remove(opened + "/Site plan.vskplan");
  EXPECT_TRUE(runAfterARestart("TheChosenProgramOpensThePlanAgainAfterARestart"));
}

TEST_F(DocumentJourney, DISABLED_TheChosenProgramOpensThePlanAgainAfterARestart)
{
  std::string const opened = TestFolder::readFile(std::string(std::getenv("XDG_DATA_HOME")) + "/journey-opened-folder");
  runAgain([&](QMainWindow& main) {
    QWidget& checkedOut = window(QStringLiteral("Now Checked Out..."));
    // The checked-out copy opens again in the program chosen for its type, without a question.
    click(button(QStringLiteral("Site plan.vskplan"), &checkedOut));
    waitFor([&] { return TestFolder::exists(opened + "/Site plan.vskplan"); }, "the plan opened again");
    step("opened-again");
    QWidget& plan = named<QWidget>(QStringLiteral("Site plan.vskplan"), &checkedOut);
    click(button(QStringLiteral("Cancel Check-out"), &plan));
    waitFor([&] { return named<QWidget>(QStringLiteral("Price list.pdf"), &checkedOut).isVisible() &&
                         !checkedOut.findChild<QWidget*>(QStringLiteral("Site plan.vskplan")); },
            "the plan's check-out cancelled, the price list's kept");
    step("cancelled");
    openDocuments(main);
  });
}
