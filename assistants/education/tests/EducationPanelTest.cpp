// The education tab with the real module loaded from the plug-in folder: its entries, pictures and
// descriptions, Start without a selection and while another tab shows, the tell-a-friend letters,
// and the pictures served only while the module is loaded.
#include "assistants/education/tests/ExamTestSupport.h"

#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/StartWizardDlg.h"
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"
#include "assistants/education/panel/educationWizardPanel.h"
#include "controls/LegacyListBox.h"
#include "controls/QtMIMEfactory.h"
#include "utility/PLibrary.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>

#include <gtest/gtest.h>

namespace
{

// Tests here go through the chooser as a user would: the built modules are copied into the plug-in
// folder, the chooser loads them, and the tab's widgets are then reached by object name. The
// pointers belong to the chooser's widget tree and are valid until TearDown deletes it.
class EducationPanelTest : public ExamTest
{
protected:
  void SetUp() override
  {
    ExamTest::SetUp();
    // The modules must be in place before the chooser is built, since it loads the plug-ins.
    // copy_file fails on an existing target, so the folder has to be fresh for each test.
    std::filesystem::copy_file(EDUCATION_MODULE_PATH, plugins + "/libeducation.so");
    // A second tab, to press Start while it shows.
    std::filesystem::copy_file(COLLABORATION_MODULE_PATH, plugins + "/libcollaboration.so");
    chooser = new StartWizardDlg;
    chooser->show();
    // The module holds its own copy of the panel's classes: its widgets are found by name.
    panel = chooser->mAssistantTabs->findChild<QWidget*>("education");
    ASSERT_NE(panel, nullptr);
    list = panel->findChild<LegacyListBox*>("mWizards");
    description = panel->findChild<QLabel*>("mDescription");
    logo = panel->findChild<QLabel*>("mWizardLogo");
    ASSERT_TRUE(list && description && logo);
  }

  void TearDown() override
  {
    // The chooser goes first: the code of its panels lives in the modules, which must stay loaded
    // until the widgets are destroyed. If SetUp stopped early the pointer is null and delete does
    // nothing.
    delete chooser;
    PersonalAssistantPlugins::Destroy();
    SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage);
    ExamTest::TearDown();
  }

  StartWizardDlg* chooser = nullptr;
  QWidget* panel = nullptr;
  LegacyListBox* list = nullptr;
  QLabel* description = nullptr;
  QLabel* logo = nullptr;
};

// The letters come from a static function linked into the test, so neither the module nor a
// chooser is needed.
class EducationLetterTest : public ExamTest
{
};

TEST_F(EducationPanelTest, TheTabListsTheThreeAssistantsWithTheFirstChosen)
{
  // The tab is found by its widget and not by a fixed position, as two modules are loaded; indexOf
  // gives -1 if it is missing.
  int const tab = chooser->mAssistantTabs->indexOf(panel);
  ASSERT_GE(tab, 0);
  EXPECT_EQ(chooser->mAssistantTabs->tabText(tab), "Education");
  // The tab must be showing, because isVisible is false for anything on a hidden tab and the
  // checks for hidden widgets would then prove nothing.
  chooser->mAssistantTabs->setCurrentIndex(tab);
  QStringList entries;
  for (int i = 0; i < list->count(); ++i)
    entries << list->text(i);
  EXPECT_EQ(entries, (QStringList{"Classroom Assignments", "Exam Designer", "Exam Scheduler"}));
  EXPECT_EQ(list->currentItem(), 0);
  EXPECT_TRUE(description->text().startsWith("<b>Classroom Assignments</b>"));
  EXPECT_EQ(logo->pixmap().size(), QSize(72, 72));
  EXPECT_EQ(panel->findChild<QLabel*>("mWizardHeading")->text(), "<h2><b>Education Assistants...</b></h2>");
  EXPECT_EQ(panel->findChild<QPushButton*>("pushButtonTellFriend")->text(), "Tell a Friend about this Assistant");
  EXPECT_FALSE(panel->findChild<QPushButton*>("pushButtonAddUsers")->isVisible());
  saveScreenshot(*chooser, "education-tab");

  // Entries count from 0, so 2 is the Exam Scheduler. Choosing it must change both the description
  // and the picture.
  list->setCurrentItem(2);
  EXPECT_TRUE(description->text().startsWith("<b>Exam Scheduler</b>"));
  // Equal cache keys mean the label shows the very pixmap the factory serves, not just one of the
  // same size.
  EXPECT_EQ(logo->pixmap().cacheKey(), QtMIMEfactory::GetPixmap("date-time_preferences.png").cacheKey());
  EXPECT_FALSE(panel->findChild<QLabel*>("mWizardLogo2")->isVisible());
}

