/*
 * Builds the widgets of the credit-repair tab and wires their buttons, leaving what the buttons do
 * to derived classes. The constructor runs the building steps in a fixed order: two columns in a
 * splitter, the quick-add row and the history group, then the texts, the connections and the tab
 * order, which use the widgets made before them. Layouts and controls are kept in members that the
 * steps share, so a step moved forward would use pointers that are not set yet. A click goes to a
 * virtual slot whose body here is empty, and an override in a derived class such as VornInfoPanel
 * does the work. No contact data is read or written here.
 */
#include "plugins/creditinfo-a/VornInfoPanelBase.h"

#include "controls/QtDateEdit.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartLineEdit.h"
#include "plugins/creditinfo-common/CreditFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

using namespace CreditFormParts;

namespace
{
// The upper limit for the three score boxes, kept in one place so that they accept the same range.
constexpr int kHighestScore = 850;

// Makes one of the three score fields. QSpinBox pulls values outside its range back to the nearest
// limit, so setValue(900) would show 850 and setValue(-5) would show 0. Code that loads a stored
// score gets no error for a value out of range; it just reads back a different number.
QSpinBox* scoreBox(QWidget* parent, char const* name)
{
  QSpinBox* box = named(new QSpinBox(parent), name);
  box->setRange(0, kHighestScore);
  box->setMaximumWidth(100);
  return box;
}

// Makes a SmartLineEdit and passes its length limit on. The current-address and identification
// fields come from here, while the previous-address and quick-add fields use the plain lineEdit
// helper.
SmartLineEdit* smartEdit(QWidget* parent, char const* name, int maxLength)
{
  auto* edit = new SmartLineEdit(parent, name);
  limited(edit, maxLength);
  return edit;
}

// A label above its control, one column of the quick-add row.
QVBoxLayout* quickAddColumn(QHBoxLayout* into, QWidget* label, QWidget* control)
{
  // The column is created without a parent and belongs to nobody until addLayout hands it to the
  // row below. Both widgets must already be children of the group box, because a layout places
  // widgets but does not own them.
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(label);
  column->addWidget(control);
  into->addLayout(column);
  return column;
}
} // namespace

// Builds the whole tab before returning, so a derived constructor can use each control at once.
// Virtual calls made during this constructor reach this class and not an override, so a derived
// class has to do its own filling later, as VornInfoPanel does in initialize().
VornInfoPanelBase::VornInfoPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  // A null name falls back to the class name, so fromUtf8 gets a real string and the widget can
  // still be found by object name.
  setObjectName(QString::fromUtf8(name ? name : "VornInfoPanelBase"));
  VornInfoPanelBaseLayout = new QVBoxLayout(this);
  VornInfoPanelBaseLayout->setObjectName(QStringLiteral("VornInfoPanelBaseLayout"));
  VornInfoPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  VornInfoPanelBaseLayout->setSpacing(6);

  // The splitter must exist before the two build calls, since both pass it on as the place for
  // their column. The left column is built first and the right one second.
  splitter4 = named(new QSplitter(Qt::Horizontal, this), "splitter4");
  buildLeftColumn();
  buildRightColumn();
  VornInfoPanelBaseLayout->addWidget(splitter4);
  // This call adds the quick-add group to the main layout itself, whereas the splitter and the
  // history group are added here in the constructor. Its place between those two addWidget calls
  // is therefore what puts the row between them on screen.
  buildQuickAddGroup();

  mHistoryGroup = groupBox(this, "mHistoryGroup");
  // Expanding in both directions lets the history group take the spare height when the window
  // grows. The quick-add group has a maximum height, so it cannot compete for that space beyond
  // its limit.
  mHistoryGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* historyLayout = new QVBoxLayout(mHistoryGroup);
  historyLayout->setContentsMargins(11, 11, 11, 11);
  historyLayout->setSpacing(6);
  // Keeps the room inside mHistoryGroup where a VornHistoryPanel belongs. This class does not make
  // that panel; code that does has to deal with both the placeholder and the layout that holds it.
  mHistoryPlaceholder = groupBox(mHistoryGroup, "mHistoryPlaceholder");
  historyLayout->addWidget(mHistoryPlaceholder);
  VornInfoPanelBaseLayout->addWidget(mHistoryGroup);

  // The texts come before the resize because labels and buttons get their size from them. Measured
  // earlier, minimumSizeHint() would be that of controls without text and the window could open
  // too small.
  languageChange();
  // expandedTo takes the larger value for width and height separately. A minimum hint of 700 by
  // 500 would give 700 by 642, and a hint smaller in both directions leaves 651 by 642.
  resize(QSize(651, 642).expandedTo(minimumSizeHint()));
  connectSlots();
  chainTabOrder();
}

