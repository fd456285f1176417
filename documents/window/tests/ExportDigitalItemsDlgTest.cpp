// Export to disk and the drag of documents to the desktop, against the store's stand-in: the
// window's Export command, the progress dialog's phases and what lands in a temporary folder.
#include "documents/window/tests/DigitalFileDlgTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/transfer/LocalName.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/DragOutData.h"
#include "documents/window/ExportDigitalItemsDlg.h"
#include "documents/window/TransferList.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QStorageInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Every file below the folder, as paths relative to it, sorted; directories end with "/".
std::vector<std::string> entriesBelow(QString const& folder)
{
  // Directories end with "/" so that a folder and a file of one name can't be mistaken for each
  // other. An empty or absent folder gives an empty list, which tests use to show that nothing was
  // written.
  std::vector<std::string> entries;
  QDir const base(folder);
  // A std::function, because the lambda has to call itself by name to go down a level.
  std::function<void(QString const&)> walk = [&](QString const& path) {
    // NoDotAndDotDot keeps the walk from looping through "." and "..", and Hidden brings in names
    // that start with a dot, so a stray hidden file would also show up in a comparison.
    for (QFileInfo const& info :
         QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
      entries.push_back(base.relativeFilePath(info.filePath()).toStdString() + (info.isDir() ? "/" : ""));
      // isDir() follows links, so a link to a directory is listed with "/" and walked like a real
      // one. The listing alone can't tell the two apart.
      if (info.isDir())
        walk(info.filePath());
    }
  };
  walk(folder);
  // Sorting compares bytes over whole paths: capitals come before "_", and "_" before small
  // letters. So "Top/Middle/" precedes "Top/_../", which precedes "Top/a.txt"; expected lists must
  // be written in that order.
  std::sort(entries.begin(), entries.end());
  return entries;
}

// An unreadable or absent file yields "<missing>", which keeps it distinct from an empty file.
std::string contentOf(QString const& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<missing>");
}

