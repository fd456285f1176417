/*
 * Drives the scanned page editor as a member would, with a test scanner set to deliver up to three
 * pages a scan. Scans run while the program goes on, so a test starts one and then runs events
 * through scanned() until its end has been signalled. The fixture counts the editor's signals and
 * keeps the pages handed on, which tests compare with preview labels, page files and status texts.
 * Message boxes are answered in advance through BoxAnswers, which also records what they said. A
 * closed editor deletes itself, so a QPointer tells whether it is still there.
 */
#include "scanning/PostScanEditorDlg.h"
#include "scanning/PreviewIconItem.h"
#include "scanning/PreviewIconView.h"
#include "scanning/ScannedPageView.h"
#include "scanning/tests/ScanningTestSupport.h"

#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "network/tests/FakePrograms.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/SaneTestBackend.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include <chrono>

namespace
{
// The scan source and the page limit are static members of TwainDataSourceManager, so SetUp()
// chooses them and TearDown() resets them for the tests that follow.
class PostScanEditorDlgTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    SaneTestBackend::Configure();
    TwainDataSourceManager::SetSource("Automatic Document Feeder");
    TwainDataSourceManager::MpageLimit = 3;
  }
  void TearDown() override
  {
    delete editor.data();
    TwainDataSourceManager::SetSource(QString());
    TwainDataSourceManager::MpageLimit = 0;
    MemberStateTest::TearDown();
  }

  // A new editor as the document manager makes it, its pages handed on into `handedOn`; returns
  // once its first scan has ended.
  void openEditor()
  {
    editor = new PostScanEditorDlg(nullptr, "PostScanEditorDlg");
    // Both signals are connected before show(), which starts the first scan; connected later,
    // scansBegun could miss it and scanned() would return at once.
    QObject::connect(editor.data(), &PostScanEditorDlg::doneEditing, [this](XStringList& pages) {
      ++doneCount;
      handedOn.clear();
      for (uint32_t i = 0; i < pages.getLength(); ++i)
        handedOn.push_back(pages.getAtIndex(i));
    });
    QObject::connect(editor.data(), &PostScanEditorDlg::scanning, [this](bool busy) { ++(busy ? scansBegun : scansEnded); });
    editor->show();
    scanned();
  }
  // Runs the events until every scan begun has handed its pages over, however long the scanning
  // thread takes to hand them (a minute at most).
  void scanned()
  {
    QDeadlineTimer const limit(std::chrono::minutes(1));
    while (scansEnded < scansBegun && !limit.hasExpired())
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // processEvents() does not carry out deleteLater(), so pending deletions are sent by hand;
    // only then does the QPointer show that an editor has closed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  PreviewIconView& previews() { return *editor->getPreviews(); }
  std::vector<std::string> pagePaths()
  {
    std::vector<std::string> paths;
    for (int row = 0; row < previews().count(); ++row)
      paths.push_back(previews().previewAt(row)->getPagePath().toStdString());
    return paths;
  }
  std::vector<std::string> labels()
  {
    std::vector<std::string> all;
    for (int row = 0; row < previews().count(); ++row)
      all.push_back(previews().previewAt(row)->text().toStdString());
    return all;
  }
  static std::vector<std::string> numbered(int pages)
  {
    std::vector<std::string> all;
    for (int n = 1; n <= pages; ++n)
      all.push_back(std::to_string(n) + " of " + std::to_string(pages));
    return all;
  }
  std::string status() { return editor->statusBar()->currentMessage().toStdString(); }

  QPointer<PostScanEditorDlg> editor;
  int doneCount = 0;
  int scansBegun = 0;
  int scansEnded = 0;
  std::vector<std::string> handedOn;
};
} // namespace

