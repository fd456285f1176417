// The binder window's form and the recognition progress popup, built for real offscreen: the widget
// tree and texts the binder window relies on, the slots each control reaches, and the popup's bar
// animation tick by tick.
#include "binder/data/RecognitionProgressMsg.h"
#include "binder/window/PDFprogressPopup.h"
#include "binder/window/VAZerazavDlgBase.h"
#include "controls/QtListView.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimerEvent>

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The form with every slot noting its name.
class RecordingForm : public VAZerazavDlgBase
{
public:
  // Entries stand in the order the slots ran, so one comparison checks which slots were reached,
  // how often and in what sequence.
  std::vector<std::string> calls;

  void newConfigurationClicked() override { calls.push_back("new"); }
  void editConfigurationClicked() override { calls.push_back("edit"); }
  void deleteConfigurationClicked() override { calls.push_back("delete"); }
  void organizersListSelectionChanged() override { calls.push_back("selection"); }
  void organizersListDoubleClicked(LegacyListViewItem* item) override
  {
    // Reads the first column of the item, so the signal must carry a real row; the text in the
    // entry shows which row arrived.
    calls.push_back("double:" + item->text(0).toStdString());
  }
  void secondsIncrementLostFocus() override { calls.push_back("seconds"); }
  void scanFromThisWorkstationClicked() override { calls.push_back("scan"); }
  void filterBlankPagesClicked() override { calls.push_back("filter"); }
  void autoRotatePagesClicked() override { calls.push_back("rotate"); }
};

// A popup whose ticks the test gives one at a time.
class SteppedPopup : public PDFprogressPopup
{
public:
  explicit SteppedPopup(QWidget* parent) : PDFprogressPopup(parent, "Progress") {}

  // Ticks until the bar shows `value`; the number of ticks it took.
  int ticksUntil(int value, int most)
  {
    // The bar is read after each tick, never before the first, so a value it already shows still
    // costs one tick: a certainty of 0 gives 1, not 0. The result is -1 when `value` does not
    // appear within `most` ticks, which also happens when the bar jumps over it.
    for (int tick = 1; tick <= most; ++tick) {
      // The event goes straight to the handler, so no real time passes and no event loop runs: the
      // count depends on the calls alone.
      QTimerEvent event(0);
      timerEvent(&event);
      if (meter()->value() == value)
        return tick;
    }
    return -1;
  }
  QProgressBar* meter() const { return mCertaintyMeter; }
};

// Builds a report with what the popup works from: page and bookmark go into its two labels, the
// certainty is where the bar ends, and the seconds decide how many ticks it takes to get there.
xcptref<RecognitionProgressMsg> report(uint32_t page, char const* bookmark, uint8_t certainty, uint32_t seconds)
{
  xcptref<RecognitionProgressMsg> const note(new RecognitionProgressMsg());
  modify(note)->setValue(RecognitionProgressMsg::kPageNumber, page);
  modify(note)->setValue(RecognitionProgressMsg::kBookmark, bookmark);
  modify(note)->setValue(RecognitionProgressMsg::kCertainty, certainty);
  modify(note)->setValue(RecognitionProgressMsg::kSeconds, seconds);
  return note;
}

