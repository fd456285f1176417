/*
 * Builds the eight pages of the form in code and gives them their texts. Pages are added in step
 * order, and those after the overview each carry a header and an empty group box that a shared
 * page can fill. The helpers write the new widgets into the class's members through references,
 * and languageChange then sets the words on them, which is why it runs only after the last page is
 * built. Pages 3 to 8 differ only in names, pictures and sizes, so one table and one loop make
 * them. The slots at the end do nothing but report that they are not implemented.
 */
#include "assistants/collaboration/wizards/MemorizedTasksWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// A null name is replaced by the class's own name before it reaches LegacyWizard.
MemorizedTasksWizardBase::MemorizedTasksWizardBase(QWidget* parent, char const* name, bool modal,
                                                   Qt::WindowFlags flags)
  : LegacyWizard(parent, name ? name : "MemorizedTasksWizardBase", modal, flags)
{
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("memorizedtask.png")));
  // Starts from the form's own font, so the titles keep its family and change only in size and
  // weight.
  QFont title = font();
  title.setPointSize(9);
  title.setWeight(QFont::Bold);
  setTitleFont(title);

  // Page 1: the overview, one row per step.
  mOpeningPage = addGridPage("mOpeningPage", mOpeningPageLayout);
  // Object names of the overview's picture and heading, in that order.
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // The rows stand in step order, which is not the order of the label names: step 4 uses
  // textLabel3_2_2_2_2 and step 5 the shorter textLabel3_2_2_2. languageChange relies on the same
  // pairing, so moving a row here also means moving its text there.
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "memorizedtask.png", textLabel9_2_2_2,
              textLabel10_2_2_2,
              {
                {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
                {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
                {textLabel3_2_2, "textLabel3_2_2", "folderPreferences.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
                {textLabel3_2_2_2_2, "textLabel3_2_2_2_2", "folderDocument.png", textLabel1_3_2_2_2_2,
                 "textLabel1_3_2_2_2_2"},
                {textLabel3_2_2_2, "textLabel3_2_2_2", "memorizedAssignedTask48.png", textLabel1_3_2_2_2,
                 "textLabel1_3_2_2_2"},
                {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "users4.png", textLabel1_3_2_2_2_2_2,
                 "textLabel1_3_2_2_2_2_2"},
                {textLabel3_2_2_2_2_2_2, "textLabel3_2_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2_2,
                 "textLabel1_3_2_2_2_2_2_2"},
              });

  // Page 2: the project's name and description.
  mDescriptionPage = addGridPage("mDescriptionPage", mDescriptionPageLayout);
  // The names and the labels run in parallel: picture, heading, second picture, explanation. A
  // swap in one list alone would give a label the wrong object name.
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"}, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  // Creates mSummary and the description's placeholder, both of which the tab order below needs.
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, QSizePolicy::Fixed, textLabel1, mSummary,
                       textLabel2, mProjectDescriptionPlaceholder);

  // Pages 3 to 8: the header and the placeholder of a shared page.
  struct PlaceholderPage
  {
    // A reference to the class's member, like layout and box below. The members are still unset
    // when the table is written, and the loop assigns the new widgets through these references.
    QWidget*& page;
    char const* pageName;
    QGridLayout*& layout;
    AssistantPageHeaderNames header;
    char const* picture;
    AssistantPageHeaderLabels labels;
    QGroupBox*& box;
    char const* boxName;
    // Left as an empty QSize in the rows that grow, since putPlaceholder reads it only for a fixed
    // box.
    QSize minimum;
    bool grows;
  };
  // The order of the rows is the order of the pages: the project details become page 3, the
  // documents page 4 and the summary page 8. The "Step n of 8" titles in languageChange count on
  // this, and so does the subclass, which passes due date, name and files to the task panel before
  // the task page is left.
  PlaceholderPage const pages[] = {
    {mProjectDetailsPage, "mProjectDetailsPage", mProjectDetailsPageLayout,
     {"textLabel9_2", "textLabel10_2", "textLabel11", "textLabel12"}, "folderPreferences.png",
     {textLabel9_2, textLabel10_2, textLabel11, textLabel12}, mProjectInfoPlaceholder, "mProjectInfoPlaceholder",
     QSize(614, 180), false},
    {mDocumentPage, "mDocumentPage", mDocumentPageLayout,
     {"textLabel9_2_3_2_2", "textLabel10_2_3_2_2", "textLabel11_3_2_2", "textLabel12_3_2_2"}, "folderDocument.png",
     {textLabel9_2_3_2_2, textLabel10_2_3_2_2, textLabel11_3_2_2, textLabel12_3_2_2}, mInsertDocumentsPlaceholder,
     "mInsertDocumentsPlaceholder", QSize(614, 220), false},
    {mCollaboratorPage, "mCollaboratorPage", mCollaboratorPageLayout,
     {"textLabel9_2_3_2", "textLabel10_2_3_2", "textLabel11_3_2", "textLabel12_3_2"}, "memorizedAssignedTask48.png",
     {textLabel9_2_3_2, textLabel10_2_3_2, textLabel11_3_2, textLabel12_3_2}, mTaskPlaceholder, "mTaskPlaceholder",
     QSize(), true},
    {mParticipantsPage, "mParticipantsPage", mParticipantsPageLayout,
     {"textLabel9_2_3_2_4", "textLabel10_2_3_2_4", "textLabel11_3_2_4", "textLabel12_3_2_4"}, "users4.png",
     {textLabel9_2_3_2_4, textLabel10_2_3_2_4, textLabel11_3_2_4, textLabel12_3_2_4}, mParticipantsTaskPlaceholder,
     "mParticipantsTaskPlaceholder", QSize(), true},
    {mNotificationsPage, "mNotificationsPage", mNotificationsPageLayout,
     {"textLabel9_2_3_2_3", "textLabel10_2_3_2_3", "textLabel11_3_2_3", "textLabel12_3_2_3"}, "folderTime.png",
     {textLabel9_2_3_2_3, textLabel10_2_3_2_3, textLabel11_3_2_3, textLabel12_3_2_3},
     mNotificationsRemindersPlaceholder, "mNotificationsRemindersPlaceholder", QSize(570, 200), false},
    {mSummaryPage, "mSummaryPage", mSummaryPageLayout,
     {"textLabel9_2_3_2_3_2", "textLabel10_2_3_2_3_2", "textLabel11_3_2_3_2", "textLabel12_3_2_3_2"},
     "memorizedtask.png", {textLabel9_2_3_2_3_2, textLabel10_2_3_2_3_2, textLabel11_3_2_3_2, textLabel12_3_2_3_2},
     mSummaryPlaceholder, "mSummaryPlaceholder", QSize(), true},
  };
  for (PlaceholderPage const& page : pages) {
    // Has to come first, because it sets both the page and page.layout, which the next two calls
    // use.
    page.page = addGridPage(page.pageName, page.layout);
    addWizardPageHeader(page.page, page.layout, 1, page.header, page.picture, page.labels);
    page.box = putPlaceholder(page.page, page.layout, page.boxName, page.minimum, page.grows);
  }

  // Every label has to exist by now, as languageChange uses them without checking for null. Called
  // from a constructor, it is this class's version that runs, even if a subclass overrides it.
  languageChange();
  // The hint depends on the texts, so the size is taken after they are set. The form opens at 650
  // x 566 or larger: a hint of 600 x 620 gives 650 x 620.
  resize(QSize(650, 566).expandedTo(minimumSizeHint()));
  // Tab leads from the project's name to the box that takes the description editor.
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
  // The slot's body comes from the macro at the end, so a click on Help only gives the notice.
  connect(this, &LegacyWizard::helpClicked, this, &MemorizedTasksWizardBase::MeetingWizardBase_helpClicked);
}

