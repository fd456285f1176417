/*
 * Builds the form's widgets, gives them their texts and connects three of them to overridable
 * slots. The constructor fixes the order: the two columns inside a splitter, the history frame
 * below them, then the texts, the starting size, the connections and the tab order. The column
 * builders create widgets without captions; languageChange supplies those, so it may run only once
 * both columns and the history frame exist. No customer data is read or written here: a subclass
 * fills and reads the fields through the member pointers. Adding a field therefore touches a
 * builder, languageChange and chainTabOrder.
 */
#include "plugins/creditinfo-b/MirefoldInfoPanelBase.h"

#include "controls/QtDateEdit.h"
#include "plugins/creditinfo-common/CreditFormParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QVBoxLayout>

using namespace CreditFormParts;

namespace
{
// The three boxes of the left column come from here. The Fixed vertical policy holds each box at
// the height of its size hint, so spare height in the column does not stretch its rows apart,
// while the Preferred width still follows the column.
QGroupBox* identificationBox(QWidget* parent, char const* name)
{
  QGroupBox* box = groupBox(parent, name);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return box;
}

// The grid of an address group box: margin 11, spacing 6, its rows at the top.
QGridLayout* addressGrid(QGroupBox* box)
{
  // Minimum takes the size hint as the least height: the box may grow with its column but is not
  // squeezed below what its rows need.
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  // Constructing the grid with the box as parent installs it as the box's layout. A widget takes
  // one layout only, so call this once for each box.
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(11, 11, 11, 11);
  grid->setSpacing(6);
  grid->setAlignment(Qt::AlignTop);
  return grid;
}

// The width is capped, not fixed: the box may still become narrower than 50 pixels, but it never
// takes more of the city row than that. It is returned without entries.
QComboBox* stateBox(QWidget* parent, char const* name)
{
  QComboBox* box = named(new QComboBox(parent), name);
  box->setMaximumWidth(50);
  return box;
}

QLineEdit* zipEdit(QWidget* parent, char const* name)
{
  QLineEdit* edit = lineEdit(parent, name, 10);
  // A fixed width sets minimum and maximum alike, so widening the form gives the extra room to the
  // zip field's neighbours in the row.
  edit->setFixedWidth(75);
  return edit;
}
} // namespace

MirefoldInfoPanelBase::MirefoldInfoPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  // A null name falls back to the class name, so that the panel can still be found by its object
  // name.
  setObjectName(QString::fromUtf8(name ? name : "MirefoldInfoPanelBase"));
  MirefoldInfoPanelBaseLayout = new QVBoxLayout(this);
  MirefoldInfoPanelBaseLayout->setObjectName(QStringLiteral("MirefoldInfoPanelBaseLayout"));
  MirefoldInfoPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  MirefoldInfoPanelBaseLayout->setSpacing(0);

  // The splitter has to exist before the builders run, because both hang their column into it. The
  // left one is built first and so becomes the left pane, as a splitter shows its children in the
  // order they were added.
  splitter2 = named(new QSplitter(Qt::Horizontal, this), "splitter2");
  // Vertically Fixed here and Expanding on mHistoryGroup below: when the window grows in height,
  // the fields above keep theirs and the history gets the gain.
  splitter2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  buildLeftColumn();
  buildRightColumn();
  MirefoldInfoPanelBaseLayout->addWidget(splitter2);

  mHistoryGroup = groupBox(this, "mHistoryGroup");
  mHistoryGroup->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* historyLayout = new QVBoxLayout(mHistoryGroup);
  historyLayout->setContentsMargins(11, 11, 11, 11);
  historyLayout->setSpacing(6);
  // The placeholder is the only item in the history frame's layout and holds the spot for the
  // master-delete history. The layout itself has no member; it is reached through
  // mHistoryGroup->layout().
  mHistoryPlaceholder = groupBox(mHistoryGroup, "mHistoryPlaceholder");
  historyLayout->addWidget(mHistoryPlaceholder);
  MirefoldInfoPanelBaseLayout->addWidget(mHistoryGroup);

  // This must follow the creation of the widgets, as it dereferences nearly all of them, and
  // precede the resize, as captions count in the size hint. Although the method is virtual, a call
  // from this constructor runs this class's version; an override in a subclass is not reached.
  languageChange();
  // Each dimension takes the larger value. With a minimum hint of 900 by 500, for example, the
  // panel starts at 900 by 622, so long translated captions are not cut off by the default size.
  resize(QSize(816, 622).expandedTo(minimumSizeHint()));

  // The slots are virtual and are looked up when the signal fires, so connecting the base's
  // methods here is enough to reach the overrides of a subclass. Connecting them again there would
  // run them twice for one signal.
  connect(mSetupDate, &QtDateEdit::valueChanged, this, &MirefoldInfoPanelBase::setupDateChanged);
  connect(mPreviewAgreement, &QPushButton::clicked, this, &MirefoldInfoPanelBase::previewAgreement);
  connect(mPrintAgreement, &QPushButton::clicked, this, &MirefoldInfoPanelBase::printAgreement);
  chainTabOrder();
}