// The scan runs while the program goes on, shown busy: the editor shows when its pages have come.
TEST_F(PostScanEditorDlgTest, TheFirstScanRunsWhileTheProgramGoesOnAndIsShownBusy)
{
  // The editor is set up by hand because openEditor() would wait for the scan to end, and the
  // first checks look at the time before that.
  editor = new PostScanEditorDlg(nullptr, "PostScanEditorDlg");
  QObject::connect(editor.data(), &PostScanEditorDlg::scanning, [this](bool busy) { ++(busy ? scansBegun : scansEnded); });
  editor->show();
  EXPECT_EQ(0, scansEnded) << "show() returns before the pages come";
  EXPECT_FALSE(editor->isVisible());
  ASSERT_TRUE(QGuiApplication::overrideCursor());
  EXPECT_EQ(Qt::BusyCursor, QGuiApplication::overrideCursor()->shape());
  scanned();
  EXPECT_FALSE(QGuiApplication::overrideCursor());
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(editor->isEnabled());
  EXPECT_EQ(3, previews().count());
}

// A first scan without pages never shows the editor; why, it says, unless the member stopped it.
TEST_F(PostScanEditorDlgTest, AFirstScanThatBringsNothingNeverShowsTheEditor)
{
  struct Case
  {
    SANE_Status status;
    char const* told;  // null: nothing
  };
  Case const cases[] = {{SANE_STATUS_CANCELLED, nullptr},
                        {SANE_STATUS_IO_ERROR, "Nothing was scanned: The scan failed: Error during device I/O."}};
  for (Case const& test : cases) {
    SCOPED_TRACE(test.status);
    SaneTestBackend::UseFailingBackend(0, test.status);
    TwainDataSourceManager::SetSource(QString()); // the failing feeder has no source to choose
    BoxAnswers boxes;
    openEditor();
    EXPECT_TRUE(editor.isNull()) << "deleted";
    EXPECT_EQ(0, doneCount);
    if (test.told) {
      ASSERT_EQ(1u, boxes.texts.size());
      EXPECT_EQ("Scan", boxes.captions[0].toStdString());
      EXPECT_EQ(test.told, boxes.texts[0].toStdString());
    } else {
      EXPECT_TRUE(boxes.texts.empty());
    }
  }
}

// With fronts F1, F2, F3 in files 1 to 3, the turned stack yields B3, B2, B1 as files 4 to 6.
// Pairing them from the end gives the file order 1, 6, 2, 5, 3, 4. The second half opens one of
// these pages to check zooming, selecting and turning in the full window.
TEST_F(PostScanEditorDlgTest, BacksDeliveredLastFirstAreInterleavedWithTheFronts)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  std::vector<std::string> fronts = pagePaths();
  ASSERT_EQ(3u, fronts.size());
  editor->scanOtherSide(); // the stack turned over: B3, B2, B1
  scanned();
  std::vector<std::string> pages = pagePaths();
  ASSERT_EQ(6u, pages.size());
  EXPECT_EQ(fronts[0], pages[0]);
  EXPECT_EQ(fronts[1], pages[2]);
  EXPECT_EQ(fronts[2], pages[4]);
  // The file names start with a running number in scan order, so the first eight characters tell
  // which side of which sheet a page is.
  EXPECT_EQ("Page0006", QFileInfo(pages[1].c_str()).fileName().left(8).toStdString()) << "B1, scanned last";
  EXPECT_EQ("Page0005", QFileInfo(pages[3].c_str()).fileName().left(8).toStdString());
  EXPECT_EQ("Page0004", QFileInfo(pages[5].c_str()).fileName().left(8).toStdString());
  EXPECT_EQ(numbered(6), labels());

  editor->resize(902, 888);
  QApplication::processEvents();
  saveScreenshot(*editor, "six-pages");

  editor->openPage(previews().item(1));
  EXPECT_EQ("Loading page 2 of 6", status());
  ScannedPageView& page = *editor->getPageView();
  EXPECT_EQ(157, page.getPageWidth());
  editor->zoom200();
  EXPECT_EQ("Setting zoom level to 200.00 %", status());
  // With the view unscrolled at 200%, these points are page points (20, 20) and (100, 80), a
  // region of 81 by 61. Fitting it raises the factor above 2 provided the view is larger than 162
  // by 122.
  dragMouse(page.viewport(), QPoint(40, 40), QPoint(200, 160));
  editor->zoom();
  EXPECT_GT(page.getZoom(), 2.0);
  QApplication::processEvents();
  saveScreenshot(*editor, "zoomed-selected-page");
  editor->zoomFit();
  EXPECT_DOUBLE_EQ(page.getBestFitZoom(), page.getZoom());
  editor->rotateLeft();
  EXPECT_EQ("Done rotating counter-clockwise", status());
  EXPECT_EQ(196, page.getPageWidth());
}

