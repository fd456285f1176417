// The General tab's form offscreen: its name and size, the client-file label that never grows, the
// fixed lists, the input limits cutting typed and pasted text, the widths that never grow, the
// search buttons' accelerators, the focus chain, the ten slots and a sample of the help texts.
#include "contacts/GeneralInfoPanelBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "controls/QtTextEditControl.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the items in list order, so a single comparison checks the texts, their order and their
// number at once; a box without items gives an empty list.
QStringList entries(QComboBox const* box)
{
  QStringList items;
  for (int i = 0; i < box->count(); ++i)
    items << box->itemText(i);
  return items;
}

// Key clicks and shortcuts need an active window. setActiveWindow makes the form active for
// QApplication itself, and processEvents delivers the pending show and activation events before
// the caller sends its first key.
void showActive(QWidget& form)
{
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
}

// Records which of the form's slots ran.
class RecordingForm : public GeneralInfoPanelBase
{
public:
  // Each override adds one entry to the same vector instead of doing any work, so the vector keeps
  // the order of calls across different slots.
  void OnHomeSearchClicked() override { calls.push_back("OnHomeSearchClicked"); }
  void OnCompanySearchClicked() override { calls.push_back("OnCompanySearchClicked"); }
  void OnStickyLabelClicked() override { calls.push_back("OnStickyLabelClicked"); }
  // The state is part of the entry, so a toggle on and a toggle off can be told apart: checking
  // and then unchecking the office box gives "office shared", "office own".
  void onHomeIsSharedCkBoxToggled(bool on) override { calls.push_back(on ? "home shared" : "home own"); }
  void onOfficeIsSharedCkBoxToggled(bool on) override { calls.push_back(on ? "office shared" : "office own"); }
  // The page is recorded by its object name, not its tab title: the Work page appears as "page
  // Widget9" and the Other page as "page tab".
  void onTabWidgetCurrentChanged(QWidget* page) override
  {
    calls.push_back("page " + page->objectName().toStdString());
  }
  void homeTextMessagingEmailEditTextChanged(QString const& text) override
  {
    calls.push_back("home text " + text.toStdString());
  }
  void workTextMessagingEmailEditTextChanged(QString const& text) override
  {
    calls.push_back("work text " + text.toStdString());
  }
  void resetPCSpassword() override { calls.push_back("resetPCSpassword"); }
  void accountExecutiveButtonClicked() override { calls.push_back("accountExecutiveButtonClicked"); }

  // Kept in call order and never cleared, so a test can wait for a certain size and compare the
  // whole history at the end.
  std::vector<std::string> calls;
};

} // namespace

// The application is ensured in the constructor, which runs before each test body, because Qt
// aborts when a QWidget is created without a QApplication.
class GeneralInfoPanelBaseTest : public testing::Test
{
protected:
  GeneralInfoPanelBaseTest() { ensureWidgetApplication(); }
};