MemorizedTasksWizardBase::~MemorizedTasksWizardBase() = default;

// Makes a page with a grid and adds it at once, so the order of the calls is the order of the
// pages. The grid comes back through the reference. The title stays empty until languageChange
// sets it.
QWidget* MemorizedTasksWizardBase::addGridPage(char const* name, QGridLayout*& layout)
{
  QWidget* const page = makeWizardPage(this, name, layout);
  addPage(page, QString());
  return page;
}

// Puts the box into row 1 of the page's grid, in one of two ways. A growing box ignores the
// minimum and has no spacer below it, so it can use the page's free height. A fixed box keeps its
// size: the documents box, for example, asks for 614 x 220 and does not grow.
QGroupBox* MemorizedTasksWizardBase::putPlaceholder(QWidget* page, QGridLayout* layout, char const* name,
                                                    QSize minimum, bool grows)
{
  if (grows) {
    auto* const box = new QGroupBox(page);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box, 1, 0);
    return box;
  }
  QGroupBox* const box = makePlaceholderBox(page, name, minimum, kFixedSize);
  layout->addWidget(box, 1, 0);
  // Takes up the height that is left over, so that the fixed box stays at the top instead of
  // floating in the middle of its row.
  layout->addItem(makeVerticalSpace(), 2, 0);
  return box;
}