// Two fronts meet three backs: file 5 goes behind file 1, file 4 behind file 2, and file 3, for
// which no front is left, comes last.
TEST_F(PostScanEditorDlgTest, SurplusBacksGoToTheEndLastScannedFirst)
{
  // The limit has to be in place before openEditor() starts the first scan, and is raised again
  // before the second.
  TwainDataSourceManager::MpageLimit = 2;
  openEditor();
  ASSERT_FALSE(editor.isNull());
  std::vector<std::string> fronts = pagePaths();
  TwainDataSourceManager::MpageLimit = 3;
  editor->scanOtherSide(); // X3, X2, X1
  scanned();
  std::vector<std::string> pages = pagePaths();
  ASSERT_EQ(5u, pages.size());
  auto number = [&](int row) { return QFileInfo(pages[row].c_str()).fileName().left(8).toStdString(); };
  EXPECT_EQ((std::vector<std::string>{"Page0001", "Page0005", "Page0002", "Page0004", "Page0003"}),
            (std::vector<std::string>{number(0), number(1), number(2), number(3), number(4)}));
  EXPECT_EQ(numbered(5), labels());
}

TEST_F(PostScanEditorDlgTest, ScanMoreAfterDeletionsAppendsAndRenumbers)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  std::vector<std::string> first = pagePaths();
  previews().setCurrentItem(previews().item(1));
  editor->openPage(previews().item(1));
  {
    // The answers are used up in order: the first deletion is cancelled, the second confirmed.
    BoxAnswers boxes({"Cancel", "Delete"});
    editor->deletePage();
    EXPECT_EQ(3, previews().count()) << "Cancel keeps the page";
    editor->deletePage();
    ASSERT_EQ(2u, boxes.captions.size());
    EXPECT_EQ("Delete Page?", boxes.captions[0].toStdString());
    EXPECT_EQ("Are you sure you want to delete this page from the scanned document?", boxes.texts[0].toStdString());
  }
  EXPECT_EQ((std::vector<std::string>{first[0], first[2]}), pagePaths());
  EXPECT_TRUE(QFileInfo::exists(first[1].c_str())) << "the deleted page's file stays";
  EXPECT_EQ(first[1], editor->getPageView()->getPagePath().toStdString()) << "and stays in the page view";

  editor->scanMorePages();
  scanned();
  std::vector<std::string> pages = pagePaths();
  ASSERT_EQ(5u, pages.size());
  // Numbering goes on from the last file scanned and not from the count of pages left, so the
  // files already there keep their names to themselves.
  EXPECT_EQ("Page0004", QFileInfo(pages[2].c_str()).fileName().left(8).toStdString());
  EXPECT_EQ(numbered(5), labels());

  editor->done();
  EXPECT_EQ(1, doneCount);
  EXPECT_EQ(pages, handedOn) << "the deleted page is not handed on";
}