// Fixture for export and drag tests. Each test fills the store with put(), triggers an export,
// collects the dialogs with exportDialogs() and waits for them with finished(). The questions put
// to the user are answered from replaceAnswer and chosenFolder, and recorded in asked.
class ExportDigitalItemsDlgTest : public DigitalFileDlgWindowTest
{
protected:
  void SetUp() override
  {
    DigitalFileDlgWindowTest::SetUp();
    target = QString::fromStdString(TestFolder::make("export"));
    // The answerer reads replaceAnswer and chosenFolder when a question comes, not when it is
    // installed, so a test can change either one between two exports. It holds a pointer to this
    // fixture.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      ModalQuestion::Answer answer{QMessageBox::Ok, replaceAnswer, {}};
      if (question.kind == ModalQuestion::Folder)
        answer.folder = chosenFolder;
      return answer;
    });
    // The default destination is the test's own folder; a test clears chosenFolder to act as a
    // user who picks no directory.
    chosenFolder = target;
  }

  void TearDown() override
  {
    // The drag starter is static and the drag test's lambda refers to a local variable of that
    // test, so it must not stay installed for the next one.
    DigitalFileTreeView::SetDragStarter(nullptr);
    window.reset();
    // topLevelWidgets() returns a list of its own, so deleting a widget doesn't change the list
    // being walked.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(widget))
        delete widget;
    DigitalFileDlgWindowTest::TearDown();
  }

  // The path separates folders with "~": "Top~First~b.txt" is b.txt in First in Top. Tests never
  // create folders separately; they appear because a document's path names them.
  void put(char const* path, std::string const& content)
  {
    // A document as the store lists it: its filer, and the content in its one chunk.
    store.putItem("c1", path, exportOf([&content] {
      xcptref<DigitalItem> const item(new DigitalItem());
      Buffer bytes;
      bytes.copyFrom(content.data(), uint32_t(content.size()));
      modify(item)->setItemSize(content.size());
      modify(item)->setItem(bytes, false, 0);
      modify(item)->setValue(DigitalItem::kFiler, "jo");
      return xcptref<SmartObject>(item);
    }));
  }

  // The tree's folder row of that name, anywhere below the root row.
  LegacyListViewItem* treeRow(QString const& name)
  {
    // Depth first: a row is tested, then everything below it, then its next sibling. With
    // duplicate names the first in that order wins, and null comes back when there is none.
    std::function<LegacyListViewItem*(LegacyListViewItem*)> find = [&](LegacyListViewItem* row) {
      for (; row; row = row->nextSibling()) {
        if (row->text(0) == name)
          return row;
        if (LegacyListViewItem* const below = find(row->firstChild()))
          return below;
      }
      // The lambda's return type is deduced, so each return must have the same type; a bare
      // nullptr would not compile beside the others.
      return static_cast<LegacyListViewItem*>(nullptr);
    };
    return find(window->getFileTreeView()->firstChild());
  }

  // The export dialogs showing; each one's result is kept when it ends.
  std::vector<QPointer<ExportDigitalItemsDlg>> exportDialogs()
  {
    // Call this right after the export is triggered and before events run, or a dialog could end
    // without its result being recorded. Call it once for each set of dialogs: a second call on a
    // dialog still showing would connect it twice and count its result twice.
    std::vector<QPointer<ExportDigitalItemsDlg>> dialogs;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const dialog = qobject_cast<ExportDigitalItemsDlg*>(widget); dialog && dialog->isVisible()) {
        dialogs.emplace_back(dialog);
        // The connection has no context object, so it lasts as long as the dialog and uses this
        // fixture whenever the dialog ends.
        QObject::connect(dialog, &QDialog::finished, [this](int result) { results.push_back(result); });
      }
    // Drops results of an earlier round, since finished() compares the number of results with the
    // number of dialogs.
    results.clear();
    return dialogs;
  }

  // Runs until each dialog has ended; true when every one ended by accepting.
  bool finished(std::vector<QPointer<ExportDigitalItemsDlg>> const& dialogs)
  {
    // Results are counted instead of looking at the dialogs, whose pointers turn null if they are
    // deleted on ending. False means that the wait ran out or that some dialog ended without
    // accepting; an empty list gives true at once.
    if (!runEventsUntil([&] { return results.size() >= dialogs.size(); }))
      return false;
    return std::all_of(results.begin(), results.end(), [](int result) { return result == QDialog::Accepted; });
  }

  // Texts keep the order in which they were asked, so front() is the first question and back() the
  // last one under that caption.
  std::vector<std::string> questionsAsked(char const* caption)
  {
    std::vector<std::string> texts;
    for (AskedQuestion const& question : asked)
      if (question.caption == caption)
        texts.push_back(question.text);
    return texts;
  }

  QString path(char const* relative) const { return target + "/" + relative; }

  // Temporary folder made for the test, and the base of path().
  QString target;
  // Answer to a question for a folder; empty means none was chosen.
  QString chosenFolder;
  // Answer to the replace question: 0 replaces, 1 is "No" and keeps what is there.
  int replaceAnswer = 0;
  // Result codes of dialogs that have ended since the last exportDialogs().
  std::vector<int> results;
};

