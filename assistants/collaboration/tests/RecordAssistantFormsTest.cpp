// The forms of the Meeting, Request for Information and Telephone Call assistants, built offscreen:
// pages and their titles, the record pages' fields with their sizes, help and first values, pictures,
// slots, the one help connection, focus order, and a picture of every page.
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "assistants/collaboration/wizards/MeetingWizardBase.h"
#include "assistants/collaboration/wizards/RequestForInformationWizardBase.h"
#include "assistants/collaboration/wizards/TelephoneCallWizardBase.h"
#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include "tests/support/WidgetTestSupport.h"

#include <QGroupBox>
#include <QFontMetrics>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{

using namespace collaborationtest;

// Builds each of three wizard forms and compares it with tables of expected texts, sizes, help and
// pictures. The fixture fixes the clock first, since the date entries take their first value from
// it. Each test then goes from the window and the controls to the page headings, the slots, a
// language change, the pages in order and the Tab order. The tables describe a form as it was
// built, so steps that type text or choose a radio button come after them. Pages 3 to 7 go through
// one shared routine, while the opening and description pages are spelled out per form.
char const* const kTopicHelp = "Enter the purpose of the meeting. An example would be \u201cDiscussion about Next "
                               "Year\u2019s Budget.\u201d    ";

// Holds the fixed clock and the checks that several forms share. The helpers are static and work
// only on what they are given. A failed ASSERT inside one of them returns from that helper alone,
// and the calling test goes on.
class RecordAssistantForms : public CollaborationForms
{
protected:
  // Has to run before a form is constructed: the date entries are filled during construction, so a
  // clock fixed later would leave them at the real date.
  void SetUp() override
  {
    CollaborationForms::SetUp();
    // Today is 6 June 2024 for the date entries.
    PTime today;
    today.setDateTime(20240606, 120000);
    // The override is given in UTC, so the local noon set above is converted first.
    PTime::SetClockOverride(today.getUTC());
  }
  void TearDown() override
  {
    // The override is static and would outlive the fixture, so without this call later tests in
    // the same process would run on the fixed day.
    PTime::ClearClockOverride();
    CollaborationForms::TearDown();
  }

  // The seven pages in order with their titles, and a picture of each.
  static void expectPages(AssistantWizardForm& wizard, std::vector<QWidget*> const& pages)
  {
    // The count is asserted because the loop below indexes the form's pages up to the seventh. The
    // vector is indexed unchecked as well, so a caller has to pass seven pages.
    ASSERT_EQ(wizard.pageCount(), 7);
    for (int index = 0; index < 7; ++index) {
      EXPECT_EQ(wizard.page(index), pages[size_t(index)]);
      // Titles count from one: index 0 is "Step 1 of 7" and index 6 is "Step 7 of 7".
      EXPECT_EQ(wizard.title(pages[size_t(index)]), QStringLiteral("Step %1 of 7").arg(index + 1));
    }
    // The form is shown before the pages are walked, so that each page is laid out when its
    // picture is taken. Afterwards the last page is the current one, which is why the tests switch
    // back to the description page before they check the Tab order.
    wizard.show();
    for (QWidget* page : pages) {
      wizard.showPage(page);
      saveScreenshot(wizard, page->objectName().toStdString());
    }
  }