// Nothing is deleted by hand. Qt's parent tree frees the child widgets and the layouts, and each
// layout frees the spacer items added to it, so the member pointers to them must not be deleted
// separately while still in place.
VornInfoPanelBase::~VornInfoPanelBase() = default;

// Fills the left side from top to bottom: identification, then scores beside the agreement
// buttons, then the letter and notify buttons. Controls get a widget as parent, either
// layout57Widget or a group box inside it, because a layout cannot be the parent of a widget.
void VornInfoPanelBase::buildLeftColumn()
{
  layout57 = splitterColumn(splitter4, "layout57", "layout57", layout57Widget);
  QWidget* const column = layout57Widget;

  mIdentification = groupBox(column, "mIdentification");
  // The fixed vertical policy keeps the box at the height its rows ask for, so a taller window
  // does not pull the identification rows apart.
  mIdentification->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QVBoxLayout* identification = groupLayout(mIdentification);
  mFirstNameLabel = label(mIdentification, "mFirstNameLabel");
  mFirstName = smartEdit(mIdentification, "mFirstName", 20);
  labelledRow("firstNameRow", identification, mFirstNameLabel, mFirstName);
  mMiddleNameLabel = label(mIdentification, "mMiddleNameLabel");
  mMiddleName = smartEdit(mIdentification, "mMiddleName", 20);
  labelledRow("middleNameRow", identification, mMiddleNameLabel, mMiddleName);
  mLastNameLabel = label(mIdentification, "mLastNameLabel");
  mLastName = smartEdit(mIdentification, "mLastName", 20);
  labelledRow("lastNameRow", identification, mLastNameLabel, mLastName);
  mBirthDateLabel = label(mIdentification, "mBirthDateLabel");
  mBirthDate = dateEdit(mIdentification, "mBirthDate");
  labelledRow("birthDateRow", identification, mBirthDateLabel, mBirthDate);
  mSSNlabel = label(mIdentification, "mSSNlabel");
  // The limit of 11 has room for a number written with dashes: 3 + 1 + 2 + 1 + 4 characters.
  // Undashed input of nine digits fits too, so code that reads the field cannot assume one form
  // from the limit alone.
  mSSN = smartEdit(mIdentification, "mSSN", 11);
  labelledRow("ssnRow", identification, mSSNlabel, mSSN);
  layout57->addWidget(mIdentification);

  layout56 = new QHBoxLayout;
  layout56->setObjectName(QStringLiteral("layout56"));
  layout56->setContentsMargins(0, 0, 0, 0);
  layout56->setSpacing(2);
  mCreditScores = groupBox(column, "mCreditScores");
  mCreditScores->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  mCreditScoresLayout = new QHBoxLayout(mCreditScores);
  mCreditScoresLayout->setContentsMargins(3, 3, 3, 3);
  mCreditScoresLayout->setSpacing(2);
  mCreditScoresLayout->setAlignment(Qt::AlignTop);
  layout32 = new QGridLayout;
  layout32->setObjectName(QStringLiteral("layout32"));
  layout32->setSpacing(6);
  mEquiFaxScoreLabel = label(mCreditScores, "mEquiFaxScoreLabel");
  mEquiFaxScore = scoreBox(mCreditScores, "mEquiFaxScore");
  mExperianScoreLabel = label(mCreditScores, "mExperianScoreLabel");
  mExperianScore = scoreBox(mCreditScores, "mExperianScore");
  mTransUnionScoreLabel = label(mCreditScores, "mTransUnionScoreLabel");
  mTransUnionScore = scoreBox(mCreditScores, "mTransUnionScore");
  int line = 0;
  // The first pair spells out its type because the list's element type is deduced from it; the
  // bare braces that follow are converted to the same type. Removing std::pair from the first
  // entry would stop the loop from compiling.
  for (auto [scoreLabel, score] : {std::pair<QLabel*, QSpinBox*>{mEquiFaxScoreLabel, mEquiFaxScore},
                                   {mExperianScoreLabel, mExperianScore},
                                   {mTransUnionScoreLabel, mTransUnionScore}})
  {
    layout32->addWidget(scoreLabel, line, 0);
    // The row number goes up only here, after the label has used it, so a label and its score
    // share a grid row. EquiFax gets row 0, Experian row 1 and Trans Union row 2. Increasing it in
    // the label's call as well would set each score one row too low.
    layout32->addWidget(score, line++, 1);
  }
  mCreditScoresLayout->addLayout(layout32);
  mDeclinationGroup = groupBox(mCreditScores, "mDeclinationGroup");
  QVBoxLayout* declination = groupLayout(mDeclinationGroup);
  mPreviewDeclination = button(mDeclinationGroup, "mPreviewDeclination", "printPreview.png");
  declination->addWidget(mPreviewDeclination);
  mPrintDeclination = button(mDeclinationGroup, "mPrintDeclination", "print.png");
  declination->addWidget(mPrintDeclination);
  mCreditScoresLayout->addWidget(mDeclinationGroup);
  layout56->addWidget(mCreditScores);
  groupBox8 = groupBox(column, "groupBox8");
  QVBoxLayout* agreement = groupLayout(groupBox8);
  mPreviewClientTermAgreement = button(groupBox8, "mPreviewClientTermAgreement", "printPreview.png");
  agreement->addWidget(mPreviewClientTermAgreement);
  mPrintClientTermAgreement = button(groupBox8, "mPrintClientTermAgreement", "print.png");
  agreement->addWidget(mPrintClientTermAgreement);
  layout56->addWidget(groupBox8);
  // Attached after mIdentification and before the letter buttons, which puts the scores and the
  // agreement between them. Until this call layout56 has no parent.
  layout57->addLayout(layout56);

  layout43 = row("layout43", layout57);
  mPreviewLetters = button(column, "mPreviewLetters", "printPreview.png");
  layout43->addWidget(mPreviewLetters);
  mPrintLetters = button(column, "mPrintLetters", "print.png");
  layout43->addWidget(mPrintLetters);
  // The expanding spacer takes the free width of the row, which keeps the two letter buttons at
  // the left and pushes the notify button to the right edge.
  spacer43 = new QSpacerItem(30, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout43->addItem(spacer43);
  mNotifyClient = button(column, "mNotifyClient", "forwardEmail.png");
  layout43->addWidget(mNotifyClient);
}

// Fills the right side: the copy button, the current address with the phones, then the previous
// address. The two address boxes have the same rows for street, city, state and zip, so a change
// to one usually needs the same change in the other, in languageChange() and in chainTabOrder().
void VornInfoPanelBase::buildRightColumn()
{
  layout19 = splitterColumn(splitter4, "layout19", "layout19", layout19Widget);
  QWidget* const column = layout19Widget;
  mCopyAddress = button(column, "mCopyAddress", "copy.png");
  layout19->addWidget(mCopyAddress);

  mCurrentAddress = groupBox(column, "mCurrentAddress");
  mCurrentAddress->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  QVBoxLayout* current = groupLayout(mCurrentAddress);
  mAddressLine1label = label(mCurrentAddress, "mAddressLine1label");
  mAddressLine1 = smartEdit(mCurrentAddress, "mAddressLine1", 60);
  labelledRow("addressLine1Row", current, mAddressLine1label, mAddressLine1);
  mAddressLine2label = label(mCurrentAddress, "mAddressLine2label");
  mAddressLine2 = smartEdit(mCurrentAddress, "mAddressLine2", 60);
  labelledRow("addressLine2Row", current, mAddressLine2label, mAddressLine2);
  mCityLabel = label(mCurrentAddress, "mCityLabel");
  mCity = smartEdit(mCurrentAddress, "mCity", 30);
  // labelledRow returns the row it made, and the state and zip controls are appended to it. That
  // is how three labelled fields come to stand on one line.
  QHBoxLayout* city = labelledRow("cityRow", current, mCityLabel, mCity);
  mStateLabel = label(mCurrentAddress, "mStateLabel");
  city->addWidget(mStateLabel);
  mState = new SmartComboBox(false, mCurrentAddress, "mState");
  mState->setMaximumWidth(50);
  city->addWidget(mState);
  mZipLabel = label(mCurrentAddress, "mZipLabel");
  city->addWidget(mZipLabel);
  // Ten characters hold a five-digit zip code with its four-digit extension: 5 + 1 + 4. The fixed
  // width keeps the field from taking room from the city in the same row.
  mZip = smartEdit(mCurrentAddress, "mZip", 10);
  mZip->setFixedWidth(75);
  city->addWidget(mZip);
  mHomeNumberLabel = label(mCurrentAddress, "mHomeNumberLabel");
  mHomeNumber = smartEdit(mCurrentAddress, "mHomeNumber", 20);
  mHomeNumber->setMaximumWidth(100);
  QHBoxLayout* phones = labelledRow("phoneRow", current, mHomeNumberLabel, mHomeNumber);
  mWorkNumberLabel = label(mCurrentAddress, "mWorkNumberLabel");
  phones->addWidget(mWorkNumberLabel);
  mWorkNumber = smartEdit(mCurrentAddress, "mWorkNumber", 20);
  mWorkNumber->setMaximumWidth(100);
  phones->addWidget(mWorkNumber);
  mCellNumberLabel = label(mCurrentAddress, "mCellNumberLabel");
  mCellNumber = smartEdit(mCurrentAddress, "mCellNumber", 20);
  mCellNumber->setMaximumWidth(100);
  QHBoxLayout* cell = labelledRow("cellRow", current, mCellNumberLabel, mCellNumber);
  // The cell number stands alone in its row and is at most 100 pixels wide. The spacer takes the
  // remaining width, so the field stays next to its label.
  cellNumberSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  cell->addItem(cellNumberSpacer);
  layout19->addWidget(mCurrentAddress);

  mPreviousAddress = groupBox(column, "mPreviousAddress");
  mPreviousAddress->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  QVBoxLayout* previous = groupLayout(mPreviousAddress);
  mPrevAddressLine1label = label(mPreviousAddress, "mPrevAddressLine1label");
  mPrevAddressLine1 = lineEdit(mPreviousAddress, "mPrevAddressLine1", 60);
  labelledRow("prevAddressLine1Row", previous, mPrevAddressLine1label, mPrevAddressLine1);
  mPrevAddressLine2label = label(mPreviousAddress, "mPrevAddressLine2label");
  mPrevAddressLine2 = lineEdit(mPreviousAddress, "mPrevAddressLine2", 60);
  labelledRow("prevAddressLine2Row", previous, mPrevAddressLine2label, mPrevAddressLine2);
  mPrevCityLabel = label(mPreviousAddress, "mPrevCityLabel");
  mPrevCity = lineEdit(mPreviousAddress, "mPrevCity", 30);
  QHBoxLayout* prevCity = labelledRow("prevCityRow", previous, mPrevCityLabel, mPrevCity);
  mPrevStateLabel = label(mPreviousAddress, "mPrevStateLabel");
  prevCity->addWidget(mPrevStateLabel);
  // An ordinary QComboBox, unlike the SmartComboBox of the current address. It has no items when
  // this class is done with it, so it needs a list before a state can be selected in it.
  mPrevState = named(new QComboBox(mPreviousAddress), "mPrevState");
  mPrevState->setMaximumWidth(50);
  prevCity->addWidget(mPrevState);
  mPrevZipLabel = label(mPreviousAddress, "mPrevZipLabel");
  prevCity->addWidget(mPrevZipLabel);
  mPrevZip = lineEdit(mPreviousAddress, "mPrevZip", 10);
  mPrevZip->setFixedWidth(75);
  prevCity->addWidget(mPrevZip);
  layout19->addWidget(mPreviousAddress);
}

// Builds one row of columns, each with a label above its control, ending with the add button. The
// bureau column is put together by hand because quickAddColumn takes a single control and this one
// holds three check boxes.
void VornInfoPanelBase::buildQuickAddGroup()
{
  mQuickAddGroup = groupBox(this, "mQuickAddGroup");
  mQuickAddGroup->setMaximumHeight(65);
  mQuickAddGroupLayout = new QHBoxLayout(mQuickAddGroup);
  mQuickAddGroupLayout->setContentsMargins(11, 4, 11, 4);
  mQuickAddGroupLayout->setSpacing(6);

  auto* bureauLabelRow = new QHBoxLayout;
  mQuickAddBureaLabel = label(mQuickAddGroup, "mQuickAddBureaLabel");
  bureauLabelRow->addWidget(mQuickAddBureaLabel);
  bureauLabelSpacer = new QSpacerItem(40, 8, QSizePolicy::Expanding, QSizePolicy::Minimum);
  bureauLabelRow->addItem(bureauLabelSpacer);
  auto* bureaus = new QHBoxLayout;
  mQuickAddEquiFax = named(new QCheckBox(mQuickAddGroup), "mQuickAddEquiFax");
  mQuickAddExperian = named(new QCheckBox(mQuickAddGroup), "mQuickAddExperian");
  mQuickAddTransUnion = named(new QCheckBox(mQuickAddGroup), "mQuickAddTransUnion");
  // The boxes are placed in the same order in which connectSlots() passes the focus along.
  // Changing one without the other would make the focus jump back and forth across the row.
  for (QCheckBox* bureau : {mQuickAddEquiFax, mQuickAddExperian, mQuickAddTransUnion})
    bureaus->addWidget(bureau);
  auto* bureauColumn = new QVBoxLayout;
  bureauColumn->setSpacing(2);
  bureauColumn->addLayout(bureauLabelRow);
  bureauColumn->addLayout(bureaus);
  mQuickAddGroupLayout->addLayout(bureauColumn);

  mQuickAddAccountTypeLabel = label(mQuickAddGroup, "mQuickAddAccountTypeLabel");
  // Created without items, so the account types have to be filled in after construction. Until
  // then there is nothing to choose and currentText() is empty.
  mQuickAddAccountType = named(new QComboBox(mQuickAddGroup), "mQuickAddAccountType");
  quickAddColumn(mQuickAddGroupLayout, mQuickAddAccountTypeLabel, mQuickAddAccountType);
  mQuickAddCompanyNameLabel = label(mQuickAddGroup, "mQuickAddCompanyNameLabel");
  mQuickAddCompanyName = lineEdit(mQuickAddGroup, "mQuickAddCompanyName", 0);
  quickAddColumn(mQuickAddGroupLayout, mQuickAddCompanyNameLabel, mQuickAddCompanyName);
  mQuickAddAccountNoLabel = label(mQuickAddGroup, "mQuickAddAccountNoLabel");
  mQuickAddAccountNo = lineEdit(mQuickAddGroup, "mQuickAddAccountNo", 0);
  quickAddColumn(mQuickAddGroupLayout, mQuickAddAccountNoLabel, mQuickAddAccountNo);
  mQuickAddBalanceLabel = label(mQuickAddGroup, "mQuickAddBalanceLabel");
  mQuickAddBalance = lineEdit(mQuickAddGroup, "mQuickAddBalance", 0);
  quickAddColumn(mQuickAddGroupLayout, mQuickAddBalanceLabel, mQuickAddBalance);

  // A fixed gap above the button lines it up with the fields under their labels.
  auto* buttonColumn = new QVBoxLayout;
  buttonColumn->setSpacing(2);
  quickAddButtonSpacer = new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Fixed);
  buttonColumn->addItem(quickAddButtonSpacer);
  mQuickAddButton = button(mQuickAddGroup, "mQuickAddButton", "next.png");
  buttonColumn->addWidget(mQuickAddButton);
  mQuickAddGroupLayout->addLayout(buttonColumn);
  VornInfoPanelBaseLayout->addWidget(mQuickAddGroup);
}

