/*
 * Builds the pages of the Document form in the constructor and puts the wording in separately
 * through languageChange(). The constructor creates widgets without text and stores them in the
 * public members, which languageChange() then fills, so it may only run once the pages exist. The
 * subclass later fills the placeholder boxes. The order in which pages are added here has to agree
 * with the hand-written "Step n of 7" titles and with the overview rows.
 */
#include "assistants/collaboration/wizards/DocumentWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// A null name falls back to the class name as the Qt object name; an empty but non-null name is
// passed on unchanged.
DocumentWizardBase::DocumentWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "DocumentWizardBase", modal, flags, "document48.png")
{
  // Page 1: the overview, one row per step.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // A row names a label, its object name, an icon, then the text label and its object name. The
  // label members get their widgets here, and languageChange() lists the same pairs in the same
  // order, so a row added or moved here must be changed there too.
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
  // The title stays empty here because titles are translated text, which languageChange() sets.
  addPage(mOpeningPage, QString());

  // Page 2: the documents.
  mAttachmentsPage =
    addDocumentPage("mAttachmentsPage", mAttachmentsPageLayout,
                    {"textLabel9_2_3", "textLabel10_2_3", "textLabel11_3", "textLabel12_3"},
                    {textLabel9_2_3, textLabel10_2_3, textLabel11_3, textLabel12_3});

  // Page 3: the project's name and description.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"}, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  // Creates the name field mSummary and the empty group box for the description. The rich text
  // editor is put into that box later by the subclass.
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, QSizePolicy::Expanding, textLabel1, mSummary,
                       textLabel2, mProjectDescriptionPlaceholder);
  addPage(mDescriptionPage, QString());

  // The details page is step 4 and the shared work pages follow it, which makes up the seven steps
  // of the titles. Swapping these two calls would put the pages out of step with their numbers.
  addProjectDetailsPage();
  addWorkPages("document48.png", nullptr, 460);

  // Must follow the creation of the pages, since it writes through the label pointers set above.
  // Although virtual, the call runs this class's version, because no subclass part exists yet
  // during construction.
  languageChange();
  // Comes after the texts so that the minimum size takes them into account. The larger value wins
  // in each direction: a minimum of 700 by 500 would give a window of 700 by 555.
  resize(QSize(648, 555).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

DocumentWizardBase::~DocumentWizardBase() = default;

// Only sets texts on existing widgets and creates none, so it can run again after a change of
// language.
void DocumentWizardBase::languageChange()
{
  setWindowTitle(tr("Document Assistant"));
  // Six label pairs are handed over but only step1 to step5 are worded here, so a text for the
  // sixth pair has to come from setOverviewTexts() itself. The designated initialisers must keep
  // the order in which the struct declares its fields.
  setOverviewTexts({mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
                    {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2}, {textLabel3_2_2, textLabel1_3_2_2},
                      {textLabel3_2_2_2, textLabel1_3_2_2_2}, {textLabel3_2_2_2_2, textLabel1_3_2_2_2_2},
                      {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2}}}},
                   {.heading = tr("<h2><b>Document Assistant Overview</b></h2>"),
                    .step1 = tr("<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                               "participants and to manage the work from your document.</h3>"),
                    .step2 = tr("<b>Step 2</b> - Select documents into the project folder required to complete "
                                "the work."),
                    .step3 = tr("<b>Step 3</b> - Add your document information to the project folder."),
                    .step4 = tr("<b>Step 4</b> - Set the due date and prioritize the work."),
                    .step5 = tr("<b>Step 5</b> - Select the participants responsible for the work and give them "
                                "instructions.")});

  setDocumentPageTexts(mAttachmentsPage, {textLabel9_2_3, textLabel10_2_3, textLabel11_3, textLabel12_3},
                       tr("<h2><b>Select Documents...</b></h2>"), tr("Step 2 of 7"));

  setHeaderTexts({textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2},
                 tr("<h2><b>Enter project details...</b></h2>"),
                 tr("Enter the following information. This information will be used for the project's "
                    "title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter a description of the work to be done."));
  // The number is written by hand and follows from the order of the addPage() calls: opening page
  // 1, documents 2, description 3. Adding a page means renumbering these titles, including those
  // passed to the shared helpers.
  setTitle(mDescriptionPage, tr("Step 3 of 7"));

  setProjectDetailsTexts(tr("Step 4 of 7"));
  setWorkPageTexts(tr("<h2><b>Document Assistant Summary...</b></h2>"));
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
