// The text field driven by the keyboard: Qt 3's addressing and word moves, auto-correction at each space,
// word completion forwards and backwards, Return caught, rules, lists and markup inserted.
#include "controls/QtTextEditControl.h"

#include "controls/tests/ListViewTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextList>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class TextEditControlTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    edit = new QtTextEditControl(&window);
    after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(edit);
    layout->addWidget(after);
    QtTextEditControl::MautoCorrectMap = {{"teh", "the"}, {"adn", "and"}, {"brb", "be right back"}};
    showView(window, QSize(360, 220));
    edit->setFocus();
    // The completion keys count only with no mouse button held: a double click of an earlier test
    // may have left one held.
    for (Qt::MouseButton const button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QApplication::mouseButtons() & button)
        QTest::mouseRelease(edit, button);
  }

  void TearDown() override { QtTextEditControl::MautoCorrectMap.clear(); }

  // A text and the cursor at its end, reached by a key (which ends any completion cycle).
  void start(QString const& text)
  {
    edit->setPlainText(text);
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
  }

  int cursorIndex() const
  {
    int index = 0;
    edit->getCursorPosition(nullptr, &index);
    return index;
  }

  QWidget window;
  QLineEdit* before = nullptr;
  QtTextEditControl* edit = nullptr;
  QLineEdit* after = nullptr;
};

TEST_F(TextEditControlTest, WordMovesFollowQt3Rules)
{
  edit->setPlainText("Hello, wide-world (ok)\nnext line");
  EXPECT_EQ(edit->paragraphs(), 2);
  EXPECT_EQ(edit->paragraphLength(1), 9);
  EXPECT_EQ(edit->text(1), "next line");
  // Each move from where the previous one ended, as (paragraph, index).
  auto walk = [&](LegacyTextEdit::CursorAction action, int paragraph, int index, int steps) {
    edit->setCursorPosition(paragraph, index);
    QStringList stops;
    for (int i = 0; i < steps; ++i) {
      edit->moveCursor(action, false);
      int p = 0;
      int x = 0;
      edit->getCursorPosition(&p, &x);
      stops << QStringLiteral("%1,%2").arg(p).arg(x);
    }
    return stops;
  };
  EXPECT_EQ(walk(LegacyTextEdit::MoveWordForward, 0, 0, 7),
            (QStringList{"0,7", "0,12", "0,19", "0,22", "1,0", "1,5", "1,9"}));
  EXPECT_EQ(walk(LegacyTextEdit::MoveWordBackward, 1, 9, 7),
            (QStringList{"1,5", "1,0", "0,22", "0,19", "0,12", "0,7", "0,0"}));

  // A selecting move keeps its anchor; the selected text is plain.
  edit->setCursorPosition(0, 7);
  edit->moveCursor(LegacyTextEdit::MoveWordForward, true);
  edit->moveCursor(LegacyTextEdit::MoveWordForward, true);
  EXPECT_EQ(edit->selectedText(), "wide-world (");
  int from[4];
  edit->getSelection(&from[0], &from[1], &from[2], &from[3]);
  EXPECT_EQ(std::vector<int>(from, from + 4), (std::vector<int>{0, 7, 0, 19}));
  edit->removeSelection();
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(cursorIndex(), 19);
  edit->getSelection(&from[0], &from[1], &from[2], &from[3]);
  EXPECT_EQ(from[0], -1);

  edit->setCursorPosition(7, 99);
  int p = 0;
  edit->getCursorPosition(&p, nullptr);
  EXPECT_EQ(p, 1) << "clamped to the last paragraph";
  EXPECT_EQ(cursorIndex(), 9);
}