TEST_F(GeneralInfoPanelBaseTest, NamesItselfUnlessNamedAndOpensAtItsSizeWithTheLabelFixed)
{
  GeneralInfoPanelBase unnamed;
  EXPECT_EQ(unnamed.objectName(), "GeneralInfoPanelBase");
  EXPECT_EQ(unnamed.windowTitle(), "General");
  // The minimum size hint depends on the style and fonts, and expandedTo takes the larger value in
  // each direction. With a hint of 700 by 500 the expected size would be 700 by 526.
  EXPECT_EQ(unnamed.size(), QSize(684, 526).expandedTo(unnamed.minimumSizeHint()));
  GeneralInfoPanelBase named(nullptr, "MemberGeneral");
  EXPECT_EQ(named.objectName(), "MemberGeneral");

  // However large the panel, the label stays 324 to 326 by 88 and the short boxes keep their widths.
  unnamed.resize(1400, 1000);
  // The layouts give the children their final places when the form is shown and its events have
  // run; widths read before this would not reflect the 1400 by 1000 size.
  unnamed.show();
  QApplication::processEvents();
  EXPECT_GE(unnamed.Frame5->width(), 324);
  EXPECT_LE(unnamed.Frame5->width(), 326);
  EXPECT_EQ(unnamed.Frame5->height(), 88);
  // The rows, unlike the label, do take up the extra width: of the 1400 pixels less than 100 may
  // go to margins.
  EXPECT_GT(unnamed.Frame7->width(), 1300);
  EXPECT_EQ(unnamed.mHomeZipLineEdit->width(), 75);
  EXPECT_LE(unnamed.mHomeStateComboBox->width(), 50);
  EXPECT_LE(unnamed.mHomePhoneLineEdit->width(), 75);
  // A tab widget gives its size to the page being shown, so the Work page must be current before
  // the widths of its boxes mean anything.
  unnamed.mTabWidget->setCurrentWidget(unnamed.Widget9);
  QApplication::processEvents();
  EXPECT_LE(unnamed.mCompanyStateComboBox->width(), 50);
  EXPECT_LE(unnamed.mCompanyZipLineEdit->width(), 75);
  EXPECT_LE(unnamed.mCompanyFaxLineEdit->width(), 75);
  EXPECT_GE(unnamed.mCompanyTimeZoneComboBox->width(), 145);
  saveScreenshot(unnamed, "wide-work");
  // The rows stand on white, the panel and the pages on grey.
  QImage const rows = unnamed.Frame7->grab().toImage();
  // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
  // box: a box at y 10 with height 20 has its bottom at 29, and the sample is taken at 30. Two
  // pixels right of the label's left edge keeps the point within the label column, in the gap
  // between two rows.
  QPoint const between(unnamed.mContactTypeTextLabel->x() + 2, unnamed.mContactTypeComboBox->geometry().bottom() + 1);
  EXPECT_EQ(rows.pixelColor(between), QColor(Qt::white));
  // The corner pixel belongs to the panel's own margin, where no child covers the background.
  EXPECT_EQ(unnamed.grab().toImage().pixelColor(0, 0), QColor(212, 208, 200));

  // Layouts are QObjects too and can be found by name. The check must stop the test on null,
  // because the next line dereferences the result.
  auto const* const leftColumn = unnamed.findChild<QVBoxLayout*>(QStringLiteral("layout31"));
  ASSERT_NE(leftColumn, nullptr);
  EXPECT_EQ(leftColumn->count(), 2);
}

// Compares complete lists, so an added, missing or moved entry fails. The order matters to code
// that picks entries by index.
TEST_F(GeneralInfoPanelBaseTest, ListsHoldTheirFixedEntriesAndTheAddressListsStayEmpty)
{
  GeneralInfoPanelBase form;
  EXPECT_EQ(entries(form.mContactTypeComboBox), (QStringList{"Client", "Commercial", "Customer", "Personal",
                                                             "Resource: Internal", "Resource: External", "Vendor"}));
  EXPECT_EQ(entries(form.mPrefixComboBox), (QStringList{"", "Dr.", "Miss", "Mr.", "Mrs.", "Ms."}));
  EXPECT_EQ(entries(form.mSuffixComboBox), (QStringList{"", "CPA", "Esq.", "Jr.", "PhD.", "Sr."}));
  EXPECT_EQ(entries(form.mContactMediumComboBox), (QStringList{"Unknown", "Home Fax", "Home Phone", "Mobile Phone",
                                                               "Preferred Email", "Work Fax", "Work Phone"}));
  EXPECT_EQ(entries(form.mPreferredEmailComboBox),
            (QStringList{"None", "Home Email", "Vesk Messenger", "Work Email"}));
  EXPECT_EQ(entries(form.mPreferredAddressComboBox), (QStringList{"Home Address", "Work Address"}));
  // These three accept text outside their lists, which is why a test can put a prefix in with
  // setEditText; the boxes in the next loop restrict the user to their entries.
  for (QComboBox* box : {form.mContactTypeComboBox, form.mPrefixComboBox, form.mSuffixComboBox})
    EXPECT_TRUE(box->isEditable()) << box->objectName().toStdString();
  for (QComboBox* box : {form.mContactMediumComboBox, form.mPreferredEmailComboBox, form.mPreferredAddressComboBox,
                         form.mHomeStateComboBox, form.mHomeTimeZoneComboBox, form.mCompanyStateComboBox,
                         form.mCompanyTimeZoneComboBox})
    EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
  // The form itself puts nothing in the state and time zone lists. A GeneralInfoPanel does have
  // entries there: its label test looks up "NY" in the company's state list.
  for (QComboBox* box : {form.mHomeStateComboBox, form.mHomeTimeZoneComboBox, form.mCompanyStateComboBox,
                         form.mCompanyTimeZoneComboBox})
    EXPECT_EQ(box->count(), 0) << box->objectName().toStdString();
  // The first prefix entry is the empty one, so a form that nobody has touched shows no prefix.
  EXPECT_EQ(form.mPrefixComboBox->currentText(), "");
  EXPECT_EQ(form.mAccountExecutive->text(), "none");
  EXPECT_TRUE(form.mAccountExecutive->isReadOnly());
  EXPECT_EQ(form.mBirthDateEdit->date(), QDate::currentDate());
  // The count is asserted first, as the tab texts are read by index.
  ASSERT_EQ(form.mTabWidget->count(), 3);
  EXPECT_EQ(form.mTabWidget->tabText(0), "Home");
  EXPECT_EQ(form.mTabWidget->tabText(1), "Work");
  EXPECT_EQ(form.mTabWidget->tabText(2), "Other");
  // children() also lists layouts, so the Other page is entirely bare: not even an empty layout
  // sits on it.
  EXPECT_TRUE(form.tab->children().isEmpty());
}

