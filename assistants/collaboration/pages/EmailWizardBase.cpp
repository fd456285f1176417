#include "assistants/collaboration/pages/EmailWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

namespace
{

QSizePolicy const kFixed(QSizePolicy::Fixed, QSizePolicy::Fixed);

QSpacerItem* verticalSpace()
{
  return new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

EmailWizardBase::EmailWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : LegacyWizard(parent, name ? name : "EmailWizardBase", modal, flags)
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("mailServer.png")));
  QFont title = font();
  title.setPointSize(9);
  title.setBold(true);
  setTitleFont(title);

  // Page 1: the overview, one row per step.
  mOpeningPage = makeAssistantPage(this, "mOpeningPage", mOpeningPageLayout);
  buildOpeningPage(
    mOpeningPage, mOpeningPageLayout,
    {textLabel9_2_2_2, "textLabel9_2_2_2", "mailServer.png", textLabel10_2_2_2, "textLabel10_2_2_2"},
    {
      {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
      {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
      {textLabel3_2_2, "textLabel3_2_2", "folderPreferences.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
      {textLabel3_2_2_2, "textLabel3_2_2_2", "folderDocument.png", textLabel1_3_2_2_2, "textLabel1_3_2_2_2"},
      {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2, "textLabel1_3_2_2_2_2"},
      {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2"},
    });
  textLabel9_2_2_2->setAlignment(Qt::AlignVCenter);
  textLabel1_3->setAlignment(Qt::AlignVCenter);
  addPage(mOpeningPage, QString());

  // Page 2: the project's name and description.
  mDescriptionPage = makeAssistantPage(this, "mDescriptionPage", mDescriptionPageLayout);
  char const* const descriptionHeader[4] = {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"};
  addAssistantPageHeader(mDescriptionPage, mDescriptionPageLayout, 1, descriptionHeader, "folderEdit.png",
                         textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2);
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, textLabel1, mSummary, textLabel2,
                       mProjectDescriptionPlaceholder);
  addPage(mDescriptionPage, QString());

  // Page 3: due date and priority.
  mProjectDetailsPage = makeAssistantPage(this, "mProjectDetailsPage", mProjectDetailsPageLayout);
  char const* const detailsHeader[4] = {"textLabel9_2", "textLabel10_2", "textLabel11", "textLabel12"};
  addAssistantPageHeader(mProjectDetailsPage, mProjectDetailsPageLayout, 1, detailsHeader, "folderPreferences.png",
                         textLabel9_2, textLabel10_2, textLabel11, textLabel12);
  mProjectInfoPlaceholder = makePlaceholderBox(mProjectDetailsPage, "mProjectInfoPlaceholder", QSize(614, 180), kFixed);
  mProjectDetailsPageLayout->addWidget(mProjectInfoPlaceholder, 1, 0);
  mProjectDetailsPageLayout->addItem(verticalSpace(), 2, 0);
  addPage(mProjectDetailsPage, QString());

  // Page 4: documents.
  mDocumentPage = makeAssistantPage(this, "mDocumentPage", mDocumentPageLayout);
  char const* const documentHeader[4] = {"textLabel9_2_3_2_2", "textLabel10_2_3_2_2", "textLabel11_3_2_2",
                                         "textLabel12_3_2_2"};
  addAssistantPageHeader(mDocumentPage, mDocumentPageLayout, 1, documentHeader, "folderDocument.png",
                         textLabel9_2_3_2_2, textLabel10_2_3_2_2, textLabel11_3_2_2, textLabel12_3_2_2);
  mInsertDocumentsPlaceholder =
    makePlaceholderBox(mDocumentPage, "mInsertDocumentsPlaceholder", QSize(614, 220), kFixed);
  mDocumentPageLayout->addWidget(mInsertDocumentsPlaceholder, 1, 0);
  mDocumentPageLayout->addItem(verticalSpace(), 2, 0);
  addPage(mDocumentPage, QString());

  // Page 5: work and participants; the box grows with the page.
  mCollaboratorPage = makeAssistantPage(this, "mCollaboratorPage", mCollaboratorPageLayout);
  char const* const collaboratorHeader[4] = {"textLabel9_2_3_2", "textLabel10_2_3_2", "textLabel11_3_2",
                                             "textLabel12_3_2"};
  addAssistantPageHeader(mCollaboratorPage, mCollaboratorPageLayout, 1, collaboratorHeader, "users4.png",
                         textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2);
  mParticipantsTaskPlaceholder = new QGroupBox(mCollaboratorPage);
  mParticipantsTaskPlaceholder->setObjectName("mParticipantsTaskPlaceholder");
  mCollaboratorPageLayout->addWidget(mParticipantsTaskPlaceholder, 1, 0);
  addPage(mCollaboratorPage, QString());

  // Page 6: notifications and reminders.
  mNotificationsPage = makeAssistantPage(this, "mNotificationsPage", mNotificationsPageLayout);
  char const* const notificationsHeader[4] = {"textLabel9_2_3_2_3", "textLabel10_2_3_2_3", "textLabel11_3_2_3",
                                              "textLabel12_3_2_3"};
  addAssistantPageHeader(mNotificationsPage, mNotificationsPageLayout, 2, notificationsHeader, "folderTime.png",
                         textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3);
  mNotificationsRemindersPlaceholder =
    makePlaceholderBox(mNotificationsPage, "mNotificationsRemindersPlaceholder", QSize(570, 200), kFixed);
  mNotificationsPageLayout->addWidget(mNotificationsRemindersPlaceholder, 1, 0);
  mNotificationsPageLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
  mNotificationsPageLayout->addItem(verticalSpace(), 2, 0);
  addPage(mNotificationsPage, QString());

  // Page 7: the summary; the box grows with the page.
  mSummaryPage = makeAssistantPage(this, "mSummaryPage", mSummaryPageLayout);
  char const* const summaryHeader[4] = {"textLabel9_2_3_2_3_2", "textLabel10_2_3_2_3_2", "textLabel11_3_2_3_2",
                                        "textLabel12_3_2_3_2"};
  addAssistantPageHeader(mSummaryPage, mSummaryPageLayout, 1, summaryHeader, "mailServer.png", textLabel9_2_3_2_3_2,
                         textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2);
  mSummaryPlaceholder = new QGroupBox(mSummaryPage);
  mSummaryPlaceholder->setObjectName("mSummaryPlaceholder");
  mSummaryPageLayout->addWidget(mSummaryPlaceholder, 1, 0);
  addPage(mSummaryPage, QString());

  languageChange();
  resize(QSize(651, 553).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

EmailWizardBase::~EmailWizardBase() = default;

void EmailWizardBase::languageChange()
{
  setWindowTitle(tr("Email Assistant"));
  textLabel9_2_2_2->setText(QString());
  textLabel10_2_2_2->setText(tr("<h2><b>Email Assistant Overview</b></h2>"));
  textLabel3->setText(QString());
  textLabel1_3->setText(tr("<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                           "participants and to manage your work.</h3>"));
  textLabel3_2->setText(QString());
  textLabel1_3_2->setText(tr("<b>Step 2</b> - Add your email information to the project folder."));
  textLabel3_2_2->setText(QString());
  textLabel1_3_2_2->setText(tr("<b>Step 3</b> - Set the due date and prioritize the work."));
  textLabel3_2_2_2->setText(QString());
  textLabel1_3_2_2_2->setText(tr("<b>Step 4</b> - Select email attachments into the project folder required to "
                                 "complete the work."));
  textLabel3_2_2_2_2->setText(QString());
  textLabel1_3_2_2_2_2->setText(tr("<b>Step 5</b> - Define work and select participants."));
  textLabel3_2_2_2_2_2->setText(QString());
  textLabel1_3_2_2_2_2_2->setText(tr("<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                     "participants working on this project with you."));
  setTitle(mOpeningPage, tr("Step 1 of 7"));

  textLabel9_2_2->setText(QString());
  textLabel10_2_2->setText(tr("<h2><b>Enter project details...</b></h2>"));
  textLabel11_2->setText(QString());
  textLabel12_2->setText(tr("Enter the following information from your email. This information will be used for "
                            "the project's title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter or copy the email description of the work to be done.\n"));
  mProjectDescriptionPlaceholder->setTitle(tr("project description controls go here"));
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  textLabel9_2->setText(QString());
  textLabel10_2->setText(tr("<h2><b>Set the due date and priority...</b></h2>"));
  textLabel11->setText(QString());
  textLabel12->setText(tr("Vesk will automatically communicate this information to each project participant."));
  mProjectInfoPlaceholder->setTitle(tr("ProjectInfoPlaceholder"));
  setTitle(mProjectDetailsPage, tr("Step 3 of 7"));

  textLabel9_2_3_2_2->setText(QString());
  textLabel10_2_3_2_2->setText(tr("<h2><b>Insert document(s) into the project folder...</b></h2>"));
  textLabel11_3_2_2->setText(QString());
  textLabel12_3_2_2->setText(tr("All project participants will have access to these materials. Project folder "
                                "includes document check-out/check-in features."));
  mInsertDocumentsPlaceholder->setTitle(tr("InsertDocumentsPlaceholder"));
  setTitle(mDocumentPage, tr("Step 4 of 7"));

  textLabel9_2_3_2->setText(QString());
  textLabel10_2_3_2->setText(tr("<h2><b>Define work and select participants...</b></h2>"));
  textLabel11_3_2->setText(QString());
  textLabel12_3_2->setText(tr("Vesk will automatically notify each participant, manage their task(s), and give "
                              "them access to the project folder."));
  mParticipantsTaskPlaceholder->setTitle(tr("Participants Task"));
  setTitle(mCollaboratorPage, tr("Step 5 of 7"));

  textLabel9_2_3_2_3->setText(QString());
  textLabel10_2_3_2_3->setText(tr("<h2><b>Set preferred notifications and reminders...</b></h2>"));
  textLabel11_3_2_3->setText(QString());
  textLabel12_3_2_3->setText(tr("Vesk will automatically monitor the status of each task, remind participants, and "
                                "notify you when there are pending problems."));
  mNotificationsRemindersPlaceholder->setTitle(tr("NotificationsRemindersPlaceholder"));
  setTitle(mNotificationsPage, tr("Step 6 of 7"));

  textLabel9_2_3_2_3_2->setText(QString());
  textLabel10_2_3_2_3_2->setText(tr("<h2><b>Email Assistant Summary...</b></h2>"));
  textLabel11_3_2_3_2->setText(QString());
  textLabel12_3_2_3_2->setText(tr("The following is a summary of the information you have entered in this personal "
                                  "assistant."));
  mSummaryPlaceholder->setTitle(tr("Summary Panel goes here"));
  setTitle(mSummaryPage, tr("Step 7 of 7"));
}

void EmailWizardBase::changeResource()
{
  warnNotImplemented("EmailWizardBase", "changeResource");
}

void EmailWizardBase::removeResource()
{
  warnNotImplemented("EmailWizardBase", "removeResource");
}

void EmailWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("EmailWizardBase", "taskSummaryTextChanged");
}

void EmailWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("EmailWizardBase", "taskSummaryExitFocus");
}

void EmailWizardBase::createNewContact()
{
  warnNotImplemented("EmailWizardBase", "createNewContact");
}

void EmailWizardBase::pushButtonRemove_clicked()
{
  warnNotImplemented("EmailWizardBase", "pushButtonRemove_clicked");
}