TEST_F(TextEditControlTest, FindSearchesFromAPositionInEitherDirection)
{
  edit->setPlainText("one Two two\nthree two\nTwofold");
  struct Case
  {
    char const* what;
    bool cs;
    bool wholeWord;
    bool forward;
    int paragraph;
    int index;
    bool found;
    int atParagraph;
    int atIndex;
  };
  Case const cases[] = {
    {"forwards from the position on", false, false, true, 0, 4, true, 0, 4},
    {"case-sensitive", true, false, true, 0, 4, true, 0, 8},
    {"on into the next paragraph", false, false, true, 0, 9, true, 1, 6},
    {"whole words only", false, true, true, 2, 0, false, 2, 0},
    {"backwards: before the position only", false, false, false, 0, 8, true, 0, 4},
    {"backwards into the previous paragraph", false, false, false, 2, 0, true, 1, 6},
    {"backwards from the very start: nothing", false, false, false, 0, 0, false, 0, 0},
    {"no wrapping at the end", true, false, true, 2, 1, false, 2, 1},
    {"a paragraph that does not exist: from the end", false, false, false, 9, 0, true, 2, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    int paragraph = c.paragraph;
    int index = c.index;
    EXPECT_EQ(edit->find("two", c.cs, c.wholeWord, c.forward, &paragraph, &index), c.found);
    EXPECT_EQ(paragraph, c.found ? c.atParagraph : c.paragraph);
    EXPECT_EQ(index, c.found ? c.atIndex : c.index);
    if (c.found) {
      EXPECT_EQ(edit->selectedText().toLower(), "two") << "the match is selected";
      int p = 0;
      edit->getCursorPosition(&p, nullptr);
      EXPECT_EQ(p, c.atParagraph);
      EXPECT_EQ(cursorIndex(), c.atIndex) << "the cursor at its start";
    }
  }
  EXPECT_FALSE(edit->find("", false, false));
}

TEST_F(TextEditControlTest, ASpaceCorrectsTheWordBeforeIt)
{
  struct Case
  {
    char const* typed;
    char const* result;
    int cursor;
  };
  Case const cases[] = {
    {"teh ", "the ", 4},
    {"I saw teh ", "I saw the ", 10},
    {"Teh ", "Teh ", 4},                             // the key differs in case
    {"teh, ", "teh, ", 5},                           // a punctuation mark before the space
    {"brb ", "be right back ", 14},                  // several words
    {"x adn", "x adn", 5},                           // no space typed yet
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.typed);
    edit->clear();
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->toPlainText(), c.result);
    EXPECT_EQ(cursorIndex(), c.cursor);
    EXPECT_TRUE(edit->updatesEnabled());
  }

  // Only spaces before the cursor: nothing changes and the cursor stays.
  start("   ");
  QTest::keyClick(edit, Qt::Key_Space);
  EXPECT_EQ(edit->toPlainText(), "    ");
  EXPECT_EQ(cursorIndex(), 4);

  // Spaces after the word become the one space after the correction; a space in the middle of a text
  // corrects the word before it.
  start("see teh ");
  QTest::keyClick(edit, Qt::Key_Space);
  EXPECT_EQ(edit->toPlainText(), "see the ");
  start("tehworld");
  edit->setCursorPosition(0, 3);
  QTest::keyClick(edit, Qt::Key_Space);
  EXPECT_EQ(edit->toPlainText(), "the world");
  EXPECT_EQ(cursorIndex(), 4);

  QtTextEditControl::MautoCorrectMap.clear();
  start("teh");
  QTest::keyClick(edit, Qt::Key_Space);
  EXPECT_EQ(edit->toPlainText(), "teh ") << "an empty map corrects nothing";
}

TEST_F(TextEditControlTest, CompletionCyclesForwardThroughTheTextAndWraps)
{
  start("The quick Thin thimble. Th");
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
    seen << edit->toPlainText().mid(24);
  }
  EXPECT_EQ(seen, (QStringList{"The", "Thin", "thimble", "The"}));
  EXPECT_EQ(cursorIndex(), 27);

  // Another key ends the cycle; the next one starts from the word typed.
  QTest::keyClicks(edit, " qu");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "The quick Thin thimble. The quick");

  // Characters other than a-z, A-Z and 0-9 leave the prefix; completed words end before them.
  start("tidy-ish tid\"");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "tidy-ish tidy");
}

TEST_F(TextEditControlTest, CompletionBackwardsEndsAtTheStartOfTheText)
{
  start("The quick Thin Th");
  QStringList seen;
  for (int i = 0; i < 4; ++i) {
    QTest::keyClick(edit, Qt::Key_Comma, Qt::ControlModifier);
    seen << edit->toPlainText().mid(15);
  }
  // The word being typed is its own first candidate backwards; at the start of the text the search ends
  // (a beep) and the last completion stays.
  EXPECT_EQ(seen, (QStringList{"Th", "Thin", "The", "The"}));
}

