// The member's choice of scanner among those SANE finds, on SANE's test backend.
#include "platform/gavrish/TwainDataSourceManager.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/SaneTestBackend.h"
#include "tests/support/WidgetTestSupport.h"

#include <QInputDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The device name is static and outlives a test, so it is cleared on both sides of each one.
class ScannerChoiceTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    TwainDataSourceManager::SetDeviceName(QString());
  }
  void TearDown() override
  {
    // The answerers capture locals of the test body by reference. Left installed, a later question
    // would call into a frame that is gone.
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    TwainDataSourceManager::SetDeviceName(QString());
    SaneTestBackend::Configure();
  }
};
} // namespace

TEST_F(ScannerChoiceTest, TheChosenScannerIsUsedFromThenOnAndCancelKeepsTheOneInUse)
{
  SaneTestBackend::Configure(std::string(), 2);
  QStringList offered;
  // The answerer stands in for the user while letUserSelectScanner runs, so what it stores in
  // offered can be checked only after that call.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // The cast to a reference throws for any other kind of dialog.
    auto& list = dynamic_cast<QInputDialog&>(dialog);
    offered = list.comboBoxItems();
    saveScreenshot(dialog, "SelectSource");
    EXPECT_EQ(list.windowTitle(), "Select Source");
    // value(1) gives an empty string when fewer than two scanners are offered, which leaves it to
    // the size check below to report that.
    list.setTextValue(offered.value(1));
    list.accept();
  });
  EXPECT_TRUE(TwainDataSourceManager::Get().letUserSelectScanner());
  ASSERT_EQ(offered.size(), 2);
  EXPECT_TRUE(offered[1].endsWith("(test:1)")) << offered[1].toStdString();
  EXPECT_EQ(TwainDataSourceManager::GetDeviceName(), "test:1");

  // The list opens on the scanner in use; Cancel keeps it.
  QString shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    shown = dynamic_cast<QInputDialog&>(dialog).textValue();
    dialog.reject();
  });
  EXPECT_FALSE(TwainDataSourceManager::Get().letUserSelectScanner());
  // The entry shown must be the whole text offered before, not just the device name it ends with.
  EXPECT_EQ(shown, offered[1]);
  EXPECT_EQ(TwainDataSourceManager::GetDeviceName(), "test:1");
}

TEST_F(ScannerChoiceTest, WithoutAScannerTheMemberIsToldAndNothingChanges)
{
  SaneTestBackend::Configure(std::string(), 0);
  std::vector<std::string> told;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    told.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  EXPECT_FALSE(TwainDataSourceManager::Get().letUserSelectScanner());
  // Comparing the whole list also proves that the member is told once only.
  EXPECT_EQ(told, std::vector<std::string>{"Select Source: No scanner was found."});
  EXPECT_TRUE(TwainDataSourceManager::GetDeviceName().isEmpty());
}
