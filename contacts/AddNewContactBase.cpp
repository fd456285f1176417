#include "contacts/AddNewContactBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtDebug>

namespace {

template <class Layout>
Layout* namedLayout(char const* name)
{
  auto* const layout = new Layout;
  layout->setObjectName(QString::fromLatin1(name));
  layout->setSpacing(6);
  return layout;
}

template <class Widget>
Widget* namedWidget(QWidget* parent, char const* name)
{
  auto* const widget = new Widget(parent);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A row of a label and its field.
QHBoxLayout* fieldRow(char const* name, QLabel* label, QLineEdit* field)
{
  auto* const row = namedLayout<QHBoxLayout>(name);
  label->setMinimumWidth(70);
  row->addWidget(label);
  row->addWidget(field);
  return row;
}

} // namespace

AddNewContactBase::AddNewContactBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(QString::fromUtf8(name ? name : "AddNewContactBase"));
  setModal(modal);
  AddNewContactBaseLayout = new QGridLayout(this);
  AddNewContactBaseLayout->setObjectName(QStringLiteral("AddNewContactBaseLayout"));
  AddNewContactBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddNewContactBaseLayout->setSpacing(6);
  layout62 = namedLayout<QVBoxLayout>("layout62");

  layout66 = namedLayout<QHBoxLayout>("layout66");
  textLabelIcon = namedWidget<QLabel>(this, "textLabelIcon");
  textLabelIcon->setFixedSize(50, 50);
  layout66->addWidget(textLabelIcon);
  textLabel11_3_2_2_2 = namedWidget<QLabel>(this, "textLabel11_3_2_2_2");
  textLabel11_3_2_2_2->setFixedSize(25, 30);
  textLabel11_3_2_2_2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout66->addWidget(textLabel11_3_2_2_2);
  textLabel1_2 = namedWidget<QLabel>(this, "textLabel1_2");
  textLabel1_2->setWordWrap(true);
  textLabel1_2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  textLabel1_2->setMinimumSize(300, 50);
  layout66->addWidget(textLabel1_2, 1);
  layout62->addLayout(layout66);
  layout62->addStretch();

  layout68 = namedLayout<QVBoxLayout>("layout68");
  textLabel1 = namedWidget<QLabel>(this, "textLabel1");
  mFirstNameLineEdit = namedWidget<QLineEdit>(this, "mFirstNameLineEdit");
  mFirstNameLineEdit->setMaxLength(20);
  layout67 = fieldRow("layout67", textLabel1, mFirstNameLineEdit);
  layout68->addLayout(layout67);
  textLabel2 = namedWidget<QLabel>(this, "textLabel2");
  mLastNameLineEdit = namedWidget<QLineEdit>(this, "mLastNameLineEdit");
  mLastNameLineEdit->setMaxLength(20);
  layout66_2 = fieldRow("layout66_2", textLabel2, mLastNameLineEdit);
  layout68->addLayout(layout66_2);

  buttonGroup2 = namedWidget<QGroupBox>(this, "buttonGroup2");
  auto* const choices = new QHBoxLayout(buttonGroup2);
  choices->setSpacing(6);
  mHomeRadioButton = namedWidget<QRadioButton>(buttonGroup2, "mHomeRadioButton");
  mWorkRadioButton = namedWidget<QRadioButton>(buttonGroup2, "mWorkRadioButton");
  mWorkRadioButton->setChecked(true);
  choices->addWidget(mHomeRadioButton);
  choices->addWidget(mWorkRadioButton);
  choices->addStretch();
  buttonGroup2Buttons = new QButtonGroup(this);
  buttonGroup2Buttons->setObjectName(QStringLiteral("buttonGroup2Buttons"));
  buttonGroup2Buttons->addButton(mHomeRadioButton);
  buttonGroup2Buttons->addButton(mWorkRadioButton);
  layout68->addWidget(buttonGroup2);

  textLabel3 = namedWidget<QLabel>(this, "textLabel3");
  mEmailLineEdit = namedWidget<QLineEdit>(this, "mEmailLineEdit");
  mEmailLineEdit->setMaxLength(40);
  layout65 = fieldRow("layout65", textLabel3, mEmailLineEdit);
  layout68->addLayout(layout65);

  layout64 = namedLayout<QHBoxLayout>("layout64");
  layout64->addStretch();
  mOKButton = new QPushButton(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")), QString(), this);
  mOKButton->setObjectName(QStringLiteral("mOKButton"));
  layout64->addWidget(mOKButton);
  mCancelButton = new QPushButton(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")), QString(), this);
  mCancelButton->setObjectName(QStringLiteral("mCancelButton"));
  layout64->addWidget(mCancelButton);
  layout68->addLayout(layout64);
  layout62->addLayout(layout68);
  AddNewContactBaseLayout->addLayout(layout62, 0, 0);

  languageChange();
  // After the texts: a label's text takes the place of its picture.
  textLabel11_3_2_2_2->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("about.png")));
  resize(QSize(427, 292).expandedTo(minimumSizeHint()));

  connect(mCancelButton, &QPushButton::clicked, this, &QWidget::close);
  connect(mOKButton, &QPushButton::clicked, this, &AddNewContactBase::onOKButtonClicked);

  setTabOrder(mFirstNameLineEdit, mLastNameLineEdit);
  setTabOrder(mLastNameLineEdit, mHomeRadioButton);
  setTabOrder(mHomeRadioButton, mWorkRadioButton);
  setTabOrder(mWorkRadioButton, mEmailLineEdit);
  setTabOrder(mEmailLineEdit, mOKButton);
  setTabOrder(mOKButton, mCancelButton);
}

AddNewContactBase::~AddNewContactBase() = default;

void AddNewContactBase::help()
{
  qWarning("AddNewContactBase::help(): Not implemented yet");
}

void AddNewContactBase::onOKButtonClicked()
{
  qWarning("AddNewContactBase::onOKButtonClicked(): Not implemented yet");
}

void AddNewContactBase::languageChange()
{
  setWindowTitle(tr("AddNewContactBase"));
  textLabelIcon->setText(QString());
  textLabel11_3_2_2_2->setText(QString());
  textLabel1_2->setText(tr("The first step in sharing digital files using Vesk is to create a contact.  Here's all "
                           "that's needed:"));
  textLabel1->setText(tr("First Name"));
  mFirstNameLineEdit->setWhatsThis(
    tr("Enter the first name of the participant or edit whatever has been entered previously."));
  textLabel2->setText(tr("Last Name"));
  mLastNameLineEdit->setWhatsThis(
    tr("Enter the last name of the participant or edit whatever has been entered previously."));
  buttonGroup2->setTitle(tr("Email Preference"));
  mHomeRadioButton->setText(tr("Home"));
  mHomeRadioButton->setWhatsThis(tr("Click on the button where the participant likes their email to be sent."));
  mWorkRadioButton->setText(tr("Work"));
  mWorkRadioButton->setWhatsThis(tr("Click on the button where the participant likes their email to be sent."));
  textLabel3->setText(tr("Email"));
  mEmailLineEdit->setWhatsThis(tr("Enter the email address for home or work indicated above."));
  mOKButton->setText(tr("&OK"));
  mOKButton->setWhatsThis(
    tr("Click the OK button to either add a new contact or to save changes to an existing contact."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setWhatsThis(
    tr("Click the Cancel button to exit the Add/Edit Contact dialog without saving any changes."));
}