// Typing and pasting reach a line edit by different ways, so each field is tried with both. The
// form is shown and active because the first part sends real key events.
TEST_F(GeneralInfoPanelBaseTest, LimitsCutTypedAndPastedText)
{
  GeneralInfoPanelBase form;
  showActive(form);
  struct Limit
  {
    QLineEdit* edit;
    int length;
  };
  // One row for each limited field with the greatest number of characters it may hold. The
  // longest, 400 for the signature, sets the length of the test text below.
  Limit const limits[] = {
    {form.mClientIDLineEdit, 15},         {form.mSSNTINLineEdit, 11},
    {form.mFirstNameLineEdit, 20},        {form.mMiddleNameLineEdit, 20},
    {form.mLastNameLineEdit, 20},         {form.mNicknameLineEdit, 20},
    {form.mSalutationStyleLineEdit, 11},  {form.mSignatureLineEdit, 400},
    {form.mHomeAddress1LineEdit, 60},     {form.mHomeAddress2LineEdit, 60},
    {form.mHomeCityLineEdit, 30},         {form.mHomeZipLineEdit, 10},
    {form.mHomePhoneLineEdit, 20},        {form.mHomeMobilePhoneLineEdit, 20},
    {form.mHomeEmailLineEdit, 40},        {form.mHomeWebSiteLineEdit, 80},
    {form.mHomeTextMessagingEmailEdit, 80}, {form.mCompanyNameLineEdit, 80},
    {form.mCompanyAddress1LineEdit, 60},  {form.mCompanyAddress2LineEdit, 60},
    {form.mCompanyCityLineEdit, 30},      {form.mCompanyZipLineEdit, 10},
    {form.mCompanyFaxLineEdit, 20},       {form.mCompanyWebSiteLineEdit, 80},
    {form.mJobTitleLineEdit, 30},         {form.mWorkPhoneLineEdit, 20},
    {form.mWorkPhoneExtLineEdit, 5},      {form.mWorkMobilePhoneLineEdit, 20},
    {form.mWorkEmailLineEdit, 40},        {form.mWorkTextMessagingEmailEdit, 80},
  };
  // One character more than the largest limit, so pasting it overruns every field in the table.
  // The letter takes two bytes in UTF-8 but one QChar, so a limit counted in bytes would show up
  // as a shorter text.
  QString const tooLong = QString(401, QChar(u'é'));
  for (Limit const& limit : limits) {
    SCOPED_TRACE(limit.edit->objectName().toStdString());
    // Typing stops at the limit (the signature is typed only past its limit's end, for speed).
    limit.edit->setText(tooLong.left(limit.length - 1));
    // The text starts one short of the limit, so x fits while y and z are refused. For the zip
    // code, with limit 10, nine letters are set and the result is those nine followed by x.
    QTest::keyClicks(limit.edit, QStringLiteral("xyz"));
    EXPECT_EQ(limit.edit->text().size(), limit.length);
    EXPECT_TRUE(limit.edit->text().endsWith(u'x'));
    // A paste is cut to the limit.
    limit.edit->clear();
    // The field was emptied first, since a full one would have no room and the paste would prove
    // nothing.
    QApplication::clipboard()->setText(tooLong);
    limit.edit->paste();
    // An overlong paste is shortened, not rejected: the extension field, with limit 5, keeps the
    // first five of the 401 characters.
    EXPECT_EQ(limit.edit->text(), tooLong.left(limit.length));
  }
}

