// The Memorized Tasks assistant's form offscreen: eight titled pages, the opening rows, the page
// headers and placeholders, its size and the warnings of its slots.
#include "assistants/collaboration/pages/EmbeddedImage.h"
#include "assistants/collaboration/tests/QtWarningsOf.h"
#include "assistants/collaboration/wizards/MemorizedTasksWizardBase.h"
#include "controls/QtMIMEfactory.h"

#include "tests/support/WidgetTestSupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{

// QPixmap::cacheKey() identifies a pixmap's contents, and copies that share their data share the
// key. Equal keys therefore show that a label carries the factory's picture without comparing
// pixels. This needs GetPixmap to hand out shared copies for a name, since the same image decoded
// twice gets two keys. A null pixmap has key 0, so callers must check for null separately.
qint64 pictureKey(char const* name)
{
  return QtMIMEfactory::GetPixmap(QString::fromLatin1(name)).cacheKey();
}

// Both tests build their form as a local variable, so it is destroyed at the end of the test body,
// before TearDown calls cleanupEmbeddedImages().
class MemorizedTasksForm : public testing::Test
{
protected:
  void SetUp() override
  {
    // Must come first: Qt needs an application object before a widget or a QPixmap can be made.
    ensureWidgetApplication();
    initEmbeddedImages();
  }
  void TearDown() override { cleanupEmbeddedImages(); }
};

} // namespace