// Runs once, after the widgets exist. A second run would connect each button again, and one click
// would then call its slot twice, for example adding the quick-add items two times.
void VornInfoPanelBase::connectSlots()
{
  // The slots are virtual, so although the connection names the base class, a click runs the
  // override of the object's real class. A derived class must not connect these buttons again for
  // the same purpose.
  connect(mPreviewLetters, &QPushButton::clicked, this, &VornInfoPanelBase::previewLetters);
  connect(mNotifyClient, &QPushButton::clicked, this, &VornInfoPanelBase::notifyClientClicked);
  connect(mCopyAddress, &QPushButton::clicked, this, &VornInfoPanelBase::copyAddressClicked);
  // Naming the base slot also avoids an ambiguity: VornInfoPanel has a second quickAdd that takes
  // a bureau, and a connection through that class would need qOverload to choose between them.
  connect(mQuickAddButton, &QPushButton::clicked, this, &VornInfoPanelBase::quickAdd);
  // Ticking a bureau moves on to the next one, the last to the account type.
  connect(mQuickAddEquiFax, &QCheckBox::stateChanged, mQuickAddExperian, qOverload<>(&QWidget::setFocus));
  // stateChanged is also sent when a box is unticked and when code changes it, so clearing a
  // ticked box moves the focus on as well. Code that empties the row must set the focus after the
  // boxes are cleared, or it ends up elsewhere. The empty qOverload picks the setFocus without
  // arguments, as there is another that takes a focus reason.
  connect(mQuickAddExperian, &QCheckBox::stateChanged, mQuickAddTransUnion, qOverload<>(&QWidget::setFocus));
  connect(mQuickAddTransUnion, &QCheckBox::stateChanged, mQuickAddAccountType, qOverload<>(&QWidget::setFocus));
  connect(mPreviewDeclination, &QPushButton::clicked, this, &VornInfoPanelBase::previewDeclination);
  connect(mPrintDeclination, &QPushButton::clicked, this, &VornInfoPanelBase::printDeclination);
  connect(mPrintLetters, &QPushButton::clicked, this, &VornInfoPanelBase::printLetters);
  connect(mPreviewClientTermAgreement, &QPushButton::clicked, this, &VornInfoPanelBase::previewClientTermAgreement);
  connect(mPrintClientTermAgreement, &QPushButton::clicked, this, &VornInfoPanelBase::printClientTermAgreement);
}