// Three rounds make the same two edits, and a single box has to cover both. A saved page is
// cropped to 100 by 50 and turned to 50 by 100; after Discard or Cancel the file still measures
// 157 by 196. Only Cancel stops the pages from being handed on.
TEST_F(PostScanEditorDlgTest, CropRotateAndDoneAskOnceAboutTheChanges)
{
  struct Case
  {
    QString answer;
    bool handedOn;
    QSize file;
  };
  // The page is 157 by 196 pixels; the selection (10, 10) to (109, 59) crops it to 100 by 50.
  for (Case c : {Case{"Save", true, {50, 100}}, Case{"Discard", true, {157, 196}}, Case{"Cancel", false, {157, 196}}})
  {
    // The rounds share one fixture object, so the count has to start again from 0.
    doneCount = 0;
    openEditor();
    ASSERT_FALSE(editor.isNull());
    editor->openPage(previews().item(0));
    ScannedPageView& page = *editor->getPageView();
    // Viewport points equal page points only at factor 1 without scrolling, which the expected
    // crop size relies on.
    dragMouse(page.viewport(), QPoint(10, 10), QPoint(109, 59));
    editor->crop();
    editor->rotateRight();
    std::string path = page.getPagePath().toStdString();
    {
      BoxAnswers boxes({c.answer});
      editor->done();
      ASSERT_EQ(1u, boxes.captions.size()) << c.answer.toStdString();
      EXPECT_EQ("Save changes?", boxes.captions[0].toStdString());
    }
    EXPECT_EQ(c.handedOn ? 1 : 0, doneCount) << c.answer.toStdString();
    EXPECT_EQ(c.file, QImage(path.c_str()).size()) << c.answer.toStdString();
    if (c.answer == "Save") {
      // Scaling never enlarges, so a page 50 wide keeps its size as a thumbnail. The editor still
      // has to exist here; the deletions sent further down end it.
      EXPECT_EQ(QSize(50, 100), previews().previewAt(0)->getThumbnail().size()) << "the thumbnail shows the edits";
    }
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(c.handedOn, editor.isNull()) << "Done closes the window; Cancel keeps it open";
    delete editor.data();
  }
}

// Three answers match the three pages of the first scan. An empty list must still be signalled,
// which doneCount proves, as handedOn would be empty without a signal too.
TEST_F(PostScanEditorDlgTest, DoneWithoutPagesHandsOnAnEmptyList)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  BoxAnswers boxes({"Delete", "Delete", "Delete"});
  while (previews().count() > 0)
  {
    previews().setCurrentItem(previews().item(0));
    editor->deletePage();
  }
  editor->done();
  EXPECT_EQ(1, doneCount);
  EXPECT_TRUE(handedOn.empty());
}

