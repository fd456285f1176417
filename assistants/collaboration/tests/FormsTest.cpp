// The generated forms of the plug-in, built offscreen: object names, texts, help, pictures, sizes,
// focus order, connections and the warnings of the slots that the page classes override.
#include "assistants/collaboration/pages/AddMemorizedTaskBase.h"
#include "assistants/collaboration/pages/AddRemoveContactsPanelBase.h"
#include "assistants/collaboration/pages/AddRemoveParticipantsPanelBase.h"
#include "assistants/collaboration/pages/AddTaskParticipantsBase.h"
#include "assistants/collaboration/pages/EmailWizardBase.h"
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/pages/GeneralSummaryPanelBase.h"
#include "assistants/collaboration/pages/InsertDocumentsPanelBase.h"
#include "assistants/collaboration/tests/FormTestSupport.h"
#include "controls/LegacyListBox.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace collaborationtest;

// Fixed properties come first, then the controls of all pages by object name, then the slots and
// the language change. Only after that is the wizard shown, for the screenshots and the focus
// walk.
TEST_F(CollaborationForms, EmailWizardBase)
{
  // A name given to the constructor wins; without one, as in the next lines, the class name is
  // used.
  EXPECT_EQ(EmailWizardBase(nullptr, "named").objectName(), "named");
  EmailWizardBase wizard;
  EXPECT_EQ(wizard.objectName(), "EmailWizardBase");
  EXPECT_EQ(wizard.windowTitle(), "Email Assistant");
  // QIcon does not scale a picture up, so a full 48 x 48 result shows that the window icon holds
  // one at least that large. A missing icon would give an empty size.
  EXPECT_EQ(wizard.windowIcon().pixmap(QSize(48, 48)).size(), QSize(48, 48));
  EXPECT_EQ(wizard.titleFont().pointSize(), 9);
  EXPECT_TRUE(wizard.titleFont().bold());
  EXPECT_GE(wizard.width(), 651);
  EXPECT_GE(wizard.height(), 553);
  // The design size is a floor, widened in each direction where the layout needs more. With a
  // minimum hint of 700 x 500 the wizard would be 700 x 553.
  EXPECT_EQ(wizard.size(), QSize(651, 553).expandedTo(wizard.minimumSizeHint()));

  // The expected page order. The same list drives the title check here and the screenshots at the
  // end.
  std::vector<QWidget*> const pages{wizard.mOpeningPage,      wizard.mDescriptionPage,  wizard.mProjectDetailsPage,
                                    wizard.mDocumentPage,     wizard.mCollaboratorPage, wizard.mNotificationsPage,
                                    wizard.mSummaryPage};
  // Stops the test on another count, since the loop asks the wizard for pages 0 to 6.
  ASSERT_EQ(wizard.pageCount(), 7);
  for (int index = 0; index < 7; ++index) {
    EXPECT_EQ(wizard.page(index), pages[size_t(index)]);
    // Titles count from 1 while pages count from 0: page 0 is "Step 1 of 7" and page 6 is "Step 7
    // of 7".
    EXPECT_EQ(wizard.title(pages[size_t(index)]), QStringLiteral("Step %1 of 7").arg(index + 1));
  }
  EXPECT_TRUE(wizard.mOpeningPage->findChildren<QGroupBox*>().isEmpty()) << "six step rows and no box";
  // Two header labels, picture and heading, plus a picture and a text for each of the six step
  // rows: 2 + 6 * 2 = 14.
  EXPECT_EQ(wizard.mOpeningPage->findChildren<QLabel*>().size(), 14);

  // Sizes shared by the opening page's rows. They go into the fixed column of the table, which
  // requires minimum and maximum size to be equal.
  QSize const header(50, 60);
  QSize const step(50, 50);
  QSize const stepText(470, 50);
  // In each row the first size is a minimum and the second a fixed size; {} skips one. Texts are
  // compared to the character, with markup and trailing line breaks, so a changed wording has to
  // be changed here too. The lookup goes through all pages at once, so pages that are not showing
  // are covered as well.
  expectControls(wizard, {
    {"textLabel9_2_2_2", "QLabel", "", "", {}, header, "mailServer.png"},
    {"textLabel10_2_2_2", "QLabel", "<h2><b>Email Assistant Overview</b></h2>", "", {300, 30}},
    {"textLabel3", "QLabel", "", "", {}, step, "mainfolder_open48.png"},
    {"textLabel1_3", "QLabel", "<b>Step 1</b> - Vesk has created a project folder to be shared by all project "
                               "participants and to manage your work.</h3>", "", {}, stepText},
    {"textLabel3_2", "QLabel", "", "", {}, step, "folderEdit.png"},
    {"textLabel1_3_2", "QLabel", "<b>Step 2</b> - Add your email information to the project folder.", "", {},
     stepText},
    {"textLabel3_2_2", "QLabel", "", "", {}, step, "folderPreferences.png"},
    {"textLabel1_3_2_2", "QLabel", "<b>Step 3</b> - Set the due date and prioritize the work.", "", {}, stepText},
    {"textLabel3_2_2_2", "QLabel", "", "", {}, step, "folderDocument.png"},
    {"textLabel1_3_2_2_2", "QLabel", "<b>Step 4</b> - Select email attachments into the project folder required "
                                     "to complete the work.", "", {}, stepText},
    {"textLabel3_2_2_2_2", "QLabel", "", "", {}, step, "users4.png"},
    {"textLabel1_3_2_2_2_2", "QLabel", "<b>Step 5</b> - Define work and select participants.", "", {}, stepText},
    {"textLabel3_2_2_2_2_2", "QLabel", "", "", {}, step, "folderTime.png"},
    {"textLabel1_3_2_2_2_2_2", "QLabel", "<b>Step 6 </b>- Set preferred notifications and reminders for the "
                                         "participants working on this project with you.", "", {}, stepText},
    {"textLabel1", "QLabel", "Please enter a name for this project."},
    {"mSummary", "QLineEdit", "", "The name of the project will be used to identify the project in a project "
                                  "list. Make the name descriptive enough to recognize later in a list.",
     {580, 0}},
    {"textLabel2", "QLabel", "Enter or copy the email description of the work to be done.\n"},
    {"mProjectDescriptionPlaceholder", "QGroupBox", "", "", {580, 200}},
    {"mProjectInfoPlaceholder", "QGroupBox", "", "", {614, 180}},
    {"mInsertDocumentsPlaceholder", "QGroupBox", "", "", {614, 220}},
    {"mParticipantsTaskPlaceholder", "QGroupBox", "Participants Task"},
    {"mNotificationsRemindersPlaceholder", "QGroupBox", "", "", {570, 200}},
    {"mSummaryPlaceholder", "QGroupBox", ""},
  });
  // The control table knows minimum and fixed sizes only, so limits that are a maximum alone are
  // tested one by one.
  EXPECT_EQ(wizard.textLabel1->maximumHeight(), 20);
  EXPECT_EQ(wizard.textLabel2->maximumHeight(), 38);
  // A group box does not take focus by default. This one must, because the focus walk at the end
  // expects Tab to stop at it.
  EXPECT_EQ(wizard.mProjectDescriptionPlaceholder->focusPolicy(), Qt::TabFocus);
  // The box may grow in width with the page, but keeps its height.
  EXPECT_EQ(wizard.mProjectDescriptionPlaceholder->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
  EXPECT_EQ(wizard.mProjectDescriptionPlaceholder->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(wizard.mProjectInfoPlaceholder->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));

  // The shared header of pages 2 to 7: picture, heading, information picture and sub-heading.
  expectPageHeaders({
         PageHeader{wizard.textLabel9_2_2, "folderEdit.png", wizard.textLabel10_2_2,
                "<h2><b>Enter project details...</b></h2>", wizard.textLabel11_2, wizard.textLabel12_2,
                "Enter the following information from your email. This information will be used for the project's "
                "title and description."},
         PageHeader{wizard.textLabel9_2, "folderPreferences.png", wizard.textLabel10_2,
                "<h2><b>Set the due date and priority...</b></h2>", wizard.textLabel11, wizard.textLabel12,
                "Vesk will automatically communicate this information to each project participant."},
         PageHeader{wizard.textLabel9_2_3_2_2, "folderDocument.png", wizard.textLabel10_2_3_2_2,
                "<h2><b>Insert document(s) into the project folder...</b></h2>", wizard.textLabel11_3_2_2,
                wizard.textLabel12_3_2_2,
                "All project participants will have access to these materials. Project folder includes document "
                "check-out/check-in features."},
         PageHeader{wizard.textLabel9_2_3_2, "users4.png", wizard.textLabel10_2_3_2,
                "<h2><b>Define work and select participants...</b></h2>", wizard.textLabel11_3_2,
                wizard.textLabel12_3_2,
                "Vesk will automatically notify each participant, manage their task(s), and give them access to the "
                "project folder."},
         PageHeader{wizard.textLabel9_2_3_2_3, "folderTime.png", wizard.textLabel10_2_3_2_3,
                "<h2><b>Set preferred notifications and reminders...</b></h2>", wizard.textLabel11_3_2_3,
                wizard.textLabel12_3_2_3,
                "Vesk will automatically monitor the status of each task, remind participants, and notify you when "
                "there are pending problems."},
         PageHeader{wizard.textLabel9_2_3_2_3_2, "mailServer.png", wizard.textLabel10_2_3_2_3_2,
                "<h2><b>Email Assistant Summary...</b></h2>", wizard.textLabel11_3_2_3_2, wizard.textLabel12_3_2_3_2,
                "The following is a summary of the information you have entered in this personal assistant."},
  });
  // expectPageHeaders() tests only the height limit of a heading; the width limit of 460 is
  // specific to this wizard and tested here.
  for (QLabel* heading : {wizard.textLabel10_2_2, wizard.textLabel10_2, wizard.textLabel10_2_3_2_2, wizard.textLabel10_2_3_2,
                          wizard.textLabel10_2_3_2_3, wizard.textLabel10_2_3_2_3_2})
    EXPECT_EQ(heading->maximumSize(), QSize(460, 30));

  // Slots come out in the order of their declaration, so moving one in the class changes this
  // result as much as renaming one.
  EXPECT_EQ(declaredSlots(EmailWizardBase::staticMetaObject),
            (std::vector<std::string>{"changeResource()", "removeResource()", "taskSummaryTextChanged()",
                                      "taskSummaryExitFocus()", "createNewContact()", "pushButtonRemove_clicked()",
                                      "languageChange()"}));
  // The same list without languageChange(), which does real work and prints no such warning.
  expectBareSlots(wizard, "EmailWizardBase",
                  {"changeResource", "removeResource", "taskSummaryTextChanged", "taskSummaryExitFocus",
                   "createNewContact", "pushButtonRemove_clicked"});
  expectLanguageChangeKeepsEverything(wizard);

  wizard.show();
  for (QWidget* page : pages) {
    // Each page is brought to the front before its picture is taken, and its object name keeps the
    // files apart.
    wizard.showPage(page);
    saveScreenshot(wizard, page->objectName().toStdString());
  }
  // A widget on a page that is not showing cannot take focus, so the page with both controls has
  // to be the current one before the walk.
  wizard.showPage(wizard.mDescriptionPage);
  expectTabOrder(wizard, {wizard.mSummary, wizard.mProjectDescriptionPlaceholder});
}

// This form is a drawing with fixed coordinates more than a set of inputs. The test therefore pins
// the rectangles and pictures first, then texts, help and colours, and last shows that clicks set
// nothing off.
TEST_F(CollaborationForms, GeneralSummaryPanelBase)
{
  GeneralSummaryPanelBase form;
  EXPECT_EQ(form.objectName(), "GeneralSummaryPanelBase");
  EXPECT_EQ(form.windowTitle(), "GeneralSummaryPanel");
  EXPECT_GE(form.width(), 618);
  EXPECT_GE(form.height(), 400);
  // The tab text below is read at index 0, which needs one tab to be there.
  ASSERT_EQ(form.mSummaryTab->count(), 1);
  EXPECT_EQ(form.mSummaryTab->tabText(0), QString()) << "until the page class names it";
  EXPECT_EQ(form.mSummaryTab->palette().color(QPalette::Window), QColor(255, 244, 123));
  // Without a layout nothing moves the controls, so their geometry can be compared exactly, and
  // before the form is shown.
  EXPECT_EQ(form.tab->layout(), nullptr) << "every control at a fixed place";

  // A widget with its rectangle, relative to its parent, and the picture it shows; the picture is
  // null for texts, lines, lists and containers.
  struct Placed
  {
    QWidget* widget;
    QRect place;
    char const* picture;
  };
  // The last two rows are containers, found by object name. They are placed as a whole, and the
  // rows give no positions for what lies inside them.
  for (Placed const& placed : {
         Placed{form.textLabel2, {180, 0, 110, 16}, nullptr},
         Placed{form.pixmapLabel1, {218, 17, 24, 24}, "wizard24.png"},
         Placed{form.pixmapLabel1_2, {220, 70, 24, 24}, "mainfolder_open24.png"},
         Placed{form.pixmapLabel1_3_3_4, {250, 70, 10, 15}, "blueArrowHoriz.png"},
         Placed{form.pixmapLabel1_3_3, {130, 110, 24, 24}, "availableTask24.png"},
         Placed{form.pixmapLabel1_2_3, {400, 160, 24, 24}, "transferTask24.png"},
         Placed{form.pixmapLabel1_3_3_3, {60, 163, 24, 24}, "sendEmail24.png"},
         Placed{form.pixmapLabel1_3_3_2_2_2_2_2, {0, 190, 32, 32}, "group32.png"},
         Placed{form.pixmapLabel1_3_3_2_2_2_2, {520, 190, 32, 32}, "group32.png"},
         Placed{form.pixmapLabel1_3_3_2_2, {0, 220, 24, 24}, "privateClientSiteFolder24.png"},
         Placed{form.pixmapLabel1_3_3_2, {530, 220, 24, 24}, "availableTask24.png"},
         Placed{form.pixmapLabel1_3_3_4_2_2, {70, 225, 15, 10}, "blueArrowVert.png"},
         Placed{form.pixmapLabel1_3_3_4_2, {420, 225, 15, 10}, "blueArrowVert.png"},
         Placed{form.pixmapLabel1_3, {130, 310, 24, 24}, "editAction24.png"},
         Placed{form.pixmapLabel1_3_2, {340, 310, 24, 24}, "editDuviZovi24.png"},
         Placed{form.line4, {257, 67, 100, 20}, nullptr},
         Placed{form.line1_4_2, {417, 200, 20, 27}, nullptr},
         Placed{form.listBox3, {18, 251, 240, 56}, nullptr},
         Placed{form.listBox4, {312, 251, 240, 56}, nullptr},
         Placed{form.findChild<QWidget*>("layout8"), {350, 60, 238, 100}, nullptr},
         Placed{form.findChild<QWidget*>("layout561"), {120, 130, 220, 77}, nullptr},
       }) {
    SCOPED_TRACE(placed.widget->objectName().toStdString());
    EXPECT_EQ(placed.widget->geometry(), placed.place);
    if (placed.picture) {
      auto* const label = qobject_cast<QLabel*>(placed.widget);
      // The key comparison alone would also hold for two null pixmaps, hence the check that
      // follows it.
      EXPECT_EQ(label->pixmap().cacheKey(), QtMIMEfactory::GetPixmap(placed.picture).cacheKey());
      EXPECT_FALSE(label->pixmap().isNull());
      // The rectangle does not have to match the picture: the 8 x 13 horizontal arrow fills a 10 x
      // 15 label, and the 13 x 8 vertical one a 15 x 10 label.
      EXPECT_TRUE(label->hasScaledContents()) << "stretched to its rectangle";
    }
  }
  // Colours are read from each widget's own palette, so these hold whatever the palette of the
  // application is.
  EXPECT_EQ(form.textLabel2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  EXPECT_EQ(form.line1->palette().color(QPalette::WindowText), QColor(85, 0, 255));
  EXPECT_EQ(form.line1->lineWidth(), 4);
  EXPECT_EQ(form.line4->lineWidth(), 5);
  EXPECT_EQ(form.line4->frameShadow(), QFrame::Plain);
  EXPECT_EQ(form.textLabel4->alignment(), Qt::AlignCenter);

  char const* const noHelp = "";
  // Mostly texts and help. "pixmapLabel1_2_2" is not among the placed controls above, so its
  // picture is tested here, without a rectangle.
  expectControls(form, {
    {"textLabel2", "QLabel", "<b>Personal Assistant</b>"},
    {"textLabel2_2", "QLabel", "<b>Organize Digital File</b>"},
    {"textLabel1", "QLabel", "Shared Document(s)"},
    {"pixmapLabel1_2_2", "QLabel", "", noHelp, {}, {}, "insertForm24.png"},
    {"textLabel1_2", "QLabel", "Shared Project Folder"},
    {"textLabel2_3", "QLabel", "My Task Inbox"},
    {"textLabel1_3", "QLabel", "Task Delivery"},
    {"textLabel2_4", "QLabel", "Email Delivery"},
    {"textLabel2_2_3", "QLabel", "<b>Collaborate With Others</b>"},
    {"textLabel5", "QLabel", "Private Client Site Task Inbox"},
    {"textLabel4", "QLabel", "Team Member(s) Task Inbox"},
    {"textLabel2_2_2", "QLabel", "<b>Monitor Tasks and Projects</b>"},
    {"listBox1", "LegacyListBox", "", "This box shows all documents that you have chosen to include in this project "
                                      "as shared project documents."},
    {"listBox2", "LegacyListBox", "", "This box shows all tasks that have been assigned to you. These tasks will be "
                                      "available in your VedureraZeraruv task inbox."},
    {"listBox3", "LegacyListBox", "", "This box shows all tasks that have been assigned to participants "
                                      "collaborating using only a browser."},
    {"listBox4", "LegacyListBox", "", "This box shows all tasks that have been assigned to participants "
                                      "collaborating using the Vesk software."},
  });
  // Base is the colour behind the entries of a list, so the same pale yellow has to be set on each
  // of the four.
  for (LegacyListBox* list : {form.listBox1, form.listBox2, form.listBox3, form.listBox4})
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(255, 255, 174));

  // One list serves two checks: with "()" added it gives the expected signatures, and as plain
  // names it is what invokeMethod() takes. The order has to be that of the declarations.
  std::vector<char const*> const panelSlots{
      "onSelectParticipantButtonClicked", "onRemoveParticipantButtonClicked", "onCreateNewContactButtonClicked",
      "mCreateNewContactButton_clicked",  "onCreateButtonClicked",            "onTaskNameLineEditTextChanged",
      "onAddTaskButtonClicked",           "onEditTaskButtonClicked",          "onRemoveTaskButtonClicked",
      "onCreateNewParticipantButtonClicked", "mSelectParticipantButton_clicked"};
  std::vector<std::string> expectedSlots;
  for (char const* slot : panelSlots)
    expectedSlots.push_back(std::string(slot) + "()");
  // languageChange() is added only to the signatures, since it must not be called as a slot that
  // merely warns. That makes 11 + 1 = 12.
  expectedSlots.push_back("languageChange()");
  EXPECT_EQ(declaredSlots(GeneralSummaryPanelBase::staticMetaObject), expectedSlots);
  expectBareSlots(form, "GeneralSummaryPanelBase", panelSlots);
  {
    // The slots exist but nothing on the form is wired to them, so a click must leave the capture
    // empty. The block ends the capture before the next checks.
    CapturedWarnings captured;
    // A scrolling list receives its mouse events in the viewport, not in the outer widget.
    QTest::mouseClick(form.listBox1->viewport(), Qt::LeftButton);
    QTest::mouseClick(form.pixmapLabel1, Qt::LeftButton);
    EXPECT_TRUE(captured.lines.empty()) << "the form reacts to no click";
  }
  expectLanguageChangeKeepsEverything(form);
  // The lists come in the order of their numbers, then the tab widget. Focus there lands in the
  // tab bar inside it, which expectTabOrder() accepts as a child.
  expectTabOrder(form, {form.listBox1, form.listBox2, form.listBox3, form.listBox4, form.mSummaryTab});
  saveScreenshot(form, "summary");
}

// Two buttons beside a list and a check box below it. Here the buttons are connected, so clicks
// are tested as well as slots called by name.
TEST_F(CollaborationForms, InsertDocumentsPanelBase)
{
  InsertDocumentsPanelBase form(nullptr, "documents");
  EXPECT_EQ(form.objectName(), "documents");
  // Without a name argument the class name is used, as in the other forms.
  EXPECT_EQ(InsertDocumentsPanelBase().objectName(), "InsertDocumentsPanelBase");
  EXPECT_EQ(form.windowTitle(), "InsertDocumentsPanel");
  // Lower bounds only, because the room a layout needs depends on the fonts and the style.
  EXPECT_GE(form.width(), 607);
  EXPECT_GE(form.height(), 224);
  // The buttons have a minimum width of 25 and no minimum height, while the list is held at
  // exactly 420 x 170.
  expectControls(form, {
    {"pushButtonBrowse", "QPushButton", "Browse...", "", {25, 0}, {}, "folder.png"},
    {"pushButtonRemove", "QPushButton", "Remove", "", {25, 0}, {}, "cancel.png"},
    {"mDocumentListBox", "LegacyListBox", "",
     "Click on the Browse button to go to a directory on your PC or network for the document you want to insert. If "
     "you have already inserted a document and want to remove the document, highlight the name and click on "
     "remove.",
     {}, {420, 170}},
    {"mIncludeDocumentCheckBox", "QCheckBox", "Include these document(s) as hyperlinks for each participant(s) task",
     "If you check this box, these documents will be included as links in the tasks that are created for others or "
     "yourself through this personal assistant. This will enable whomever is looking at the task to click on the "
     "document in the description of the task and be redirected to the document."},
  });
  EXPECT_EQ(form.pushButtonBrowse->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
  // The box starts ticked, so the documents are included as links unless the user turns that off.
  EXPECT_TRUE(form.mIncludeDocumentCheckBox->isChecked());
  // Positions are final only once the form has been shown and the layout has run, so this has to
  // come before the comparisons of x().
  form.show();
  QApplication::processEvents();
  // A tolerance of 20 pixels leaves room for the style's margins: with the list at 180, the check
  // box may start at 161 or further right.
  EXPECT_GT(form.mIncludeDocumentCheckBox->x(), form.mDocumentListBox->x() - 20) << "lined up under the list";
  EXPECT_LT(form.pushButtonBrowse->x(), form.mDocumentListBox->x());

  // Instead of the whole list, the count and the two slots that the buttons use are pinned. The
  // indexes count from 0, so these are the twelfth and thirteenth.
  EXPECT_EQ(declaredSlots(InsertDocumentsPanelBase::staticMetaObject).size(), 14u);
  EXPECT_EQ(declaredSlots(InsertDocumentsPanelBase::staticMetaObject)[11], "browseButtonClicked()");
  EXPECT_EQ(declaredSlots(InsertDocumentsPanelBase::staticMetaObject)[12], "removeButtonClicked()");
  // The exact warning shows both that the button is connected and that it reaches this slot alone;
  // a second connection would add a line.
  expectClickWarns(form.pushButtonBrowse, "InsertDocumentsPanelBase::browseButtonClicked(): Not implemented yet");
  expectClickWarns(form.pushButtonRemove, "InsertDocumentsPanelBase::removeButtonClicked(): Not implemented yet");
  // The click ended in the warning: no entry was added to the list.
  EXPECT_EQ(form.mDocumentListBox->count(), 0) << "nothing changed";
  // Two slots that neither button reaches, called by name.
  expectBareSlots(form, "InsertDocumentsPanelBase", {"onSelectParticipantButtonClicked", "mSelectParticipantButton_clicked"});
  expectLanguageChangeKeepsEverything(form);
  saveScreenshot(form, "documents");
}

// A tab page with an empty box and three connected buttons. The test adds two things to the usual
// checks: where the box hangs, and which keys trigger the buttons.
TEST_F(CollaborationForms, AddRemoveContactsPanelBase)
{
  AddRemoveContactsPanelBase form;
  EXPECT_EQ(form.objectName(), "AddRemoveContactsPanelBase");
  EXPECT_EQ(form.windowTitle(), "AddRemoveContactsPanel");
  EXPECT_GE(form.width(), 544);
  EXPECT_GE(form.height(), 322);
  // The next lines look at tab 0, so the test stops if the count is not one.
  ASSERT_EQ(form.mTabWidgetContacts->count(), 1);
  EXPECT_EQ(form.mTabWidgetContacts->widget(0), form.tab);
  EXPECT_EQ(form.mTabWidgetContacts->tabText(0), "Tab name goes here");
  QSize const button(160, 25);
  // The box has a minimum size and may grow; the buttons are held at 160 x 25 whatever their text.
  expectControls(form, {
    {"mParticipantsPlaceholder", "QGroupBox", "Task Participants",
     "This is your list of participants. You must have at least one participant selected.", {330, 120}},
    {"mSelectParticipantButton", "QPushButton", "&Select Contact Button",
     "Click on Select to select from a list of previously entered contacts in Vesk.", {}, button, "contact.png"},
    {"mRemoveParticipantButton", "QPushButton", "&Remove Contact Button",
     "Highlight a name in your participant list and click on Remove to remove that person from the list of "
     "participants.",
     {}, button, "cancel.png"},
    {"mCreateNewParticipantButton", "QPushButton", "Create Contact Button",
     "Click on Create if you have not previously entered the contact in Vesk.", {}, button, "newContact.png"},
  });
  // The box belongs to the tab page, not to the form itself, and is handed over with nothing
  // inside.
  EXPECT_EQ(form.mParticipantsPlaceholder->parentWidget(), form.tab);
  EXPECT_TRUE(form.mParticipantsPlaceholder->children().isEmpty());
  // Qt takes the shortcut from the ampersand in a button's text: "&Select" gives Alt+S and
  // "&Remove" gives Alt+R. The third text has no ampersand and so no shortcut.
  EXPECT_EQ(form.mSelectParticipantButton->shortcut(), QKeySequence("Alt+S"));
  EXPECT_EQ(form.mRemoveParticipantButton->shortcut(), QKeySequence("Alt+R"));
  EXPECT_TRUE(form.mCreateNewParticipantButton->shortcut().isEmpty()) << "no accelerator";

  // Shown before the clicks, so that the layout has given the buttons their places.
  form.show();
  expectClickWarns(form.mSelectParticipantButton,
                   "AddRemoveContactsPanelBase::onSelectParticipantButtonClicked(): Not implemented yet");
  expectClickWarns(form.mRemoveParticipantButton,
                   "AddRemoveContactsPanelBase::onRemoveParticipantButtonClicked(): Not implemented yet");
  // The Create button is wired to the participant slot, not to onCreateNewContactButtonClicked(),
  // in spite of its "Create Contact" text.
  expectClickWarns(form.mCreateNewParticipantButton,
                   "AddRemoveContactsPanelBase::onCreateNewParticipantButtonClicked(): Not implemented yet");
  // Ten entries. Compared with GeneralSummaryPanelBase, the two slots ending in "_clicked" are not
  // declared here.
  EXPECT_EQ(declaredSlots(AddRemoveContactsPanelBase::staticMetaObject),
            (std::vector<std::string>{"onSelectParticipantButtonClicked()", "onRemoveParticipantButtonClicked()",
                                      "onCreateNewContactButtonClicked()", "onCreateButtonClicked()",
                                      "onTaskNameLineEditTextChanged()", "onAddTaskButtonClicked()",
                                      "onEditTaskButtonClicked()", "onRemoveTaskButtonClicked()",
                                      "onCreateNewParticipantButtonClicked()", "languageChange()"}));
  // None of the three clicks above reaches these two slots, so they are called by name.
  expectBareSlots(form, "AddRemoveContactsPanelBase", {"onCreateNewContactButtonClicked", "onRemoveTaskButtonClicked"});
  expectLanguageChangeKeepsEverything(form);
  saveScreenshot(form, "contacts");
}

// Much the same controls as the contacts panel, but without a tab and with a label in front. What
// is new in the test is the arrangement: label, box and buttons from left to right, the buttons
// from top to bottom.
TEST_F(CollaborationForms, AddRemoveParticipantsPanelBase)
{
  AddRemoveParticipantsPanelBase form(nullptr, "participants");
  EXPECT_EQ(form.objectName(), "participants");
  EXPECT_EQ(form.windowTitle(), "AddRemoveParticipantsPanel");
  EXPECT_GE(form.width(), 590);
  EXPECT_GE(form.height(), 144);
  QSize const button(160, 25);
  // The texts resemble those of the contacts panel but are not the same, and Remove shows
  // "delete.png" here instead of "cancel.png". A change to one panel does not carry over to the
  // other.
  expectControls(form, {
    {"textLabel2_2_2", "QLabel", "Assign To:", "", {60, 20}},
    {"mParticipantsPlaceholder", "QGroupBox", "Task Participants",
     "This is your list of participants. You must have at least one participant selected for this task.", {330, 120}},
    {"mSelectParticipantButton", "QPushButton", "&Select Participant(s)",
     "Click on Select to select from a list of previously entered contacts in Vesk.", {}, button, "contact.png"},
    {"mRemoveParticipantButton", "QPushButton", "&Remove Participant",
     "Highlight a name in your participant list and click on Remove to remove that person from the list of "
     "participants.",
     {}, button, "delete.png"},
    {"mCreateNewParticipantButton", "QPushButton", "Create a New Contact",
     "Click on Create a New Contact if you have not previously entered them in Vesk.", {}, button, "newContact.png"},
  });
  form.show();
  // Lets the pending layout work finish, since the comparisons below read final positions.
  QApplication::processEvents();
  // Only the order is tested, not the distances, so other fonts or margins do not break it.
  EXPECT_LT(form.textLabel2_2_2->x(), form.mParticipantsPlaceholder->x());
  EXPECT_LT(form.mParticipantsPlaceholder->x(), form.mSelectParticipantButton->x());
  EXPECT_LT(form.mSelectParticipantButton->y(), form.mRemoveParticipantButton->y());
  EXPECT_LT(form.mRemoveParticipantButton->y(), form.mCreateNewParticipantButton->y());
  expectClickWarns(form.mSelectParticipantButton,
                   "AddRemoveParticipantsPanelBase::onSelectParticipantButtonClicked(): Not implemented yet");
  expectClickWarns(form.mRemoveParticipantButton,
                   "AddRemoveParticipantsPanelBase::onRemoveParticipantButtonClicked(): Not implemented yet");
  expectClickWarns(form.mCreateNewParticipantButton,
                   "AddRemoveParticipantsPanelBase::onCreateNewParticipantButtonClicked(): Not implemented yet");
  // The count stands for the whole list here; the names that matter are tried by the clicks and
  // the calls around it.
  EXPECT_EQ(declaredSlots(AddRemoveParticipantsPanelBase::staticMetaObject).size(), 12u);
  // Slots that no button clicked above is wired to.
  expectBareSlots(form, "AddRemoveParticipantsPanelBase",
                  {"mCreateNewContactButton_clicked", "onCreateButtonClicked", "mSelectParticipantButton_clicked"});
  expectLanguageChangeKeepsEverything(form);
  saveScreenshot(form, "participants");
}

// The largest of the dialogs. The test changes its size, clicks each button and presses Return,
// and expects the dialog to remain open through all of it, because its buttons only reach slots
// that warn.
TEST_F(CollaborationForms, AddTaskParticipantsBase)
{
  AddTaskParticipantsBase dialog;
  EXPECT_EQ(dialog.objectName(), "AddTaskParticipantsBase");
  EXPECT_EQ(dialog.windowTitle(), "AddTaskParticipantsBase");
  EXPECT_GE(dialog.width(), 682);
  EXPECT_GE(dialog.height(), 449);
  // The due date starts at today: the current time in seconds is turned into a local date for the
  // comparison.
  EXPECT_EQ(dialog.mDueDateEdit->date(), QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  // Compared with a fresh QtTimeEdit and not with a written time, so the test shows that the
  // dialog leaves the editor's own default alone.
  EXPECT_EQ(dialog.mDueTimeEdit->time(), QtTimeEdit().time()) << "the time edit's own default";
  QSize const button(160, 25);
  // The participants box is fixed at 420 x 120 here, whereas the panels give it only a minimum of
  // 330 x 120.
  expectControls(dialog, {
    {"textLabel9_2_3_2_4", "QLabel", "", "", {}, {50, 60}, "users4.png"},
    {"textLabel10_2_3_2_4", "QLabel", "<h2><b>Define work and select participants...</b></h2>", "", {}, {460, 30}},
    {"textLabel11_3_2_4", "QLabel", "", "", {}, {25, 30}},
    {"textLabel12_3_2_4", "QLabel", "Vesk will automatically notify each participant, manage their task(s), and "
                                    "give them access to the project folder.", "", {}, {370, 30}},
    {"textLabelTaskName", "QLabel", "Task Name:"},
    {"mTaskNameLineEdit", "QLineEdit", "",
     "Enter a short description for the task that you will assign this person. Make the entry descriptive enough to "
     "select from a list later."},
    {"textLabel2", "QLabel", "Instructions:"},
    {"mTaskDescriptionPlaceholder", "QGroupBox", "",
     "Enter the instructions to the participant. Include anything that they might need in order to complete the "
     "task.",
     {530, 110}},
    {"textLabel2_2", "QLabel", "Due:", "", {61, 20}},
    {"mDueDateEdit", "QtDateEdit", "",
     "Enter the date this task is due. In order to advance from MM to DD and YY press the right arrow key. You can "
     "also click on the down arrow to choose from a calendar."},
    {"mDueTimeEdit", "QtTimeEdit", "",
     "Enter the time on the date that this task is due. In order to use the arrows to the right, click on a portion "
     "of the time (e.g. 12) and click on the up and down arrow to advance up and down."},
    {"textLabel2_2_2", "QLabel", "Assign To:", "", {60, 20}},
    {"mParticipantsPlaceholder", "QGroupBox", "Task Participants",
     "This is your list of participants. You must have at least one participant selected for this task.", {},
     {420, 120}},
    {"mSelectParticipantButton", "QPushButton", "&Select Participant(s)",
     "Click on Select to select from a list of previously entered contacts in Vesk.", {}, button, "contact.png"},
    {"mRemoveParticipantButton", "QPushButton", "&Remove Participant",
     "Highlight a name in your participant list and click on Remove to remove that person from the list of "
     "participants.",
     {}, button, "delete.png"},
    {"mCreateNewParticipantButton", "QPushButton", "Create a New Contact",
     "Click on Create a New Contact if you have not previously entered them in Vesk.", {}, button, "newContact.png"},
    {"mSaveButton", "QPushButton", "&OK", "Click on the OK button to save your current task information.", {}, {},
     "ok.png"},
    {"mCancelButton", "QPushButton", "&Cancel",
     "Click on the Cancel button to disregard your current task information.", {}, {}, "cancel.png"},
  });
  // The label keeps its 25 x 30 place in the header but holds no picture. That is why
  // expectPageHeaders(), which wants "about.png" there, does not fit this dialog.
  EXPECT_TRUE(dialog.textLabel11_3_2_4->pixmap().isNull()) << "no picture beside the explanation here";
  EXPECT_TRUE(dialog.textLabel12_3_2_4->wordWrap());
  EXPECT_EQ(dialog.textLabelTaskName->maximumHeight(), 20);
  EXPECT_EQ(dialog.mTaskDescriptionPlaceholder->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  // A push button in a dialog is autoDefault unless told otherwise, and Return would then press
  // one. The flag has to be off for each button, including any added later.
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->objectName().toStdString();

  dialog.show();
  // Far larger than the design size of 682 x 449, so that a box able to stretch would do so and
  // fail the next check.
  dialog.resize(1100, 800);
  QApplication::processEvents();
  EXPECT_EQ(dialog.mParticipantsPlaceholder->size(), QSize(420, 120)) << "whatever room the dialog gives";
  EXPECT_LT(dialog.mSaveButton->x(), dialog.mCancelButton->x()) << "OK, then Cancel, at the right";
  saveScreenshot(dialog, "grown");
  // Back to the design size, or to the minimum hint where that is larger, so that the clicks and
  // the last screenshot see the dialog in its usual shape.
  dialog.resize(QSize(682, 449).expandedTo(dialog.minimumSizeHint()));

  expectClickWarns(dialog.mSaveButton, "AddTaskParticipantsBase::onSaveButtonClicked(): Not implemented yet");
  expectClickWarns(dialog.mCancelButton, "AddTaskParticipantsBase::onCancelButtonClicked(): Not implemented yet");
  // Neither button is tied to accept() or reject(), so the dialog closes only if a slot does so.
  EXPECT_TRUE(dialog.isVisible()) << "OK and Cancel reach only their slots";
  expectClickWarns(dialog.mSelectParticipantButton,
                   "AddTaskParticipantsBase::onSelectParticipantButtonClicked(): Not implemented yet");
  expectClickWarns(dialog.mRemoveParticipantButton,
                   "AddTaskParticipantsBase::onRemoveParticipantButtonClicked(): Not implemented yet");
  expectClickWarns(dialog.mCreateNewParticipantButton,
                   "AddTaskParticipantsBase::onCreateNewParticipantButtonClicked(): Not implemented yet");
  {
    // If Return pressed a button, that button's slot would leave a warning in the capture; an
    // empty one shows that the key went nowhere. The second check covers closing.
    CapturedWarnings captured;
    dialog.mTaskNameLineEdit->setFocus();
    QTest::keyClick(dialog.mTaskNameLineEdit, Qt::Key_Return);
    EXPECT_TRUE(captured.lines.empty()) << "no default button";
    EXPECT_TRUE(dialog.isVisible());
  }
  // Seven slots in declaration order. The five before onHelpButtonClicked() were reached by the
  // clicks above.
  EXPECT_EQ(declaredSlots(AddTaskParticipantsBase::staticMetaObject),
            (std::vector<std::string>{"onSaveButtonClicked()", "onSelectParticipantButtonClicked()",
                                      "onCancelButtonClicked()", "onRemoveParticipantButtonClicked()",
                                      "onCreateNewParticipantButtonClicked()", "onHelpButtonClicked()",
                                      "languageChange()"}));
  // The Help slot has no button in the control table, so it can only be called by name.
  expectBareSlots(dialog, "AddTaskParticipantsBase", {"onHelpButtonClicked"});
  expectLanguageChangeKeepsEverything(dialog);
  // Tab reaches Cancel before OK, although OK stands to the left. It goes from the task name
  // straight to the due date, so the description box is no stop, unlike the wizard's. The walk
  // skips to the last section of a time edit so that one Tab leaves it.
  expectTabOrder(dialog, {dialog.mTaskNameLineEdit, dialog.mDueDateEdit, dialog.mDueTimeEdit,
                          dialog.mSelectParticipantButton, dialog.mRemoveParticipantButton,
                          dialog.mCreateNewParticipantButton, dialog.mCancelButton, dialog.mSaveButton});
  saveScreenshot(dialog, "dialog");
}

// A smaller relative of the participants dialog: name, instructions, OK and Cancel. It has its own
// window colour, and its spare height must go to the spacers.
TEST_F(CollaborationForms, AddMemorizedTaskBase)
{
  AddMemorizedTaskBase dialog;
  EXPECT_EQ(dialog.objectName(), "AddMemorizedTaskBase");
  EXPECT_EQ(dialog.windowTitle(), "Memorized Task Assistant");
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(205, 205, 156));
  EXPECT_GE(dialog.width(), 692);
  EXPECT_GE(dialog.height(), 317);
  // The heading's text ends in a line break, which counts in the comparison. Unlike in the
  // participants dialog, the small header label does show "about.png".
  expectControls(dialog, {
    {"textLabel9_2_3_2_4", "QLabel", "", "", {}, {50, 60}, "users4.png"},
    {"textLabel10_2_3_2_4", "QLabel", "<h2><b>Create or modify memorized task instructions...</b></h2>\n", "", {},
     {460, 30}},
    {"textLabel11_3_2_4", "QLabel", "", "", {}, {25, 30}, "about.png"},
    {"textLabel12_3_2_4", "QLabel", "Enter the task's instructions to be memorized the way you want.", "", {},
     {370, 30}},
    {"textLabelTaskName", "QLabel", "Task Name:"},
    {"mTaskNameLineEdit", "QLineEdit", "",
     "Enter a short description for the task that you will assign this person. Make the entry descriptive enough to "
     "select from a list later."},
    {"textLabel1", "QLabel", "Instructions:"},
    {"mTaskDescriptionPlaceholder", "QGroupBox", "",
     "Enter the instructions to the participant. Include anything that they might need in order to complete the "
     "task.",
     {598, 110}},
    {"mSaveButton", "QPushButton", "&OK", "", {}, {}, "ok.png"},
    {"mCancelButton", "QPushButton", "&Cancel", "", {}, {}, "cancel.png"},
  });
  EXPECT_EQ(dialog.textLabel11_3_2_4->alignment(), Qt::AlignLeft | Qt::AlignTop);

  dialog.show();
  // The layout has to run once before the height is noted, and again after the resize; without
  // that, both readings could be stale.
  QApplication::processEvents();
  // The height is noted and not written as a number: the table above demands only at least 110,
  // and the check is that 200 extra pixels leave it unchanged.
  int const boxHeight = dialog.mTaskDescriptionPlaceholder->height();
  dialog.resize(dialog.width(), dialog.height() + 200);
  QApplication::processEvents();
  EXPECT_EQ(dialog.mTaskDescriptionPlaceholder->height(), boxHeight) << "the spacers take the extra height";

  // The window is still open from the resize check, and must stay open after both clicks.
  expectClickWarns(dialog.mSaveButton, "AddMemorizedTaskBase::onSaveButtonClicked(): Not implemented yet");
  expectClickWarns(dialog.mCancelButton, "AddMemorizedTaskBase::onCancelButtonClicked(): Not implemented yet");
  EXPECT_TRUE(dialog.isVisible()) << "neither closes the dialog";
  // The slots of AddTaskParticipantsBase in the same order, without onHelpButtonClicked().
  EXPECT_EQ(declaredSlots(AddMemorizedTaskBase::staticMetaObject),
            (std::vector<std::string>{"onSaveButtonClicked()", "onSelectParticipantButtonClicked()",
                                      "onCancelButtonClicked()", "onRemoveParticipantButtonClicked()",
                                      "onCreateNewParticipantButtonClicked()", "languageChange()"}));
  // The class declares these three participant slots although the control table lists no button
  // for them, so they are called by name.
  expectBareSlots(dialog, "AddMemorizedTaskBase",
                  {"onSelectParticipantButtonClicked", "onRemoveParticipantButtonClicked",
                   "onCreateNewParticipantButtonClicked"});
  expectLanguageChangeKeepsEverything(dialog);
  // As in the participants dialog, Tab comes to Cancel before OK, and the instructions box is
  // passed over.
  expectTabOrder(dialog, {dialog.mTaskNameLineEdit, dialog.mCancelButton, dialog.mSaveButton});
  saveScreenshot(dialog, "dialog");
}

} // namespace