class BinderFormsTest : public ::testing::Test
{
protected:
  // Qt widgets cannot be built without an application object, so it is ensured before each test
  // and a test can also run alone.
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(BinderFormsTest, FormHoldsTheNamedWidgetsAndTexts)
{
  // Without a name the form takes its class name as object name; a given name replaces it.
  VAZerazavDlgBase unnamed;
  EXPECT_EQ(unnamed.objectName(), "VAZerazavDlgBase");
  VAZerazavDlgBase form(nullptr, "Binder");
  EXPECT_EQ(form.objectName(), "Binder");
  EXPECT_EQ(form.windowTitle(), "PDF Binder");
  // These are lower bounds because the room a layout needs varies with the fonts and style in use.
  EXPECT_GE(form.width(), 713);
  EXPECT_GE(form.height(), 496);

  // Left pane and preview side by side; the settings boxes top to bottom.
  EXPECT_EQ(form.splitter3->orientation(), Qt::Horizontal);
  // A horizontal splitter numbers its widgets from left to right, so index 0 is the left pane.
  EXPECT_EQ(form.splitter3->widget(0), form.groupBox1);
  EXPECT_EQ(form.splitter3->widget(1), form.mPreviewGroup);
  EXPECT_EQ(form.groupBox1->title(), "Settings");
  EXPECT_EQ(form.groupBox5->title(), "Folder Configuration");
  EXPECT_EQ(form.groupBox6->title(), "Options");
  EXPECT_EQ(form.groupBox3->title(), "Stats");
  EXPECT_EQ(form.groupBox4->title(), "Log");
  EXPECT_EQ(form.mPreviewGroup->title(), "Preview");
  // The list names the boxes in the expected order, so their tops must not decrease along it. A
  // geometry is relative to the parent widget, and the tops can be compared only because all four
  // boxes have the same parent.
  std::vector<int> tops;
  for (QGroupBox* box : {form.groupBox5, form.groupBox6, form.groupBox3, form.groupBox4}) {
    EXPECT_EQ(box->parentWidget(), form.groupBox1);
    tops.push_back(box->geometry().top());
  }
  EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));
  // The first item of the preview's layout is itself a layout, and an empty one: the form puts
  // nothing into it.
  EXPECT_EQ(form.mPreviewGroup->layout()->itemAt(0)->layout()->count(), 0);

  struct Button
  {
    QPushButton* button;
    char const* text;
    char const* tip;
  };
  // The texts are compared exactly, so the blank at the end of "New " counts. Edit and Delete
  // share one tooltip.
  for (Button const each : {Button{form.mNewConfiguration, "New ", "New Task"}, Button{form.mEditConfiguration, "Edit", "Details"},
                            Button{form.mDeleteConfiguration, "Delete", "Details"}}) {
    EXPECT_EQ(each.button->text(), each.text);
    EXPECT_EQ(each.button->toolTip(), each.tip);
    EXPECT_EQ(each.button->maximumWidth(), 80);
    EXPECT_FALSE(each.button->icon().isNull()) << each.text;
  }
  // The two blanks between the words belong to the text; with one blank the substring would not be
  // found.
  EXPECT_THAT(form.mEditConfiguration->whatsThis().toStdString(), ::testing::HasSubstr("selected  individual"));
  EXPECT_EQ(form.mDeleteConfiguration->whatsThis(), form.mEditConfiguration->whatsThis());
  EXPECT_THAT(form.mNewConfiguration->whatsThis().toStdString(), ::testing::HasSubstr("<b>New Task</b>"));

  // An assertion that ends the test, because the header checks below read columns 0 to 2 and mean
  // nothing with fewer.
  ASSERT_EQ(form.mOrganizersList->columnCount(), 3);
  EXPECT_EQ(form.mOrganizersList->headerItem()->text(0), "Organizers");
  EXPECT_EQ(form.mOrganizersList->headerItem()->text(1), "\"In\" Folder");
  EXPECT_EQ(form.mOrganizersList->headerItem()->text(2), "\"Out\" Folder");
  EXPECT_TRUE(form.mOrganizersList->allColumnsShowFocus());

  EXPECT_EQ(form.textLabel1_3->text(), "Check \"in\" folder every");
  EXPECT_EQ(form.mSecondsIncrement->text(), "5");
  // Equal minimum and maximum fix the field at 50 pixels, whatever room the layout has.
  EXPECT_EQ(form.mSecondsIncrement->minimumWidth(), 50);
  EXPECT_EQ(form.mSecondsIncrement->maximumWidth(), 50);
  EXPECT_EQ(form.textLabel2->text(), "seconds.");
  EXPECT_EQ(form.mScanFromThisWorkstation->text(), "Do you plan to scan from this workstation?");
  EXPECT_EQ(form.mFilterBlankPages->text(), "Filter blank pages");
  EXPECT_EQ(form.mAutoRotatePages->text(), "Auto-rotate pages");
  // Read only stops the user's typing, not the program: the append() below still adds its line.
  EXPECT_TRUE(form.mLog->isReadOnly());
  EXPECT_FALSE(form.mLog->isUndoRedoEnabled());

  // The row and the log line only fill the form for the screenshot; no check reads them.
  auto* row = form.mOrganizersList->addLast();
  row->setText(0, "1040 Organizer");
  row->setText(1, "/home/jo/in");
  row->setText(2, "/home/jo/out");
  form.mLog->append("Binding complete! \"Out\" file: /home/jo/out/return.pdf");
  form.show();
  saveScreenshot(form, "form");
}