TEST_F(MemorizedTasksForm, EightPagesWithTheirHeadersAndPlaceholders)
{
  // Covers a name passed to the constructor; this temporary form is gone by the end of the
  // statement. The form below passes none and must fall back to its class name.
  EXPECT_EQ(MemorizedTasksWizardBase(nullptr, "named").objectName(), "named");
  MemorizedTasksWizardBase wizard;
  EXPECT_EQ(wizard.objectName(), "MemorizedTasksWizardBase");
  EXPECT_EQ(wizard.windowTitle(), "Memorized Tasks Assistant");
  EXPECT_FALSE(wizard.windowIcon().isNull());
  EXPECT_EQ(wizard.titleFont().pointSize(), 9);
  EXPECT_EQ(wizard.titleFont().weight(), QFont::Bold);
  // The minimum size hint depends on the fonts of the platform, so the fixed size gives way to it
  // in each dimension. With a hint of 700 by 500 the expected size would be 700 by 566.
  EXPECT_EQ(wizard.size(), QSize(650, 566).expandedTo(wizard.minimumSizeHint()));

  // One row per page, in page order, because the loop below uses the same index for the table and
  // the wizard. A null info marks a page with just a picture and a heading; the loop leaves such a
  // row before it reads the later fields.
  struct Page
  {
    QWidget* page;
    QLabel* picture;
    char const* image;
    QLabel* heading;
    char const* headingText;
    QLabel* info;
    QLabel* instruction;
    char const* instructionText;
    QGroupBox* box;
    char const* boxTitle;
    // A lower bound for the placeholder box. An empty {} gives QSize(), which is -1 by -1, so the
    // comparison then holds for whatever width and height the box has.
    QSize minimum;
  };
  std::vector<Page> const pages{
    {wizard.mOpeningPage, wizard.textLabel9_2_2_2, "memorizedtask.png", wizard.textLabel10_2_2_2,
     "<h2><b>Memorized Tasks Assistant Overview</b></h2>", nullptr, nullptr, nullptr, nullptr, nullptr, {}},
    {wizard.mDescriptionPage, wizard.textLabel9_2_2, "folderEdit.png", wizard.textLabel10_2_2,
     "<h2><b>Enter project details...</b></h2>", wizard.textLabel11_2, wizard.textLabel12_2,
     "Enter the following information from your email. This information will be used for the project's title and "
     "description.",
     wizard.mProjectDescriptionPlaceholder, "", {580, 200}},
    {wizard.mProjectDetailsPage, wizard.textLabel9_2, "folderPreferences.png", wizard.textLabel10_2,
     "<h2><b>Set the due date and priority...</b></h2>", wizard.textLabel11, wizard.textLabel12,
     "Vesk will automatically communicate this information to each project participant.",
     wizard.mProjectInfoPlaceholder, "", {614, 180}},
    {wizard.mDocumentPage, wizard.textLabel9_2_3_2_2, "folderDocument.png", wizard.textLabel10_2_3_2_2,
     "<h2><b>Insert document(s) into the project folder...</b></h2>", wizard.textLabel11_3_2_2,
     wizard.textLabel12_3_2_2,
     "All project participants will have access to these materials. Project folder includes document "
     "check-out/check-in features.",
     wizard.mInsertDocumentsPlaceholder, "", {614, 220}},
    {wizard.mCollaboratorPage, wizard.textLabel9_2_3_2, "memorizedAssignedTask48.png", wizard.textLabel10_2_3_2,
     "<h2><b>Select or create memorized task(s)...</b></h2>", wizard.textLabel11_3_2, wizard.textLabel12_3_2,
     "Select from the existing memorized tasks or create new memorized tasks.", wizard.mTaskPlaceholder,
     "", {}},
    {wizard.mParticipantsPage, wizard.textLabel9_2_3_2_4, "users4.png", wizard.textLabel10_2_3_2_4,
     "<h2><b>Define work and select participants...</b></h2>", wizard.textLabel11_3_2_4, wizard.textLabel12_3_2_4,
     "Vesk will automatically notify each participant, manage their task(s), and give them access to the project "
     "folder.",
     wizard.mParticipantsTaskPlaceholder, "Participants Task", {}},
    {wizard.mNotificationsPage, wizard.textLabel9_2_3_2_3, "folderTime.png", wizard.textLabel10_2_3_2_3,
     "<h2><b>Set preferred notifications and reminders...</b></h2>", wizard.textLabel11_3_2_3,
     wizard.textLabel12_3_2_3,
     "Vesk will automatically monitor the status of each task, remind participants, and notify you when there are "
     "pending problems.",
     wizard.mNotificationsRemindersPlaceholder, "", {570, 200}},
    {wizard.mSummaryPage, wizard.textLabel9_2_3_2_3_2, "memorizedtask.png", wizard.textLabel10_2_3_2_3_2,
     "<h2><b>Memorized Tasks Assistant Summary...</b></h2>", wizard.textLabel11_3_2_3_2, wizard.textLabel12_3_2_3_2,
     "The following is a summary of the information you have entered in this personal assistant.",
     wizard.mSummaryPlaceholder, "", {}},
  };
  // The loop reads page(0) to page(7) and the table has eight rows, so another count has to end
  // the test here.
  ASSERT_EQ(wizard.pageCount(), 8);
  for (int index = 0; index < 8; ++index) {
    Page const& page = pages[size_t(index)];
    SCOPED_TRACE(page.headingText);
    EXPECT_EQ(wizard.page(index), page.page);
    // Titles count from one while the index counts from zero: page 0 must read "Step 1 of 8" and
    // page 7 "Step 8 of 8".
    EXPECT_EQ(wizard.title(page.page), QStringLiteral("Step %1 of 8").arg(index + 1));
    EXPECT_EQ(page.picture->pixmap().cacheKey(), pictureKey(page.image));
    // Two null pixmaps both have key 0, so the comparison above would also pass if the picture
    // could not be loaded at all.
    EXPECT_FALSE(page.picture->pixmap().isNull());
    EXPECT_TRUE(page.picture->text().isEmpty());
    EXPECT_EQ(page.heading->text(), page.headingText);
    // Skips the opening page, whose info, instruction and box pointers are null and would crash
    // below.
    if (!page.info)
      continue;
    EXPECT_EQ(page.picture->maximumSize(), QSize(50, 60));
    EXPECT_EQ(page.heading->maximumSize(), QSize(460, 30));
    EXPECT_EQ(page.info->pixmap().cacheKey(), pictureKey("about.png"));
    EXPECT_EQ(page.info->maximumSize(), QSize(25, 30));
    EXPECT_EQ(page.instruction->text(), page.instructionText);
    EXPECT_EQ(page.instruction->maximumSize(), QSize(370, 30));
    EXPECT_EQ(page.box->title(), page.boxTitle);
    EXPECT_TRUE(page.box->objectName().endsWith("Placeholder"));
    EXPECT_GE(page.box->minimumWidth(), page.minimum.width());
    EXPECT_GE(page.box->minimumHeight(), page.minimum.height());
  }
  EXPECT_EQ(wizard.textLabel1->text(), "Please enter a name for this project.");
  EXPECT_EQ(wizard.textLabel2->text(), "Enter the description of the work to be done.");
  EXPECT_TRUE(wizard.mSummary->whatsThis().startsWith("The name of the project will be used to identify"));

  // The seven rows of the opening page, top to bottom.
  struct Step
  {
    QLabel* picture;
    char const* image;
    QLabel* text;
    char const* start;
  };
  // Starts below zero so that a first row at y = 0 still passes the strict comparison in the loop.
  int previousY = -1;
  // The form has to be shown with the opening page in front before positions are read, because the
  // layout places the labels then.
  wizard.show();
  wizard.showPage(wizard.mOpeningPage);
  // The type is spelled out in each element because the loop cannot deduce it from bare braces.
  // The order of the elements is the expected order on the page.
  for (Step const& step : {
         Step{wizard.textLabel3, "mainfolder_open48.png", wizard.textLabel1_3, "<b>Step 1</b> - Vesk has created"},
         Step{wizard.textLabel3_2, "folderEdit.png", wizard.textLabel1_3_2, "<b>Step 2</b> - Enter project details."},
         Step{wizard.textLabel3_2_2, "folderPreferences.png", wizard.textLabel1_3_2_2,
              "<b>Step 3</b> - Set the due date and prioritize the work."},
         Step{wizard.textLabel3_2_2_2_2, "folderDocument.png", wizard.textLabel1_3_2_2_2_2,
              "<b>Step 4</b> - Insert document(s) into the project folder."},
         Step{wizard.textLabel3_2_2_2, "memorizedAssignedTask48.png", wizard.textLabel1_3_2_2_2,
              "<b>Step 5</b> - Select or create memorized task(s)."},
         Step{wizard.textLabel3_2_2_2_2_2, "users4.png", wizard.textLabel1_3_2_2_2_2_2,
              "<b>Step 6 </b>- Define work and select participants."},
         Step{wizard.textLabel3_2_2_2_2_2_2, "folderTime.png", wizard.textLabel1_3_2_2_2_2_2_2,
              "<b>Step 7 </b>- Set preferred notifications and reminders for the participants working on this "
              "project with you."},
       }) {
    SCOPED_TRACE(step.start);
    EXPECT_EQ(step.picture->pixmap().cacheKey(), pictureKey(step.image));
    EXPECT_EQ(step.picture->maximumSize(), QSize(50, 50));
    EXPECT_TRUE(step.text->text().startsWith(step.start));
    EXPECT_EQ(step.text->maximumSize(), QSize(470, 50));
    // y() is relative to the parent widget, so this compares rows within one parent. The
    // comparison is strict: two pictures at the same height fail, as does a row out of order.
    EXPECT_GT(step.picture->y(), previousY);
    previousY = step.picture->y();
  }
  for (int index = 0; index < 8; ++index) {
    wizard.showPage(wizard.page(index));
    saveScreenshot(wizard, wizard.page(index)->objectName().toStdString());
  }
}

