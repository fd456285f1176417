// The rich-text editor panel: how stored texts are shown and converted, buttons that follow the cursor
// and the read-only states, and the tool bars' actions.
#include "controls/QtRichTextEditorPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtTextEditControl.h"
#include "controls/tests/ListViewTestSupport.h"
#include "platform/modal/ModalQuestion.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// Stored texts as windows find them: documents saved by Qt 3's editor and by this one, plain messages.
struct StoredSample
{
  char const* name;
  char const* stored;
  bool rich;           // shown formatted
  char const* shown;   // what the control then shows, as plain text
  char const* plainOf; // GetPlainTextFrom, which reads any text as rich text
};

StoredSample const kStoredSamples[] = {
  {"Qt 3 letter",
   "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\"font-size:8pt;font-family:Arial\">\n"
   "<p>Dear <span style=\"font-weight:600\">Ann</span>,</p>\n"
   "<p align=\"center\"><span style=\"color:#ff0000\">Meeting moved</span> to Friday &amp; Saturday.</p>\n"
   "</body></html>\n",
   true, "Dear Ann,\nMeeting moved to Friday & Saturday.", "Dear Ann,\nMeeting moved to Friday & Saturday."},
  {"Qt 3 list",
   "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\"font-size:8pt;font-family:Arial\">\n"
   "<ul>\n<li>Call the bank</li>\n<li>Send the &lt;draft&gt;</li>\n</ul>\n</body></html>\n",
   true, "Call the bank\nSend the <draft>", "Call the bank\nSend the <draft>"},
  {"broken markup",
   "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body><p>Unclosed <b>bold", true, "Unclosed bold",
   "Unclosed bold"},
  {"plain, two lines", "Call me back.\nThanks, Bob", false, "Call me back.\nThanks, Bob", "Call me back. Thanks, Bob"},
  {"plain, Windows lines and tags", "Price <b>10</b> & more\r\nSecond\r\n\r\nFourth", false,
   "Price <b>10</b> & more\nSecond\n\nFourth", "Price 10 & more Second Fourth"},
  {"plain, quoting the marker", "Paste <meta name=\"qrichtext\" content=\"1\" /> into the page", false,
   "Paste <meta name=\"qrichtext\" content=\"1\" /> into the page", "Paste  into the page"},
  {"plain, spaced", "  two  spaces\tand a tab", false, "  two  spaces\tand a tab", "two spaces and a tab"},
  {"empty", "", false, "", ""},
};

class RichTextPanelTest : public testing::Test, public WithApplication
{
protected:
  void SetUp() override
  {
    window.setWhatsThis("Write the note of the task here.");
    auto* layout = new QVBoxLayout(&window);
    before = new QLineEdit(&window);
    panel = new QtRichTextEditorPanel(&window);
    after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(panel);
    layout->addWidget(after);
    field = panel->getTextField();
    showView(window, QSize(640, 260));
    field->setFocus();
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    QApplication::clipboard()->clear();
  }

  template <typename T>
  T* part(char const* name)
  {
    return panel->findChild<T*>(name);
  }
  QAction* action(char const* name) { return part<QAction>(name); }

  // Lets the panel's own event bring the buttons up to date.
  static void settle() { QApplication::processEvents(); }

  QWidget window;
  QLineEdit* before = nullptr;
  QtRichTextEditorPanel* panel = nullptr;
  QLineEdit* after = nullptr;
  QtTextEditControl* field = nullptr;
};

TEST_F(RichTextPanelTest, StoredTextsAreShownAndConvertedByOneRule)
{
  for (StoredSample const& sample : kStoredSamples) {
    SCOPED_TRACE(sample.name);
    QtTextEditControl control;
    QtRichTextEditorPanel::SetText(&control, sample.stored);
    EXPECT_EQ(control.toPlainText().toStdString(), sample.shown);
    if (!sample.rich) {
      EXPECT_EQ(control.document()->blockCount(), 1) << "the lines of one paragraph";
    }

    EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(sample.stored).toStdString(), sample.plainOf);
    QString const rich = QtRichTextEditorPanel::GetRichTextFrom(sample.stored);
    EXPECT_TRUE(rich.contains("<meta name=\"qrichtext\"")) << "saved with the marker";
    // The rich form is shown as the text was, and read back as rich text.
    QtTextEditControl again;
    QtRichTextEditorPanel::SetText(&again, rich.toUtf8().constData());
    EXPECT_EQ(again.toPlainText().toStdString(), sample.shown);
    EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(rich.toUtf8().constData()).toStdString(), sample.shown);
  }

  // Formatting of a saved document is kept.
  QtRichTextEditorPanel::SetText(field, kStoredSamples[0].stored);
  QTextBlock const second = field->document()->findBlockByNumber(1);
  EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignHCenter);
  field->setCursorPosition(0, 7);
  EXPECT_TRUE(field->bold());
  settle();
  saveScreenshot(window, "letter");
}