TEST_F(ExportDigitalItemsDlgTest, ReplacingAsksAndRemovesOnlyFilesAndEmptyDirectories)
{
  struct Case
  {
    char const* name;
    int answer;
    bool result;
    char const* warning;  // the kind in the warning; null for none
  };
  // "full" holds nothing but an empty subdirectory, which is already enough to make it non-empty.
  TestFolder::writeFile(path("file").toStdString(), "old");
  QDir(target).mkpath("empty");
  QDir(target).mkpath("full/inner");
  // The order matters: "file" is first declined, which must leave it in place, so that the last
  // case still has a file to replace.
  for (Case const& each : {Case{"absent", 0, true, nullptr}, Case{"file", 1, false, nullptr},
                           Case{"full", 0, false, "folder"}, Case{"empty", 0, true, nullptr},
                           Case{"file", 0, true, nullptr}}) {
    SCOPED_TRACE(each.name);
    asked.clear();
    replaceAnswer = each.answer;
    // Kept in a variable because constData() points into it, and it is used again for the expected
    // texts.
    QByteArray const destination = path(each.name).toUtf8();
    EXPECT_EQ(ExportDigitalItemsDlg::ConfirmReplace(destination.constData()), each.result);
    std::vector<std::string> const questions = questionsAsked("Export Digital Item");
    if (std::string(each.name) == "absent") {
      EXPECT_TRUE(questions.empty());
      continue;
    }
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.front(), destination.toStdString() + " already exists. Do you want to replace it?");
    // A refusal by the user asks one question. A failed replacement asks two: the prompt, answered
    // with yes, and then the warning.
    if (each.warning) {
      ASSERT_EQ(questions.size(), 2u);
      EXPECT_EQ(questions.back(), destination.toStdString() + "\ncouldn't be replaced.  Check this " + each.warning +
                                      "'s permissions, then try again.");
    }
    // Agreeing removes the old entry within ConfirmReplace itself, so a true result means that the
    // destination is now gone and a false one that it is still there.
    EXPECT_EQ(QFileInfo::exists(path(each.name)), !each.result);
  }
  EXPECT_TRUE(QFileInfo::exists(path("full/inner"))) << "a non-empty directory is never emptied";
}

TEST_F(ExportDigitalItemsDlgTest, SelectedDocumentsExportEachInItsOwnDialogAndNoKeepsAnExistingFile)
{
  put("Docs~a.txt", "alpha");
  put("Docs~b.txt", "bravo");
  put("Docs~c.txt", "charlie");
  open();
  showFolder("Docs");
  selectRows({"a.txt", "b.txt", "c.txt"});
  window->onExportClicked();
  std::vector<QPointer<ExportDigitalItemsDlg>> const dialogs = exportDialogs();
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs.front()->windowTitle().toStdString(), "Exporting Item(s)...");
  std::vector<std::string> texts;
  for (auto const& dialog : dialogs)
    texts.push_back(dialog->findChild<QLabel*>("mStatusText")->text().toStdString());
  // The order of top-level widgets is not defined, so the texts are sorted before comparing.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"Exporting a.txt", "Exporting b.txt", "Exporting c.txt"}));
  saveScreenshot(*dialogs.front(), "ExportDigitalItemsDlg-document");
  ASSERT_TRUE(finished(dialogs));
  EXPECT_EQ(contentOf(path("a.txt")), "alpha");
  EXPECT_EQ(contentOf(path("b.txt")), "bravo");
  EXPECT_EQ(contentOf(path("c.txt")), "charlie");

  // "&No" leaves the file and starts nothing.
  TestFolder::writeFile(path("a.txt").toStdString(), "mine");
  replaceAnswer = 1;
  selectRows({"a.txt"});
  window->onExportClicked();
  EXPECT_TRUE(exportDialogs().empty());
  EXPECT_EQ(contentOf(path("a.txt")), "mine");

  // No directory chosen: nothing at all.
  chosenFolder.clear();
  // The question answered with "No" above has the same caption and would otherwise be counted
  // here.
  asked.clear();
  window->onExportClicked();
  EXPECT_TRUE(exportDialogs().empty());
  EXPECT_TRUE(questionsAsked("Export Digital Item").empty());
}

