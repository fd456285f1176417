/*
 * Builds the opening and description pages, then lets addSharedPages add the shared ones, so the
 * order of these calls is the order of the pages. The constructor passes widget names and pictures
 * but no visible text. languageChange supplies titles, labels and help texts through the pointers
 * that the building helpers leave in the members, so it can run only once the pages exist. The
 * other slots just report that this level implements nothing.
 */
#include "assistants/collaboration/pages/EmailWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

EmailWizardBase::EmailWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "EmailWizardBase", modal, flags, "mailServer.png")
{
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  // Page 1: the overview, one row per step.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // This call fills the label members: nothing else here assigns them before they are used below
  // and in languageChange. Each label stands beside a string of the same name, so keep the two in
  // step when renaming.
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
  // Has to follow addOverview, which supplies the label.
  textLabel1_3->setAlignment(Qt::AlignVCenter);
  addPage(mOpeningPage, QString());

  // Page 2: the project's name and description.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  AssistantPageHeaderNames const descriptionHeader{"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2",
                                                   "textLabel12_2"};
  // The labels stand in the same order as their names in descriptionHeader, and setHeaderTexts
  // takes them in that order too.
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1, descriptionHeader, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, QSizePolicy::Fixed, textLabel1, mSummary,
                       textLabel2, mProjectDescriptionPlaceholder);
  addPage(mDescriptionPage, QString());

  // Comes after the two pages above, which keeps the description page second, as its title "Step 2
  // of 7" says.
  addSharedPages("mailServer.png", nullptr, 460);

  // A virtual call made during construction reaches this class's version even when a subclass
  // overrides languageChange, so a subclass has to set its own texts itself.
  languageChange();
  // expandedTo takes the larger value for each side: a minimum hint of 700 by 500 gives 700 by
  // 553. The hint depends on the texts, so they are set first.
  resize(QSize(651, 553).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

EmailWizardBase::~EmailWizardBase() = default;

void EmailWizardBase::languageChange()
{
  setWindowTitle(tr("Email Assistant"));
  // The six pairs follow the row order given to addOverview, so that each step's text lands in its
  // own row. Members of the text structure that are not named here keep their defaults.
  setOverviewTexts({mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
                    {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2}, {textLabel3_2_2, textLabel1_3_2_2},
                      {textLabel3_2_2_2, textLabel1_3_2_2_2}, {textLabel3_2_2_2_2, textLabel1_3_2_2_2_2},
                      {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2}}}},
                   {.heading = tr("<h2><b>Email Assistant Overview</b></h2>"),
                    .step2 = tr("<b>Step 2</b> - Add your email information to the project folder."),
                    .step4 = tr("<b>Step 4</b> - Select email attachments into the project folder required to "
                                "complete the work.")});

  setHeaderTexts({textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2},
                 tr("<h2><b>Enter project details...</b></h2>"),
                 tr("Enter the following information from your email. This information will be used for "
                    "the project's title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter or copy the email description of the work to be done.\n"));
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  setSharedPageTexts(tr("<h2><b>Insert document(s) into the project folder...</b></h2>"),
                     tr("<h2><b>Email Assistant Summary...</b></h2>"));
}

// This slot and the ones below only report their class and slot name; an override that does not
// call the base version replaces the report.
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