// The accelerators come first and are waited for one at a time, because their clicks arrive later
// through a timer. The direct calls after them run their slots at once, which makes the final
// order of the history predictable.
TEST_F(GeneralInfoPanelBaseTest, SearchButtonsAnswerTheirAcceleratorsAndEverySignalReachesItsSlot)
{
  RecordingForm form;
  showActive(form);
  saveScreenshot(form, "home");
  // A mnemonic presses its button as a click does, once the pressed look has been shown.
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.calls.empty(); }));
  form.mTabWidget->setCurrentWidget(form.Widget9);
  // A button's shortcut works while the button is visible, so the Work page has to be shown before
  // Alt+S can find the company search.
  QApplication::processEvents();
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  // Three entries by now: the home search, the change to the Work page and the company search.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.calls.size() == 3; }));
  saveScreenshot(form, "work");
  form.mTabWidget->setCurrentWidget(form.tab);
  saveScreenshot(form, "other");
  // click() emits its signal before returning, unlike a mnemonic, so nothing has to be waited for
  // from here on.
  form.mEditStickyLabel->click();
  form.mHomeIsSharedCkBox->setChecked(true);
  form.mOfficeIsSharedCkBox->setChecked(true);
  // setChecked emits toggled when the state changes, so going back to unchecked adds a second
  // office entry.
  form.mOfficeIsSharedCkBox->setChecked(false);
  // setText reports the new text once as a whole, so one entry is expected for each field and not
  // one for each character.
  form.mHomeTextMessagingEmailEdit->setText("a@b.c");
  form.mWorkTextMessagingEmailEdit->setText("d@e.f");
  form.mResetPCSpasswordButton->click();
  form.mAccountExecutiveButton->click();
  // Comparing the whole vector also catches a signal connected twice or a slot called unasked. The
  // home search in first place shows that opening the form recorded no page change.
  EXPECT_EQ(form.calls, (std::vector<std::string>{"OnHomeSearchClicked", "page Widget9", "OnCompanySearchClicked",
                                                  "page tab", "OnStickyLabelClicked", "home shared", "office shared",
                                                  "office own", "home text a@b.c", "work text d@e.f",
                                                  "resetPCSpassword", "accountExecutiveButtonClicked"}));
  // The letter after the ampersand is the accelerator: H for the home search and S for the company
  // search, as pressed above.
  EXPECT_EQ(form.mHomeSearchPushButton->text(), "&Home Search");
  EXPECT_EQ(form.mCompanySearchPushButton->text(), "Company &Search");
}