// Only sets texts and creates nothing, so it can run again at any time after the pages are built.
// Texts with markup go through OutsideText::ShowBuilt, plain ones straight to setText.
void MemorizedTasksWizardBase::languageChange()
{
  setWindowTitle(tr("Memorized Tasks Assistant"));
  // These 22 labels carry no words: eight on the overview, one beside the heading and one for each
  // of the seven rows, and two in the header of each of the seven other pages.
  for (QLabel* picture : {textLabel9_2_2_2, textLabel3, textLabel3_2, textLabel3_2_2, textLabel3_2_2_2_2,
                          textLabel3_2_2_2, textLabel3_2_2_2_2_2, textLabel3_2_2_2_2_2_2, textLabel9_2_2, textLabel11_2,
                          textLabel9_2, textLabel11, textLabel9_2_3_2_2, textLabel11_3_2_2, textLabel9_2_3_2,
                          textLabel11_3_2, textLabel9_2_3_2_4, textLabel11_3_2_4, textLabel9_2_3_2_3, textLabel11_3_2_3,
                          textLabel9_2_3_2_3_2, textLabel11_3_2_3_2})
    picture->setText(QString());

  OutsideText::ShowBuilt(textLabel10_2_2_2, tr("<h2><b>Memorized Tasks Assistant Overview</b></h2>"));
  OutsideText::ShowBuilt(
    textLabel1_3, tr("<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                     "participants and to manage your work.</h3>"));
  OutsideText::ShowBuilt(textLabel1_3_2, tr("<b>Step 2</b> - Enter project details."));
  OutsideText::ShowBuilt(textLabel1_3_2_2, tr("<b>Step 3</b> - Set the due date and prioritize the work."));
  OutsideText::ShowBuilt(textLabel1_3_2_2_2_2, tr("<b>Step 4</b> - Insert document(s) into the project folder."));
  OutsideText::ShowBuilt(textLabel1_3_2_2_2, tr("<b>Step 5</b> - Select or create memorized task(s)."));
  OutsideText::ShowBuilt(textLabel1_3_2_2_2_2_2, tr("<b>Step 6 </b>- Define work and select participants."));
  OutsideText::ShowBuilt(
    textLabel1_3_2_2_2_2_2_2, tr("<b>Step 7 </b>- Set preferred notifications and reminders for the "
                                 "participants working on this project with you."));
  // The titles count pages while the overview's rows count steps. The rows end at step 7, because
  // the summary, page 8, has no row of its own.
  setTitle(mOpeningPage, tr("Step 1 of 8"));

  // The same pattern repeats for each page below: the textLabel10 label takes the heading, the
  // textLabel12 label with the same suffix takes the explanation, and the title follows.
  OutsideText::ShowBuilt(textLabel10_2_2, tr("<h2><b>Enter project details...</b></h2>"));
  textLabel12_2->setText(tr("Enter the following information from your email. This information will be used for "
                            "the project's title and description."));
  textLabel1->setText(tr("Please enter a name for this project."));
  // Not visible on the page itself; Qt shows it as What's This help for the field.
  mSummary->setWhatsThis(tr("The name of the project will be used to identify the project in a project list. Make "
                            "the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Enter the description of the work to be done."));
  setTitle(mDescriptionPage, tr("Step 2 of 8"));

  OutsideText::ShowBuilt(textLabel10_2, tr("<h2><b>Set the due date and priority...</b></h2>"));
  textLabel12->setText(tr("Vesk will automatically communicate this information to each project participant."));
  setTitle(mProjectDetailsPage, tr("Step 3 of 8"));

  OutsideText::ShowBuilt(textLabel10_2_3_2_2, tr("<h2><b>Insert document(s) into the project folder...</b></h2>"));
  textLabel12_3_2_2->setText(tr("All project participants will have access to these materials. Project folder "
                                "includes document check-out/check-in features."));
  setTitle(mDocumentPage, tr("Step 4 of 8"));

  OutsideText::ShowBuilt(textLabel10_2_3_2, tr("<h2><b>Select or create memorized task(s)...</b></h2>"));
  textLabel12_3_2->setText(tr("Select from the existing memorized tasks or create new memorized tasks."));
  setTitle(mCollaboratorPage, tr("Step 5 of 8"));

  OutsideText::ShowBuilt(textLabel10_2_3_2_4, tr("<h2><b>Define work and select participants...</b></h2>"));
  textLabel12_3_2_4->setText(tr("Vesk will automatically notify each participant, manage their task(s), and give "
                                "them access to the project folder."));
  // The only placeholder box that gets a caption here.
  mParticipantsTaskPlaceholder->setTitle(tr("Participants Task"));
  setTitle(mParticipantsPage, tr("Step 6 of 8"));

  OutsideText::ShowBuilt(textLabel10_2_3_2_3, tr("<h2><b>Set preferred notifications and reminders...</b></h2>"));
  textLabel12_3_2_3->setText(tr("Vesk will automatically monitor the status of each task, remind participants, and "
                                "notify you when there are pending problems."));
  setTitle(mNotificationsPage, tr("Step 7 of 8"));

  OutsideText::ShowBuilt(textLabel10_2_3_2_3_2, tr("<h2><b>Memorized Tasks Assistant Summary...</b></h2>"));
  textLabel12_3_2_3_2->setText(tr("The following is a summary of the information you have entered in this personal "
                                  "assistant."));
  setTitle(mSummaryPage, tr("Step 8 of 8"));
}

// Defines one slot per use. #slot turns the name into a string, so the notice for selectAll reads
// "selectAll" and cannot drift from the method's name. The class name is written into the macro,
// so it serves this class alone.
#define MEMORIZED_TASKS_FORM_SLOT(slot)                                                                      \
  void MemorizedTasksWizardBase::slot() { warnNotImplemented("MemorizedTasksWizardBase", #slot); }

// Each name in this list also needs its declaration in the class, or the definition does not
// compile.
MEMORIZED_TASKS_FORM_SLOT(changeResource)
MEMORIZED_TASKS_FORM_SLOT(mChangeResource_clicked)
MEMORIZED_TASKS_FORM_SLOT(nextResource)
MEMORIZED_TASKS_FORM_SLOT(removeResource)
MEMORIZED_TASKS_FORM_SLOT(taskSummaryTextChanged)
MEMORIZED_TASKS_FORM_SLOT(taskSummaryExitFocus)
MEMORIZED_TASKS_FORM_SLOT(createNewTaskChecklist)
MEMORIZED_TASKS_FORM_SLOT(mtextEditLocation_returnPressed)
MEMORIZED_TASKS_FORM_SLOT(textEditLocationReturnPressed)
MEMORIZED_TASKS_FORM_SLOT(MeetingWizardBase_helpClicked)
MEMORIZED_TASKS_FORM_SLOT(createNewContact)
MEMORIZED_TASKS_FORM_SLOT(removeTask)
MEMORIZED_TASKS_FORM_SLOT(createNewTaskParticipants)
MEMORIZED_TASKS_FORM_SLOT(selectAll)
MEMORIZED_TASKS_FORM_SLOT(selectNone)
