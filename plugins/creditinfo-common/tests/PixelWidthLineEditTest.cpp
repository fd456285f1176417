#include "plugins/creditinfo-common/PixelWidthLineEdit.h"
#include "tests/support/WidgetTestSupport.h"

#include <QFont>
#include <QFontMetrics>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace
{
int gBeeps = 0;

// The font the history items measure with, as this machine resolves it.
int measured(QString const& text)
{
  return QFontMetrics(QFont(QStringLiteral("Times New Roman"), 10)).horizontalAdvance(text);
}

class PixelWidthLineEditTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    field = std::make_unique<PixelWidthLineEdit>(nullptr, "mCompanyName");
    gBeeps = 0;
    PixelWidthLineEdit::SetBeeper([] { ++gBeeps; });
  }
  void TearDown() override
  {
    field.reset();
    PixelWidthLineEdit::SetBeeper(nullptr);
  }

  // A field as the history items make it, allowing exactly the width of `fits`.
  void limitTo(QString const& fits, bool warnOnly)
  {
    PixelWidthLineEdit& edit = *field;
    edit.setMeasuringFont("Times New Roman", 10);
    edit.setMaxPixelWidth(measured(fits));
    edit.setWarnOnly(warnOnly);
  }

  std::unique_ptr<PixelWidthLineEdit> field;
};
} // namespace

TEST_F(PixelWidthLineEditTest, StartsWithNoRoomAndUndoesEveryVisibleCharacter)
{
  PixelWidthLineEdit& edit = *field;
  edit.show();
  EXPECT_EQ(edit.objectName(), "mCompanyName");
  EXPECT_STREQ(edit.metaObject()->className(), "PixelWidthLineEdit");
  QTest::keyClicks(&edit, "ab");
  EXPECT_EQ(edit.text(), "");
  EXPECT_EQ(gBeeps, 2);

  // Keys that change nothing never beep.
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete,
                      Qt::Key_Shift})
    QTest::keyClick(&edit, key);
  EXPECT_EQ(gBeeps, 2);
  saveScreenshot(edit, "empty");
}

TEST_F(PixelWidthLineEditTest, TakesTextUpToTheWidthOfItsMeasuringFontAndNoMore)
{
  PixelWidthLineEdit& edit = *field;
  limitTo(QStringLiteral("Acme Bank"), false);
  QTest::keyClicks(&edit, "Acme Bank");
  EXPECT_EQ(edit.text(), "Acme Bank"); // a width equal to the limit is taken
  EXPECT_EQ(edit.textPixelWidth(), measured(QStringLiteral("Acme Bank")));
  EXPECT_EQ(gBeeps, 0);

  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_W);
  EXPECT_EQ(edit.text(), "Acme Bank");
  EXPECT_EQ(edit.cursorPosition(), edit.text().size()); // put back with the text
  EXPECT_EQ(gBeeps, 1);

  // The display font plays no part in the measure.
  QFont huge = edit.font();
  huge.setPointSize(40);
  edit.setFont(huge);
  EXPECT_EQ(edit.textPixelWidth(), measured(QStringLiteral("Acme Bank")));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_K);
  EXPECT_EQ(edit.text(), "Acme Bank");
  EXPECT_EQ(gBeeps, 1);
  saveScreenshot(edit, "full");
}

TEST_F(PixelWidthLineEditTest, ADeletionBeepsOnlyWhileTheTextLeftIsStillTooWide)
{
  PixelWidthLineEdit& edit = *field;
  limitTo(QStringLiteral("Acme"), false);
  // Text set by the program is not measured.
  edit.setText(QStringLiteral("Acme Bank"));
  EXPECT_EQ(gBeeps, 0);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "Acme Bank"); // still too wide: undone
  EXPECT_EQ(gBeeps, 1);

  edit.setText(QStringLiteral("Acme"));
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClick(&edit, Qt::Key_Home);
  QTest::keyClick(&edit, Qt::Key_Delete);
  EXPECT_EQ(edit.text(), "cm");
  EXPECT_EQ(gBeeps, 1);
}

TEST_F(PixelWidthLineEditTest, WarnOnlyKeepsTheWideTextAndBeepsAtEveryChangingKey)
{
  PixelWidthLineEdit& edit = *field;
  limitTo(QStringLiteral("Acme"), true);
  QTest::keyClicks(&edit, "Acme Bank");
  EXPECT_EQ(edit.text(), "Acme Bank");
  EXPECT_EQ(gBeeps, 5); // " ", "B", "a", "n", "k"
  QTest::keyClick(&edit, Qt::Key_Left);
  EXPECT_EQ(gBeeps, 5);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  EXPECT_EQ(edit.text(), "Acme Bak");
  EXPECT_EQ(gBeeps, 6);
  edit.setText(QStringLiteral("Acm"));
  QTest::keyClick(&edit, Qt::Key_E);
  EXPECT_EQ(gBeeps, 6);
}
