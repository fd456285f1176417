/*
 * Checks how the rich text editor panel inserts links to files: when the command is available,
 * where the links land, which item path they carry and how read-only mode switches it off. The
 * panel needs setProjectsRootPath() first, since the contact and folder given there form the link
 * targets. File choosers are answered by a callback set in SetUp(), which also counts them, so a
 * count of zero shows that an insertion was stopped before asking. links() reads the targets back
 * from the document.
 */
#include "documents/window/tests/ItemDialogTestSupport.h"

#include "controls/QtTextEditControl.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QFileDialog>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolBar>

#include <gmock/gmock.h>

namespace {

// The using-declarations make these members callable from the tests, and the last one inherits the
// constructors.
class OpenPanel : public RovivevuRichTextEditorPanel
{
public:
  using RovivevuRichTextEditorPanel::enableWidgets;
  using RovivevuRichTextEditorPanel::insertLinks;
  using RovivevuRichTextEditorPanel::RovivevuRichTextEditorPanel;
};

class RovivevuRichTextEditorPanelTest : public ItemDialogTest
{
protected:
  void SetUp() override
  {
    ItemDialogTest::SetUp();
    panel = std::make_unique<OpenPanel>();
    panel->resize(500, 200);
    panel->show();
    // The callback takes each dialog it is given to be a QFileDialog. The quoted names select two
    // files at once, b.txt written before a.txt.
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      ++fileDialogs;
      auto& fileDialog = static_cast<QFileDialog&>(dialog);
      fileDialog.setDirectory(QString::fromStdString(files));
      fileDialog.selectFile("\"b.txt\" \"a.txt\"");
      dialog.accept();
    });
  }

  void TearDown() override
  {
    // The panel is destroyed before the base fixture is taken down, the reverse of SetUp().
    panel.reset();
    ItemDialogTest::TearDown();
  }

  // The targets of the links in the text, in order.
  std::vector<std::string> links() const
  {
    std::vector<std::string> targets;
    QTextDocument const* const document = panel->getTextField()->document();
    // A fragment is a run of text in one format, so two neighbouring links to the same target are
    // counted as two only if something in another format separates them. Targets are
    // percent-decoded to compare with plain paths.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
      for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isAnchor())
          targets.push_back(QUrl::fromPercentEncoding(it.fragment().charFormat().anchorHref().toUtf8()).toStdString());
    return targets;
  }

  QAction* insertAction() const { return panel->findChild<QAction*>("mInsertFile"); }

  std::unique_ptr<OpenPanel> panel;
  int fileDialogs = 0;
};

TEST_F(RovivevuRichTextEditorPanelTest, InsertingIsOffUntilTheFolderIsKnown)
{
  start();
  ASSERT_NE(insertAction(), nullptr);
  EXPECT_EQ(insertAction()->shortcut(), QKeySequence("Ctrl+Shift+I"));
  EXPECT_EQ(panel->getTextField()->objectName(), "mTextField");
  // The key and the button both go through the action.
  EXPECT_FALSE(insertAction()->isEnabled());
  // Triggering a disabled QAction does nothing, so insertFiles() is also called directly to show
  // that it refuses by itself.
  insertAction()->trigger();
  panel->insertFiles();
  EXPECT_EQ(fileDialogs, 0);
  EXPECT_TRUE(links().empty());
}

TEST_F(RovivevuRichTextEditorPanelTest, ChosenFilesAreImportedAndLinkedAtTheCursorInTheirOrder)
{
  start();
  writeFile("a.txt", "a");
  writeFile("b.txt", "b");
  VedureraZeraruv::SetOption(session, "jo", "FileSelectionPath", files.c_str(), nullptr);
  panel->setProjectsRootPath("c1", "Projects~Alpha");
  panel->getTextField()->setPlainText("before after");
  QTextCursor cursor = panel->getTextField()->textCursor();
  // Position 7 is just behind "before ", so the links must fall between the two words.
  cursor.setPosition(7);
  panel->getTextField()->setTextCursor(cursor);
  insertAction()->trigger();
  EXPECT_EQ(fileDialogs, 1);
  std::vector<std::string> const targets = links();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_THAT(targets[0], testing::HasSubstr("c1"));
  QString const plain = panel->getTextField()->toPlainText();
  EXPECT_TRUE(plain.startsWith("before ")) << plain.toStdString();
  EXPECT_TRUE(plain.endsWith("after")) << plain.toStdString();
  // QFileDialog hands the files back in its own order; the links follow it.
  QStringList const order = plain.mid(7).split(' ', Qt::SkipEmptyParts);
  // The text behind "before " splits into the file names and then "after", for instance "a.txt",
  // "b.txt", "after".
  ASSERT_GE(order.size(), 2);
  EXPECT_THAT(targets[0], testing::HasSubstr("Projects~Alpha~" + order[0].toStdString()));
  EXPECT_THAT(targets[1], testing::HasSubstr("Projects~Alpha~" + order[1].toStdString()));
  // The links are in the text as soon as the action returns; the files reach the store only while
  // events run.
  ASSERT_TRUE(runEventsUntil([&] {
    return !store.item("c1", "Projects~Alpha~a.txt").empty() && !store.item("c1", "Projects~Alpha~b.txt").empty();
  }));
  EXPECT_TRUE(waitForEmptyOutbox());
  saveScreenshot(*panel, "links");
}

TEST_F(RovivevuRichTextEditorPanelTest, TwoFilesOfOneNameGiveTwoLinksToOneItem)
{
  panel->setProjectsRootPath("c1", "Projects~Alpha");
  // Neither file exists; only the last part of each path enters the target, so both links point to
  // plan.doc in the same folder.
  panel->insertLinks({QString::fromStdString(files + "/one/plan.doc"), QString::fromStdString(files + "/two/plan.doc")});
  std::vector<std::string> const targets = links();
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0], targets[1]);
  EXPECT_THAT(targets[0], testing::HasSubstr("Projects~Alpha~plan.doc"));
}

TEST_F(RovivevuRichTextEditorPanelTest, AReadOnlyFieldTakesTheInsertFileBarDown)
{
  panel->setProjectsRootPath("c1", "Projects");
  EXPECT_TRUE(panel->getInsertFileToolBar()->isEnabled());
  panel->setReadOnly(true, true);
  EXPECT_FALSE(panel->getInsertFileToolBar()->isEnabled());
  // Enabling the widgets must not override read-only mode; only setReadOnly(false, ...) brings the
  // bar back.
  panel->enableWidgets(true);
  EXPECT_FALSE(panel->getInsertFileToolBar()->isEnabled());
  panel->insertFiles();
  EXPECT_EQ(fileDialogs, 0);
  panel->setReadOnly(false, true);
  EXPECT_TRUE(panel->getInsertFileToolBar()->isEnabled());
}

} // namespace