TEST_F(RichTextPanelTest, AGivenConverterKeepsTheTextAndItsFormat)
{
  QtTextEditControl control;
  control.setTextFormat(Qt::PlainText);
  EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(kStoredSamples[0].stored, &control),
            "Dear Ann,\nMeeting moved to Friday & Saturday.");
  EXPECT_EQ(control.textFormat(), Qt::PlainText);
  EXPECT_EQ(control.document()->blockCount(), 2) << "it shows the rich text";
  control.setCursorPosition(0, 7);
  EXPECT_TRUE(control.bold());

  QString const rich = QtRichTextEditorPanel::GetRichTextFrom("a\nb", &control);
  EXPECT_EQ(control.textFormat(), Qt::PlainText);
  EXPECT_TRUE(rich.contains("a<br />b"));
}

TEST_F(RichTextPanelTest, TheFormIsBuiltWithItsNamesAndTexts)
{
  EXPECT_EQ(panel->objectName(), "QtRichTextEditorPanelBase");
  EXPECT_EQ(field->objectName(), "mTextField");
  EXPECT_EQ(field->whatsThis(), "Write the note of the task here.") << "the parent's explanation";
  EXPECT_EQ(field->textFormat(), Qt::RichText);
  EXPECT_FALSE(panel->statusBar()->isVisible());
  auto* tools = part<QToolBar>("mToolsToolBar");
  auto* formatting = part<QToolBar>("mFormattingToolBar");
  ASSERT_NE(tools, nullptr);
  ASSERT_NE(formatting, nullptr);
  EXPECT_EQ(tools->windowTitle(), "Tools");
  EXPECT_EQ(formatting->windowTitle(), "Formatting Toolbar");
  EXPECT_EQ(tools->actions().size(), 6);
  EXPECT_EQ(action("mUndoButton")->text(), "&Undo");
  EXPECT_EQ(action("mUndoButton")->shortcut(), QKeySequence("Ctrl+Z"));
  EXPECT_EQ(action("mCopyButton")->toolTip(), "Copy");
  EXPECT_EQ(action("mStrikeOutButton")->text(), "Strike-out the the hilited text.");
  EXPECT_EQ(action("mAlignCenterButton")->toolTip(), "Center-align text");
  EXPECT_TRUE(action("mAlignLeftButton")->isChecked());
  EXPECT_FALSE(action("mBulletListAction")->isCheckable());
  for (char const* name : {"mUndoButton", "mBoldButton", "mAlignRightButton", "mFontColorButton", "mStrikeOutButton"})
    EXPECT_FALSE(action(name)->icon().isNull()) << name;

  auto* size = part<QSpinBox>("mFontSizeSpinBox");
  EXPECT_EQ(size->minimum(), 6);
  EXPECT_EQ(size->maximum(), 80);
  EXPECT_EQ(size->suffix(), "pt.");
  EXPECT_EQ(size->focusPolicy(), Qt::ClickFocus);
  auto* fonts = part<QComboBox>("mFontComboBox");
  EXPECT_EQ(fonts->count(), QFontDatabase::families().size());
  EXPECT_GE(panel->width(), 600);
  saveScreenshot(*panel, "panel");
}

