/*
 * Checks the form base of the information tab by itself: its named widgets and limits, its package
 * list, its slots and its Tab order. No record is fetched or saved here, and values come only from
 * the constructor and from the tests. The slots of the bare form do nothing but warn, so the
 * captured warnings show how often each signal arrived.
 */
#include "controls/QtDateEdit.h"
#include "plugins/creditinfo-b/MirefoldInfoPanelBase.h"
#include "plugins/creditinfo-common/testsupport/FormTestSupport.h"
#include "tests/support/WidgetTestSupport.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>

#include <gtest/gtest.h>

#include <vector>

namespace
{
class MirefoldInfoPanelBaseTest : public ::testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

QStringList itemsOf(QComboBox* box)
{
  // The texts are taken in display order and include the empty item, so a list that was appended
  // to would show up as longer.
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}
} // namespace

TEST_F(MirefoldInfoPanelBaseTest, BuildsItsNamedTreeWithItsLimitsAtItsFirstSize)
{
  MirefoldInfoPanelBase form;
  EXPECT_EQ(form.objectName(), "MirefoldInfoPanelBase");
  EXPECT_EQ(form.layout()->objectName(), "MirefoldInfoPanelBaseLayout");
  EXPECT_EQ(form.windowTitle(), "Mirefold Info.");
  // The size is 816 by 622 unless the layout needs more, and each direction is judged by itself: a
  // minimum hint of 830 by 600 would give 830 by 622. This keeps the check independent of the
  // fonts and style in use.
  EXPECT_EQ(form.size(), QSize(816, 622).expandedTo(form.minimumSizeHint()));
  ASSERT_EQ(form.splitter2->count(), 2);
  EXPECT_EQ(form.splitter2->widget(0)->objectName(), "layout18");
  // Both splitter pages carry the same object name, so only the name of the layout inside tells
  // the second from the first.
  EXPECT_EQ(form.splitter2->widget(1)->objectName(), "layout18");
  EXPECT_EQ(form.splitter2->widget(1)->layout()->objectName(), "layout18_2");
  EXPECT_TRUE(form.mCancelDate->isEnabled());
  EXPECT_EQ(form.mSetupDate->date(), QDate::currentDate());
  EXPECT_EQ(form.textLabel3_2_2_2_2_2_2_2_2_2_3_2_2->text(), "Cell Number");
  EXPECT_EQ(form.buttonGroup1->title(), "Service Information");
  EXPECT_EQ(form.mHistoryPlaceholder->title(), "replace this with an MirefoldHistoryPanel");
  EXPECT_EQ(form.mPrintAgreement->whatsThis(),
            "Click this button to print this customer's Customer Term Agreement using this computer's default "
            "printer.\n\n<b>Note:</b> you must have Microsoft Word installed on your computer to preview or print the "
            "Customer Term Agreement.");
  for (QWidget* child : form.findChildren<QWidget*>())
    EXPECT_TRUE(child->toolTip().isEmpty()) << child->objectName().toStdString();

  struct Limit
  {
    QLineEdit* edit;
    int maxLength;
  };
  for (Limit const& limit :
       {Limit{form.mFirstName, 20}, Limit{form.mMiddleName, 20}, Limit{form.mLastName, 20}, Limit{form.mSSN, 11},
        Limit{form.mSpouseFirstName, 20}, Limit{form.mSpouseLastName, 20}, Limit{form.mSpouseSSN, 20},
        Limit{form.mAddressLine1, 60}, Limit{form.mAddressLine2, 60}, Limit{form.mCity, 30}, Limit{form.mZip, 10},
        Limit{form.mHomeNumber, 20}, Limit{form.mWorkNumber, 20}, Limit{form.mCellNumber, 20},
        Limit{form.mPrevAddressLine1, 60}, Limit{form.mPrevAddressLine2, 60}, Limit{form.mPrevCity, 30},
        Limit{form.mPrevZip, 10}})
  {
    // Typing one digit more than the limit shows where the field stops: mZip gets 11 key presses
    // and keeps 10 characters.
    QTest::keyClicks(limit.edit, QString(limit.maxLength + 1, QLatin1Char('5')));
    EXPECT_EQ(limit.edit->text().size(), limit.maxLength) << limit.edit->objectName().toStdString();
  }
  EXPECT_EQ(form.mZip->maximumWidth(), 75);
  EXPECT_EQ(form.mPrevState->maximumWidth(), 50);

  showLaidOut(form);
  saveScreenshot(form, "MirefoldInfoPanelBase");
}

