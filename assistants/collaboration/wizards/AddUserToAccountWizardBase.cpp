#include "assistants/collaboration/wizards/AddUserToAccountWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace
{

char const* const kForm = "AddUserToAccountWizardBase";

QLabel* makeText(QWidget* parent, char const* name, bool wrapped)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(wrapped);
  return label;
}

QLabel* makeFixedPicture(QWidget* parent, char const* name, char const* picture, QSize size)
{
  QLabel* const label = makePictureLabel(parent, name, QString::fromLatin1(picture));
  label->setFixedSize(size);
  label->setScaledContents(true);
  return label;
}

// A picture beside its text, one row of the opening page.
QHBoxLayout* pictureRow(QLabel* picture, QLabel* text)
{
  auto* const row = new QHBoxLayout();
  row->addWidget(picture, 0, Qt::AlignTop);
  row->addWidget(text, 1);
  return row;
}

// A bulleted list, each line ended with a carriage return and a line feed.
QString bulletedList(std::initializer_list<char const*> items)
{
  QString list = QStringLiteral("<ul>\r\n");
  for (char const* item : items)
    list += QStringLiteral("<li>") + QString::fromUtf8(item) + QStringLiteral("</li>\r\n");
  return list + QStringLiteral("</ul>\r\n");
}

} // namespace