TEST_F(ExportDigitalItemsDlgTest, AFolderTreeExportsEveryFolderSharedOnesTooAndHostileNamesStayInside)
{
  put("Top~a.txt", "top");
  put("Top~First~b.txt", "first");
  put("Top~Middle~c.txt", "middle");
  put("Top~Last~d.txt", "last");
  // A document named ".." must become a plain file, "_..", inside Last.
  put("Top~Last~..", "dots");
  // Here ".." is a folder's name. Taken literally, Top/../evil.txt would land beside Top; the
  // export must write Top/_../evil.txt instead.
  put("Top~..~evil.txt", "evil");
  store.shareFolder("c1", "Top~Middle");
  // A link planted under the folder's name is replaced, never followed.
  QString const outside = QString::fromStdString(TestFolder::make("outside"));
  // The link stands at the export's destination and points to outside, so any write through it
  // would show up there.
  ASSERT_TRUE(QFile::link(outside, path("Top")));
  open();
  LegacyListViewItem* const top = treeRow("Top");
  ASSERT_NE(top, nullptr);
  DigitalFileTreeView* const tree = window->getFileTreeView();
  tree->clearSelection();
  tree->setSelected(top, true);
  focus(tree);
  window->onExportClicked();
  std::vector<QPointer<ExportDigitalItemsDlg>> const dialogs = exportDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  // Checked before events run, while the dialog is still in its first phase and has no counts to
  // show.
  EXPECT_EQ(dialogs.front()->phase(), ExportDigitalItemsDlg::CollectingFolders);
  EXPECT_EQ(dialogs.front()->findChild<QLabel*>("mStatusText")->text().toStdString(),
            "<b>\?\?\?</b> folders; <b>\?\?\?</b> items left;<br/>Collecting folders");
  saveScreenshot(*dialogs.front(), "ExportDigitalItemsDlg-folder");
  ASSERT_TRUE(finished(dialogs)) << (asked.empty() ? "" : asked.back().text);

  EXPECT_EQ(entriesBelow(target),
            (std::vector<std::string>{"Top/", "Top/First/", "Top/First/b.txt", "Top/Last/", "Top/Last/_..",
                                      "Top/Last/d.txt", "Top/Middle/", "Top/Middle/c.txt", "Top/_../",
                                      "Top/_../evil.txt", "Top/a.txt"}));
  EXPECT_EQ(contentOf(path("Top/Middle/c.txt")), "middle");
  EXPECT_EQ(contentOf(path("Top/Last/_..")), "dots");
  EXPECT_TRUE(questionsAsked("Error").empty());
  // Together with the listing above, this shows that Top is now a real directory: a followed link
  // would have left the files here.
  EXPECT_TRUE(entriesBelow(outside).empty());

  // Over a non-empty directory of that name: the warning, and nothing starts.
  asked.clear();
  tree->setSelected(treeRow("Top"), true);
  focus(tree);
  window->onExportClicked();
  EXPECT_TRUE(exportDialogs().empty());
  // The first export left Top full of files, so the prompt is followed by the warning that it
  // couldn't be replaced.
  ASSERT_EQ(questionsAsked("Export Digital Item").size(), 2u);
}

TEST_F(ExportDigitalItemsDlgTest, AFolderOfManyFoldersExportsWithNoWindowOpenOnTheFile)
{
  // Each folder's list is asked for in turn: no refresh may be lost while the one before is still
  // on its way, and no window's own refreshes keep the answers coming.
  std::vector<std::string> expected{"Top/"};
  // The expected list is built in sorted order, which works for F0 to F9. With an F10 it would
  // need sorting, since "Top/F10/" comes before "Top/F2/".
  for (int folder = 0; folder < 10; ++folder) {
    std::string const name = "F" + std::to_string(folder);
    put(("Top~" + name + "~doc.txt").c_str(), name);
    expected.push_back("Top/" + name + "/");
    expected.push_back("Top/" + name + "/doc.txt");
  }
  open();
  LegacyListViewItem* const top = treeRow("Top");
  ASSERT_NE(top, nullptr);
  // Path and object are taken while the window lives; the row belongs to its tree and is gone
  // after the reset below. This local also hides the fixture's path(), which is why the
  // destination is joined from target.
  DigitalFilePath const path = window->getFileTreeView()->getAbsoluteDigitalPath(top);
  xcptref<SmartObject> const object = dynamic_cast<DigitalFileListViewItem*>(top)->getObjectRef();
  window.reset();
  ExportDigitalItemsDlg::ExportItem(path, object, LocalName::Join(target.toUtf8().constData(), "Top").getConst(), true);
  std::vector<QPointer<ExportDigitalItemsDlg>> const dialogs = exportDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  ASSERT_TRUE(finished(dialogs)) << (asked.empty() ? "" : asked.back().text);
  EXPECT_EQ(entriesBelow(target), expected);
}