void VornInfoPanelBase::chainTabOrder()
{
  // The order in which Tab visits the fields, which is not quite the order on screen: mCopyAddress
  // stands at the top of the right column but comes last, so that typing goes from the scores
  // straight to the address. A new input field should be added at its place here.
  QWidget* const chain[] = {mFirstName, mMiddleName, mLastName, mBirthDate, mSSN, mEquiFaxScore, mExperianScore,
                            mTransUnionScore, mAddressLine1, mAddressLine2, mCity, mState, mZip, mHomeNumber,
                            mWorkNumber, mCellNumber, mPrevAddressLine1, mPrevAddressLine2, mPrevCity, mPrevState,
                            mPrevZip, mQuickAddEquiFax, mQuickAddExperian, mQuickAddTransUnion, mQuickAddAccountType,
                            mQuickAddCompanyName, mQuickAddAccountNo, mQuickAddBalance, mQuickAddButton,
                            mPreviewLetters, mPrintLetters, mNotifyClient, mCopyAddress};
  // Starts at 1 because each call links a widget to the one before it; 33 widgets make 32 links.
  // The links must be made from front to back, since each call moves the second widget to the
  // place right after the first.
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// Sets only titles, labels and help texts, so running it again leaves what the user has entered
// alone. The English texts are also the keys by which tr() finds translations; even a change to a
// double space makes an existing translation miss and the English text appear.
void VornInfoPanelBase::languageChange()
{
  // One text serves the group and the controls in it, so help asked for anywhere in the row
  // explains the whole sequence. It is looked up once and shared. The paragraph tags make Qt show
  // it as rich text, whereas the other help texts are plain and rely on their line breaks.
  QString const quickAddHelp = tr(
      "<p>This group contains the <b>Quick Add</b> feature.  This feature allows for the entry of the "
      "Bureau, Account Type, Company Name, Account No., and Balance.</p>\n<p>Any one or combination of "
      "EquiFax, Experian, and Trans Union bureaus may be selected.   A credit record will be created for "
      "each bureau selected, allowing the creation of up to three new records from a single "
      "entry.</p>\n<p>Use the tab or enter keys to advance to the next \"Quick Add\" field.  Once focus is "
      "on the <b>Add Credit Item(s)</b> button, pressing the enter key will create new credit items, clear "
      "the fields, and reset focus to the \"EquiFax\" check-off control so you can begin entering new "
      "credit items.</p>");
  setWindowTitle(tr("Vorn Info."));
  mIdentification->setTitle(tr("Identification"));
  mFirstNameLabel->setText(tr("First Name"));
  mFirstName->setWhatsThis(tr(
      "Enter the customer's first name in this field.  The customer's first name is displayed on the "
      "credit bureau letters."));
  mMiddleNameLabel->setText(tr("Middle Name"));
  mMiddleName->setWhatsThis(tr(
      "Enter the customer's middle name in this field.  If you only have the customer's middle initial, "
      "enter that here.  The customer's middle initial is displayed on the credit bureau letters."));
  mLastNameLabel->setText(tr("Last Name"));
  mLastName->setWhatsThis(tr(
      "Enter the customer's last name in this field.  The customer's last name is displayed on the credit "
      "bureau letters."));
  mBirthDateLabel->setText(tr("Date of Birth"));
  mBirthDate->setWhatsThis(tr(
      "Enter the customer's birth date in this field.  Click on the down-arrow button to the immediate "
      "right to see a calendar.  You can use this calendar to select the customer's birth date."));
  mSSNlabel->setText(tr("Social Security Number"));
  mSSN->setWhatsThis(tr(
      "Enter the customer's social security number in this field.    The customer's social security number "
      "is displayed on the credit bureau letters."));
  mCreditScores->setTitle(tr("Credit Scores"));
  mEquiFaxScoreLabel->setText(tr("EquiFax"));
  mEquiFaxScore->setWhatsThis(tr(
      "Enter the customer's EquiFax credit score in this field.  This score is presented to the customer "
      "on the \"Credit Resolution\" tab of their Private Client Site."));
  mExperianScoreLabel->setText(tr("Experian"));
  mExperianScore->setWhatsThis(tr(
      "Select the customer's Experian credit score in this field.  This score is presented to the customer "
      "on the \"Credit Resolution\" tab of their Private Client Site."));
  mTransUnionScoreLabel->setText(tr("Trans Union"));
  mTransUnionScore->setWhatsThis(tr(
      "Select the customer's Trans Union credit score in this field.  This score is presented to the "
      "customer on the \"Credit Resolution\" tab of their Private Client Site."));
  mDeclinationGroup->setTitle(tr("Declination Letter"));
  mPreviewDeclination->setText(tr("Preview"));
  mPreviewDeclination->setWhatsThis(tr(
      "Click this button to preview the customer's Declination Letter in Microsoft Word.\n\nNote: you must "
      "have Microsoft Word installed on your computer to preview or print the Declination Letter."));
  mPrintDeclination->setText(tr("Print"));
  mPrintDeclination->setWhatsThis(tr(
      "Click this button to print the customer's Declination Letter using Microsoft Word.\n\nNote: you "
      "must have Microsoft Word installed on your computer to preview or print the Declination Letter."));
  groupBox8->setTitle(tr("Client Term Agreement"));
  mPreviewClientTermAgreement->setText(tr("Preview"));
  mPrintClientTermAgreement->setText(tr("Print"));
  mPreviewLetters->setText(tr("Preview Letters"));
  mPreviewLetters->setWhatsThis(tr(
      "Click this button to preview the customer's credit bureau letters in Microsoft Word.\nNote: you "
      "must have Microsoft Word installed on your computer to preview or print the credit bureau letters."));
  mPrintLetters->setText(tr("Print Letters"));
  mPrintLetters->setWhatsThis(tr(
      "Click this button to print the customer's credit bureau letters in Microsoft Word.\n\nNote: you "
      "must have Microsoft Word installed on your computer to preview or print the credit bureau letters."));
  mNotifyClient->setText(tr("Notify Client"));
  mNotifyClient->setWhatsThis(tr(
      "Clicking this button notifies the customer, via email, that their credit repair has begun. The "
      "email message provides them with instructions on how to complete their \"Credit Resolution\" form."));
  mCopyAddress->setText(tr("Copy all address information from Applicant"));
  mCopyAddress->setWhatsThis(tr(
      "Clicking this button copies the \"Current Address\" and \"Previous Address\" information from the "
      "Applicant's tab to the Co-Applicant.  Click this if the applicants have been living together for "
      "the current & past residence."));
  mCurrentAddress->setTitle(tr("Current Address"));
  mAddressLine1label->setText(tr("Address"));
  mAddressLine1->setWhatsThis(tr(
      "Enter the customer's street home address in this field. This information is displayed on the credit "
      "bureau letters."));
  mAddressLine2label->setText(tr("Address"));
  mAddressLine2->setWhatsThis(tr(
      "Enter the second line of the customer's street home address in this field (i.e., \"Suite 200\", "
      "\"Apt. A\", etc.)  This information is displayed on the credit bureau letters."));
  mCityLabel->setText(tr("City"));
  mCity->setWhatsThis(tr(
      "Enter the city of the customer's home address in this field.  This information is displayed on the "
      "credit bureau letters."));
  mStateLabel->setText(tr("State"));
  mState->setWhatsThis(tr(
      "Select the state of the customer's home address in this field.  This information is displayed on "
      "the credit bureau letters."));
  mZipLabel->setText(tr("Zip"));
  mZip->setWhatsThis(tr(
      "Enter the zip code of the customer's home address in this field.  This information is displayed on "
      "the credit bureau letters."));
  mHomeNumberLabel->setText(tr("Home Number"));
  mHomeNumber->setWhatsThis(tr("Enter the customer's home telephone number in this field (i.e., \"123 555-1234\")."));
  mWorkNumberLabel->setText(tr("Work Number"));
  mWorkNumber->setWhatsThis(tr("Enter the customer's work telephone number in this field (i.e., \"123 555-9876\")."));
  mCellNumberLabel->setText(tr("Cell Number"));
  mCellNumber->setWhatsThis(tr(
      "Enter the customer's cellular or mobile telephone number in this field (i.e., \"123 555-5678\")."));
  mPreviousAddress->setTitle(tr("Previous Address"));
  mPrevAddressLine1label->setText(tr("Address"));
  mPrevAddressLine1->setWhatsThis(tr("Enter the customer's previous street home address in this field."));
  mPrevAddressLine2label->setText(tr("Address"));
  mPrevAddressLine2->setWhatsThis(tr(
      "Enter the second line of the customer's previous street home address in this field (i.e., \"Suite "
      "200\", \"Apt. A\", etc.)"));
  mPrevCityLabel->setText(tr("City"));
  mPrevCity->setWhatsThis(tr("Enter the city of the customer's previous home address in this field."));
  mPrevStateLabel->setText(tr("State"));
  mPrevState->setWhatsThis(tr("Select the state of the customer's previous home address in this field."));
  mPrevZipLabel->setText(tr("Zip"));
  mPrevZip->setWhatsThis(tr(
      "Enter the zip code of the customer's previous home address in this field.  This information is "
      "displayed on the credit bureau letters."));
  mQuickAddGroup->setTitle(QString());
  mQuickAddGroup->setWhatsThis(quickAddHelp);
  mQuickAddEquiFax->setText(tr("EquiFax"));
  mQuickAddBureaLabel->setText(tr("Bureau"));
  mQuickAddEquiFax->setWhatsThis(quickAddHelp);
  mQuickAddExperian->setText(tr("Experian"));
  mQuickAddExperian->setWhatsThis(quickAddHelp);
  mQuickAddTransUnion->setText(tr("Trans Union"));
  mQuickAddTransUnion->setWhatsThis(quickAddHelp);
  mQuickAddAccountTypeLabel->setText(tr("Account Type"));
  mQuickAddAccountType->setWhatsThis(quickAddHelp);
  mQuickAddCompanyNameLabel->setText(tr("Company Name"));
  mQuickAddCompanyName->setWhatsThis(quickAddHelp);
  mQuickAddAccountNoLabel->setText(tr("Account No."));
  mQuickAddAccountNo->setWhatsThis(quickAddHelp);
  mQuickAddBalanceLabel->setText(tr("Balance"));
  mQuickAddBalance->setWhatsThis(quickAddHelp);
  mQuickAddButton->setText(tr("Add Credit Item(s)"));
  mQuickAddButton->setWhatsThis(quickAddHelp);
  mHistoryGroup->setTitle(tr("Credit Report Information"));
  // The user can read this title for as long as the placeholder is visible.
  mHistoryPlaceholder->setTitle(tr("replace this with a VornHistoryPanel"));

}

// The default slots do nothing, so a button whose slot is not overridden can be clicked without
// effect. An override must keep the exact signature; a function with other parameters would be a
// separate one, and the click would still end here.
void VornInfoPanelBase::notifyClientClicked() {}
void VornInfoPanelBase::copyAddressClicked() {}
void VornInfoPanelBase::quickAdd() {}
void VornInfoPanelBase::previewDeclination() {}
void VornInfoPanelBase::previewLetters() {}
void VornInfoPanelBase::printDeclination() {}
void VornInfoPanelBase::printLetters() {}
void VornInfoPanelBase::previewClientTermAgreement() {}
void VornInfoPanelBase::printClientTermAgreement() {}