TEST_F(GeneralInfoPanelBaseTest, TheFocusChainRunsThroughTheRowsThenBothPages)
{
  GeneralInfoPanelBase form;
  // The tab widget itself stands between the last Home field and the first Work field, so the
  // chain passes the tabs before entering the second page.
  std::vector<QWidget*> const order = {
    form.mContactTypeComboBox,     form.mClientIDLineEdit,         form.mSSNTINLineEdit,
    form.mBirthDateEdit,           form.mPrefixComboBox,           form.mFirstNameLineEdit,
    form.mMiddleNameLineEdit,      form.mLastNameLineEdit,         form.mSuffixComboBox,
    form.mNicknameLineEdit,        form.mSalutationStyleLineEdit,  form.mSignatureLineEdit,
    form.mContactMediumComboBox,   form.mPreferredEmailComboBox,   form.mPreferredAddressComboBox,
    form.mCommentsTextEdit,        form.mHomeAddress1LineEdit,     form.mHomeAddress2LineEdit,
    form.mHomeCityLineEdit,        form.mHomeStateComboBox,        form.mHomeZipLineEdit,
    form.mHomeTimeZoneComboBox,    form.mHomePhoneLineEdit,        form.mHomeIsSharedCkBox,
    form.mHomeSearchPushButton,    form.mHomeMobilePhoneLineEdit,  form.mHomeEmailLineEdit,
    form.mHomeWebSiteLineEdit,     form.mTabWidget,                form.mCompanyNameLineEdit,
    form.mCompanyAddress1LineEdit, form.mCompanyAddress2LineEdit,  form.mCompanyCityLineEdit,
    form.mCompanyStateComboBox,    form.mCompanyZipLineEdit,       form.mCompanyTimeZoneComboBox,
    form.mCompanyFaxLineEdit,      form.mOfficeIsSharedCkBox,      form.mCompanyWebSiteLineEdit,
    form.mCompanySearchPushButton, form.mJobTitleLineEdit,         form.mWorkPhoneLineEdit,
    form.mWorkPhoneExtLineEdit,    form.mWorkMobilePhoneLineEdit,  form.mWorkEmailLineEdit,
    form.mEditStickyLabel,         form.mStickyLabel,              form.mStickyTextEdit,
  };
  // For each widget, the next of the listed ones met along the chain is the next in the list.
  for (size_t i = 0; i + 1 < order.size(); ++i) {
    // The chain holds every widget of the window, including frames and labels that are not listed,
    // so unlisted ones are passed over. It is circular, and the second condition ends the walk at
    // the latest when it returns to its start.
    QWidget* next = order[i]->nextInFocusChain();
    while (std::find(order.begin(), order.end(), next) == order.end() && next != order[i])
      next = next->nextInFocusChain();
    EXPECT_EQ(next, order[i + 1]) << order[i]->objectName().toStdString() << " is followed by "
                                  << next->objectName().toStdString();
  }
  // These two take no focus. The sticky label still has its place in the chain above, but the Tab
  // key passes over it.
  EXPECT_EQ(form.mResetPCSpasswordButton->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form.mStickyLabel->focusPolicy(), Qt::NoFocus);
}

TEST_F(GeneralInfoPanelBaseTest, HelpTextsAreTheFormsOwn)
{
  GeneralInfoPanelBase form;
  EXPECT_EQ(form.mEditStickyLabel->whatsThis(), "Click on this arrow to edit the sticky label.");
  // The leading space belongs to the text; the comparison is exact.
  EXPECT_EQ(form.mWorkPhoneExtLineEdit->whatsThis(),
            " The \"Extension\" field is used to enter the phone extension associated with the work phone number.");
  // Both time zone boxes share one text, so a change to either has to be made to both.
  EXPECT_EQ(form.mCompanyTimeZoneComboBox->whatsThis(), form.mHomeTimeZoneComboBox->whatsThis());
  EXPECT_TRUE(form.mHomeTimeZoneComboBox->whatsThis().startsWith("The \"Time Zone\" field"));
  EXPECT_TRUE(form.mHomeTextMessagingEmailEdit->whatsThis().isEmpty());
  EXPECT_TRUE(form.mWorkTextMessagingEmailEdit->whatsThis().isEmpty());
  // findChildren goes through all levels, so this covers the fields on every page. The sticky
  // text's tooltip seen in a GeneralInfoPanel is therefore set by that panel and not by this form.
  for (QWidget const* widget : form.findChildren<QWidget*>())
    EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
}
