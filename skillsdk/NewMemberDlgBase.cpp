#include "skillsdk/NewMemberDlgBase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QtDebug>

namespace
{
// The program's pictures: a coloured plate with the product's name.
QPixmap signUpPicture(QSize size, QColor colour, QString const& text)
{
  QPixmap picture(size);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(picture.rect()).adjusted(6, 6, -6, -6), 12, 12);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPointSize(18);
  painter.setFont(font);
  painter.drawText(picture.rect(), Qt::AlignCenter, text);
  return picture;
}

QLineEdit* signUpEdit(QWidget* parent, char const* name)
{
  auto* const edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  QPalette grey = edit->palette();
  grey.setColor(QPalette::Active, QPalette::Base, QColor(240, 240, 240));
  grey.setColor(QPalette::Inactive, QPalette::Base, QColor(240, 240, 240));
  // A field that does not apply shows as an empty frame on the dialog's white, not as a grey one.
  grey.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
  edit->setPalette(grey);
  return edit;
}

QLabel* signUpLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// A label above its edit.
QVBoxLayout* labelled(QLabel* label, QLineEdit* edit)
{
  auto* const column = new QVBoxLayout;
  column->setSpacing(2);
  column->addWidget(label);
  column->addWidget(edit);
  return column;
}

QHBoxLayout* sideBySide(QLayout* left, QLayout* right)
{
  auto* const row = new QHBoxLayout;
  row->addLayout(left);
  row->addLayout(right);
  return row;
}
} // namespace

NewMemberDlgBase::NewMemberDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(QString::fromUtf8(name ? name : "NewMemberDlgBase"));
  setModal(modal);
  QPalette white = palette();
  white.setColor(QPalette::Window, QColor(255, 255, 255));
  setPalette(white);
  setAutoFillBackground(true);
  setWindowIcon(QIcon(signUpPicture(QSize(32, 32), QColor(40, 90, 160), QStringLiteral("V"))));

  AlreadyMember = new QCheckBox(this);
  AlreadyMember->setObjectName(QStringLiteral("AlreadyMember"));
  TextLabel5 = signUpLabel(this, "TextLabel5");
  FirstName = signUpEdit(this, "FirstName");
  TextLabel6 = signUpLabel(this, "TextLabel6");
  LastName = signUpEdit(this, "LastName");
  NameHeader = signUpLabel(this, "NameHeader");
  MemberName = signUpEdit(this, "MemberName");
  PasswordHeader = signUpLabel(this, "PasswordHeader");
  Password = signUpEdit(this, "Password");
  Password->setEchoMode(QLineEdit::Password);
  RememberPassword = new QCheckBox(this);
  RememberPassword->setObjectName(QStringLiteral("RememberPassword"));
  RememberPassword->setChecked(true);
  mCompanyNameHeader = signUpLabel(this, "mCompanyNameHeader");
  mCompanyName = signUpEdit(this, "mCompanyName");
  mCompanyNameHeader_2 = signUpLabel(this, "mCompanyNameHeader_2");
  mEmail = signUpEdit(this, "mEmail");
  TextLabel3 = signUpLabel(this, "TextLabel3");
  PhoneNumber = signUpEdit(this, "PhoneNumber");
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  buttonGroup1 = new QButtonGroup(GroupBox1);
  buttonGroup1->setObjectName(QStringLiteral("buttonGroup1"));
  PhoneHome = new QRadioButton(GroupBox1);
  PhoneHome->setObjectName(QStringLiteral("PhoneHome"));
  PhoneWork = new QRadioButton(GroupBox1);
  PhoneWork->setObjectName(QStringLiteral("PhoneWork"));
  PhoneWork->setChecked(true);
  buttonGroup1->addButton(PhoneHome);
  buttonGroup1->addButton(PhoneWork);
  auto* const phoneKinds = new QHBoxLayout(GroupBox1);
  phoneKinds->addWidget(PhoneHome);
  phoneKinds->addWidget(PhoneWork);
  CreateButton = new QPushButton(this);
  CreateButton->setObjectName(QStringLiteral("CreateButton"));
  RegisterLater = new QPushButton(this);
  RegisterLater->setObjectName(QStringLiteral("RegisterLater"));
  pixmapLabel1 = signUpLabel(this, "pixmapLabel1");
  pixmapLabel1->setMaximumSize(200, 131);
  pixmapLabel1->setScaledContents(true);
  pixmapLabel1->setAutoFillBackground(true);
  pixmapLabel1->setPixmap(signUpPicture(QSize(200, 131), QColor(40, 90, 160), QStringLiteral("Vesk")));
  pixmapLabel2 = signUpLabel(this, "pixmapLabel2");
  pixmapLabel2->setMaximumSize(199, 108);
  pixmapLabel2->setScaledContents(true);
  pixmapLabel2->setPixmap(signUpPicture(QSize(199, 108), QColor(120, 150, 60), QStringLiteral("Office")));

  auto* const left = new QVBoxLayout;
  left->addWidget(AlreadyMember);
  left->addLayout(sideBySide(labelled(TextLabel5, FirstName), labelled(TextLabel6, LastName)));
  left->addLayout(sideBySide(labelled(NameHeader, MemberName), labelled(PasswordHeader, Password)));
  auto* const remember = new QHBoxLayout;
  remember->addSpacerItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  remember->addWidget(RememberPassword);
  left->addLayout(remember);
  left->addLayout(
    sideBySide(labelled(mCompanyNameHeader, mCompanyName), labelled(mCompanyNameHeader_2, mEmail)));
  auto* const phone = new QHBoxLayout;
  phone->addLayout(labelled(TextLabel3, PhoneNumber));
  phone->addWidget(GroupBox1);
  left->addLayout(phone);
  auto* const buttons = new QHBoxLayout;
  buttons->addWidget(CreateButton);
  buttons->addWidget(RegisterLater);
  left->addLayout(buttons);
  auto* const right = new QVBoxLayout;
  right->addWidget(pixmapLabel1);
  right->addWidget(pixmapLabel2);
  right->addStretch();
  auto* const columns = new QHBoxLayout(this);
  columns->setContentsMargins(11, 11, 11, 11);
  columns->setSpacing(6);
  columns->addLayout(left);
  columns->addLayout(right);

  languageChange();
  resize(minimumSizeHint().expandedTo(QSize(541, 360)));

  setTabOrder(AlreadyMember, FirstName);
  setTabOrder(FirstName, LastName);
  setTabOrder(LastName, MemberName);
  setTabOrder(MemberName, Password);
  setTabOrder(Password, RememberPassword);
  setTabOrder(RememberPassword, mCompanyName);
  setTabOrder(mCompanyName, mEmail);
  setTabOrder(mEmail, PhoneNumber);
  setTabOrder(PhoneNumber, PhoneHome);
  setTabOrder(PhoneHome, PhoneWork);
  setTabOrder(PhoneWork, CreateButton);
  setTabOrder(CreateButton, RegisterLater);

  connect(CreateButton, &QPushButton::released, this, &NewMemberDlgBase::CreateReleased);
  connect(RegisterLater, &QPushButton::released, this, &NewMemberDlgBase::RegisterLaterReleased);
  connect(AlreadyMember, &QCheckBox::clicked, this, &NewMemberDlgBase::AlreadyMemberClicked);
}

