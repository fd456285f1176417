/*
 * Builds two small panels as live widgets and compares their names, texts, sizes and slots with
 * fixed expectations. Keyboard input goes through QTest, so the checks cover what a user can type
 * and not just what the properties say. The fixture prepares the application before each test, and
 * a subclass that counts clicks shows whether a button press reaches the overridden slot.
 */
#include "controls/QtDateEdit.h"
#include "plugins/creditinfo-a/CoApplicantPanelBase.h"
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanelBase.h"
#include "plugins/creditinfo-common/testsupport/FormTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
class NotingSelector : public VornReferralPartnerSelectorPanelBase
{
public:
  int clicks = 0;
  void referralPartnerButtonClicked() override { ++clicks; }
};

class VornSmallFormsTest : public ::testing::Test
{
protected:
  // Qt needs an application object before the first widget is built, and the forms are built
  // inside the test bodies.
  void SetUp() override { ensureWidgetApplication(); }
};
} // namespace

TEST_F(VornSmallFormsTest, TheCoApplicantGroupHoldsTheIdentificationFieldsWithTheirLimits)
{
  CoApplicantPanelBase form;
  EXPECT_EQ(form.objectName(), "CoApplicantPanelBase");
  EXPECT_EQ(form.layout()->objectName(), "CoApplicantPanelBaseLayout");
  EXPECT_EQ(form.windowTitle(), "Form1");
  // A large font can push the minimum hint past 479 by 103, so the expected size grows with it.
  EXPECT_EQ(form.size(), QSize(479, 103).expandedTo(form.minimumSizeHint()));
  EXPECT_EQ(form.mCoApplicantGroup->title(), "Co-Applicant");
  EXPECT_EQ(form.mMiddleNameLabel->text(), "Middle");
  EXPECT_EQ(form.mSSNlabel->text(), "SSN");
  EXPECT_EQ(ownSlots(CoApplicantPanelBase::staticMetaObject), QStringList("languageChange()"));
  EXPECT_EQ(form.mBirthDate->date(), QDate::currentDate());

  struct Limit
  {
    QLineEdit* edit;
    int maxLength;
    int maxWidth;
  };
  for (Limit const& limit : {Limit{form.mFirstName, 20, 140}, Limit{form.mMiddleName, 20, 80},
                             Limit{form.mLastName, 20, 150}, Limit{form.mSSN, 11, 90}})
  {
    // One key more than the limit is typed, for example 12 for the SSN of 11, and the last one
    // must be dropped.
    QTest::keyClicks(limit.edit, QString(limit.maxLength + 1, QLatin1Char('x')));
    EXPECT_EQ(limit.edit->text().size(), limit.maxLength) << limit.edit->objectName().toStdString();
    EXPECT_EQ(limit.edit->maximumWidth(), limit.maxWidth);
  }
  showLaidOut(form);
  saveScreenshot(form, "CoApplicantPanelBase");
}

TEST_F(VornSmallFormsTest, TheReferralPartnerFieldShowsNoneAfterEveryLanguageChange)
{
  NotingSelector form;
  EXPECT_EQ(form.objectName(), "VornReferralPartnerSelectorPanelBase");
  EXPECT_EQ(form.layout()->objectName(), "VornReferralPartnerSelectorPanelBaseLayout");
  EXPECT_EQ(form.size(), QSize(328, 30).expandedTo(form.minimumSizeHint()));
  EXPECT_EQ(ownSlots(VornReferralPartnerSelectorPanelBase::staticMetaObject),
            QStringList({"referralPartnerButtonClicked()", "languageChange()"}));
  EXPECT_EQ(form.textLabel1->text(), "Referral Partner:");
  EXPECT_EQ(form.mReferralPartner->text(), "none");
  EXPECT_TRUE(form.mReferralPartnerButton->text().isEmpty());
  EXPECT_FALSE(form.mReferralPartnerButton->icon().isNull());
  EXPECT_LE(form.mReferralPartnerButton->maximumWidth(), 25);

  // Typing leaves the text alone, while setText below does change it and so gives languageChange
  // something to reset in the first round.
  QTest::keyClicks(form.mReferralPartner, "Jane");
  EXPECT_EQ(form.mReferralPartner->text(), "none");
  form.mReferralPartner->setText(QStringLiteral("Jane Partner"));
  for (int round = 0; round < 2; ++round)
  {
    QMetaObject::invokeMethod(&form, "languageChange");
    EXPECT_EQ(form.mReferralPartner->text(), "none");
  }

  form.mReferralPartnerButton->click();
  EXPECT_EQ(form.clicks, 1);
  // The plain base class is clicked too, to pin that its own slot stays silent.
  VornReferralPartnerSelectorPanelBase base;
  CapturedWarnings warnings;
  base.mReferralPartnerButton->click();
  EXPECT_TRUE(warnings.lines.isEmpty());
  showLaidOut(form);
  saveScreenshot(form, "VornReferralPartnerSelectorPanelBase");
}