TEST_F(ExportDigitalItemsDlgTest, ADocumentGoneFromTheStoreIsReportedAndNothingIsWritten)
{
  put("Docs~a.txt", "alpha");
  open();
  showFolder("Docs");
  selectRows({"a.txt"});
  XString location, contact, binID;
  // Moved on the store after the window has listed and selected the document, so the export starts
  // from a row whose document is no longer there.
  window->getServer()->moveToRecycleBin("c1", "Docs~a.txt", location, contact, binID);
  window->onExportClicked();
  std::vector<QPointer<ExportDigitalItemsDlg>> const dialogs = exportDialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(finished(dialogs));
  EXPECT_FALSE(asked.empty());
  EXPECT_TRUE(entriesBelow(target).empty());
}

TEST_F(ExportDigitalItemsDlgTest, AnExportThatCannotFitOnTheDestinationDiskIsRefusedAndWritesNothing)
{
  // 128 * 1024 is 131072 bytes: too little for the 200000 bytes of big.bin, ample for small.txt.
  SmallDisk disk(128 * 1024);
  if (!disk.mounted())
    GTEST_SKIP() << disk.why();
  put("Docs~big.bin", std::string(200000, 'b'));
  put("Docs~small.txt", "small");
  put("Top~Inner~big.bin", std::string(200000, 'b'));
  open();
  chosenFolder = QString::fromStdString(disk.path());
  // Sizes are in units of 1024 * 1024 bytes with one decimal: 200000 / 1048576 is 0.19, shown as
  // 0.2. The free space, at most 0.125, is filled in for each case.
  QString const refusal = "There is not enough room on the disk for the export of %1: it needs 0.2 MB and %2 MB are "
                          "free. Nothing was exported.";
  // What fits is exported.
  showFolder("Docs");
  selectRows({"small.txt"});
  window->onExportClicked();
  ASSERT_TRUE(finished(exportDialogs())) << (asked.empty() ? "" : asked.back().text);
  EXPECT_EQ(contentOf(chosenFolder + "/small.txt"), "small");
  // Removed so that the disk is empty again for the checks that nothing was written.
  ASSERT_TRUE(QFile::remove(chosenFolder + "/small.txt"));

  DigitalFileTreeView* const tree = window->getFileTreeView();
  struct Case
  {
    char const* name;
    bool fromTree;
  };
  for (Case const& each : {Case{"big.bin", false}, Case{"Top", true}}) {
    SCOPED_TRACE(each.name);
    asked.clear();
    if (each.fromTree) {
      tree->clearSelection();
      tree->setSelected(treeRow("Top"), true);
      focus(tree);
    } else {
      showFolder("Docs");
      selectRows({"big.bin"});
    }
    window->onExportClicked();
    // A refused document shows no dialog; a folder's ends when its sizes are known.
    finished(exportDialogs());
    // With no dialog the results are empty, and a folder's dialog must have ended in some other
    // way than by accepting, so the count is zero in both cases.
    EXPECT_EQ(std::count(results.begin(), results.end(), int(QDialog::Accepted)), 0);
    std::vector<std::string> const errors = questionsAsked("Error");
    ASSERT_EQ(errors.size(), 1u);
    // Read after the refusal, which is sound only because a refused export leaves the disk's free
    // space as it was.
    QString const free = QString::number(double(QStorageInfo(chosenFolder).bytesAvailable()) / (1024.0 * 1024.0), 'f', 1);
    // Both values go into one arg() call, which replaces the markers in a single pass, so a "%" in
    // a name could not be taken for a marker.
    EXPECT_EQ(errors.front(), refusal.arg(each.name, free).toStdString());
    EXPECT_TRUE(entriesBelow(chosenFolder).empty());
  }
}