// Nothing is deleted by hand: the widgets are children of the panel, directly or through the
// splitter, the columns and the boxes, and Qt deletes them with it.
MirefoldInfoPanelBase::~MirefoldInfoPanelBase() = default;

// Each group follows the same steps: create the box, get its layout, add one label and editor pair
// for each row, then put the box into the column. The order of the calls is the order on screen,
// from top to bottom. Tab order is set apart from it in chainTabOrder, so moving a row means
// changing both.
void MirefoldInfoPanelBase::buildLeftColumn()
{
  // This call also sets leftColumn, which has no value before it and is the parent of the boxes
  // that follow. It must therefore stay the first statement.
  layout18 = splitterColumn(splitter2, "layout18", "layout18", leftColumn);

  groupBox1 = identificationBox(leftColumn, "groupBox1");
  QVBoxLayout* identification = groupLayout(groupBox1);
  textLabel1 = label(groupBox1, "textLabel1");
  mFirstName = lineEdit(groupBox1, "mFirstName", 20);
  labelledRow("firstNameRow", identification, textLabel1, mFirstName);
  textLabel2 = label(groupBox1, "textLabel2");
  mMiddleName = lineEdit(groupBox1, "mMiddleName", 20);
  labelledRow("middleNameRow", identification, textLabel2, mMiddleName);
  textLabel3 = label(groupBox1, "textLabel3");
  mLastName = lineEdit(groupBox1, "mLastName", 20);
  labelledRow("lastNameRow", identification, textLabel3, mLastName);
  textLabel3_2 = label(groupBox1, "textLabel3_2");
  mBirthDate = dateEdit(groupBox1, "mBirthDate");
  labelledRow("birthDateRow", identification, textLabel3_2, mBirthDate);
  textLabel3_2_2 = label(groupBox1, "textLabel3_2_2");
  mSSN = lineEdit(groupBox1, "mSSN", 11);
  labelledRow("ssnRow", identification, textLabel3_2_2, mSSN);
  layout18->addWidget(groupBox1);

  groupBox6 = identificationBox(leftColumn, "groupBox6");
  QVBoxLayout* spouse = groupLayout(groupBox6);
  textLabel3_2_2_2 = label(groupBox6, "textLabel3_2_2_2");
  mSpouseFirstName = lineEdit(groupBox6, "mSpouseFirstName", 20);
  labelledRow("spouseFirstNameRow", spouse, textLabel3_2_2_2, mSpouseFirstName);
  textLabel3_2_2_2_2 = label(groupBox6, "textLabel3_2_2_2_2");
  mSpouseLastName = lineEdit(groupBox6, "mSpouseLastName", 20);
  labelledRow("spouseLastNameRow", spouse, textLabel3_2_2_2_2, mSpouseLastName);
  textLabel3_2_2_2_2_3 = label(groupBox6, "textLabel3_2_2_2_2_3");
  mSpouseSSN = lineEdit(groupBox6, "mSpouseSSN", 20);
  labelledRow("spouseSsnRow", spouse, textLabel3_2_2_2_2_3, mSpouseSSN);
  layout18->addWidget(groupBox6);

  buttonGroup1 = identificationBox(leftColumn, "buttonGroup1");
  QVBoxLayout* service = groupLayout(buttonGroup1);
  textLabel1_2 = label(buttonGroup1, "textLabel1_2");
  mPackage = named(new QComboBox(buttonGroup1), "mPackage");
  labelledRow("packageRow", service, textLabel1_2, mPackage);
  textLabel2_2 = label(buttonGroup1, "textLabel2_2");
  mRepresentative = lineEdit(buttonGroup1, "mRepresentative", 0);
  labelledRow("representativeRow", service, textLabel2_2, mRepresentative);
  textLabel3_3 = label(buttonGroup1, "textLabel3_3");
  mTitle = lineEdit(buttonGroup1, "mTitle", 0);
  labelledRow("titleRow", service, textLabel3_3, mTitle);
  textLabel4 = label(buttonGroup1, "textLabel4");
  // Of the two dates in this box only the setup date has its change signal connected, so edits of
  // mCancelDate do not reach setupDateChanged.
  mSetupDate = dateEdit(buttonGroup1, "mSetupDate");
  labelledRow("setupDateRow", service, textLabel4, mSetupDate);
  textLabel5 = label(buttonGroup1, "textLabel5");
  mCancelDate = dateEdit(buttonGroup1, "mCancelDate");
  labelledRow("cancelDateRow", service, textLabel5, mCancelDate);
  layout18->addWidget(buttonGroup1);
}

