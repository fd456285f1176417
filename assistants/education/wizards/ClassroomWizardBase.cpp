/*
 * Builds the form of the classroom assistant in code and gives it its texts. The constructor
 * creates the opening and description pages, has the shared pages added, adjusts some of their
 * widgets and only then calls languageChange(), which writes texts into widgets that must already
 * exist. The panels and the page logic come from the derived wizard, which fills the placeholders
 * set up here. The remaining slots do nothing but report that they are not implemented.
 */
#include "assistants/education/wizards/ClassroomWizardBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

// A null name falls back to the class name. The order of the steps matters throughout: pages
// first, then changes to their widgets, then texts, and the size last.
ClassroomWizardBase::ClassroomWizardBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : AssistantWizardForm(parent, name ? name : "ClassroomWizardBase", modal, flags, "users3.png")
{
  // Page 1: the overview, one row per step under the picture and the heading.
  mOpeningPage = makeWizardPage(this, "mOpeningPage", mOpeningPageLayout);
  char const* const openingHeading[2] = {"textLabel9_2_2_2", "textLabel10_2_2_2"};
  // Each row pairs a picture label with a text label, and the rows stand in step order, which the
  // numbers in the widget names do not follow: step 3 uses textLabel3_2_2_2_2_2, while step 4 uses
  // textLabel3_2_2. languageChange() lists the same pairs in the same order, so a row moved here
  // has to be moved there too.
  addOverview(mOpeningPage, mOpeningPageLayout, openingHeading, "classroomPA.png", textLabel9_2_2_2, textLabel10_2_2_2,
    {
      {textLabel3, "textLabel3", "mainfolder_open48.png", textLabel1_3, "textLabel1_3"},
      {textLabel3_2, "textLabel3_2", "folderEdit.png", textLabel1_3_2, "textLabel1_3_2"},
      {textLabel3_2_2_2_2_2, "textLabel3_2_2_2_2_2", "folderPreferences.png", textLabel1_3_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2"},
      {textLabel3_2_2, "textLabel3_2_2", "folderDocument.png", textLabel1_3_2_2, "textLabel1_3_2_2"},
      {textLabel3_2_2_2, "textLabel3_2_2_2", "users4.png", textLabel1_3_2_2_2, "textLabel1_3_2_2_2"},
      {textLabel3_2_2_2_2_2_2, "textLabel3_2_2_2_2_2_2", "folderTime.png", textLabel1_3_2_2_2_2_2_2,
       "textLabel1_3_2_2_2_2_2_2"},
    });
  // The plug-in's picture is larger than the other forms' headings.
  textLabel9_2_2_2->setFixedSize(72, 72);
  // Added with an empty title, as the visible texts are left to languageChange().
  addPage(mOpeningPage, QString());

  // Page 2: the assignment's name and instructions.
  mDescriptionPage = makeWizardPage(this, "mDescriptionPage", mDescriptionPageLayout);
  addWizardPageHeader(mDescriptionPage, mDescriptionPageLayout, 1,
                      {"textLabel9_2_2", "textLabel10_2_2", "textLabel11_2", "textLabel12_2"}, "folderEdit.png",
                      {textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2});
  // Supplies the two widgets the derived wizard depends on: mSummary, which gets the focus back
  // when the name is refused, and the placeholder that receives the instructions editor.
  addDescriptionFields(mDescriptionPage, mDescriptionPageLayout, QSizePolicy::Fixed, textLabel1, mSummary, textLabel2,
                       mProjectDescriptionPlaceholder);
  addPage(mDescriptionPage, QString());

  // Has to precede the lines below, which change widgets belonging to the shared pages.
  addSharedPages("classroomPA.png", nullptr, 500);
  // The documents page's information takes three lines.
  textLabel12_3_2_2->setFixedHeight(45);
  textLabel9_2_3_2_3_2->setFixedSize(72, 72);
  // An alias, not a second widget: both members point to the same placeholder, and only its object
  // name changes. The derived wizard puts its contacts panel there, so whatever is done through
  // one pointer shows through the other.
  mContactsPlaceholder = mParticipantsTaskPlaceholder;
  mContactsPlaceholder->setObjectName("mContactsPlaceholder");

  // Help is hidden by the assistant; the slot stays as the form declares it.
  connect(this, &LegacyWizard::helpClicked, this, &ClassroomWizardBase::MeetingWizardBase_helpClicked);
  // Comes after the last page, because it writes to labels of all of them.
  languageChange();
  // Follows the texts, since they can enlarge the minimum size. expandedTo takes the larger value
  // for each dimension: a hint of 700 by 500 would give 700 by 558.
  resize(QSize(648, 558).expandedTo(minimumSizeHint()));
  setTabOrder(mSummary, mProjectDescriptionPlaceholder);
}

ClassroomWizardBase::~ClassroomWizardBase() = default;

// Only sets texts on existing widgets, so it can run again after the constructor's call without
// building anything twice.
void ClassroomWizardBase::languageChange()
{
  setWindowTitle(tr("Classroom Assignment Assistant"));
  // The label pairs are matched to the step texts by position: the third pair shows step3, the due
  // date and priority. Changing the order on one side alone would put a text beside the wrong
  // picture.
  setOverviewTexts(
    {mOpeningPage, textLabel9_2_2_2, textLabel10_2_2_2,
     {{{textLabel3, textLabel1_3}, {textLabel3_2, textLabel1_3_2}, {textLabel3_2_2_2_2_2, textLabel1_3_2_2_2_2_2},
       {textLabel3_2_2, textLabel1_3_2_2}, {textLabel3_2_2_2, textLabel1_3_2_2_2},
       {textLabel3_2_2_2_2_2_2, textLabel1_3_2_2_2_2_2_2}}}},
    {.heading = tr("<h2><b>Classroom Assignment Assistant Overview</b></h2>"),
     .step1 = tr("<b>Step 1</b> - Vesk has created a project folder to be shared by you and the student to manage "
                 "the assignment.</h3>"),
     .step2 = tr("<b>Step 2</b> - Describe the assignment details."),
     .step3 = tr("<b>Step 3 </b>- Set the due date and prioritize the assignment."),
     .step4 = tr("<b>Step 4</b> - Insert documents into the project folder required to complete the assignment."),
     .step5 = tr("<b>Step 5</b> - Select the students for the assignment."),
     .step6 = tr("<b>Step 6 </b>- Set preferred notifications and reminders for the students working on this "
                 "assignment.")});

  setHeaderTexts({textLabel9_2_2, textLabel10_2_2, textLabel11_2, textLabel12_2},
                 tr("<h2><b>Add your assignment information...</b></h2>"),
                 tr("Enter the following information for the assignment. This information will be used for the "
                    "project's title and description."));
  textLabel1->setText(tr("Please enter a name for this assignment."));
  mSummary->setWhatsThis(tr("The name of the assignment will be used to identify the project in a project list. "
                            "Make the name descriptive enough to recognize later in a list."));
  textLabel2->setText(tr("Assignment Instructions:"));
  mProjectDescriptionPlaceholder->setWhatsThis(tr("Enter the assignment instructions here. The text entered here "
                                                  "will become the desciption for the project."));
  // The count takes the opening page as step 1, in line with the overview, where describing the
  // assignment is step 2 as well. Adding or removing a page means changing this text.
  setTitle(mDescriptionPage, tr("Step 2 of 7"));

  // Must run before the individual setText calls below. They replace some of the shared wording,
  // and in the reverse order the shared texts could overwrite the classroom's.
  setSharedPageTexts(tr("<h2><b>Insert document(s) into the project folder...</b></h2>"),
                     tr("<h2><b>Classroom Assignment Assistant Summary...</b></h2>"));
  // The shared pages' texts in the classroom's words.
  textLabel12->setText(tr("Vesk will automatically communicate this information to each student."));
  textLabel12_3_2_2->setText(tr("Each student has their own project folder for the assignment.  The student will "
                                "have access to their own copy of the documents that you insert."));
  OutsideText::ShowBuilt(textLabel10_2_3_2, tr("<h2><b>Assign Work to Students...</b></h2>"));
  textLabel12_3_2->setText(tr("Vesk will automatically notify each student, manage their task(s), and give them "
                              "access to the project folder."));
  // Set through the alias, so the help text belongs to the shared page's participants placeholder.
  mContactsPlaceholder->setWhatsThis(tr("This is a list of students you have chosen to participate in the exam.  "
                                        "Click on the buttons below to make changes to this list."));
  textLabel12_3_2_3->setText(tr("Vesk will automatically monitor the status of each assignment, remind students, "
                                "and notify you when there are pending problems."));
}

// Like the slots after it, this one only issues a warning with the class and slot name and changes
// no state. A derived class that needs the behaviour has to supply it.
void ClassroomWizardBase::changeResource()
{
  warnNotImplemented("ClassroomWizardBase", "changeResource");
}

void ClassroomWizardBase::mChangeResource_clicked()
{
  warnNotImplemented("ClassroomWizardBase", "mChangeResource_clicked");
}

void ClassroomWizardBase::nextResource()
{
  warnNotImplemented("ClassroomWizardBase", "nextResource");
}

void ClassroomWizardBase::removeResource()
{
  warnNotImplemented("ClassroomWizardBase", "removeResource");
}

void ClassroomWizardBase::taskSummaryTextChanged()
{
  warnNotImplemented("ClassroomWizardBase", "taskSummaryTextChanged");
}

void ClassroomWizardBase::taskSummaryExitFocus()
{
  warnNotImplemented("ClassroomWizardBase", "taskSummaryExitFocus");
}

void ClassroomWizardBase::createNewContact()
{
  warnNotImplemented("ClassroomWizardBase", "createNewContact");
}

void ClassroomWizardBase::textEditLocationReturnPressed()
{
  warnNotImplemented("ClassroomWizardBase", "textEditLocationReturnPressed");
}

// The only one of these slots that the constructor connects, to helpClicked. Its name says
// Meeting, but the warning gives ClassroomWizardBase as the class, so a search for the message
// leads here.
void ClassroomWizardBase::MeetingWizardBase_helpClicked()
{
  warnNotImplemented("ClassroomWizardBase", "MeetingWizardBase_helpClicked");
}