TEST_F(ExportDigitalItemsDlgTest, DraggedDocumentsBecomeFilesOnlyWhenATargetAsks)
{
  put("Docs~a.txt", "alpha");
  put("Docs~Sub~b.txt", "bravo");
  open();
  showFolder("Docs");
  std::unique_ptr<QMimeData> dragged;
  // Stands in for the real drag and takes ownership of the data, so the test can question it as a
  // drop target would.
  DigitalFileTreeView::SetDragStarter([&](DigitalFileTreeView*, QMimeData* data) { dragged.reset(data); });
  DigitalFileTreeView* const list = window->getFileListView();
  list->setSelectionMode(LegacyListView::Extended);
  LegacyListViewItem* const row = list->findItem("a.txt", 0);
  ASSERT_NE(row, nullptr);
  QPoint const at = list->itemRect(row).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &press);
  // Selected after the press, so that both rows are selected when the move begins the drag,
  // whatever the press did to the selection.
  selectRows({"a.txt", "Sub"});
  // 40 pixels is well beyond Qt's default drag distance of 10.
  QPoint const away = at + QPoint(40, 0);
  // A move event names no button of its own; the held left button is given in the set of pressed
  // buttons.
  QMouseEvent move(QEvent::MouseMove, away, list->viewport()->mapToGlobal(away), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(list->viewport(), &move);
  ASSERT_NE(dragged, nullptr);
  auto* const data = dynamic_cast<DragOutData*>(dragged.get());
  ASSERT_NE(data, nullptr);

  // A drop inside the program reads the transfer list and fetches nothing.
  size_t const fetchesBefore = postOffice.service().requestsFor("getDigitalItemChunk").size() +
                               postOffice.service().requestsFor("getDigitalItem").size();
  QStringList decoded;
  ASSERT_TRUE(TransferList::Decode(data, decoded));
  // The URL format is offered although no folder exists yet: the files are only promised until
  // urls() is called.
  EXPECT_TRUE(data->hasFormat("text/uri-list"));
  EXPECT_TRUE(data->folder().isEmpty());

  // The desktop asks: the files are made in a folder of the user's own.
  QList<QUrl> const urls = data->urls();
  // One URL for each dragged row: the folder Sub counts once, and b.txt comes along inside it.
  ASSERT_EQ(urls.size(), 2);
  QString const folder = data->folder();
  // Neither group nor others may read the folder, and others may not enter it, since it holds
  // copies of the user's documents.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther), 0);
  EXPECT_EQ(urls[0].toLocalFile(), folder + "/a.txt");
  EXPECT_EQ(contentOf(folder + "/a.txt"), "alpha");
  EXPECT_EQ(urls[1].toLocalFile(), folder + "/Sub");
  EXPECT_EQ(contentOf(folder + "/Sub/b.txt"), "bravo");
  // Asked again: the same files, fetched once.
  size_t const fetches = postOffice.service().requestsFor("getDigitalItem").size();
  // Content may arrive through either kind of request, so the two counts are added before
  // comparing.
  EXPECT_GT(fetches + postOffice.service().requestsFor("getDigitalItemChunk").size(), fetchesBefore);
  EXPECT_EQ(data->urls(), urls);
  EXPECT_EQ(postOffice.service().requestsFor("getDigitalItem").size(), fetches);
}

} // namespace
