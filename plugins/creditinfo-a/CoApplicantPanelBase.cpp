/*
 * Builds the widgets of the co-applicant group in code: a frameless outer layout holds one group
 * box, which holds a row for the names and a row for number and birth date. The constructor
 * creates and places the widgets without texts, then has languageChange fill in title, labels and
 * help. Values and tab order are left to the derived class, which reaches the fields through the
 * public pointers.
 */
#include "plugins/creditinfo-a/CoApplicantPanelBase.h"

#include "controls/QtDateEdit.h"
#include "plugins/creditinfo-common/CreditFormParts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

using namespace CreditFormParts;

namespace
{
// maxLength goes to the shared lineEdit helper, while maxWidth bounds only the size on screen in
// pixels. The two are independent: a text wider than the field scrolls inside it and is not cut.
QLineEdit* coApplicantEdit(QWidget* parent, char const* name, int maxLength, int maxWidth)
{
  QLineEdit* edit = lineEdit(parent, name, maxLength);
  edit->setMaximumWidth(maxWidth);
  return edit;
}
} // namespace

CoApplicantPanelBase::CoApplicantPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  // A null name falls back to the class name; a name that is given is used as it is, even if
  // empty.
  setObjectName(QString::fromUtf8(name ? name : "CoApplicantPanelBase"));
  CoApplicantPanelBaseLayout = new QVBoxLayout(this);
  CoApplicantPanelBaseLayout->setObjectName(QStringLiteral("CoApplicantPanelBaseLayout"));
  CoApplicantPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  CoApplicantPanelBaseLayout->setSpacing(0);

  mCoApplicantGroup = groupBox(this, "mCoApplicantGroup");
  // The fixed vertical policy holds the group at its hinted height, so spare height in the column
  // does not stretch it.
  mCoApplicantGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  mCoApplicantGroupLayout = groupLayout(mCoApplicantGroup);

  layout34 = row("layout34", mCoApplicantGroupLayout);
  mFirstNameLabel = label(mCoApplicantGroup, "mFirstNameLabel");
  mFirstName = coApplicantEdit(mCoApplicantGroup, "mFirstName", 20, 140);
  mMiddleNameLabel = label(mCoApplicantGroup, "mMiddleNameLabel");
  mMiddleName = coApplicantEdit(mCoApplicantGroup, "mMiddleName", 20, 80);
  mLastNameLabel = label(mCoApplicantGroup, "mLastNameLabel");
  mLastName = coApplicantEdit(mCoApplicantGroup, "mLastName", 20, 150);
  // A braced list in a range-for needs one common element type. Labels and edits differ, so each
  // pointer is cast to QWidget*; without the casts the loop does not compile. The list order is
  // the order from left to right.
  for (QWidget* widget : {static_cast<QWidget*>(mFirstNameLabel), static_cast<QWidget*>(mFirstName),
                          static_cast<QWidget*>(mMiddleNameLabel), static_cast<QWidget*>(mMiddleName),
                          static_cast<QWidget*>(mLastNameLabel), static_cast<QWidget*>(mLastName)})
    layout34->addWidget(widget);

  layout3 = row("layout3", mCoApplicantGroupLayout);
  mSSNlabel = label(mCoApplicantGroup, "mSSNlabel");
  mSSN = coApplicantEdit(mCoApplicantGroup, "mSSN", 11, 90);
  mBirthDateLabel = label(mCoApplicantGroup, "mBirthDateLabel");
  mBirthDate = dateEdit(mCoApplicantGroup, "mBirthDate");
  for (QWidget* widget : {static_cast<QWidget*>(mSSNlabel), static_cast<QWidget*>(mSSN),
                          static_cast<QWidget*>(mBirthDateLabel), static_cast<QWidget*>(mBirthDate)})
    layout3->addWidget(widget);
  // The expanding spacer takes the spare width at the right end, which keeps the number and date
  // fields together at the left. Being no QObject, it has no parent; the layout owns it after
  // addItem and deletes it.
  spacer3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout3->addItem(spacer3);
  CoApplicantPanelBaseLayout->addWidget(mCoApplicantGroup);

  // Must follow the creation of all widgets, since it dereferences them, and precede resize, so
  // that the size hint counts the label texts. Called from a constructor, it runs this class's
  // version even if a derived class overrides it.
  languageChange();
  // expandedTo takes the larger value for width and height separately: a hint of 500 x 90 gives
  // 500 x 103.
  resize(QSize(479, 103).expandedTo(minimumSizeHint()));
}

CoApplicantPanelBase::~CoApplicantPanelBase() = default;

// Sets texts only and touches no field value, so it can run again at any time without losing what
// was typed.
void CoApplicantPanelBase::languageChange()
{
  setWindowTitle(tr("Form1"));
  mCoApplicantGroup->setTitle(tr("Co-Applicant"));
  mFirstNameLabel->setText(tr("First Name"));
  mFirstName->setWhatsThis(tr(
      "Enter the customer's first name in this field.  The customer's first name is displayed on the "
      "credit bureau letters."));
  mMiddleNameLabel->setText(tr("Middle"));
  mMiddleName->setWhatsThis(tr(
      "Enter the customer's middle name in this field.  If you only have the customer's middle initial, "
      "enter that here.  The customer's middle initial is displayed on the credit bureau letters."));
  mLastNameLabel->setText(tr("Last Name"));
  mLastName->setWhatsThis(tr(
      "Enter the customer's last name in this field.  The customer's last name is displayed on the credit "
      "bureau letters."));
  mSSNlabel->setText(tr("SSN"));
  mSSN->setWhatsThis(tr(
      "Enter the customer's social security number in this field.    The customer's social security number "
      "is displayed on the credit bureau letters."));
  mBirthDateLabel->setText(tr("Date of Birth"));
  mBirthDate->setWhatsThis(tr(
      "Enter the customer's birth date in this field.  Click on the down-arrow button to the immediate "
      "right to see a calendar.  You can use this calendar to select the customer's birth date."));
}