TEST_F(BinderFormsTest, EachControlReachesItsSlot)
{
  // The recording class connects nothing itself. The base form's connections reach its overrides
  // because the slots are virtual.
  RecordingForm form;
  form.show();
  auto* row = form.mOrganizersList->addLast();
  row->setText(0, "1040 Organizer");

  form.mNewConfiguration->click();
  form.mEditConfiguration->click();
  form.mDeleteConfiguration->click();
  // Selecting from code must note "selection" exactly once, and adding the row above must note
  // nothing, or the list would begin with an extra entry.
  form.mOrganizersList->setSelected(row, true);
  // The signal is emitted directly in place of a mouse double click; what is tested is the way
  // from the signal to the slot, with the row as argument.
  emit form.mOrganizersList->doubleClicked(row);
  // The event is sent by hand, so the test does not depend on an offscreen window really getting
  // and losing the focus. sendEvent() delivers before it returns and passes event filters first,
  // so the entry is there before the next click.
  QFocusEvent focusOut(QEvent::FocusOut);
  QCoreApplication::sendEvent(form.mSecondsIncrement, &focusOut);
  form.mScanFromThisWorkstation->click();
  form.mFilterBlankPages->click();
  form.mAutoRotatePages->click();
  EXPECT_THAT(form.calls, ::testing::ElementsAre("new", "edit", "delete", "selection", "double:1040 Organizer",
                                                 "seconds", "scan", "filter", "rotate"));

  // By itself the form's slots do nothing.
  VAZerazavDlgBase plain;
  // invokeMethod() finds a slot by its name and returns false when none takes the given arguments,
  // here none. The double click slot is left out because it needs an item.
  for (char const* slot : {"newConfigurationClicked", "editConfigurationClicked", "deleteConfigurationClicked",
                           "organizersListSelectionChanged", "secondsIncrementLostFocus", "scanFromThisWorkstationClicked",
                           "filterBlankPagesClicked", "autoRotatePagesClicked"})
    EXPECT_TRUE(QMetaObject::invokeMethod(&plain, slot)) << slot;
  EXPECT_EQ(plain.mSecondsIncrement->text(), "5");
}

TEST_F(BinderFormsTest, PopupShowsTheFormAndIsCentredOnItsParent)
{
  QWidget host;
  // QRect::center() rounds down: across a width of 360 it is (0 + 359) / 2 = 179, and down a
  // height of 180 it is 89. The popup's corner is therefore at 499 - 179 = 320 and 379 - 89 = 290
  // in the host.
  host.setGeometry(100, 80, 800, 600);
  PDFprogressPopupBase unnamed;
  EXPECT_EQ(unnamed.objectName(), "PDFprogressPopupBase");
  SteppedPopup popup(&host);
  EXPECT_EQ(popup.objectName(), "Progress");
  // A card of its own over the parent's window, which takes neither the focus nor the input.
  EXPECT_EQ(popup.windowType(), Qt::Tool);
  EXPECT_TRUE(popup.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(popup.size(), QSize(360, 180));
  EXPECT_EQ(popup.minimumSize(), QSize(360, 180));
  EXPECT_EQ(popup.maximumSize(), QSize(360, 180));
  EXPECT_EQ(popup.windowTitle(), "Recognition Engine Progress ...");
  // The labels and the bar's 12 are what the popup holds before its first report. startAnimation()
  // replaces them, and its own text writes "page" with a small letter.
  EXPECT_EQ(popup.mRecognizedPage->text(), "Recognized Page 1 as");
  EXPECT_EQ(popup.mBookmark->text(), "W-2");
  EXPECT_TRUE(popup.mBookmark->font().italic());
  EXPECT_EQ(popup.mCertaintyGroup->title(), "Certainty");
  EXPECT_EQ(popup.meter()->value(), 12);
  EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(255, 253, 219));
  // Centre of (100, 80)-(899, 679) is (499, 379); the popup's corner lies half its size before it, in
  // the host's coordinates mapped to the screen.
  EXPECT_EQ(popup.pos(), host.mapToGlobal(QPoint(499 - 179, 379 - 89)));
  // Shown only now, so size and position are proved to be settled by the constructor.
  popup.show();
  saveScreenshot(popup, "popup");
}