AddUserToAccountWizardBase::AddUserToAccountWizardBase(QWidget* parent, char const* name, bool modal,
                                                       Qt::WindowFlags flags)
  : LegacyWizard(parent, name ? name : kForm, modal, flags)
{
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("contact48.png")));
  QFont title = font();
  title.setPointSize(9);
  title.setWeight(QFont::Bold);
  setTitleFont(title);

  // Page 1: what adding users means, and the user type.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  textLabel9_2_2_2 = makeFixedPicture(mOpeningPage, "textLabel9_2_2_2", "contact48.png", QSize(50, 50));
  textLabel10_2_2_2 = makeText(mOpeningPage, "textLabel10_2_2_2", false);
  mOpeningPageLayout->addLayout(pictureRow(textLabel9_2_2_2, textLabel10_2_2_2), 0, 0);
  textLabel1_2 = makeText(mOpeningPage, "textLabel1_2", true);
  mOpeningPageLayout->addWidget(textLabel1_2, 1, 0);
  textLabel3 = makeFixedPicture(mOpeningPage, "textLabel3", "mainfolder_open48.png", QSize(50, 50));
  textLabel1_3 = makeText(mOpeningPage, "textLabel1_3", true);
  mOpeningPageLayout->addLayout(pictureRow(textLabel3, textLabel1_3), 2, 0);
  textLabel3_2_2_2 = makeFixedPicture(mOpeningPage, "textLabel3_2_2_2", "users4.png", QSize(50, 50));
  textLabel1_3_2_2_2 = makeText(mOpeningPage, "textLabel1_3_2_2_2", true);
  mOpeningPageLayout->addLayout(pictureRow(textLabel3_2_2_2, textLabel1_3_2_2_2), 3, 0);

  line1 = new QFrame(mOpeningPage);
  line1->setObjectName("line1");
  line1->setFrameShape(QFrame::HLine);
  line1->setFrameShadow(QFrame::Sunken);
  mOpeningPageLayout->addWidget(line1, 4, 0);
  textLabel1_4 = makeText(mOpeningPage, "textLabel1_4", false);
  mOpeningPageLayout->addWidget(textLabel1_4, 5, 0);

  buttonGroup1 = new QGroupBox(mOpeningPage);
  buttonGroup1->setObjectName("buttonGroup1");
  buttonGroup1->setFlat(true);
  buttonGroup1->setStyleSheet(QStringLiteral("QGroupBox#buttonGroup1 { border: none; margin-top: 0; }"));
  auto* const types = new QVBoxLayout(buttonGroup1);
  types->setContentsMargins(0, 0, 0, 0);
  types->setAlignment(Qt::AlignTop);
  mRadioButtonParticipants = new QRadioButton(buttonGroup1);
  mRadioButtonParticipants->setObjectName("mRadioButtonParticipants");
  mRadioButtonParticipants->setChecked(true);
  textLabel1 = makeText(buttonGroup1, "textLabel1", true);
  mRadioButtonResources = new QRadioButton(buttonGroup1);
  mRadioButtonResources->setObjectName("mRadioButtonResources");
  textLabel3_2 = makeText(buttonGroup1, "textLabel3_2", true);
  for (QWidget* const widget : std::initializer_list<QWidget*>{mRadioButtonParticipants, textLabel1,
                                                               mRadioButtonResources, textLabel3_2})
    types->addWidget(widget);
  mUserTypes = new QButtonGroup(this);
  mUserTypes->addButton(mRadioButtonParticipants);
  mUserTypes->addButton(mRadioButtonResources);
  mOpeningPageLayout->addWidget(buttonGroup1, 6, 0);

  auto* const understand = new QHBoxLayout();
  understand->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
  mCheckBoxUnderstand = new QCheckBox(mOpeningPage);
  mCheckBoxUnderstand->setObjectName("mCheckBoxUnderstand");
  understand->addWidget(mCheckBoxUnderstand, 0, Qt::AlignTop);
  textLabel3_3 = makeText(mOpeningPage, "textLabel3_3", true);
  understand->addWidget(textLabel3_3, 1);
  mOpeningPageLayout->addLayout(understand, 7, 0);
  textLabel1_5 = makeText(mOpeningPage, "textLabel1_5", true);
  mOpeningPageLayout->addWidget(textLabel1_5, 8, 0);
  mOpeningPageLayout->addItem(makeVerticalSpace(), 9, 0);
  addPage(mOpeningPage, QString());

  // Page 2: the contacts to invite.
  mCollaboratorPage = makeWizardPage(this, "mCollaboratorPage", mCollaboratorPageLayout);
  textLabel9_2_3_2 = makeFixedPicture(mCollaboratorPage, "textLabel9_2_3_2", "users4.png", QSize(50, 60));
  textLabel10_2_3_2 = makeText(mCollaboratorPage, "textLabel10_2_3_2", false);
  textLabel11_3_2 = makeFixedPicture(mCollaboratorPage, "textLabel11_3_2", "about.png", QSize(25, 30));
  textLabel12_3_2 = makeText(mCollaboratorPage, "textLabel12_3_2", true);
  auto* const heading = new QVBoxLayout();
  heading->addWidget(textLabel10_2_3_2);
  heading->addLayout(pictureRow(textLabel11_3_2, textLabel12_3_2));
  auto* const header = new QHBoxLayout();
  header->addWidget(textLabel9_2_3_2, 0, Qt::AlignTop);
  header->addLayout(heading, 1);
  mCollaboratorPageLayout->addLayout(header, 0, 0);
  mAddRemoveParticipantsPlaceholder =
    makePlaceholderBox(mCollaboratorPage, "mAddRemoveParticipantsPlaceholder", QSize(0, 150),
                       QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
  mCollaboratorPageLayout->addWidget(mAddRemoveParticipantsPlaceholder, 1, 0);
  addPage(mCollaboratorPage, QString());

  languageChange();
  resize(QSize(640, 585).expandedTo(minimumSizeHint()));
  connect(this, &LegacyWizard::helpClicked, this, &AddUserToAccountWizardBase::MeetingWizardBase_helpClicked);
}

AddUserToAccountWizardBase::~AddUserToAccountWizardBase() = default;

