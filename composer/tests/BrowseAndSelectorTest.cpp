// The forms browser and the pop-up selector, offscreen.
#include "composer/BrowseDlgBase.h"
#include "composer/popupSelectorDlgBase.h"
#include "composer/tests/ComposerTestSupport.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class BrowseAndSelectorTest : public ::testing::Test
{
protected:
  BrowseAndSelectorTest() { ensureWidgetApplication(); }
  ~BrowseAndSelectorTest() override { ModalQuestion::SetDialogAnswerer(nullptr); }
};

// A dialog that lives only for the test: languageChange is protected in the form.
class OpenBrowser : public BrowseDlgBase
{
public:
  using BrowseDlgBase::languageChange;
};

TEST_F(BrowseAndSelectorTest, TheBrowserShowsOneCopyOfTheSampleTreeAfterEveryLanguageChange)
{
  OpenBrowser browser;
  EXPECT_EQ(browser.objectName(), "BrowseDlgBase");
  EXPECT_EQ(browser.windowTitle(), "Browse");
  EXPECT_GE(browser.width(), 335);
  EXPECT_GE(browser.height(), 382);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(TreeText(browser.formsTreeListView), kSampleFormsTree);
    EXPECT_EQ(CountItems(browser.formsTreeListView), 17);
    browser.languageChange();
  }
  EXPECT_EQ(browser.formsTreeListView->columnText(0), "Forms");
  EXPECT_TRUE(browser.formsTreeListView->whatsThis().startsWith(
    "Use this screen to create customized questionnaires for use in your business.  See"));
  EXPECT_EQ(browser.buttonOK->text(), "OK");
  EXPECT_TRUE(browser.buttonOK->isDefault());
  EXPECT_EQ(browser.buttonCancel->text(), "Cancel");
  EXPECT_EQ(browser.buttonHelp->text(), "Help");
  EXPECT_EQ(browser.buttonHelp->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(browser.buttonOK->maximumSize(), QSize(70, 25));

  browser.setText("Forms\\Estate Planning");
  EXPECT_TRUE(browser.text().isEmpty());
  EXPECT_FALSE(browser.text().isNull());

  browser.show();
  browser.formsTreeListView->setCurrentItem(browser.formsTreeListView->findItem("Standard Questionnaire", 0));
  QCoreApplication::processEvents();
  saveScreenshot(browser, "browser");
}

TEST_F(BrowseAndSelectorTest, OKClosesOnThePressCancelRejectsAndHelpDoesNothing)
{
  struct Case
  {
    char const* name;
    void (*act)(BrowseDlgBase&);
    int result;
  };
  Case const cases[] = {
    {"OK pressed", [](BrowseDlgBase& dialog) { QTest::mousePress(dialog.buttonOK, Qt::LeftButton); },
     QDialog::Accepted},
    {"Cancel", [](BrowseDlgBase& dialog) { dialog.buttonCancel->click(); }, QDialog::Rejected},
    {"Escape", [](BrowseDlgBase& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }, QDialog::Rejected},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    bool stillOpenAfterHelp = false;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto& browser = static_cast<BrowseDlgBase&>(dialog);
      browser.buttonHelp->click();
      QTest::mouseDClick(browser.formsTreeListView->viewport(), Qt::LeftButton, Qt::NoModifier,
                         browser.formsTreeListView->itemRect(browser.formsTreeListView->firstChild()).center());
      stillOpenAfterHelp = browser.isVisible() && browser.result() == 0;
      each.act(browser);
      EXPECT_FALSE(browser.isVisible());
    });
    BrowseDlgBase browser;
    EXPECT_EQ(ModalQuestion::Run(&browser), each.result);
    EXPECT_TRUE(stillOpenAfterHelp);
  }
}

TEST_F(BrowseAndSelectorTest, TheSelectorIsAnEmptyDialogCalledForm1)
{
  popupSelectorDlgBase selector;
  EXPECT_EQ(selector.objectName(), "popupSelectorDlgBase");
  EXPECT_EQ(selector.windowTitle(), "Form1");
  EXPECT_GE(selector.width(), 215);
  EXPECT_GE(selector.height(), 177);
  EXPECT_TRUE(selector.findChildren<QWidget*>().isEmpty());
  EXPECT_FALSE(selector.isModal());
  EXPECT_EQ(popupSelectorDlgBase(nullptr, "named").objectName(), "named");
  selector.show();
  QCoreApplication::processEvents();
  saveScreenshot(selector, "selector");
}

} // namespace