TEST_F(EducationPanelTest, StartAsksForASelectionOnlyOnTheVisibleTab)
{
  chooser->mAssistantTabs->setCurrentIndex(chooser->mAssistantTabs->indexOf(panel));
  // The entry stays the current item but is no longer selected, and Start goes by the selection.
  list->setSelected(list->currentItem(), false);
  emit chooser->startWizard(SmartRef());
  // Both tabs receive the signal, so a single box means the hidden one kept quiet.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Please select an assistant first.");
  EXPECT_EQ(asked[0].text, "Please select an assistant first.");
  asked.clear();
  // With the collaboration tab showing, nothing selected on either: only that tab asks.
  ASSERT_EQ(chooser->mAssistantTabs->count(), 2);
  QWidget* const collaboration = chooser->mAssistantTabs->findChild<QWidget*>("collaboration");
  ASSERT_NE(collaboration, nullptr);
  // Both panels name their list mWizards, so the search has to start below the right panel.
  auto* const otherList = collaboration->findChild<LegacyListBox*>("mWizards");
  otherList->setSelected(otherList->currentItem(), false);
  chooser->mAssistantTabs->setCurrentWidget(collaboration);
  emit chooser->startWizard(SmartRef());
  // The education list is still without a selection, so a second box would appear here if its
  // hidden tab answered too.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(EducationLetterTest, TheExamAssistantsHaveALetterOfTheirOwn)
{
  XString subject;
  // The sender's name contains markup on purpose: it has to arrive escaped in the letter's closing
  // lines. The subject comes back through the last argument.
  XString const exam = educationWizardPanel::ComposeEducationLetter("Exam Scheduler", "Jo <b>Doe</b>", subject);
  EXPECT_STREQ(subject.getConst(), "An easy way to manage online exams");
  std::string const letter = exam.getConst();
  // rfind with position 0 tries the start of the text alone, so a result of 0 means the letter
  // begins this way.
  EXPECT_EQ(letter.rfind("<html><head></head><body><br><p>I trust this email finds you well. I found a solution for "
                         "educators at <a href=\"http://www.veskagent.com\">http://www.veskagent.com</a>",
                         0),
            0u);
  EXPECT_NE(letter.find("Best Regards,<br>Jo &lt;b&gt;Doe&lt;/b&gt;</body></html>"), std::string::npos);
  EXPECT_EQ(letter.find('#'), std::string::npos) << letter;
  EXPECT_EQ(std::string(educationWizardPanel::ComposeEducationLetter("Exam Designer", "Jo", subject).getConst()),
            std::string(educationWizardPanel::ComposeEducationLetter("Exam Scheduler", "Jo", subject).getConst()));
  // A name that is not one of the exam assistants, the empty one included, gets the general letter
  // and subject of the collaboration panel.
  for (char const* general : {"Classroom Assignments", ""}) {
    XString const text = educationWizardPanel::ComposeEducationLetter(general, "Jo", subject);
    EXPECT_STREQ(subject.getConst(), CollaborationWizardPanel::kDefaultWizardTFriendSubject);
    EXPECT_STREQ(text.getConst(), CollaborationWizardPanel::ComposeTellFriendLetter(QString(), "Jo").getConst());
  }
}

TEST(EducationPictures, TheModuleServesItsPicturesWhileItIsLoaded)
{
  // QPixmap needs a running GUI application, and this test has no fixture to set one up.
  ensureWidgetApplication();
  // Checked before loading, so the pictures found later can only have come from the module.
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("user1_monitor32.png").isNull());
  PLibrary* module = nullptr;
  ASSERT_NE(PLibrary::LoadModuleAny(EDUCATION_MODULE_PATH, nullptr, nullptr, &module), nullptr);
  struct Picture
  {
    char const* name;
    QSize size;
    bool alpha;
  };
  for (Picture const& p : {Picture{"user1_monitor32.png", {32, 32}, true}, Picture{"classroomPA.png", {72, 72}, true},
                           Picture{"classroom.png", {48, 48}, false}, Picture{"blueArrowVert.png", {13, 8}, true},
                           Picture{"users4.png", {48, 48}, true}}) {
    SCOPED_TRACE(p.name);
    QImage const image = QtMIMEfactory::GetPixmap(p.name).toImage();
    EXPECT_EQ(image.size(), p.size);
    EXPECT_EQ(image.hasAlphaChannel(), p.alpha);
  }
  // An unknown name gives a null pixmap even while the module is loaded, so the sizes above are
  // not those of some default picture.
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("userX.png").isNull());
  // Unloading must take the pictures out of the factory again; the name that worked above then
  // gives null as it did at the start.
  PLibrary::FreeLibrary(&module);
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("user1_monitor32.png").isNull()) << "unloaded";
}

} // namespace