// Lays the addresses out in grids instead of stacked rows, because a line here may hold several
// fields. The current address uses three columns, since its phone labels are wider than its
// address labels; the previous address has no phones and needs two.
void MirefoldInfoPanelBase::buildRightColumn()
{
  // As on the left, this sets rightColumn, the parent needed by everything below.
  layout18_2 = splitterColumn(splitter2, "layout18", "layout18_2", rightColumn);

  groupBox2 = groupBox(rightColumn, "groupBox2");
  groupBox2Layout = addressGrid(groupBox2);
  textLabel3_2_2_2_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2");
  mAddressLine1 = lineEdit(groupBox2, "mAddressLine1", 60);
  groupBox2Layout->addWidget(textLabel3_2_2_2_2_2, 0, 0);
  // The arguments are row, column, row span and column span: the edit starts beside its label and
  // covers columns 1 and 2, up to the right edge of the phone fields.
  groupBox2Layout->addWidget(mAddressLine1, 0, 1, 1, 2);
  textLabel3_2_2_2_2_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2");
  mAddressLine2 = lineEdit(groupBox2, "mAddressLine2", 60);
  groupBox2Layout->addWidget(textLabel3_2_2_2_2_2_2, 1, 0);
  groupBox2Layout->addWidget(mAddressLine2, 1, 1, 1, 2);
  textLabel3_2_2_2_2_2_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2");
  mCity = lineEdit(groupBox2, "mCity", 30);
  // With nullptr the row joins no layout yet. The state and zip fields are appended to it first,
  // then the finished row goes into the grid as a single item.
  QHBoxLayout* city = labelledRow("cityRow", nullptr, textLabel3_2_2_2_2_2_2_2, mCity);
  textLabel3_2_2_2_2_2_2_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2_2");
  city->addWidget(textLabel3_2_2_2_2_2_2_2_2);
  mState = stateBox(groupBox2, "mState");
  city->addWidget(mState);
  textLabel3_2_2_2_2_2_2_2_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2_2_2");
  city->addWidget(textLabel3_2_2_2_2_2_2_2_2_2);
  mZip = zipEdit(groupBox2, "mZip");
  city->addWidget(mZip);
  // The whole row spans all three columns, so the widths of city, state and zip are shared out
  // within it and do not have to match the grid's columns.
  groupBox2Layout->addLayout(city, 2, 0, 1, 3);
  textLabel3_2_2_2_2_2_2_2_2_2_3 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2_2_2_3");
  mHomeNumber = lineEdit(groupBox2, "mHomeNumber", 20);
  textLabel3_2_2_2_2_2_2_2_2_2_3_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2_2_2_3_2");
  mWorkNumber = lineEdit(groupBox2, "mWorkNumber", 20);
  textLabel3_2_2_2_2_2_2_2_2_2_3_2_2 = label(groupBox2, "textLabel3_2_2_2_2_2_2_2_2_2_3_2_2");
  mCellNumber = lineEdit(groupBox2, "mCellNumber", 20);
  // Grid rows 0 to 2 hold the two address lines and the city, so the phones begin at 3 and fill
  // rows 3, 4 and 5.
  int line = 3;
  // The first entry spells out the pair type because the list takes its element type from it; the
  // two entries in plain braces are converted to that type.
  for (auto [phoneLabel, phone] : {std::pair<QLabel*, QLineEdit*>{textLabel3_2_2_2_2_2_2_2_2_2_3, mHomeNumber},
                                   {textLabel3_2_2_2_2_2_2_2_2_2_3_2, mWorkNumber},
                                   {textLabel3_2_2_2_2_2_2_2_2_2_3_2_2, mCellNumber}})
  {
    // The label covers columns 0 and 1 and the edit sits in column 2. The row number is raised
    // only in the second call, after its use, so label and edit share a row: home at 3, work at 4,
    // cell at 5.
    groupBox2Layout->addWidget(phoneLabel, line, 0, 1, 2);
    groupBox2Layout->addWidget(phone, line++, 2);
  }
  layout18_2->addWidget(groupBox2);

  groupBox3 = groupBox(rightColumn, "groupBox3");
  groupBox3Layout = addressGrid(groupBox3);
  textLabel3_2_2_2_2_2_3 = label(groupBox3, "textLabel3_2_2_2_2_2_3");
  mPrevAddressLine1 = lineEdit(groupBox3, "mPrevAddressLine1", 60);
  groupBox3Layout->addWidget(textLabel3_2_2_2_2_2_3, 0, 0);
  // No span is needed in this grid: labels stand in column 0 and edits in column 1.
  groupBox3Layout->addWidget(mPrevAddressLine1, 0, 1);
  textLabel3_2_2_2_2_2_2_3 = label(groupBox3, "textLabel3_2_2_2_2_2_2_3");
  mPrevAddressLine2 = lineEdit(groupBox3, "mPrevAddressLine2", 60);
  groupBox3Layout->addWidget(textLabel3_2_2_2_2_2_2_3, 1, 0);
  groupBox3Layout->addWidget(mPrevAddressLine2, 1, 1);
  textLabel3_2_2_2_2_2_2_2_3 = label(groupBox3, "textLabel3_2_2_2_2_2_2_2_3");
  mPrevCity = lineEdit(groupBox3, "mPrevCity", 30);
  QHBoxLayout* prevCity = labelledRow("prevCityRow", nullptr, textLabel3_2_2_2_2_2_2_2_3, mPrevCity);
  textLabel3_2_2_2_2_2_2_2_2_3 = label(groupBox3, "textLabel3_2_2_2_2_2_2_2_2_3");
  prevCity->addWidget(textLabel3_2_2_2_2_2_2_2_2_3);
  mPrevState = stateBox(groupBox3, "mPrevState");
  prevCity->addWidget(mPrevState);
  textLabel3_2_2_2_2_2_2_2_2_2_2 = label(groupBox3, "textLabel3_2_2_2_2_2_2_2_2_2_2");
  prevCity->addWidget(textLabel3_2_2_2_2_2_2_2_2_2_2);
  mPrevZip = zipEdit(groupBox3, "mPrevZip");
  prevCity->addWidget(mPrevZip);
  // Two columns are spanned here, the full width of this grid, against three in the current
  // address.
  groupBox3Layout->addLayout(prevCity, 2, 0, 1, 2);
  layout18_2->addWidget(groupBox3);

  agreementRow = row("agreementRow", layout18_2);
  mPreviewAgreement = button(rightColumn, "mPreviewAgreement", "printPreview.png");
  agreementRow->addWidget(mPreviewAgreement);
  mPrintAgreement = button(rightColumn, "mPrintAgreement", "print.png");
  agreementRow->addWidget(mPrintAgreement);
  // The expanding spacer takes the spare width of the row, which keeps the two buttons together at
  // the left.
  agreementSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  // A spacer item is not a widget and has no parent; the layout owns it from here on and deletes
  // it.
  agreementRow->addItem(agreementSpacer);
}