TEST_F(MemorizedTasksForm, EverySlotOnlyWarnsAndHelpReachesItsSlot)
{
  MemorizedTasksWizardBase wizard;
  std::vector<std::string> declared;
  // The static meta object describes the class itself, so the declared slots can be listed without
  // the instance.
  QMetaObject const& meta = MemorizedTasksWizardBase::staticMetaObject;
  // methodOffset() is the index of the first method this class adds; the inherited ones have lower
  // indexes and stay out of the list.
  for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
    if (meta.method(index).methodType() == QMetaMethod::Slot)
      declared.push_back(meta.method(index).name().toStdString());
  }
  // The order matters, since the vectors are compared element by element and the meta object lists
  // slots as they are declared. A slot with a default argument would appear there twice.
  std::vector<std::string> const slotNames{
    "changeResource", "mChangeResource_clicked", "nextResource", "removeResource", "taskSummaryTextChanged",
    "taskSummaryExitFocus", "createNewTaskChecklist", "mtextEditLocation_returnPressed",
    "textEditLocationReturnPressed", "MeetingWizardBase_helpClicked", "createNewContact", "removeTask",
    "createNewTaskParticipants", "selectAll", "selectNone"};
  // languageChange is declared too, but is kept out of slotNames because the loop below expects
  // the "Not implemented yet" warning from each name in that list.
  std::vector<std::string> withLanguage = slotNames;
  withLanguage.push_back("languageChange");
  EXPECT_EQ(declared, withLanguage);
  for (std::string const& slot : slotNames) {
    // invokeMethod returns false if no method of that name can be called without arguments. A
    // failing ASSERT leaves just the lambda, so the comparison below still runs. Caller and form
    // share a thread, so the slot runs before the call returns.
    QStringList const lines =
      warningsOf([&] { ASSERT_TRUE(QMetaObject::invokeMethod(&wizard, slot.c_str())); });
    // The whole list is compared, so a second warning fails as well. For "selectAll" the one line
    // must be "MemorizedTasksWizardBase::selectAll(): Not implemented yet".
    EXPECT_EQ(lines,
              QStringList{QString::fromStdString("MemorizedTasksWizardBase::" + slot + "(): Not implemented yet")});
  }
  // Emits the signal instead of calling the slot, which tests the connection. A missing connection
  // would give an empty list, a doubled one two lines.
  QStringList const help = warningsOf([&] { emit wizard.helpClicked(); });
  EXPECT_EQ(help, QStringList{"MemorizedTasksWizardBase::MeetingWizardBase_helpClicked(): Not implemented yet"});
}