TEST_F(TextEditControlTest, CompletionWithoutOtherCandidates)
{
  // The word is its own candidate: put back unchanged.
  start("Hello wor");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "Hello wor");
  EXPECT_EQ(cursorIndex(), 9);

  // Its letters and digits begin no word of the text: nothing changes.
  start("Hello it's");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "Hello it's");
  EXPECT_EQ(cursorIndex(), 10);

  // A full pass that finds only copies of the last completion ends with it in place.
  start("alpha alpha al");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "alpha alpha alpha");
  QTest::keyClick(edit, Qt::Key_Period, Qt::ControlModifier);
  EXPECT_EQ(edit->toPlainText(), "alpha alpha alpha");
  EXPECT_EQ(cursorIndex(), 17);
}

TEST_F(TextEditControlTest, ReturnCaughtTabMovesTheFocusShiftReturnDrawsARule)
{
  QSignalSpy returns(edit, &QtTextEditControl::QtReturnKeyPressed);
  start("line");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->paragraphs(), 2) << "not caught at first";
  EXPECT_EQ(returns.count(), 0);

  EXPECT_TRUE(edit->setProperty("catchReturn", true));
  EXPECT_TRUE(edit->catchReturn());
  start("line");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(returns.count(), 2);
  EXPECT_EQ(edit->toPlainText(), "line") << "no line added";
  QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Return, Qt::AltModifier);
  EXPECT_EQ(returns.count(), 2) << "with a modifier the key goes to the editor";

  start("above");
  QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(edit->paragraphs(), 3);
  EXPECT_TRUE(edit->document()->findBlockByNumber(1).blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
  int paragraph = 0;
  edit->getCursorPosition(&paragraph, nullptr);
  EXPECT_EQ(paragraph, 2) << "the cursor below the rule";
  QTest::keyClicks(edit, "below");
  EXPECT_EQ(edit->text(2), "below");
  EXPECT_TRUE(edit->isModified());
  saveScreenshot(window, "rule");
  edit->resetCatchReturn();
  EXPECT_FALSE(edit->catchReturn());

  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_TRUE(after->hasFocus());
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Backtab);
  EXPECT_TRUE(before->hasFocus());
  EXPECT_FALSE(edit->toPlainText().contains('\t'));
}

TEST_F(TextEditControlTest, MarkupListsStrikeOutAndBackground)
{
  edit->setHtml("<p>Hello world</p>");
  edit->setModified(false);
  edit->setCursorPosition(0, 6);
  edit->insertHTML("<b>big</b> ", 4);
  EXPECT_EQ(edit->toPlainText(), "Hello big world");
  EXPECT_EQ(cursorIndex(), 10);
  QTextCursor probe(edit->document());
  probe.setPosition(8);
  EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold) << "inserted as markup";
  EXPECT_TRUE(edit->isModified());

  // A list in a paragraph of its own, its placeholder selected so that typing replaces it.
  edit->moveCursor(LegacyTextEdit::MoveEnd, false);
  edit->insertParagraph("", -1);
  edit->moveCursor(LegacyTextEdit::MoveEnd, false);
  edit->insertList("ol");
  QTextList* const list = edit->textCursor().currentList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->format().style(), QTextListFormat::ListDecimal);
  EXPECT_EQ(edit->selectedText(), QString(QChar::Nbsp));
  QTest::keyClicks(edit, "Milk");
  EXPECT_EQ(edit->textCursor().block().text(), "Milk");

  edit->setStrikeOut(true);
  EXPECT_TRUE(edit->strikeOut());
  QTest::keyClicks(edit, "X");
  edit->setCursorPosition(0, 2);
  EXPECT_FALSE(edit->strikeOut());

  QPalette grey = edit->palette();
  grey.setColor(QPalette::Base, QColor(200, 200, 200));
  edit->setPalette(grey);
  edit->setBackgroundColor(Qt::white);
  QApplication::processEvents();
  QImage const area = edit->viewport()->grab().toImage();
  EXPECT_EQ(area.pixelColor(area.width() - 3, area.height() - 3), QColor(Qt::white));
  saveScreenshot(window, "markup");

  QtTextEditControl unnamed;
  EXPECT_EQ(unnamed.objectName(), "QtTextEditControl");
  EXPECT_EQ(unnamed.getTextEdit(), &unnamed);
  EXPECT_TRUE(unnamed.setTrue());
}

} // namespace