  // Pages 3 to 7, alike on the three forms but for the headings of the documents and summary pages, the
  // summary's pictures and the width of the work page's heading.
  static void expectSharedPages(AssistantWizardForm& wizard, char const* documentsHeading, char const* summaryPicture,
                                char const* summaryHeading, int collaboratorHeadingWidth)
  {
    // The boxes into which the finished assistants put their content. Entries may stop early, and
    // the columns left out then take their default values, as for the participants box, which
    // lists no size.
    expectControls(wizard, {
      {"mProjectInfoPlaceholder", "QGroupBox", "", "", {614, 180}},
      {"mInsertDocumentsPlaceholder", "QGroupBox", "", "", {614, 220}},
      {"mParticipantsTaskPlaceholder", "QGroupBox", "Participants Task"},
      {"mNotificationsRemindersPlaceholder", "QGroupBox", "", "", {570, 200}},
      {"mSummaryPlaceholder", "QGroupBox", ""},
    });
    // One row per page, in page order from the due date to the summary. A row ties the page's four
    // labels to its picture, its heading and its explaining text; just the documents and summary
    // rows take values from the caller.
    expectPageHeaders({
      {wizard.textLabel9_2, "folderPreferences.png", wizard.textLabel10_2,
       "<h2><b>Set the due date and priority...</b></h2>", wizard.textLabel11, wizard.textLabel12,
       "Vesk will automatically communicate this information to each project participant."},
      {wizard.textLabel9_2_3_2_2, "folderDocument.png", wizard.textLabel10_2_3_2_2, documentsHeading,
       wizard.textLabel11_3_2_2, wizard.textLabel12_3_2_2,
       "All project participants will have access to these materials. Project folder includes document "
       "check-out/check-in features."},
      {wizard.textLabel9_2_3_2, "users4.png", wizard.textLabel10_2_3_2,
       "<h2><b>Define work and select participants...</b></h2>", wizard.textLabel11_3_2, wizard.textLabel12_3_2,
       "Vesk will automatically notify each participant, manage their task(s), and give them access to the "
       "project folder."},
      {wizard.textLabel9_2_3_2_3, "folderTime.png", wizard.textLabel10_2_3_2_3,
       "<h2><b>Set preferred notifications and reminders...</b></h2>", wizard.textLabel11_3_2_3,
       wizard.textLabel12_3_2_3,
       "Vesk will automatically monitor the status of each task, remind participants, and notify you when "
       "there are pending problems."},
      {wizard.textLabel9_2_3_2_3_2, summaryPicture, wizard.textLabel10_2_3_2_3_2, summaryHeading,
       wizard.textLabel11_3_2_3_2, wizard.textLabel12_3_2_3_2,
       "The following is a summary of the information you have entered in this personal assistant."},
    });
    // The work page's heading is checked apart from the others because its width differs by form:
    // 500 on the Request for Information form and 460 on the other two.
    EXPECT_EQ(wizard.textLabel10_2_3_2->maximumSize(), QSize(collaboratorHeadingWidth, 30));
    for (QLabel* heading : {wizard.textLabel10_2, wizard.textLabel10_2_3_2_2, wizard.textLabel10_2_3_2_3,
                            wizard.textLabel10_2_3_2_3_2})
      EXPECT_EQ(heading->maximumSize(), QSize(460, 30));
    EXPECT_EQ(wizard.titleFont().pointSize(), 9);
    EXPECT_TRUE(wizard.titleFont().bold());
  }

  // Checks the name a form gives itself when none is passed, its title and its first size. The
  // icon only has to exist here; a form whose picture matters compares it in its own test.
  static void expectWindow(AssistantWizardForm& wizard, char const* name, char const* title, QSize size)
  {
    EXPECT_EQ(wizard.objectName(), name);
    EXPECT_EQ(wizard.windowTitle(), title);
    EXPECT_FALSE(wizard.windowIcon().isNull());
    // Fonts differ between machines, and a form cannot be smaller than its contents ask for. The
    // larger value counts in each direction: with 648 by 560 wanted and a hint of 660 by 540, the
    // expected size is 660 by 560.
    EXPECT_EQ(wizard.size(), size.expandedTo(wizard.minimumSizeHint()));
  }

  // Today at 08:00:00.
  static void expectMoment(QtDateEdit* date, QtTimeEdit* time)
  {
    EXPECT_EQ(date->getYMD(), 20240606u) << date->objectName().toStdString();
    // The time is a plain number, so eight o'clock reads 80000 without a leading zero. The clock
    // stands at noon, so this is a first value set by the form and not the current time.
    EXPECT_EQ(time->getHHMMSS(), 80000u) << time->objectName().toStdString();
  }

  static void expectNotesEdit(LegacyTextEdit* edit)
  {
    // Several edits go through this helper in a loop, so the trace names the one that failed.
    SCOPED_TRACE(edit->objectName().toStdString());
    EXPECT_EQ(edit->textFormat(), Qt::RichText);
    EXPECT_EQ(edit->lineWidth(), 1);
    // Without this the Tab key would put a tab character into the text, and the focus could not
    // move on as the Tab order checks expect.
    EXPECT_TRUE(edit->tabChangesFocus());
    // Asks for the plain text, because the HTML of an empty rich text document is not itself
    // empty.
    EXPECT_TRUE(edit->toPlainText().isEmpty());
  }
};

// Sizes for the overview on the opening page. A step's picture and its text have the same height
// of 50, so each pair forms one even row.
QSize const kStep(50, 50);
QSize const kStepText(470, 50);
QSize const kTopPicture(50, 60);