TEST_F(BinderFormsTest, BarReachesTheCertaintyWhenTheDurationIsUp)
{
  QWidget host;
  SteppedPopup popup(&host);
  // `ticks` follows from ten ticks a second: 5 seconds less one is 4, so 40 ticks. For 0 seconds
  // the lower limit of one second applies, which gives 10.
  struct Case
  {
    uint32_t seconds;
    uint8_t certainty;
    int ticks;
  };
  // One second at least, else the seconds less one; a certainty of 0 is reached on the first tick.
  for (Case const each : {Case{0, 80, 10}, Case{1, 80, 10}, Case{2, 80, 10}, Case{5, 97, 40}, Case{3, 0, 1}}) {
    // One popup serves all cases, so each start must bring the bar back to 0 from where the last
    // case left it.
    popup.startAnimation(report(3, "1099-INT", each.certainty, each.seconds));
    EXPECT_EQ(popup.meter()->value(), 0);
    // The limit of 100 lies well above the longest case, 40 ticks. The cast makes the message
    // print a number, since a uint8_t would be written as a character.
    EXPECT_EQ(popup.ticksUntil(each.certainty, 100), each.ticks) << each.seconds << " s, " << int(each.certainty);
  }
  EXPECT_EQ(popup.mRecognizedPage->text(), "Recognized page 3 as");
  EXPECT_EQ(popup.mBookmark->text(), "1099-INT");

  // Halfway through four seconds the bar is at half the certainty, rounded down; the figure it
  // reads is the certainty all the way, the one the log gives.
  popup.startAnimation(report(12, "W-2", 75, 5));
  // The bar's value is still at its start here, so the text cannot be derived from it.
  EXPECT_EQ(popup.meter()->text(), "75%");
  // Five seconds less one give 40 ticks, and 75 * 20 / 40 = 37.5 becomes 37. Tick 19 gives 35, so
  // 37 first appears at tick 20.
  EXPECT_EQ(popup.ticksUntil(37, 20), 20);
  EXPECT_EQ(popup.meter()->text(), "75%");
  EXPECT_EQ(popup.mRecognizedPage->text(), "Recognized page 12 as");
}

TEST_F(BinderFormsTest, NullReportChangesNothing)
{
  QWidget host;
  SteppedPopup popup(&host);
  // Runs one animation to its end, so the popup holds known values before the null report: 1
  // second gives 10 ticks.
  popup.startAnimation(report(4, "Deed", 50, 1));
  EXPECT_EQ(popup.ticksUntil(50, 20), 10);
  try {
    // Reading through the null reference throws, and this has to happen before the popup touches a
    // label or the bar.
    popup.startAnimation(xcptref<RecognitionProgressMsg>());
    FAIL() << "a null report was taken";
  } catch (std::exception const& error) {
    EXPECT_STREQ(error.what(), "NULL SmartRef read dereference");
  }
  EXPECT_EQ(popup.mBookmark->text(), "Deed");
  // A bar set back before the report was read would stand at 0 here.
  EXPECT_EQ(popup.meter()->value(), 50);
}

}  // namespace