TEST_F(RichTextPanelTest, ButtonsFollowTheCursorAfterThePostedEvent)
{
  QtRichTextEditorPanel::SetText(
    field, "<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body>"
           "<p>plain start</p><p align=\"center\"><b>bold centre</b></p><p align=\"justify\">justified</p>"
           "<p align=\"right\"><i>right</i> <s>gone</s></p></body></html>");
  // What reaches the panel for a cursor move: its own event 1000, which is no error event.
  QList<bool> ownEvents;
  struct Watch : QObject
  {
    QList<bool>* seen;
    bool eventFilter(QObject*, QEvent* event) override
    {
      if (event->type() == QEvent::Type(QtRichTextEditorPanel::kUpdateButtonsEvent))
        *seen << (dynamic_cast<LegacyCustomEvent*>(event) && !dynamic_cast<QtErrorEvent*>(event));
      return false;
    }
  } watch;
  watch.seen = &ownEvents;
  panel->installEventFilter(&watch);

  struct Case
  {
    int paragraph;
    int index;
    bool bold;
    bool italic;
    bool strike;
    char const* alignment;
  };
  Case const cases[] = {
    {1, 3, true, false, false, "mAlignCenterButton"},  {2, 2, false, false, false, "mAlignLeftButton"},
    {3, 3, false, true, false, "mAlignRightButton"},   {3, 8, false, false, true, "mAlignRightButton"},
    {0, 4, false, false, false, "mAlignLeftButton"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paragraph << "," << c.index);
    field->setCursorPosition(c.paragraph, c.index);
    settle();
    EXPECT_EQ(action("mBoldButton")->isChecked(), c.bold);
    EXPECT_EQ(action("mItalicButton")->isChecked(), c.italic);
    EXPECT_EQ(action("mStrikeOutButton")->isChecked(), c.strike);
    EXPECT_TRUE(action(c.alignment)->isChecked());
  }
  EXPECT_FALSE(ownEvents.isEmpty());
  EXPECT_FALSE(ownEvents.contains(false));

  // Showing the format at the cursor does not apply it to a selection of several formats.
  field->setSelection(0, 0, 1, 4);
  settle();
  EXPECT_TRUE(action("mBoldButton")->isChecked());
  QTextCursor probe(field->document());
  probe.setPosition(3);
  EXPECT_LT(probe.charFormat().fontWeight(), int(QFont::Bold)) << "the plain start stays plain";
  // A click on Bold applies it to the whole selection.
  action("mBoldButton")->trigger();
  EXPECT_FALSE(action("mBoldButton")->isChecked());
  probe.setPosition(14);
  EXPECT_LT(probe.charFormat().fontWeight(), int(QFont::Bold));
  panel->removeEventFilter(&watch);
}

TEST_F(RichTextPanelTest, FontBoxesShowTheFormatWithoutSettingIt)
{
  auto* fonts = part<QComboBox>("mFontComboBox");
  auto* size = part<QSpinBox>("mFontSizeSpinBox");
  ASSERT_GT(fonts->count(), 0);
  QString const family = fonts->itemText(fonts->count() - 1);
  field->setFamily(family.toUpper());
  field->setPointSize(14);
  QTest::keyClicks(field, "Big");
  settle();
  EXPECT_EQ(fonts->currentText(), family) << "compared without regard to case";
  EXPECT_EQ(size->value(), 14);

  field->setFamily("No Such Family");
  QTest::keyClicks(field, "x");
  settle();
  EXPECT_EQ(fonts->currentText(), family) << "an unknown family leaves the box as it was";

  size->setValue(20);
  EXPECT_EQ(field->pointSize(), 20) << "the user's choice goes to the field";
}

