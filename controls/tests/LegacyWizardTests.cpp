// The wizard base of the assistants: page order and titles, the button row on each page, and the
// slots that a subclass overrides to refuse a move.
#include "controls/LegacyWizard.h"

#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

// A wizard whose Next refuses to leave a page until told, and whose Finish counts.
class CheckingWizard : public LegacyWizard
{
public:
  // While false, the override below swallows the move, so the first click on Next must leave the
  // first page shown. The test flips it between two clicks.
  bool mayLeave = false;
  int finishes = 0;

  // The button click has to arrive here for the refusal to work, so the test drives it with mouse
  // clicks and never calls the slot itself.
  void next() override
  {
    if (mayLeave)
      LegacyWizard::next();
  }
  // Counts first, then hands on to the base, so that the test sees both the call and what the base
  // does with the window.
  void accept() override
  {
    ++finishes;
    LegacyWizard::accept();
  }
};

QWidget* labelledPage(char const* text)
{
  auto* const page = new QWidget;
  // The layout installs itself on the page and the label is the page's child, so deleting the page
  // frees both.
  auto* const layout = new QVBoxLayout(page);
  layout->addWidget(new QLabel(QString::fromLatin1(text), page));
  return page;
}

class LegacyWizardTest : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

TEST_F(LegacyWizardTest, PagesTitlesAndButtonsFollowTheShownPage)
{
  LegacyWizard wizard(nullptr, "wizard");
  EXPECT_EQ(wizard.objectName(), "wizard");
  EXPECT_EQ(wizard.currentPage(), nullptr);
  QWidget* const first = labelledPage("first");
  QWidget* const second = labelledPage("second");
  QWidget* const third = labelledPage("third");
  wizard.addPage(first, "One");
  wizard.addPage(second, "Two");
  // Added with a null title and named afterwards, so the title label checked in the loop has to
  // show the later text.
  wizard.addPage(third, QString());
  wizard.setTitle(third, "Three");
  EXPECT_EQ(wizard.pageCount(), 3);
  EXPECT_EQ(wizard.currentPage(), first) << "the first page added is shown";
  EXPECT_EQ(wizard.indexOf(third), 2);
  EXPECT_EQ(wizard.page(1), second);
  EXPECT_EQ(wizard.page(3), nullptr);
  EXPECT_EQ(wizard.title(third), "Three");
  // Never added to the wizard: lookups answer -1 and an empty title, and showPage() further down
  // must ignore it.
  QWidget stranger;
  EXPECT_EQ(wizard.indexOf(&stranger), -1);
  EXPECT_EQ(wizard.title(&stranger), QString());
  // Shown before the loop because isVisible() is false for any button whose window is hidden.
  wizard.show();

  struct Expected
  {
    QWidget* page;
    bool backEnabled;
    bool nextShown;
    bool finishShown;
  };
  wizard.setFinishEnabled(third, true);
  // Switched on and off again: the second page must end up like one never enabled, with Next shown
  // and Finish hidden.
  wizard.setFinishEnabled(second, true);
  wizard.setFinishEnabled(second, false);
  // The entries must stand in page order, since each pass ends with a click on Next that brings up
  // the page of the following entry. The third click lands on the last page, where Next is hidden,
  // and must not move.
  for (Expected const& expected : {Expected{first, false, true, false}, Expected{second, true, true, false},
                                   Expected{third, true, false, true}}) {
    SCOPED_TRACE(wizard.title(expected.page).toStdString());
    EXPECT_EQ(wizard.currentPage(), expected.page);
    EXPECT_EQ(wizard.backButton()->isEnabled(), expected.backEnabled);
    EXPECT_EQ(wizard.nextButton()->isVisible(), expected.nextShown);
    EXPECT_EQ(wizard.finishButton()->isVisible(), expected.finishShown);
    EXPECT_EQ(wizard.findChild<QLabel*>("title label")->text(), wizard.title(expected.page));
    saveScreenshot(wizard, wizard.title(expected.page).toStdString());
    QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
  }
  EXPECT_EQ(wizard.currentPage(), third) << "Next does nothing on the last page";
  QTest::mouseClick(wizard.backButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.currentPage(), second);
  wizard.showPage(&stranger);
  EXPECT_EQ(wizard.currentPage(), second) << "a page the wizard does not hold is not shown";
  wizard.showPage(first);
  wizard.back();
  EXPECT_EQ(wizard.currentPage(), first) << "Back does nothing on the first page";
}

TEST_F(LegacyWizardTest, AnOverrideRefusesNextAndFinishDoesNotClose)
{
  CheckingWizard wizard;
  QWidget* const first = labelledPage("first");
  QWidget* const last = labelledPage("last");
  wizard.addPage(first, "First");
  wizard.addPage(last, "Last");
  wizard.setFinishEnabled(last, true);
  wizard.show();
  QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.currentPage(), first) << "refused";
  wizard.mayLeave = true;
  QTest::mouseClick(wizard.nextButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.currentPage(), last);
  ASSERT_TRUE(wizard.finishButton()->isVisible());
  QTest::mouseClick(wizard.finishButton(), Qt::LeftButton);
  EXPECT_EQ(wizard.finishes, 1);
  EXPECT_TRUE(wizard.isVisible()) << "accept() leaves the closing to the subclass";
  // The key goes to the wizard itself, not to the button, and still raises the count from 1 to 2.
  QTest::keyClick(&wizard, Qt::Key_Return);
  EXPECT_EQ(wizard.finishes, 2) << "Return presses Finish where it shows";
  EXPECT_TRUE(wizard.isVisible());

  // The spy records only what is emitted after it is made, so it has to precede the click.
  QSignalSpy help(&wizard, &LegacyWizard::helpClicked);
  QTest::mouseClick(wizard.helpButton(), Qt::LeftButton);
  EXPECT_EQ(help.count(), 1);
  QTest::mouseClick(wizard.cancelButton(), Qt::LeftButton);
  EXPECT_FALSE(wizard.isVisible()) << "Cancel closes";
  EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

} // namespace