TEST_F(MirefoldInfoPanelBaseTest, EveryLanguageChangeRefillsThePackageBoxWithTheEmptyItemFirst)
{
  MirefoldInfoPanelBase form;
  QStringList const packages = {QString(), "Tavish", "Corrund"};
  EXPECT_EQ(itemsOf(form.mPackage), packages);
  EXPECT_FALSE(form.mPackage->isEditable());
  // Index 2 is "Corrund". Starting away from the first item makes the return to index 0 a real
  // result of the refill.
  form.mPackage->setCurrentIndex(2);
  // A second round shows that the items are replaced and not appended: the count stays at three.
  for (int round = 0; round < 2; ++round)
  {
    // Calling the slot by name through the meta-object works whatever its access in the class.
    QMetaObject::invokeMethod(&form, "languageChange");
    EXPECT_EQ(itemsOf(form.mPackage), packages);
    EXPECT_EQ(form.mPackage->currentIndex(), 0);
  }
}

TEST_F(MirefoldInfoPanelBaseTest, TheSlotsOfTheFormAloneWarnOncePerCall)
{
  EXPECT_EQ(ownSlots(MirefoldInfoPanelBase::staticMetaObject),
            QStringList({"setupDateChanged(QDate)", "printAgreement()", "previewAgreement()", "languageChange()"}));
  MirefoldInfoPanelBase form;
  QDate const start = form.mSetupDate->date();
  CapturedWarnings warnings;
  // Three calls make two changes, to start plus 3 and then to start plus 4, so two setup date
  // warnings are expected.
  form.mSetupDate->setDate(start.addDays(3));
  form.mSetupDate->setDate(start.addDays(3)); // no change, no warning
  form.mSetupDate->setDate(start.addDays(4));
  form.mPreviewAgreement->click();
  form.mPrintAgreement->click();
  EXPECT_EQ(warnings.lines, QStringList({"MirefoldInfoPanelBase::setupDateChanged(const QDate&): Not implemented yet",
                                         "MirefoldInfoPanelBase::setupDateChanged(const QDate&): Not implemented yet",
                                         "MirefoldInfoPanelBase::previewAgreement(): Not implemented yet",
                                         "MirefoldInfoPanelBase::printAgreement(): Not implemented yet"}));
  // The bare form leaves the cancel date where the constructor put it, since its setup date slot
  // only warns.
  EXPECT_EQ(form.mCancelDate->date(), start);
}

TEST_F(MirefoldInfoPanelBaseTest, TabFollowsTheChain)
{
  MirefoldInfoPanelBase form;
  form.show();
  form.activateWindow();
  // Keyboard focus moves only in an active window, so the walk can't begin before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // The order the Tab key has to follow, from the first name down to the two agreement buttons. A
  // field moved in the form's tab order must be moved here as well.
  std::vector<QWidget*> const chain = {
      form.mFirstName,    form.mMiddleName,     form.mLastName,       form.mBirthDate,         form.mSSN,
      form.mSpouseFirstName, form.mSpouseLastName, form.mSpouseSSN,  form.mPackage,           form.mRepresentative,
      form.mTitle,        form.mSetupDate,      form.mCancelDate,     form.mAddressLine1,      form.mAddressLine2,
      form.mCity,         form.mState,          form.mZip,            form.mHomeNumber,        form.mWorkNumber,
      form.mCellNumber,   form.mPrevAddressLine1, form.mPrevAddressLine2, form.mPrevCity,      form.mPrevState,
      form.mPrevZip,      form.mPreviewAgreement, form.mPrintAgreement};
  EXPECT_EQ(tabWalk(chain), chain);
}