TEST_F(RichTextPanelTest, ReadOnlyStatesDecideWhatTheButtonsOffer)
{
  QtRichTextEditorPanel::SetText(field, "Some text to copy");
  auto* tools = part<QToolBar>("mToolsToolBar");
  auto* formatting = part<QToolBar>("mFormattingToolBar");
  field->setCursorPosition(0, 2);
  field->setSelection(0, 0, 0, 0);
  settle();
  EXPECT_FALSE(action("mCutButton")->isEnabled());
  EXPECT_FALSE(action("mCopyButton")->isEnabled());

  QApplication::clipboard()->clear();
  panel->setReadOnly(true, true);
  field->setSelection(0, 0, 0, 4);
  EXPECT_TRUE(action("mCopyButton")->isEnabled());
  EXPECT_FALSE(action("mCutButton")->isEnabled());
  EXPECT_FALSE(action("mPasteButton")->isEnabled());
  EXPECT_FALSE(tools->isEnabled());
  EXPECT_FALSE(formatting->isEnabled());
  EXPECT_TRUE(field->isEnabled());
  EXPECT_TRUE(field->isReadOnly());
  EXPECT_EQ(field->palette().color(QPalette::Base), panel->palette().color(QPalette::Window));
  saveScreenshot(window, "read-only");

  panel->setReadOnly(true, false);
  field->setSelection(0, 0, 0, 5);
  EXPECT_FALSE(field->isEnabled());
  EXPECT_FALSE(action("mCopyButton")->isEnabled());

  panel->setReadOnly(false, false);
  EXPECT_TRUE(field->isEnabled());
  EXPECT_FALSE(field->isReadOnly());
  EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_TRUE(tools->isEnabled());
  EXPECT_TRUE(formatting->isEnabled());
  EXPECT_FALSE(action("mPasteButton")->isEnabled()) << "nothing to paste";
  QApplication::clipboard()->setText("pasted");
  field->setSelection(0, 0, 0, 2);
  EXPECT_TRUE(action("mPasteButton")->isEnabled());
  EXPECT_TRUE(action("mCutButton")->isEnabled());
}

TEST_F(RichTextPanelTest, ActionsFormatTheText)
{
  QTest::keyClicks(field, "Heading");
  action("mAlignCenterButton")->trigger();
  EXPECT_TRUE(field->alignment() & Qt::AlignHCenter);
  action("mAlignRightButton")->trigger();
  EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  action("mAlignLeftButton")->trigger();
  field->moveCursor(LegacyTextEdit::MoveEnd, false);
  field->insertParagraph("", -1);
  field->moveCursor(LegacyTextEdit::MoveEnd, false);
  action("mBulletListAction")->trigger();
  ASSERT_NE(field->textCursor().currentList(), nullptr);
  EXPECT_EQ(field->textCursor().currentList()->format().style(), QTextListFormat::ListDisc);
  QTest::keyClicks(field, "First point");
  EXPECT_TRUE(panel->isModified());
  EXPECT_TRUE(panel->text().contains("First point"));
  EXPECT_TRUE(panel->text().contains("<meta name=\"qrichtext\""));

  // The colour dialog: a chosen colour goes to the field, a cancelled one changes nothing.
  field->selectAll();
  QColor const before = field->color();
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& colours = dynamic_cast<QColorDialog&>(dialog);
    EXPECT_EQ(colours.objectName(), "Select font color");
    dialog.reject();
  });
  action("mFontColorButton")->trigger();
  EXPECT_EQ(field->color(), before);
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& colours = dynamic_cast<QColorDialog&>(dialog);
    colours.setCurrentColor(QColor(0, 128, 0));
    saveScreenshot(dialog, "colour-dialog");
    dialog.accept();
  });
  action("mFontColorButton")->trigger();
  EXPECT_EQ(field->color(), QColor(0, 128, 0));
  saveScreenshot(window, "formatted");
}

// The next widget of the focus chain after `widget` (and its own parts) that takes the focus at all.
QWidget* nextFocusTaker(QWidget* widget)
{
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && (next->focusPolicy() == Qt::NoFocus || widget->isAncestorOf(next)))
    next = next->nextInFocusChain();
  return next;
}

TEST_F(RichTextPanelTest, TabOrdersRunThroughTheFieldAndTheFontBoxes)
{
  QLineEdit first(&window);
  QLineEdit last(&window);
  window.layout()->addWidget(&first);
  window.layout()->addWidget(&last);
  first.show();
  last.show();
  panel->setTabOrderForEditField(nullptr, &first, &last);
  first.setFocus();
  QTest::keyClick(&first, Qt::Key_Tab);
  EXPECT_TRUE(field->hasFocus());
  QTest::keyClick(field, Qt::Key_Tab);
  EXPECT_TRUE(last.hasFocus());

  // The font boxes take the focus by click only; in the chain they stand between the two widgets.
  auto* fonts = part<QComboBox>("mFontComboBox");
  auto* size = part<QSpinBox>("mFontSizeSpinBox");
  panel->setTabOrderForToolbarFields(&window, before, after);
  EXPECT_EQ(nextFocusTaker(before), fonts);
  EXPECT_EQ(nextFocusTaker(fonts), size);
  EXPECT_EQ(nextFocusTaker(size), after);
}

} // namespace