TEST_F(RecordAssistantForms, MeetingWizardBase)
{
  // A name passed in replaces the default one. The form is a temporary that is gone at the end of
  // the statement; the default name is checked on the second form, through expectWindow.
  EXPECT_EQ(MeetingWizardBase(nullptr, "named").objectName(), "named");
  MeetingWizardBase wizard;
  expectWindow(wizard, "MeetingWizardBase", "Meeting Assistant", QSize(648, 560));
  // The controls of the opening page come first, then those of the description page. Controls are
  // looked up by object name, so renaming one on the form breaks its row here even if nothing
  // visible changes.
  expectControls(wizard, {
    {"textLabel9_2_2_2", "QLabel", "", "", {}, kTopPicture, "users3.png"},
    {"textLabel9_2_2_2_2", "QLabel", "", "", {}, kTopPicture, "businessmen.png"},
    {"textLabel10_2_2_2", "QLabel", "<h2><b>Meeting Assistant Overview</b></h2>", "", {350, 30}},
    {"textLabel3", "QLabel", "", "", {}, kStep, "mainfolder_open48.png"},
    {"textLabel1_3", "QLabel", "<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                               "participants and to manage your work.</h3>", "", {}, kStepText},
    {"textLabel3_2", "QLabel", "", "", {}, kStep, "folderEdit.png"},
    {"textLabel1_3_2", "QLabel", "<b>Step 2</b> - Add your meeting information to the project folder.", "", {},
     kStepText},
    {"textLabel3_2_2", "QLabel", "", "", {}, kStep, "folderPreferences.png"},
    {"textLabel1_3_2_2", "QLabel", "<b>Step 3</b> - Set the due date and prioritize the work.", "", {}, kStepText},
    {"textLabel3_2_2_2", "QLabel", "", "", {}, kStep, "folderDocument.png"},
    {"textLabel1_3_2_2_2", "QLabel", "<b>Step 4</b> - Insert documents into the project folder required to "
                                     "complete the work.", "", {}, kStepText},
    {"textLabel3_2_2_2_2", "QLabel", "", "", {}, kStep, "users4.png"},
    {"textLabel1_3_2_2_2_2", "QLabel", "<b>Step 5</b> - Define work and select participants.", "", {}, kStepText},
    {"textLabel3_2_2_2_2_2", "QLabel", "", "", {}, kStep, "folderTime.png"},
    {"textLabel1_3_2_2_2_2_2", "QLabel", "<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                         "participants working on this project with you.", "", {}, kStepText},
    {"textLabel1", "QLabel", "Please enter a name for this project:", "", {}, {612, 15}},
    {"mSummary", "QLineEdit", "", "The name of the project will be used to identify the project in a project "
                                  "list. Make the name descriptive enough to recognize later in a list.",
     {580, 20}},
    {"textLabel4_2", "QLabel", "Meeting Date and Time:", "", {}, {150, 20}},
    {"mDueDateProjectDesc", "QtDateEdit", "", "Enter the date of the meeting. In order to advance from MM to DD "
                                              "and YY press the right arrow key. You can also click on the down "
                                              "arrow to choose from a calendar.", {}, {100, 20}},
    {"mDueDateTimeProjectDesc", "QtTimeEdit", "", "Enter the time of the meeting. In order to use the arrows to "
                                                  "the right, click on a portion of the time (e.g. 12) and click "
                                                  "on the up and down arrow to advance up and down.", {}, {100, 20}},
    {"textLabel4", "QLabel", "Location:", "", {}, {90, 20}},
    {"mtextEditLocation", "QLineEdit", "", "Enter the location of the meeting. The location can refer to the city "
                                           "or location in a building. Enter what will make sense to you when "
                                           "referring back to this project", {490, 20}},
    {"textLabel5_2", "QLabel", "Attendees:", "", {}, {90, 70}},
    {"mtextEditAttendees", "QTextEdit", "", "Enter the attendees of the meeting. This is a text field so you can "
                                            "enter what you want. You can refer to attendees by whatever reference "
                                            "you commonly use such as first name, first name and last name, or "
                                            "email address.", {490, 70}},
    {"textLabel6_2", "QLabel", "Topic:", "", {}, {90, 90}},
    {"mtextEditTopic", "QTextEdit", "", kTopicHelp, {490, 90}},
    {"textLabel7_2", "QLabel", "Goals:", "", {}, {90, 90}},
    {"mtextEditGoals", "QTextEdit", "", "Enter what you wanted to accomplish from the meeting.", {490, 90}},
  });
  // The second page's heading is checked here and not in the shared routine, because its labels
  // and wording depend on the form.
  expectPageHeaders({{wizard.textLabel9_2_3_2_2_2, "folderEdit.png", wizard.textLabel10_2_3_2_2_2,
                      "<h2><b>Add your meeting information...</b></h2>", wizard.textLabel11_3_2_2_2,
                      wizard.textLabel12_3_2_2_2,
                      "Enter the following information from your meeting.  This information will be used for the "
                      "project's title and description."}});
  expectSharedPages(wizard, "<h2><b>Insert document(s) into the project folder...</b></h2>", "users3.png",
                    "<h2><b>Meeting Assistant Summary...</b></h2>", 460);
  // Asserted because the next lines dereference the pointer. The summary's second picture is
  // optional: the telephone form leaves this member null.
  ASSERT_NE(wizard.textLabel9_2_3_2_3_2_2, nullptr);
  // Equal cache keys mean that both pixmaps refer to the same contents, so the label must show the
  // very pixmap the factory hands out. A second load of the same file would have another key.
  EXPECT_EQ(wizard.textLabel9_2_3_2_3_2_2->pixmap().cacheKey(),
            QtMIMEfactory::GetPixmap("businessmen.png").cacheKey());
  EXPECT_EQ(wizard.textLabel9_2_3_2_3_2_2->size(), kTopPicture);
  EXPECT_EQ(wizard.mSummary->maxLength(), 80);
  expectMoment(wizard.mDueDateProjectDesc, wizard.mDueDateTimeProjectDesc);
  for (LegacyTextEdit* notes : {wizard.mtextEditAttendees, wizard.mtextEditTopic, wizard.mtextEditGoals})
    expectNotesEdit(notes);
  EXPECT_EQ(wizard.mDescriptionPage->layout()->objectName(), "mDescriptionPageLayout");

  // The order matters, since the vectors are compared element by element with the slots in the
  // order of their declaration. languageChange is appended separately because it is not one of the
  // bare slots that expectBareSlots goes through.
  std::vector<char const*> const slotNames{"changeResource", "mChangeResource_clicked", "nextResource",
                                          "removeResource", "taskSummaryTextChanged", "taskSummaryExitFocus",
                                          "createNewContact", "mtextEditLocation_returnPressed",
                                          "textEditLocationReturnPressed", "MeetingWizardBase_helpClicked"};
  std::vector<std::string> declared;
  for (char const* slot : slotNames)
    declared.push_back(std::string(slot) + "()");
  declared.push_back("languageChange()");
  EXPECT_EQ(declaredSlots(MeetingWizardBase::staticMetaObject), declared);
  expectBareSlots(wizard, "MeetingWizardBase", slotNames);
  {
    // The form wires nothing: neither Help nor Return in the location reaches a slot.
    CapturedWarnings captured;
    // The signal is emitted by hand. Had it been connected to one of the bare slots, that slot
    // would have printed a warning and the capture would hold a line.
    emit wizard.helpClicked();
    wizard.mtextEditLocation->setText("Room 4");
    // setText does not emit returnPressed, so the signal has to be sent separately.
    emit wizard.mtextEditLocation->returnPressed();
    EXPECT_TRUE(captured.lines.empty());
  }
  // Runs while the location still holds "Room 4", so the form is not in its first state here.
  expectLanguageChangeKeepsEverything(wizard);

  expectPages(wizard, {wizard.mOpeningPage, wizard.mDescriptionPage, wizard.mProjectDetailsPage, wizard.mDocumentPage,
                       wizard.mCollaboratorPage, wizard.mNotificationsPage, wizard.mSummaryPage});
  wizard.showPage(wizard.mDescriptionPage);
  // These are all the entry fields of the page from top to bottom. The labels and the page header
  // take no part in the Tab order.
  expectTabOrder(wizard, {wizard.mSummary, wizard.mDueDateProjectDesc, wizard.mDueDateTimeProjectDesc,
                          wizard.mtextEditLocation, wizard.mtextEditAttendees, wizard.mtextEditTopic,
                          wizard.mtextEditGoals});
}

TEST_F(RecordAssistantForms, RequestForInformationWizardBase)
{
  EXPECT_EQ(RequestForInformationWizardBase(nullptr, "named").objectName(), "named");
  RequestForInformationWizardBase wizard;
  expectWindow(wizard, "RequestForInformationWizardBase", "Request For Information Assistant", QSize(648, 558));
  // An icon is compared by what it draws: both sides are rendered at 48 by 48 and compared as
  // images. The expected side passes through a QIcon too, so any scaling is the same on both.
  EXPECT_EQ(wizard.windowIcon().pixmap(QSize(48, 48)).toImage(),
            QIcon(QtMIMEfactory::GetPixmap("user1Back.png")).pixmap(QSize(48, 48)).toImage());
  // The numbering in the object names does not follow the steps on this form. Step 3 belongs to
  // textLabel1_3_2_2_2_2_2 and step 4 to textLabel1_3_2_2, whereas on the meeting form
  // textLabel1_3_2_2 is step 3. Rows therefore cannot be copied between the tests by name alone.
  expectControls(wizard, {
    {"textLabel9_2_2_2", "QLabel", "", "", {50, 60}, {}, "user1Back.png"},
    {"textLabel9_2_2_2_2", "QLabel", "", "", {50, 60}, {}, "documents48.png"},
    {"textLabel10_2_2_2", "QLabel", "<h2><b>Request For Information Assistant Overview</b></h2>", "", {365, 30}},
    {"textLabel3", "QLabel", "", "", {}, kStep, "mainfolder_open48.png"},
    {"textLabel1_3", "QLabel", "<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                               "participants and to manage your work.</h3>", "", {}, kStepText},
    {"textLabel3_2", "QLabel", "", "", {}, kStep, "folderEdit.png"},
    {"textLabel1_3_2", "QLabel", "<b>Step 2</b> - Add your information to the project folder.", "", {}, kStepText},
    {"textLabel3_2_2_2_2_2", "QLabel", "", "", {}, kStep, "folderPreferences.png"},
    {"textLabel1_3_2_2_2_2_2", "QLabel", "<b>Step 3 </b>- Set the due date and prioritize the work.", "", {},
     kStepText},
    {"textLabel3_2_2", "QLabel", "", "", {}, kStep, "folderDocument.png"},
    {"textLabel1_3_2_2", "QLabel", "<b>Step 4</b> - If required, insert documents into the project folder that are "
                                   "necessary to complete the work.", "", {}, kStepText},
    {"textLabel3_2_2_2", "QLabel", "", "", {}, kStep, "users4.png"},
    {"textLabel1_3_2_2_2", "QLabel", "<b>Step 5</b> - Define work and select participants.", "", {}, kStepText},
    {"textLabel3_2_2_2_2_2_2", "QLabel", "", "", {}, kStep, "folderTime.png"},
    {"textLabel1_3_2_2_2_2_2_2", "QLabel", "<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                           "participants working on this project with you.", "", {}, kStepText},
    {"textLabel1", "QLabel", "Please enter a name for this project."},
    {"mSummary", "QLineEdit", "", "The name of the project will be used to identify the project in a project "
                                  "list. Make the name descriptive enough to recognize later in a list.",
     {580, 0}},
    {"textLabel2", "QLabel", "Enter a description of the work to be done."},
    {"mProjectDescriptionPlaceholder", "QGroupBox", "", "", {580, 200}},
  });
  // The top pictures may grow in width here, from the 50 in the table up to 96, while the height
  // stays at 60.
  for (QLabel* picture : {wizard.textLabel9_2_2_2, wizard.textLabel9_2_2_2_2})
    EXPECT_EQ(picture->maximumSize(), QSize(96, 60));
  // Only the heights of these two labels are limited by a checked value; no width is expected of
  // them.
  EXPECT_EQ(wizard.textLabel1->maximumHeight(), 20);
  EXPECT_EQ(wizard.textLabel2->maximumHeight(), 38);
  // A plain group box takes no focus by default. With this policy the placeholder becomes a stop
  // for the Tab key, which the Tab order at the end of the test relies on.
  EXPECT_EQ(wizard.mProjectDescriptionPlaceholder->focusPolicy(), Qt::TabFocus);
  expectPageHeaders({{wizard.textLabel9_2_2, "folderEdit.png", wizard.textLabel10_2_2,
                      "<h2><b>Enter project details...</b></h2>", wizard.textLabel11_2, wizard.textLabel12_2,
                      "Enter the following information. This information will be used for the project's title and "
                      "description."}});
  // The documents heading begins with "If required", matching step 4 of this form's overview, and
  // the work page's heading gets its wider limit of 500.
  expectSharedPages(wizard, "<h2><b>If required, insert document(s) into the project folder...</b></h2>",
                    "user1Back.png", "<h2><b>Request For Information Summary...</b></h2>", 500);
  // The second picture is the one that also stands second on the opening page.
  ASSERT_NE(wizard.textLabel9_2_3_2_3_2_2, nullptr);
  EXPECT_EQ(wizard.textLabel9_2_3_2_3_2_2->pixmap().cacheKey(),
            QtMIMEfactory::GetPixmap("documents48.png").cacheKey());

  // Nine slots, one fewer than on the meeting form: mtextEditLocation_returnPressed is absent, as
  // is the location field itself.
  std::vector<char const*> const slotNames{"changeResource", "mChangeResource_clicked", "nextResource",
                                          "removeResource", "taskSummaryTextChanged", "taskSummaryExitFocus",
                                          "createNewContact", "textEditLocationReturnPressed",
                                          "MeetingWizardBase_helpClicked"};
  std::vector<std::string> declared;
  for (char const* slot : slotNames)
    declared.push_back(std::string(slot) + "()");
  declared.push_back("languageChange()");
  EXPECT_EQ(declaredSlots(RequestForInformationWizardBase::staticMetaObject), declared);
  expectBareSlots(wizard, "RequestForInformationWizardBase", slotNames);
  // Unlike on the meeting form, Help is connected here. The slot keeps the meeting form's name,
  // but the warning starts with this form's class, so both parts of the text matter.
  expectClickWarns(wizard.helpButton(), "RequestForInformationWizardBase::MeetingWizardBase_helpClicked(): Not "
                                        "implemented yet");
  expectLanguageChangeKeepsEverything(wizard);

  expectPages(wizard, {wizard.mOpeningPage, wizard.mDescriptionPage, wizard.mProjectDetailsPage, wizard.mDocumentPage,
                       wizard.mCollaboratorPage, wizard.mNotificationsPage, wizard.mSummaryPage});
  wizard.showPage(wizard.mDescriptionPage);
  // The page has just two stops: the name field and the box that takes the description.
  expectTabOrder(wizard, {wizard.mSummary, wizard.mProjectDescriptionPlaceholder});
}

TEST_F(RecordAssistantForms, TelephoneCallWizardBase)
{
  // As on the other forms, the name passed to the constructor wins over the class name that
  // expectWindow finds on the next form.
  EXPECT_EQ(TelephoneCallWizardBase(nullptr, "named").objectName(), "named");
  TelephoneCallWizardBase wizard;
  expectWindow(wizard, "TelephoneCallWizardBase", "Telephone Assistant", QSize(655, 562));
  // First-column labels come in two heights: 20 beside one-line entries, and 30 beside the text
  // boxes, which are 40 high.
  QSize const label(125, 20);
  QSize const tallLabel(125, 30);
  // Both radio buttons carry the same help, so the text is written once.
  char const* const followUpHelp = "If a follow up call is required, a reminder task will be assigned to the project "
                                   "originator on the specified date.";
  // Covers the opening page and then the call page down to the follow-up date and time. The
  // overview has one picture at the top here, where the other two forms have two.
  expectControls(wizard, {
    {"textLabel9_2_2_2", "QLabel", "", "", {}, kTopPicture, "telephone.png"},
    {"textLabel10_2_2_2", "QLabel", "<h2><b>Telephone Call Assistant Overview</b></h2>", "", {350, 30}},
    {"textLabel3", "QLabel", "", "", {}, kStep, "mainfolder_open48.png"},
    {"textLabel1_3", "QLabel", "<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                               "participants and to manage your work.</h3>", "", {}, kStepText},
    {"textLabel3_2", "QLabel", "", "", {}, kStep, "folderEdit.png"},
    {"textLabel1_3_2", "QLabel", "<b>Step 2</b> - Add your telephone call information to the project folder.", "",
     {}, kStepText},
    {"textLabel3_2_2", "QLabel", "", "", {}, kStep, "folderPreferences.png"},
    {"textLabel1_3_2_2", "QLabel", "<b>Step 3</b> - Set the due date and prioritize the work.", "", {}, kStepText},
    {"textLabel3_2_2_2", "QLabel", "", "", {}, kStep, "folderDocument.png"},
    {"textLabel1_3_2_2_2", "QLabel", "<b>Step 4</b> - Insert documents into the project folder required to "
                                     "complete the work.", "", {}, kStepText},
    {"textLabel3_2_2_2_2", "QLabel", "", "", {}, kStep, "users4.png"},
    {"textLabel1_3_2_2_2_2", "QLabel", "<b>Step 5</b> - Define work and select participants.", "", {}, kStepText},
    {"textLabel3_2_2_2_2_2", "QLabel", "", "", {}, kStep, "folderTime.png"},
    {"textLabel1_3_2_2_2_2_2", "QLabel", "<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                         "participants working on this project with you.", "", {}, kStepText},
    {"textLabel1", "QLabel", "Subject of call (Project Name):", "", {}, {612, 15}},
    {"mSummary", "QLineEdit", "", "What did you talk about? Enter a short description. This will be used for the "
                                  "project name.", {580, 20}},
    {"textLabel4_2", "QLabel", "Date and time of call:", "", label},
    {"mDueDateProjectDesc", "QtDateEdit", "", "Enter the date of the meeting. In order to advance from MM to DD "
                                              "and YY press the right arrow key. You can also click on the down "
                                              "arrow to choose from a calendar. ", {}, {100, 20}},
    {"mDueDateTimeProjectDesc", "QtTimeEdit", "", "Enter the time of the meeting. In order to use the arrows to "
                                                  "the right, click on a portion of the time (e.g. 12) and click "
                                                  "on the up and down arrow to advance up and down.", {}, {100, 20}},
    {"textLabel4", "QLabel", "To whom did you speak?", "", label},
    {"mtextEditWhom", "QLineEdit", "", "Enter the name of the person(s) who were involved in the telephone "
                                       "conversation.", {400, 20}},
    {"textLabel4_4", "QLabel", "Title:", "", label},
    {"mEditTitle", "QLineEdit", "", "What is the title(s) of the persons you spoke with?", {400, 20}},
    {"textLabel4_4_2_2_4", "QLabel", "Company Information:", "", tallLabel},
    {"mtextEditCompany", "QTextEdit", "", "Enter the company name along with any other information about the "
                                          "company that might be useful in the future.", {485, 40}},
    {"textLabel4_4_4", "QLabel", "Telephone Number:", "", label},
    {"mEditPhone", "QLineEdit", "", "Enter the telephone number of the person on the telephone call.", {130, 20}},
    {"textLabel4_4_4_2", "QLabel", "Email Address:", "", {75, 20}},
    {"mEditAddress", "QLineEdit", "", "Enter the email address of the person on the telephone call. ", {260, 20}},
    {"textLabel4_4_2_2", "QLabel", "Attendees:", "", tallLabel},
    {"mtextEditAttendees", "QTextEdit", "", "Enter the attendees of the call. This is a text field so you can enter "
                                            "what you want. You can refer to attendees by whatever reference you "
                                            "commonly use such as first name, first name and last name, or email "
                                            "address.", {485, 40}},
    {"textLabel4_4_2_2_2", "QLabel", "Topic:", "", tallLabel},
    {"mtextEditTopic", "QTextEdit", "", kTopicHelp, {485, 40}},
    {"textLabel4_4_2_2_3", "QLabel", "Goals:", "", tallLabel},
    {"mtextEditGoals", "QTextEdit", "", "Enter what you wanted to accomplish from the meeting.", {485, 40}},
    {"textLabel6_2_2", "QLabel", "Follow up call required?", "", {125, 30}},
    {"buttonGroup3", "QGroupBox", "", "", {}, {120, 40}},
    {"mRadioButtonNo", "QRadioButton", "No", followUpHelp, {50, 0}},
    {"mRadioButtonYes", "QRadioButton", "Yes", followUpHelp},
    {"mDueDateFollowUp", "QtDateEdit", "", "Enter the date of the follow up call. In order to advance from MM to DD "
                                           "and YY press the right arrow key. You can also click on the down arrow "
                                           "to choose from a calendar.", {}, {100, 20}},
    {"mDueDateTimeFollowUp", "QtTimeEdit", "", "Enter the time of the follow up call. In order to use the arrows to "
                                               "the right, click on a portion of the time (e.g. 12) and click on "
                                               "the up and down arrow to advance up and down.", {}, {100, 20}},
  });
  // The labels of the first column share one width, enough for their texts; their heights are fixed.
  for (QLabel* label : {wizard.textLabel4_2, wizard.textLabel4, wizard.textLabel4_4, wizard.textLabel4_4_2_2_4,
                        wizard.textLabel4_4_4, wizard.textLabel4_4_2_2, wizard.textLabel4_4_2_2_2,
                        wizard.textLabel4_4_2_2_3}) {
    // Inside this loop label is the widget and hides the QSize of the same name above.
    SCOPED_TRACE(label->objectName().toStdString());
    // textLabel4 serves as the measure for the others. The width depends on the font, so the
    // labels are compared with each other and not with a number.
    EXPECT_EQ(label->maximumWidth(), wizard.textLabel4->maximumWidth());
    // Equal minimum and maximum mean a fixed height, so a taller window cannot stretch these rows.
    EXPECT_EQ(label->minimumHeight(), label->maximumHeight());
  }
  // Measured with the label's own font, so the check holds whichever font the machine supplies:
  // the question must fit without being cut off.
  EXPECT_GE(wizard.textLabel4->width(),
            QFontMetrics(wizard.textLabel4->font()).horizontalAdvance("To whom did you speak?"));
  // The call page places its two parts itself.
  EXPECT_EQ(wizard.mDescriptionPage->layout(), nullptr);
  // With no layout on the page, nothing moves these parts when the window changes, and the
  // positions are exact. The upper part ends at 3 + 74 = 77, which leaves 6 pixels before the
  // lower part begins at 83.
  EXPECT_EQ(wizard.layout34_3_2_2_2->geometry(), QRect(12, 3, 618, 74));
  EXPECT_EQ(wizard.layout55->pos(), QPoint(12, 83));
  // The width is a lower bound, since the lower part may be wider than 643; its height is exact.
  // It ends at 83 + 397 = 480.
  EXPECT_GE(wizard.layout55->width(), 643);
  EXPECT_EQ(wizard.layout55->height(), 397);
  expectPageHeaders({{wizard.textLabel9_2_3_2_2_2, "folderEdit.png", wizard.textLabel10_2_3_2_2_2,
                      "<h2><b>Add your phone call information...</b></h2>", wizard.textLabel11_3_2_2_2,
                      wizard.textLabel12_3_2_2_2,
                      "Enter the following information from your phone call.  This information will be used for "
                      "the project's title and description."}});
  expectSharedPages(wizard, "<h2><b>Insert document(s) into the project folder...</b></h2>", "telephone.png",
                    "<h2><b>Telephone Call Assistant Summary...</b></h2>", 460);
  // The member is shared by the forms, and this one leaves it null. Code that works on all of them
  // has to test it before use.
  EXPECT_EQ(wizard.textLabel9_2_3_2_3_2_2, nullptr) << "one picture on the summary";
  EXPECT_EQ(wizard.mSummary->maxLength(), 80);
  for (LegacyTextEdit* notes :
       {wizard.mtextEditCompany, wizard.mtextEditAttendees, wizard.mtextEditTopic, wizard.mtextEditGoals}) {
    expectNotesEdit(notes);
    // The four text boxes are held to 40 so that they fit into the fixed height of the lower part.
    EXPECT_EQ(notes->maximumHeight(), 40);
  }
  expectMoment(wizard.mDueDateProjectDesc, wizard.mDueDateTimeProjectDesc);
  // The follow-up starts at the same moment as the call itself, today at eight, and not at some
  // later day.
  expectMoment(wizard.mDueDateFollowUp, wizard.mDueDateTimeFollowUp);
  // Neither answer is chosen at first, so an untouched form can be told apart from one where No
  // was picked.
  EXPECT_FALSE(wizard.mRadioButtonNo->isChecked());
  EXPECT_FALSE(wizard.mRadioButtonYes->isChecked());
  EXPECT_TRUE(wizard.buttonGroup3->isEnabled());
  // Yes is chosen first and No second, so Yes can only have been released by the exclusive choice;
  // nothing here unchecks it directly.
  wizard.mRadioButtonYes->setChecked(true);
  wizard.mRadioButtonNo->setChecked(true);
  EXPECT_FALSE(wizard.mRadioButtonYes->isChecked()) << "one choice at a time";
  // No is chosen at this point, yet the follow-up date and time stay usable: the form does not tie
  // them to the answer.
  EXPECT_TRUE(wizard.mDueDateFollowUp->isEnabled());
  EXPECT_TRUE(wizard.mDueDateTimeFollowUp->isEnabled());

  // Twelve slots: the ten of the meeting form in the same order, then the two for the browse and
  // remove buttons.
  std::vector<char const*> const slotNames{"changeResource", "mChangeResource_clicked", "nextResource",
                                          "removeResource", "taskSummaryTextChanged", "taskSummaryExitFocus",
                                          "createNewContact", "mtextEditLocation_returnPressed",
                                          "textEditLocationReturnPressed", "MeetingWizardBase_helpClicked",
                                          "browseButtonClicked", "removeButtonClicked"};
  std::vector<std::string> declared;
  for (char const* slot : slotNames)
    declared.push_back(std::string(slot) + "()");
  declared.push_back("languageChange()");
  EXPECT_EQ(declaredSlots(TelephoneCallWizardBase::staticMetaObject), declared);
  expectBareSlots(wizard, "TelephoneCallWizardBase", slotNames);
  // Help is connected here as well. The slot bears the meeting form's name, while the warning
  // names this form's class.
  expectClickWarns(wizard.helpButton(), "TelephoneCallWizardBase::MeetingWizardBase_helpClicked(): Not implemented "
                                        "yet");
  expectLanguageChangeKeepsEverything(wizard);

  // A checked button in an exclusive choice ignores setChecked(false). Exclusiveness is therefore
  // switched off for the moment in which No is cleared, then restored. The pictures below show the
  // form with neither answer chosen, as it was built.
  wizard.mRadioButtonNo->setAutoExclusive(false);
  wizard.mRadioButtonNo->setChecked(false);
  wizard.mRadioButtonNo->setAutoExclusive(true);
  expectPages(wizard, {wizard.mOpeningPage, wizard.mDescriptionPage, wizard.mProjectDetailsPage, wizard.mDocumentPage,
                       wizard.mCollaboratorPage, wizard.mNotificationsPage, wizard.mSummaryPage});
  wizard.showPage(wizard.mDescriptionPage);
  // The fields follow the page from top to bottom, and the follow-up date comes straight after No.
  // Yes is missing from the list because the two buttons count as one stop.
  expectTabOrder(wizard, {wizard.mSummary, wizard.mDueDateProjectDesc, wizard.mDueDateTimeProjectDesc,
                          wizard.mtextEditWhom, wizard.mEditTitle, wizard.mtextEditCompany, wizard.mEditPhone,
                          wizard.mEditAddress, wizard.mtextEditAttendees, wizard.mtextEditTopic,
                          wizard.mtextEditGoals, wizard.mRadioButtonNo, wizard.mDueDateFollowUp,
                          wizard.mDueDateTimeFollowUp});
  // Tab passes the choice as one stop (the arrow keys move within it); Yes follows No in the chain.
  EXPECT_EQ(wizard.mRadioButtonNo->nextInFocusChain(), wizard.mRadioButtonYes);
  // The focus chain links every widget in turn, unlike the Tab key, which passes over the second
  // button. Checking the chain shows that Yes sits between No and the follow-up date.
  EXPECT_EQ(wizard.mRadioButtonYes->nextInFocusChain(), wizard.mDueDateFollowUp);
}

} // namespace
