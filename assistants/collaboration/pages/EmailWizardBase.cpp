#include "assistants/collaboration/pages/EmailWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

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
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "mailServer.png", textLabel9_2_2_2, textLabel10_2_2_2,
              {
                  {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
                  {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
                  {textLabel3_2_2, "textLabel3_2_2", "folderPreferences.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
                  {textLabel3_2_2_2, "textLabel3_2_2_2", "folderDocument.png", textLabel1_3_2_2_2,
                   "textLabel1_3_2_2_2"},
                  {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2,
                   "textLabel1_3_2_2_2_2"},
                  {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2,
                   "textLabel1_3_2_2_2_2_2"},
              });
  textLabel1_3->setAlignment(Qt::AlignVCenter);
  addPage(mOpeningPage, QString());

  // Page 2: the project's name and description.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  AssistantPageHeaderNames const descriptionHeader{"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2",
                                                   "textLabel12_2"};
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1, descriptionHeader, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, QSizePolicy::Fixed, textLabel1, mSummary,
                       textLabel2, mProjectDescriptionPlaceholder);
  addPage(mDescriptionPage, QString());

  // Page 3: due date and priority.
  mProjectDetailsPage = makeWizardPage(this, "mProjectDetailsPage", mProjectDetailsPageLayout);
  AssistantPageHeaderNames const detailsHeader{"textLabel9_2", "textLabel10_2", "textLabel11", "textLabel12"};
  addWizardPageHeader(mProjectDetailsPage, mProjectDetailsPageLayout, 1, detailsHeader, "folderPreferences.png",
                      {textLabel9_2, textLabel10_2, textLabel11, textLabel12});
  mProjectInfoPlaceholder =
    makePlaceholderBox(mProjectDetailsPage, "mProjectInfoPlaceholder", QSize(614, 180), kFixedSize);
  mProjectDetailsPageLayout->addWidget(mProjectInfoPlaceholder, 1, 0);
  mProjectDetailsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mProjectDetailsPage, QString());

  // Page 4: documents.
  mDocumentPage = makeWizardPage(this, "mDocumentPage", mDocumentPageLayout);
  AssistantPageHeaderNames const documentHeader{"textLabel9_2_3_2_2", "textLabel10_2_3_2_2", "textLabel11_3_2_2",
                                         "textLabel12_3_2_2"};
  addWizardPageHeader(mDocumentPage, mDocumentPageLayout, 1, documentHeader, "folderDocument.png",
                      {textLabel9_2_3_2_2, textLabel10_2_3_2_2, textLabel11_3_2_2, textLabel12_3_2_2});
  mInsertDocumentsPlaceholder =
    makePlaceholderBox(mDocumentPage, "mInsertDocumentsPlaceholder", QSize(614, 220), kFixedSize);
  mDocumentPageLayout->addWidget(mInsertDocumentsPlaceholder, 1, 0);
  mDocumentPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mDocumentPage, QString());

  // Page 5: work and participants; the box grows with the page.
  mCollaboratorPage = makeWizardPage(this, "mCollaboratorPage", mCollaboratorPageLayout);
  AssistantPageHeaderNames const collaboratorHeader{"textLabel9_2_3_2", "textLabel10_2_3_2", "textLabel11_3_2",
                                             "textLabel12_3_2"};
  addWizardPageHeader(mCollaboratorPage, mCollaboratorPageLayout, 1, collaboratorHeader, "users4.png",
                      {textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2});
  mParticipantsTaskPlaceholder = new QGroupBox(mCollaboratorPage);
  mParticipantsTaskPlaceholder->setObjectName("mParticipantsTaskPlaceholder");
  mCollaboratorPageLayout->addWidget(mParticipantsTaskPlaceholder, 1, 0);
  addPage(mCollaboratorPage, QString());

  // Page 6: notifications and reminders.
  mNotificationsPage = makeWizardPage(this, "mNotificationsPage", mNotificationsPageLayout);
  AssistantPageHeaderNames const notificationsHeader{"textLabel9_2_3_2_3", "textLabel10_2_3_2_3", "textLabel11_3_2_3",
                                              "textLabel12_3_2_3"};
  addWizardPageHeader(mNotificationsPage, mNotificationsPageLayout, 2, notificationsHeader, "folderTime.png",
                      {textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3});
  mNotificationsRemindersPlaceholder =
    makePlaceholderBox(mNotificationsPage, "mNotificationsRemindersPlaceholder", QSize(570, 200), kFixedSize);
  mNotificationsPageLayout->addWidget(mNotificationsRemindersPlaceholder, 1, 0);
  mNotificationsPageLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
  mNotificationsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mNotificationsPage, QString());

  // Page 7: the summary; the box grows with the page.
  mSummaryPage = makeWizardPage(this, "mSummaryPage", mSummaryPageLayout);
  AssistantPageHeaderNames const summaryHeader{"textLabel9_2_3_2_3_2", "textLabel10_2_3_2_3_2", "textLabel11_3_2_3_2",
                                        "textLabel12_3_2_3_2"};
  addWizardPageHeader(mSummaryPage, mSummaryPageLayout, 1, summaryHeader, "mailServer.png",
                      {textLabel9_2_3_2_3_2, textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2});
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