void AddUserToAccountWizardBase::languageChange()
{
  setWindowTitle(tr("Add User to Vesk Account Assistant"));
  textLabel9_2_2_2->setText(QString());
  OutsideText::ShowBuilt(textLabel10_2_2_2, tr("<h2><b>Add User(s) to this Vesk Account Assistant</b></h2>"));
  textLabel1_2->setText(tr("You can easily add new users to this Vesk Account.  There are no additional charges as your "
                           "account fees are based on storage/bandwidth, not the number of users."));
  textLabel3->setText(QString());
  OutsideText::ShowBuilt(
    textLabel1_3, tr("<b>Step 1</b> - Choose which User Type the new user(s) will belong to.  This decides their "
                     "level of access to certain areas of your Vesk Account.</h3>"));
  textLabel3_2_2_2->setText(QString());
  OutsideText::ShowBuilt(textLabel1_3_2_2_2, QString::fromUtf8(
    "<b>Step 2</b> - Select the Contacts to be defined as the User Type you’ve selected.  Vesk will deliver email "
    "instructions on how to download and install the software."));
  OutsideText::ShowBuilt(textLabel1_4, tr("<b>Step 1 of 2 - Choose User Type</b>"));
  buttonGroup1->setTitle(QString());
  mRadioButtonParticipants->setText(
    tr("Participant Only - New Users will be instructed to download Vesk and will be able to:"));
  OutsideText::ShowBuilt(
    textLabel1, bulletedList({"<b>View Project Details</b> - Users can view the complete project information – "
                              "not just their individual task description."}));
  mRadioButtonResources->setText(
    tr("Internal Resource - New Users will be instructed to download Vesk and will be able to:"));
  OutsideText::ShowBuilt(textLabel3_2, bulletedList(
    {"<b>Access Your Contact List</b> – Users will have access to contacts stored in RuzizorEdezivu.",
     "<b>View Project Details</b> - Users can view the complete project information – not just their individual "
     "task description.",
     "<b>Start Projects</b> - Users can use Vesk to start projects of their own.",
     "<b>Use Personal Assistants</b> – Users can use the available Personal Assistants to help them complete their "
     "work and delegate assignments."}));
  mCheckBoxUnderstand->setText(QString());
  textLabel3_3->setText(tr("I have read and understand the functionality that will be available to the user(s) that I "
                           "add as Internal Resources to my Vesk Account."));
  textLabel1_5->setText(tr("**NOTE:  If you DO NOT wish to give the user(s) these access rights, we recommend you do "
                           "not add them to your account.  They can still access task assignments via a Private "
                           "Client Site over the Internet."));
  setTitle(mOpeningPage, QString());
  textLabel9_2_3_2->setText(QString());
  OutsideText::ShowBuilt(textLabel10_2_3_2, tr("<h2><b>Define work and select participants...</b></h2>"));
  textLabel11_3_2->setText(QString());
  textLabel12_3_2->setText(tr("Select or add new contacts for your Vesk account. Vesk will automatically deliver a task "
                              "with instructions on how to download and install the software."));
  mAddRemoveParticipantsPlaceholder->setTitle(tr("Add Remove Participants"));
  setTitle(mCollaboratorPage, tr("Step 2 of 2"));
}

void AddUserToAccountWizardBase::changeResource()
{
  warnNotImplemented(kForm, "changeResource");
}

void AddUserToAccountWizardBase::mChangeResource_clicked()
{
  warnNotImplemented(kForm, "mChangeResource_clicked");
}

void AddUserToAccountWizardBase::nextResource()
{
  warnNotImplemented(kForm, "nextResource");
}

void AddUserToAccountWizardBase::removeResource()
{
  warnNotImplemented(kForm, "removeResource");
}

void AddUserToAccountWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented(kForm, "taskSummaryTextChanged");
}

void AddUserToAccountWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented(kForm, "taskSummaryExitFocus");
}

void AddUserToAccountWizardBase::createNewContact()
{
  warnNotImplemented(kForm, "createNewContact");
}

void AddUserToAccountWizardBase::textEditLocationReturnPressed()
{
  warnNotImplemented(kForm, "textEditLocationReturnPressed");
}

void AddUserToAccountWizardBase::MeetingWizardBase_helpClicked()
{
  warnNotImplemented(kForm, "MeetingWizardBase_helpClicked");
}

void AddUserToAccountWizardBase::browseButtonClicked()
{
  warnNotImplemented(kForm, "browseButtonClicked");
}

void AddUserToAccountWizardBase::removeButtonClicked()
{
  warnNotImplemented(kForm, "removeButtonClicked");
}