// Needs every widget of both columns to exist. The path runs down the left column, then down the
// right one, and ends at the agreement buttons, whatever order the widgets were created in.
void MirefoldInfoPanelBase::chainTabOrder()
{
  // To insert a field, place it between its neighbours in this list; the loop joins the pairs by
  // itself.
  QWidget* const chain[] = {mFirstName,        mMiddleName,        mLastName,      mBirthDate,     mSSN,
                            mSpouseFirstName,  mSpouseLastName,    mSpouseSSN,     mPackage,       mRepresentative,
                            mTitle,            mSetupDate,         mCancelDate,    mAddressLine1,  mAddressLine2,
                            mCity,             mState,             mZip,           mHomeNumber,    mWorkNumber,
                            mCellNumber,       mPrevAddressLine1,  mPrevAddressLine2, mPrevCity,   mPrevState,
                            mPrevZip,          mPreviewAgreement,  mPrintAgreement};
  // Starting at 1 gives each widget a predecessor: first name to middle name, middle name to last
  // name and so on, 27 links for the 28 widgets. The links must be made in this ascending order,
  // since each one places its second widget right after its first.
  for (size_t i = 1; i < std::size(chain); ++i)
    setTabOrder(chain[i - 1], chain[i]);
}

// Sets every visible text through tr, so a further call renews the form in the language then in
// use. Typed text in the line edits and the dates stay as they are; the package box is the
// exception. Widgets are reached without null checks, so it relies on finished builders.
void MirefoldInfoPanelBase::languageChange()
{
  setWindowTitle(tr("Mirefold Info."));
  groupBox1->setTitle(tr("Identification"));
  textLabel1->setText(tr("First Name"));
  mFirstName->setWhatsThis(tr(
      "Enter the customer's first name in this field.  The customer's first name is displayed in both the "
      "Customer Term Agreement and the Master Delete form."));
  textLabel2->setText(tr("Middle Name"));
  mMiddleName->setWhatsThis(tr(
      "Enter this customer's middle name in this field.  If you only have the customer's middle initial, "
      "enter that here.  The customer's middle initial is displayed in both the Customer Term Agreement "
      "and the Master Delete form."));
  textLabel3->setText(tr("Last Name"));
  mLastName->setWhatsThis(tr(
      "Enter this customer's last name in this field.  The customer's last name is displayed in both the "
      "Customer Term Agreement and the Master Delete form."));
  textLabel3_2->setText(tr("Date of Birth"));
  mBirthDate->setWhatsThis(tr(
      "Enter this customer's birth date in this field.  Click on the down-arrow button to the immediate "
      "right to see a calendar.  You can use this calendar to select the customer's birth date.\n\nThe "
      "customer's date of birth is displayed in both the Customer Term Agreement and the Master Delete "
      "form."));
  textLabel3_2_2->setText(tr("Social Security Number"));
  mSSN->setWhatsThis(tr(
      "Enter this customer's social security number in this field.    The customer's social security "
      "number is displayed in both the Customer Term Agreement and the Master Delete form."));
  groupBox6->setTitle(tr("Spouse Identification"));
  textLabel3_2_2_2->setText(tr("Spouse's First Name"));
  mSpouseFirstName->setWhatsThis(tr(
      "Enter the first name of this customer's spouse.    The spouse's name is displayed in the Customer "
      "Term Agreement."));
  textLabel3_2_2_2_2->setText(tr("Spouse's Last Name"));
  mSpouseLastName->setWhatsThis(tr(
      "Enter the last name of this customer's spouse.    The spouse's name is displayed in the Customer "
      "Term Agreement."));
  textLabel3_2_2_2_2_3->setText(tr("Spouse's Social Security Number"));
  mSpouseSSN->setWhatsThis(tr(
      "Enter the social security number of this customer's spouse in this field.  The spouse's social "
      "security number is not displayed in either the Customer Term Agreement or the Master Delete form."));
  buttonGroup1->setTitle(tr("Service Information"));
  textLabel1_2->setText(tr("Package"));
  mPackage->setWhatsThis(tr(
      "Select which service package this customer has chosen.  The package name is displayed in the "
      "Customer Term Agreement."));
  textLabel2_2->setText(tr("Representative"));
  // The package box is filled anew, so that its names follow the language; a selection is lost.
  mPackage->clear();
  // The blank entry must come first: the first item added to an empty box becomes the current one,
  // so the box shows no package after a refill. The positions are then 0 for blank, 1 for Tavish
  // and 2 for Corrund; code that wants to keep a choice has to restore it after this method.
  mPackage->addItem(QString());
  mPackage->addItem(tr("Tavish"));
  mPackage->addItem(tr("Corrund"));
  mRepresentative->setWhatsThis(tr(
      "Enter the first & last name of the service representative in this field.  The representative is "
      "displayed in the Customer Term Agreement."));
  textLabel3_3->setText(tr("Title"));
  mTitle->setWhatsThis(tr(
      "Enter the service representative's title in this field.  The title is displayed in the Customer "
      "Term Agreement."));
  textLabel4->setText(tr("Setup Date"));
  mSetupDate->setWhatsThis(tr(
      "Enter the date that this contact's service was setup or initiated.  Click on the down-arrow button "
      "to the immediate right to see a calendar.  You can use this calendar to select the contact's setup "
      "date.\n\nThe setup date is not displayed in either the Customer Term Agreement or the Master Delete "
      "form."));
  textLabel5->setText(tr("Cancel Date"));
  // The three-day rule is only stated in this text and not computed in this class. A setup date on
  // the 10th would mean a cancel date on the 13th; the place to apply that is an override of
  // setupDateChanged.
  mCancelDate->setWhatsThis(tr(
      "This field displays the last day the customer can cancel this service.  This field cannot be "
      "edited; the cancellation date is always three days after the customer's setup date.\n\nThe cancel "
      "date is displayed in the Customer Term Agreement."));
  groupBox2->setTitle(tr("Current Address"));
  textLabel3_2_2_2_2_2->setText(tr("Address"));
  mAddressLine1->setWhatsThis(tr(
      "Enter this customer's street home address in this field.  This information is displayed in both the "
      "Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2->setText(tr("Address"));
  mAddressLine2->setWhatsThis(tr(
      "Enter the second line of this customer's street home address in this field (i.e., \"Suite 200\", "
      "\"Apt. A\", etc.)  This information is displayed in both the Customer Term Agreement and the Master "
      "Delete form."));
  textLabel3_2_2_2_2_2_2_2->setText(tr("City"));
  mCity->setWhatsThis(tr(
      "Enter the city of this customer's home address in this field.  This information is displayed in "
      "both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_2->setText(tr("State"));
  mState->setWhatsThis(tr(
      "Select the state of this customer's home address in this field.  This information is displayed in "
      "both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_2_2->setText(tr("Zip"));
  mZip->setWhatsThis(tr(
      "Enter the zip code of this customer's home address in this field.  This information is displayed in "
      "both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_2_2_3->setText(tr("Home Number"));
  mHomeNumber->setWhatsThis(tr(
      "Enter this customer's home telephone number in this field (i.e., \"123 555-1234\").  This "
      "information is displayed in the Customer Term Agreement."));
  textLabel3_2_2_2_2_2_2_2_2_2_3_2->setText(tr("Work Number"));
  mWorkNumber->setWhatsThis(tr(
      "Enter this customer's work telephone number in this field (i.e., \"123 555-9876\").  This "
      "information is displayed in the Customer Term Agreement."));
  textLabel3_2_2_2_2_2_2_2_2_2_3_2_2->setText(tr("Cell Number"));
  mCellNumber->setWhatsThis(tr(
      "Enter this customer's cellular or mobile telephone number in this field (i.e., \"123 555-5678\").  "
      "This information is displayed in the Customer Term Agreement."));
  groupBox3->setTitle(tr("Previous Address"));
  textLabel3_2_2_2_2_2_3->setText(tr("Address"));
  mPrevAddressLine1->setWhatsThis(tr(
      "Enter this customer's previous street home address in this field.  This information is displayed in "
      "both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_3->setText(tr("Address"));
  mPrevAddressLine2->setWhatsThis(tr(
      "Enter the second line of this customer's previous street home address in this field (i.e., \"Suite "
      "200\", \"Apt. A\", etc.)  This information is displayed in both the Customer Term Agreement and the "
      "Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_3->setText(tr("City"));
  mPrevCity->setWhatsThis(tr(
      "Enter the city of this customer's previous home address in this field.  This information is "
      "displayed in both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_2_3->setText(tr("State"));
  mPrevState->setWhatsThis(tr(
      "Select the state of this customer's previous home address in this field.  This information is "
      "displayed in both the Customer Term Agreement and the Master Delete form."));
  textLabel3_2_2_2_2_2_2_2_2_2_2->setText(tr("Zip"));
  mPrevZip->setWhatsThis(tr(
      "Enter the zip code of this customer's previous home address in this field.  This information is "
      "displayed in both the Customer Term Agreement and the Master Delete form."));
  mPreviewAgreement->setText(tr("Preview Agreement"));
  mPreviewAgreement->setWhatsThis(tr(
      "Click this button to preview this customer's Customer Term Agreement in Microsoft Word.\n\nNote: "
      "you must have Microsoft Word installed on your computer to preview or print the Customer Term "
      "Agreement."));
  mPrintAgreement->setText(tr("Print Agreement"));
  mPrintAgreement->setWhatsThis(tr(
      "Click this button to print this customer's Customer Term Agreement using this computer's default "
      "printer.\n\n<b>Note:</b> you must have Microsoft Word installed on your computer to preview or "
      "print the Customer Term Agreement."));
  mHistoryGroup->setTitle(tr("Master Delete Information"));
  mHistoryPlaceholder->setTitle(tr("replace this with an MirefoldHistoryPanel"));
}

// Runs when no subclass overrides the slot, or when the signal fires while this base is still
// being constructed. The parameter has no name because the warning does not use the date.
void MirefoldInfoPanelBase::setupDateChanged(QDate const&)
{
  warnNotImplemented("MirefoldInfoPanelBase::setupDateChanged(const QDate&)");
}

// The click reaches this body only where the slot is not overridden; it then leaves a warning and
// prints nothing.
void MirefoldInfoPanelBase::printAgreement()
{
  warnNotImplemented("MirefoldInfoPanelBase::printAgreement()");
}

// Kept apart from printAgreement so that each button has its own slot to override.
void MirefoldInfoPanelBase::previewAgreement()
{
  warnNotImplemented("MirefoldInfoPanelBase::previewAgreement()");
}