TEST_F(PostScanEditorDlgTest, TheFormsActionsToolBarAndMenus)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  EXPECT_EQ("Post-scan Editor", editor->windowTitle().toStdString());
  EXPECT_EQ("PostScanEditorDlg", editor->objectName().toStdString());
  std::vector<std::string> names;
  // Direct children alone are searched, and the leading m leaves out actions not named like the
  // form's own. The list follows creation order, so the indices checked next pin that as well:
  // 100% comes ahead of 10%.
  for (QAction* action : editor->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    if (action->objectName().startsWith('m'))
      names.push_back(action->objectName().toStdString());
  ASSERT_EQ(35u, names.size());
  EXPECT_EQ("mRotateLeftAction", names[0]);
  EXPECT_EQ("mZoom100Action", names[2]);
  EXPECT_EQ("mZoom10Action", names[11]);
  EXPECT_EQ("mZoom110Action", names[12]);
  EXPECT_EQ("mScanMoreAction", names[34]);

  struct Texts
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* shortcut;
  };
  // A step's index is its percentage divided by 10, less 1: 90% is at 8 and 200% at 19.
  for (Texts t : {Texts{editor->mRotateLeftAction, "Rotate Left", "Rotate &Left", "Ctrl+Left"},
                  Texts{editor->mZoomActions[8], "90%", "90%", "Ctrl+9"},
                  Texts{editor->mZoomActions[9], "100%", "100%", "Ctrl+0"},
                  Texts{editor->mZoomActions[10], "110%", "110%", "Ctrl+!"},
                  Texts{editor->mZoomActions[19], "200%", "200%", "Ctrl+)"},
                  Texts{editor->mScanOtherSideAction, "Scan 2nd Side", "Scan 2nd Side", "Ctrl+O"},
                  Texts{editor->mAbortSelectionAction, "Cancel Selection", "Cancel &Selection", "Esc"},
                  Texts{editor->mDoneAction, "Done", "&Done", "Ctrl+Q"}})
  {
    // The menu text may hold an ampersand that marks the access key; the icon text and the tool
    // tip show the name without it.
    EXPECT_EQ(t.text, t.action->iconText().toStdString());
    EXPECT_EQ(t.text, t.action->toolTip().toStdString());
    EXPECT_EQ(t.menuText, t.action->text().toStdString());
    EXPECT_FALSE(t.action->whatsThis().isEmpty()) << t.text;
    EXPECT_FALSE(t.action->shortcut().isEmpty()) << t.text;
  }
  EXPECT_EQ("Click this to set the magnification at 90%.", editor->mZoomActions[8]->whatsThis().toStdString());

  std::vector<std::string> tools;
  for (QAction* action : editor->Toolbar->actions())
    tools.push_back(action->isSeparator() ? "|" : action->iconText().toStdString());
  EXPECT_EQ((std::vector<std::string>{"Done", "|", "|", "Zoom in", "Crop", "Rotate Left", "Rotate Right", "|",
                                      "Scan 2nd Side", "Scan More", "|", "What's This?", "Help"}),
            tools);
  EXPECT_EQ("Toolbar", editor->Toolbar->windowTitle().toStdString());
  EXPECT_EQ("MenuBar", editor->menuBar()->objectName().toStdString());
  std::vector<std::string> titles;
  for (int id = 1; id <= 4; ++id)
    titles.push_back(editor->getMenu(id)->title().toStdString());
  EXPECT_EQ((std::vector<std::string>{"&File", "&Edit", "Zoom", "&Help"}), titles);
  QList<QAction*> zoomEntries = editor->getMenu(3)->actions();
  // Four entries stand ahead of the 20 steps, which puts 10% at index 4 and 200% at 23.
  ASSERT_EQ(24, zoomEntries.size());
  EXPECT_EQ("Show Entire Page", zoomEntries[0]->iconText().toStdString());
  EXPECT_EQ("10%", zoomEntries[4]->text().toStdString());
  EXPECT_EQ("200%", zoomEntries[23]->text().toStdString());
  EXPECT_EQ(nullptr, editor->getMenu(5));

  // A message handler is a plain function pointer, so the lambda cannot capture; the list it fills
  // has to be static.
  static std::vector<std::string> warnings;
  QtMessageHandler previous = qInstallMessageHandler(
    [](QtMsgType, QMessageLogContext const&, QString const& message) { warnings.push_back(message.toStdString()); });
  editor->fileNew();
  editor->helpAbout();
  qInstallMessageHandler(previous);
  EXPECT_EQ((std::vector<std::string>{"PostScanEditorDlgBase::fileNew(): Not implemented yet",
                                      "PostScanEditorDlgBase::helpAbout(): Not implemented yet"}),
            warnings);
}

TEST_F(PostScanEditorDlgTest, TheEditorReopensWithTheGeometryItClosedWith)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  editor->resize(700, 650);
  editor->close();
  // The first editor must be fully destroyed before openEditor() overwrites the pointer to it.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(editor.isNull());
  openEditor();
  ASSERT_FALSE(editor.isNull());
  EXPECT_EQ(QSize(700, 650), editor->size());
  EXPECT_EQ(0, doneCount) << "closing the window hands nothing on";
}

TEST_F(PostScanEditorDlgTest, HelpOpensTheEditorsPageOfTheService)
{
  openEditor();
  ASSERT_FALSE(editor.isNull());
  std::string folder = TestFolder::make("browser");
  NamedPipe opened(folder + "/opened");
  // Both settings are static, so they are kept here and put back before the check, whatever its
  // result.
  XString const opener = HTMLcontent::MbrowserOpener;
  XString const server = ServerComm::MremoteServerPort;
  // The fake opener writes its first argument into the pipe without a newline, so the text read
  // back is just the page address it was given.
  HTMLcontent::MbrowserOpener = writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
  ServerComm::MremoteServerPort = "127.0.0.1:8080";
  editor->mHelpAction->trigger();
  std::string page = opened.readAll();
  HTMLcontent::MbrowserOpener = opener;
  ServerComm::MremoteServerPort = server;
  EXPECT_EQ("http://127.0.0.1:8080/Vesk/help/RuzizorEdezivu/postScanEditor.html", page);
}