void NewMemberDlgBase::CreateReleased()
{
  qWarning("NewMemberDlgBase::CreateReleased(): Not implemented yet");
}

void NewMemberDlgBase::RegisterLaterReleased()
{
  qWarning("NewMemberDlgBase::RegisterLaterReleased(): Not implemented yet");
}

void NewMemberDlgBase::AlreadyMemberClicked()
{
  qWarning("NewMemberDlgBase::AlreadyMemberClicked(): Not implemented yet");
}

void NewMemberDlgBase::languageChange()
{
  setWindowTitle(tr("Create a Trial Kit Account"));
  AlreadyMember->setText(tr("Already a member? Click here"));
  AlreadyMember->setWhatsThis(
    tr("Click here if you are already a member.  This eliminates the need for you to create a second account "
       "if at some point in the future you logon to a new or different computer."));
  TextLabel5->setText(tr("First Name:"));
  FirstName->setWhatsThis(tr("Enter your first name."));
  TextLabel6->setText(tr("Last Name:"));
  LastName->setWhatsThis(tr("Enter your last name."));
  NameHeader->setText(tr("Choose a Member Name:"));
  MemberName->setWhatsThis(tr("Enter your member name.  This is your Vesk name that will be displayed as a "
                              "reference for other members."));
  PasswordHeader->setText(tr("Choose a Password:"));
  Password->setWhatsThis(tr("Enter your password.  This password will protect access to your Vesk member account "
                            "both from Vesk and from the Vesk Office web site."));
  RememberPassword->setText(tr("Remember Password"));
  RememberPassword->setWhatsThis(
    tr("As the default setting, the program remembers your password; however, if you are concerned about security "
       "issues (if, for example, you share your computer with other individuals) then you may wish to deselect "
       "this preference.  By deselecting this, Vesk will ask you to re-enter your password whenever you logon."));
  mCompanyNameHeader->setText(tr("Company Name/Organization:"));
  mCompanyName->setWhatsThis(tr("Enter the name of the company or organization you work for."));
  mCompanyNameHeader_2->setText(tr("Email Address:"));
  mEmail->setWhatsThis(tr("Enter the e-mail address at which you want to be reached."));
  TextLabel3->setText(tr("Phone Number:"));
  PhoneNumber->setWhatsThis(tr("Enter your current phone number.  This field is optional."));
  GroupBox1->setTitle(tr("This phone number is for your:"));
  PhoneHome->setText(tr("Home"));
  PhoneHome->setWhatsThis(
    tr("Select this opton if the phone number and/or extension you entered is for your home."));
  PhoneWork->setText(tr("Work"));
  PhoneWork->setWhatsThis(
    tr("Select this opton if the phone number and/or extension you entered is for your work."));
  CreateButton->setText(tr("&Create My Member Profile"));
  CreateButton->setShortcut(QKeySequence(tr("Alt+C")));
  CreateButton->setWhatsThis(tr("Click here to continue and login to Vesk."));
  RegisterLater->setText(tr("&Register Later"));
  RegisterLater->setShortcut(QKeySequence(tr("Alt+R")));
  RegisterLater->setWhatsThis(
    tr("Click here to choose to register later.  If you decline to register, you will not have access to Vesk or "
       "any additional features such as ServiceLink.\n\nYou can always register later by selecting Vesk from your "
       "Start menu."));
}
