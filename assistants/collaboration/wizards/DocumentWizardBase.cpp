#include "assistants/collaboration/wizards/DocumentWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

DocumentWizardBase::DocumentWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : LegacyWizard(parent, name ? name : "DocumentWizardBase", modal, flags)
{
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("document48.png")));
  QFont title = font();
  title.setPointSize(9);
  title.setBold(true);
  setTitleFont(title);

  // Page 1: the overview, one row per step.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "document48.png", textLabel9_2_2_2,
              textLabel10_2_2_2,
              {
                  {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
                  {textLabel3_2, "textLabel3_2", "folderDocument.png", textLabel1_3_2, "textLabel1_3_2"},
                  {textLabel3_2_2, "textLabel3_2_2", "folderEdit.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
                  {textLabel3_2_2_2, "textLabel3_2_2_2", "folderPreferences.png", textLabel1_3_2_2_2,
                   "textLabel1_3_2_2_2"},
                  {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2,
                   "textLabel1_3_2_2_2_2"},
                  {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2,
                   "textLabel1_3_2_2_2_2_2"},
              });
  addPage(mOpeningPage, QString());

  // Page 2: the documents.
  mAttachmentsPage = makeWizardPage(this, "mAttachmentsPage", mAttachmentsPageLayout);
  addWizardPageHeader(mAttachmentsPage, mAttachmentsPageLayout, 1,
                      {"textLabel9_2_3", "textLabel10_2_3", "textLabel11_3", "textLabel12_3"}, "folderDocument.png",
                      {textLabel9_2_3, textLabel10_2_3, textLabel11_3, textLabel12_3});
  mInsertDocumentsPlaceholder =
    makePlaceholderBox(mAttachmentsPage, "mInsertDocumentsPlaceholder", QSize(614, 220), kFixedSize);
  mAttachmentsPageLayout->addWidget(mInsertDocumentsPlaceholder, 1, 0);
  mAttachmentsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mAttachmentsPage, QString());

  // Page 3: the project's name and description.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"}, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  textLabel1 = new QLabel(mDescriptionPage);
  textLabel1->setObjectName("textLabel1");
  textLabel1->setMaximumHeight(20);
  mDescriptionPageLayout->addWidget(textLabel1, 1, 0);
  mSummary = new QLineEdit(mDescriptionPage);
  mSummary->setObjectName("mSummary");
  mSummary->setMinimumWidth(580);
  mDescriptionPageLayout->addWidget(mSummary, 2, 0);
  textLabel2 = new QLabel(mDescriptionPage);
  textLabel2->setObjectName("textLabel2");
  textLabel2->setMaximumHeight(38);
  mDescriptionPageLayout->addWidget(textLabel2, 3, 0);
  mProjectDescriptionPlaceholder =
    makePlaceholderBox(mDescriptionPage, "mProjectDescriptionPlaceholder", QSize(580, 200),
                       QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
  mProjectDescriptionPlaceholder->setFocusPolicy(Qt::TabFocus);
  mDescriptionPageLayout->addWidget(mProjectDescriptionPlaceholder, 4, 0);
  addPage(mDescriptionPage, QString());

  // Page 4: due date and priority.
  mProjectDetailsPage = makeWizardPage(this, "mProjectDetailsPage", mProjectDetailsPageLayout);
  addWizardPageHeader(mProjectDetailsPage, mProjectDetailsPageLayout, 1,
                      {"textLabel9_2", "textLabel10_2", "textLabel11", "textLabel12"}, "folderPreferences.png",
                      {textLabel9_2, textLabel10_2, textLabel11, textLabel12});
  mProjectInfoPlaceholder =
    makePlaceholderBox(mProjectDetailsPage, "mProjectInfoPlaceholder", QSize(614, 180), kFixedSize);
  mProjectDetailsPageLayout->addWidget(mProjectInfoPlaceholder, 1, 0);
  mProjectDetailsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mProjectDetailsPage, QString());

  // Page 5: work and participants; the box grows with the page.
  mCollaboratorPage = makeWizardPage(this, "mCollaboratorPage", mCollaboratorPageLayout);
  addWizardPageHeader(mCollaboratorPage, mCollaboratorPageLayout, 1,
                      {"textLabel9_2_3_2", "textLabel10_2_3_2", "textLabel11_3_2", "textLabel12_3_2"}, "users4.png",
                      {textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2});
  mParticipantsTaskPlaceholder = new QGroupBox(mCollaboratorPage);
  mParticipantsTaskPlaceholder->setObjectName("mParticipantsTaskPlaceholder");
  mCollaboratorPageLayout->addWidget(mParticipantsTaskPlaceholder, 1, 0);
  addPage(mCollaboratorPage, QString());

  // Page 6: notifications and reminders.
  mNotificationsPage = makeWizardPage(this, "mNotificationsPage", mNotificationsPageLayout);
  addWizardPageHeader(mNotificationsPage, mNotificationsPageLayout, 2,
                      {"textLabel9_2_3_2_3", "textLabel10_2_3_2_3", "textLabel11_3_2_3", "textLabel12_3_2_3"},
                      "folderTime.png",
                      {textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3});
  mNotificationsRemindersPlaceholder =
    makePlaceholderBox(mNotificationsPage, "mNotificationsRemindersPlaceholder", QSize(570, 200), kFixedSize);
  mNotificationsPageLayout->addWidget(mNotificationsRemindersPlaceholder, 1, 0);
  mNotificationsPageLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
  mNotificationsPageLayout->addItem(makeVerticalSpace(), 2, 0);
  addPage(mNotificationsPage, QString());

  // Page 7: the summary; the box grows with the page.
  mSummaryPage = makeWizardPage(this, "mSummaryPage", mSummaryPageLayout);
  addWizardPageHeader(mSummaryPage, mSummaryPageLayout, 1,
                      {"textLabel9_2_3_2_3_2", "textLabel10_2_3_2_3_2", "textLabel11_3_2_3_2", "textLabel12_3_2_3_2"},
                      "document48.png",
                      {textLabel9_2_3_2_3_2, textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2});
  mSummaryPlaceholder = new QGroupBox(mSummaryPage);
  mSummaryPlaceholder->setObjectName("mSummaryPlaceholder");
  mSummaryPageLayout->addWidget(mSummaryPlaceholder, 1, 0);
  addPage(mSummaryPage, QString());

  languageChange();
  resize(QSize(648, 555).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

DocumentWizardBase::~DocumentWizardBase() = default;

void DocumentWizardBase::languageChange()
{
  setWindowTitle(tr("Document Assistant"));
  textLabel9_2_2_2->setText(QString());
  textLabel10_2_2_2->setText(tr("<h2><b>Document Assistant Overview</b></h2>"));
  textLabel3->setText(QString());
  textLabel1_3->setText(tr("<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                           "participants and to manage the work from your document.</h3>"));
  textLabel3_2->setText(QString());
  textLabel1_3_2->setText(
    tr("<b>Step 2</b> - Select documents into the project folder required to complete the work."));
  textLabel3_2_2->setText(QString());
  textLabel1_3_2_2->setText(tr("<b>Step 3</b> - Add your document information to the project folder."));
  textLabel3_2_2_2->setText(QString());
  textLabel1_3_2_2_2->setText(tr("<b>Step 4</b> - Set the due date and prioritize the work."));
  textLabel3_2_2_2_2->setText(QString());
  textLabel1_3_2_2_2_2->setText(
    tr("<b>Step 5</b> - Select the participants responsible for the work and give them instructions."));
  textLabel3_2_2_2_2_2->setText(QString());
  textLabel1_3_2_2_2_2_2->setText(tr("<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                     "participants working on this project with you."));
  setTitle(mOpeningPage, tr("Step 1 of 7"));

  textLabel9_2_3->setText(QString());
  textLabel10_2_3->setText(tr("<h2><b>Select Documents...</b></h2>"));
  textLabel11_3->setText(QString());
  textLabel12_3->setText(tr("All project participants will have access to these materials. Project folder includes "
                            "document check-out/check-in features."));
  mInsertDocumentsPlaceholder->setTitle(tr("InsertDocumentsPlaceholder"));
  setTitle(mAttachmentsPage, tr("Step 2 of 7"));

  textLabel9_2_2->setText(QString());
  textLabel10_2_2->setText(tr("<h2><b>Enter project details...</b></h2>"));
  textLabel11_2->setText(QString());
  textLabel12_2->setText(tr("Enter the following information. This information will be used for the project's "
                            "title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter a description of the work to be done."));
  mProjectDescriptionPlaceholder->setTitle(tr("project description controls go here"));
  setTitle(mDescriptionPage, tr("Step 3 of 7"));

  textLabel9_2->setText(QString());
  textLabel10_2->setText(tr("<h2><b>Set the due date and priority...</b></h2>"));
  textLabel11->setText(QString());
  textLabel12->setText(tr("Vesk will automatically communicate this information to each project participant."));
  mProjectInfoPlaceholder->setTitle(tr("ProjectInfoPlaceholder"));
  setTitle(mProjectDetailsPage, tr("Step 4 of 7"));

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
  textLabel10_2_3_2_3_2->setText(tr("<h2><b>Document Assistant Summary...</b></h2>"));
  textLabel11_3_2_3_2->setText(QString());
  textLabel12_3_2_3_2->setText(tr("The following is a summary of the information you have entered in this personal "
                                  "assistant."));
  mSummaryPlaceholder->setTitle(tr("Summary Panel goes here"));
  setTitle(mSummaryPage, tr("Step 7 of 7"));
}

void DocumentWizardBase::changeResource()
{
  warnNotImplemented("DocumentWizardBase", "changeResource");
}

void DocumentWizardBase::removeResource()
{
  warnNotImplemented("DocumentWizardBase", "removeResource");
}

void DocumentWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("DocumentWizardBase", "taskSummaryTextChanged");
}

void DocumentWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("DocumentWizardBase", "taskSummaryExitFocus");
}

void DocumentWizardBase::createNewContact()
{
  warnNotImplemented("DocumentWizardBase", "createNewContact");
}
