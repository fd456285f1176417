// The document manager's journeys on the demonstration member's own digital file: folders made,
// filled, emptied into the Trash and restored, each followed by the open views, kept by the service
// and there again after a restart; the padlocks and sizes of the folder tree.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QUrl>

#include <cstdlib>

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
} // namespace

class DocumentJourney : public Journey
{
protected:
  QAbstractItemView& folders(QMainWindow& main) { return named<QAbstractItemView>(QStringLiteral("mDigitalFileTreeView"), &main); }
  QAbstractItemView& items(QMainWindow& main) { return named<QAbstractItemView>(QStringLiteral("mDigitalFileListView"), &main); }

  void openDocuments(QMainWindow& main)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QString::fromLatin1(kDocuments));
    row(items(main), QStringLiteral("Price list.pdf"));
    step("documents");
  }

  // Waits until the list shows the folder's items, as the user waits for it to be no more greyed.
  void waitUntilListed(QMainWindow& main, char const* folder)
  {
    QAbstractItemView& list = items(main);
    auto& location = named<QComboBox>(QStringLiteral("mLocationComboBox"), &main);
    waitFor([&] { return location.currentText().endsWith(QString::fromUtf8(folder)) && list.isEnabled(); },
            std::string("the items of ") + folder);
  }

  // Types into the field that the program opened for a name in place, and ends it with Enter.
  void typeInPlace(QString const& text)
  {
    QLineEdit* field = nullptr;
    waitFor([&] { return (field = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
            "a name to type in place");
    type(*field, text);
    press(QKeySequence(Qt::Key_Return));
  }
};

TEST_F(DocumentJourney, AFolderMadeFilledEmptiedAndRestoredIsKeptAndFollowedByTheViews)
{
  runProgram([&](QMainWindow& main) {
    openDocuments(main);
    QAbstractItemView& tree = folders(main);
    QAbstractItemView& list = items(main);

    // A new folder, named in place, in the tree and the list at once and at the service.
    click(QStringLiteral("New Folder"), &main);
    typeInPlace(QStringLiteral("Client Files"));
    row(tree, QStringLiteral("Client Files"));
    row(list, QStringLiteral("Client Files"));
    step("folder-made");
    waitFor([&] { return holds(askService(kFolders), "Client Files"); }, "the new folder at the service");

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
  });

  // The service keeps all of it through a restart.
  restartService();
  EXPECT_TRUE(holds(askService(kFolders), "Client Files"));
  EXPECT_TRUE(holds(askService(itemsOf("Client Files")), "Meeting notes.txt"));
  EXPECT_FALSE(holds(askService(itemsOf("")), "Meeting notes.txt"));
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
    step("padlocks-and-sizes");
  });
}
