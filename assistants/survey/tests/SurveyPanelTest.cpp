// The survey tab: the real modules loaded by the host (the survey module after the education module
// it depends on), the page's entries, pictures and descriptions, Start only from the current tab and
// only with a selection, the add-users button following the account information, the tell-a-friend
// mail, the web site link, the metal style, and the pictures served only while the module is loaded.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistanthost/StartWizardDlg.h"
#include "assistants/collaboration/pages/EmbeddedImageFactory.h"
#include "assistants/education/panel/EducationImages.h"
#include "assistants/survey/panel/SurveyImages.h"
#include "assistants/survey/panel/SurveyWizardPanel.h"
#include "assistants/survey/panel/SurveyWizardPanelBase.h"
#include "assistants/survey/wizards/SurveyProjects.h"
#include "assistants/survey/wizards/SurveySchedulerWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/QtComboBox.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtMetalStyle.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendDlgsHandler.h"
#include "messenger/SendPanel.h"
#include "network/tests/RecordingBrowser.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PLibrary.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{

// Each test gets the survey and education pictures registered and builds its own chooser, either
// through openPage or from modules in a plug-in folder. TearDown takes everything down again,
// since the registrations, the plug-in host and the message callbacks are shared by the whole
// process.
class SurveyPanelTest : public AssistantWalkTest
{
protected:
  void SetUp() override
  {
    AssistantWalkTest::SetUp();
    // The pictures that the module and the education module it depends on serve while they are loaded.
    surveyImages.emplace(kSurveyImages);
    initEducationImages();
  }

  void TearDown() override
  {
    // The chooser goes first, while the pictures and the plug-in host that its pages may use are
    // still there. If the test has deleted it already, the pointer is null and nothing happens.
    delete dialog.data();
    cleanupEducationImages();
    surveyImages.reset();
    PersonalAssistantPlugins::Destroy();
    PersonalAssistantPlugins::SetPluginsPath("");
    // The callback list is static and outlives the test, so the host's handler is taken out of it
    // here.
    SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage);
    AssistantWalkTest::TearDown();
  }

  // A chooser with the page of this build (the plug-in folder set to none).
  SurveyWizardPanel* openPage()
  {
    // A test that opens a second page deletes the first chooser beforehand, because this
    // assignment drops the only pointer to it.
    dialog = new StartWizardDlg();
    page = new SurveyWizardPanel(dialog, "survey");
    // The tab widget takes ownership of the page, so deleting the chooser deletes the page as
    // well.
    dialog->mAssistantTabs->addTab(page, QStringLiteral("Survey"));
    // Start reaches only the page on the current tab, so the page has to be in front.
    dialog->mAssistantTabs->setCurrentWidget(page);
    dialog->show();
    return page;
  }

  // Optional so that the registration can begin in SetUp and end in TearDown at a chosen point,
  // not with the fixture's own life.
  std::optional<EmbeddedImagesRegistration> surveyImages;
  // Turns null by itself when the chooser is deleted, which lets tests delete it early.
  QPointer<StartWizardDlg> dialog;
  // Valid only as long as the chooser lives; unlike dialog it is not cleared when that is deleted.
  SurveyWizardPanel* page = nullptr;
};

QStringList entriesOf(LegacyListBox const& list)
{
  QStringList texts;
  for (int i = 0; i < list.count(); ++i)
    texts << list.text(i);
  return texts;
}

// Uses the built modules instead of openPage, so it also covers the loading order and the making
// of the tab by the module.
TEST_F(SurveyPanelTest, TheHostLoadsTheModuleAfterEducationAndTheChooserShowsTheSurveyTab)
{
  std::filesystem::path const plugins = std::filesystem::path(TestFolder::make("survey-tab")) / "PersonalAssistants";
  std::filesystem::create_directories(plugins);
  std::filesystem::copy_file(EDUCATION_MODULE_PATH, plugins / "libeducation.so");
  // Named to come before the education module in the folder's order: its dependency still loads first.
  std::filesystem::copy_file(SURVEY_MODULE_PATH, plugins / "libasurvey.so");
  // The folder has to be set before the chooser is made, as its tabs are read right after
  // construction.
  PersonalAssistantPlugins::SetPluginsPath(plugins.string().c_str());

  dialog = new StartWizardDlg();
  QTabWidget* const tabs = dialog->mAssistantTabs;
  QStringList tabTexts;
  for (int i = 0; i < tabs->count(); ++i)
    tabTexts << tabs->tabText(i);
  // The tabs come in the host's list order, the module loaded last first.
  EXPECT_EQ(tabTexts, (QStringList{"Survey", "Education"}));
  // The module holds its own copy of the panel's classes: its widgets are found by name.
  QWidget* const tab = tabs->findChild<QWidget*>(QStringLiteral("survey"));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tabs->tabText(tabs->indexOf(tab)), QStringLiteral("Survey"));
  tabs->setCurrentWidget(tab);
  dialog->show();
  // Lets the pending show and layout events run before visibility is checked.
  QCoreApplication::processEvents();

  auto* const list = tab->findChild<LegacyListBox*>(QStringLiteral("mWizards"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(entriesOf(*list), (QStringList{"Survey Designer", "Secure Survey Scheduler", "Survey Scheduler"}));
  EXPECT_EQ(list->currentItem(), 0);
  EXPECT_TRUE(list->isSelected(0));
  auto const label = [tab](char const* name) { return tab->findChild<QLabel*>(QString::fromLatin1(name)); };
  EXPECT_TRUE(label("mDescription")->text().startsWith("<b>Survey Designer</b><br><br>Create professional looking"));
  EXPECT_TRUE(label("mWizardLogo")->isVisible());
  EXPECT_EQ(label("mWizardLogo")->pixmap().size(), QSize(48, 48));
  EXPECT_FALSE(label("mWizardLogo2")->isVisible());
  EXPECT_EQ(label("mPersonalAssistantIcon")->pixmap().size(), QSize(48, 48));
  EXPECT_EQ(label("mWizardHeading")->text(), "<h2><b>Survey Assistants...</b></h2>");
  EXPECT_EQ(label("mSubHeading")->text(),
            "Select the survey personal assistant below that will help you complete your work.");
  auto const button = [tab](char const* name) { return tab->findChild<QPushButton*>(QString::fromLatin1(name)); };
  EXPECT_EQ(button("pushButtonTellFriend")->text(), "Tell a Friend about this Assistant");
  EXPECT_EQ(button("pushButtonAssistants")->text(), "Search for Personal Assistants");
  EXPECT_EQ(button("pushButtonAddUsers")->text(), "Add User(s) to this Vesk Account");
  // The button is for administrators only, and this test fetches no administrator's account.
  EXPECT_FALSE(button("pushButtonAddUsers")->isVisible());
  saveScreenshot(*dialog, "SurveyTab");
}

TEST_F(SurveyPanelTest, EachEntryShowsItsPictureAndDescription)
{
  openPage();
  struct Case
  {
    int entry;
    char const* logo;
    // Entry 0 comes last because it is already selected when the page opens; choosing it first
    // would change nothing and prove nothing.
    char const* description;
  } const cases[] = {
      {1, "text_lock.png", "<b>Secure Survey Scheduler</b><br><br>Securely administer online surveys"},
      {2, "text.png", "<b>Survey Scheduler</b><br><br>Quickly deploy online surveys"},
      {0, "text_marked.png", "<b>Survey Designer</b><br><br>Create professional looking online surveys"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.logo);
    page->mWizards->setCurrentItem(c.entry);
    QPixmap const logo = QtMIMEfactory::GetPixmap(QString::fromLatin1(c.logo));
    // Two null pixmaps share the same cache key, so without this check a missing picture would
    // pass the comparison below.
    ASSERT_FALSE(logo.isNull());
    // The same key means the same picture data. Comparing sizes would not do, since the pictures
    // are all 48 x 48.
    EXPECT_EQ(page->mWizardLogo->pixmap().cacheKey(), logo.cacheKey());
    EXPECT_TRUE(page->mDescription->text().startsWith(QString::fromLatin1(c.description)));
    EXPECT_FALSE(page->mWizardLogo2->isVisible());
  }
  // The entries are known by their exact text: any other leaves the picture and description.
  page->mWizards->insertItem(QStringLiteral("survey designer"));
  // The new entry lands behind the three others, at index 3. It differs from entry 0 only in case,
  // and the description of entry 0, chosen last in the loop, must stay.
  page->mWizards->setCurrentItem(3);
  EXPECT_TRUE(page->mDescription->text().startsWith("<b>Survey Designer</b>"));
}

TEST_F(SurveyPanelTest, StartAsksForAWizardOnlyOnTheVisibleTab)
{
  openPage();
  // The entry stays the current one but is no longer selected, so the test shows that Start goes
  // by the selection.
  page->mWizards->setSelected(page->mWizards->currentItem(), false);
  // Compared at the end, to show that no assistant window was opened on the way.
  int const windows = int(QApplication::topLevelWidgets().size());
  dialog->accept();
  // A box is recorded as title, colon and text; here both are the same sentence.
  EXPECT_THAT(takeBoxes(), ElementsAre("Please select a wizard first.: Please select a wizard first."));
  // A double click is the chooser's Start.
  page->wizardDoubleClicked(0);
  EXPECT_THAT(takeBoxes(), ElementsAre("Please select a wizard first.: Please select a wizard first."));

  auto* const other = new QWidget();
  dialog->mAssistantTabs->addTab(other, QStringLiteral("Other"));
  dialog->mAssistantTabs->setCurrentWidget(other);
  // Nothing is selected on the survey page even now, so a box here would mean that it answers a
  // Start meant for another tab.
  dialog->accept();
  EXPECT_THAT(takeBoxes(), IsEmpty());
  EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
}

// The visible windows of the class, top-level ones only.
std::vector<QWidget*> windowsOf(char const* className)
{
  std::vector<QWidget*> found;
  // Closed or hidden windows may still be in the list, so the visible ones are picked out. The
  // class is compared by its name in the meta-object.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (window->isVisible() && std::string(window->metaObject()->className()) == className)
      found.push_back(window);
  return found;
}

// Every text of the window's buttons, group boxes, labels and tabs that still speaks of exams.
std::vector<std::string> examWordsIn(QWidget& window)
{
  std::vector<std::string> found;
  auto const check = [&found](QString const& text) {
    // The comparison minds case, hence both spellings. A text with several of the words is
    // recorded once for each, which does no harm as the callers only ask for an empty list.
    for (char const* word : {"exam", "Exam", "student", "Student"})
      if (text.contains(QLatin1String(word)))
        found.push_back(text.toStdString());
  };
  // The search covers all levels below the window. Edit fields and lists are left out, as
  // relabelling does not touch them either.
  for (QAbstractButton* const button : window.findChildren<QAbstractButton*>())
    check(button->text());
  for (QGroupBox* const box : window.findChildren<QGroupBox*>())
    check(box->title());
  for (QLabel* const label : window.findChildren<QLabel*>())
    check(label->text());
  for (QTabWidget* const tabs : window.findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i)
      check(tabs->tabText(i));
  check(window.windowTitle());
  return found;
}

TEST_F(SurveyPanelTest, TheDesignerStartsRelabelledFromStartAndFromADoubleClick)
{
  // jo's resource cache, which the designer asks for his contact.
  fillResourceCache();
  openPage();
  dialog->accept();
  std::vector<QWidget*> started = windowsOf("SurveyWizard");
  ASSERT_EQ(started.size(), 1u);
  // No parent and not modal: the designer stands on its own next to the chooser.
  EXPECT_EQ(started[0]->parentWidget(), nullptr);
  EXPECT_FALSE(started[0]->isModal());
  EXPECT_THAT(examWordsIn(*started[0]), IsEmpty());
  saveScreenshot(*started[0], "SurveyDesigner");
  // Without a parent nothing else deletes the window, and the count of one after the double click
  // needs it gone.
  delete started[0];

  // This is the list's double-click signal, so the whole way from the list through the page to the
  // chooser's Start is covered.
  emit page->mWizards->selected(0);
  started = windowsOf("SurveyWizard");
  ASSERT_EQ(started.size(), 1u);
  delete started[0];
  EXPECT_THAT(windowsOf("SurveySchedulerWizard"), IsEmpty());
  EXPECT_THAT(takeBoxes(), IsEmpty());
  // The cache is shared by the process, so the one filled above is removed before the next test.
  ResourceCache::DestroyPrimary();
}

// The scheduler's last step before a project is sent, reached through its own class.
class SchedulerSteps : public SurveySchedulerWizard
{
public:
  using SurveySchedulerWizard::massageProject;
};

// Whether the scheduler gives a participant's project (a wait task, then the task the participant
// opens the survey from) the invitation.
bool invites(SurveySchedulerWizard& scheduler)
{
  xcptref<WorkflowProject> project(new WorkflowProject());
  for (char const* name : {"Wait until the survey period begins", "CLICK HERE to begin the survey"}) {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(name);
    // The number of tasks before the call is the new task's position: 0 for the wait task, 1 for
    // the task that opens the survey.
    modify(project)->addTask(project->getNumTasks(), task);
  }
  // Named through the derived class, the member still has the type of a SurveySchedulerWizard
  // member, as the using declaration only opens the access. It can therefore be called on the real
  // scheduler, which is no SchedulerSteps.
  void (SurveySchedulerWizard::*const massage)(xcptref<WorkflowProject>*) = &SchedulerSteps::massageProject;
  (scheduler.*massage)(&project);
  // ID 1 belongs to the second task, the one the participant opens the survey from; the invitation
  // is looked for among its actions.
  xcptref<SmartObject> const actions =
    xcptref<WorkflowTask>(project->getChildWithName(WorkflowProject::kTasks)->getChildWithName(WorkflowTask::GetTaskID(1)))
      ->getActions();
  // A task without actions counts as not invited. The answer is taken before the project is
  // shattered below.
  bool const invited = actions && actions->getChildWithName(SurveyProjects::kInvitationName);
  modify(project)->shatter();
  return invited;
}

TEST_F(SurveyPanelTest, BothSchedulersOpenTheSurveySchedulerRelabelledAsAFreeStandingWindow)
{
  // The former's templates, and jo's resource cache, which the scheduler asks for his contact.
  PersonalAssistantPlugins::SetPluginsPath(EDUCATION_DATA_PATH);
  fillResourceCache();
  openPage();
  // Both entries open the same class of window, so the invitation is what tells the secure
  // scheduler from the other.
  for (int entry : {1, 2}) {
    SCOPED_TRACE(entry);
    page->mWizards->setCurrentItem(entry);
    dialog->accept();
    std::vector<QWidget*> const started = windowsOf("SurveySchedulerWizard");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->parentWidget(), nullptr);
    EXPECT_FALSE(started[0]->isModal());
    EXPECT_THAT(examWordsIn(*started[0]), IsEmpty());
    // Only the secure one sends no invitation.
    EXPECT_EQ(invites(*static_cast<SurveySchedulerWizard*>(started[0])), entry == 2);
    if (entry == 1)
      saveScreenshot(*started[0], "SecureSurveyScheduler");
    // It closes for good.
    QPointer<QWidget> const closing = started[0];
    closing->close();
    // A deferred delete normally waits until control returns to the event loop, which does not
    // happen inside a test, so it is sent by hand. The next round also needs the window gone to
    // count exactly one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
  }
  EXPECT_THAT(takeBoxes(), IsEmpty());
  ResourceCache::DestroyPrimary();
}

TEST_F(SurveyPanelTest, TheAddUsersButtonFollowsTheAccountInformation)
{
  // Fetched before the page is made, so this covers the state read at construction; the part below
  // covers a change while the page is open.
  fetchAccount(AccountInfo::kAdmin);
  openPage();
  EXPECT_TRUE(page->pushButtonAddUsers->isVisible());

  fetchAccount(AccountInfo::kContact);
  // Tells the open page that the account has changed, which must hide the button without a new
  // page.
  inbox().notifyAccountInfoStored();
  EXPECT_FALSE(page->pushButtonAddUsers->isVisible());

  // Without the inbox the page neither asks nor subscribes: no account information, no button.
  delete dialog.data();
  // The first page has subscribed to the inbox, so it is deleted before the inbox goes.
  VedureraZeraruvInbox::Destroy();
  openPage();
  EXPECT_FALSE(page->pushButtonAddUsers->isVisible());
  delete dialog.data();
  // The inbox is put back for the rest of the fixture, after the page made without it is gone.
  VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
}

TEST_F(SurveyPanelTest, TellAFriendOpensTheGeneralLetterSignedWithTheMembersName)
{
  // The letter's window is kept by this handler, so it has to exist before the button is clicked.
  SendDlgsHandler::InitializePrimary(session);
  openPage();
  // The same letter whichever entry is chosen.
  for (int entry : {0, 2}) {
    SCOPED_TRACE(entry);
    page->mWizards->setCurrentItem(entry);
    page->pushButtonTellFriend->click();
    SendDlgsHandler& windows = SendDlgsHandler::Get();
    ASSERT_EQ(windows.getLength(), 1u);
    // The predicate accepts whatever window it is given, and with exactly one registered that is
    // the letter.
    auto* const shown = static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; }));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->mSubjectEdit->text(), QString::fromLatin1(CollaborationWizardPanel::kDefaultWizardTFriendSubject));
    // The recipient is left for the member to fill in.
    EXPECT_TRUE(shown->mToEditableCombo->currentText().isEmpty());
    std::string const body = shown->mSendBody->toPlainText().toStdString();
    EXPECT_THAT(body, HasSubstr("you rely on several team members"));
    EXPECT_THAT(body, HasSubstr("set due date reminder notifications"));
    EXPECT_THAT(body, HasSubstr("I can assign work to anyone with an Internet connection."));
    EXPECT_THAT(body, HasSubstr("Best Regards,\nJo Member"));
    // A # left in the body would be a placeholder that was not filled in.
    EXPECT_THAT(body, Not(HasSubstr("#")));
    // The closing quote shows that the address stands in an attribute of the markup, as a link,
    // not merely as text.
    EXPECT_THAT(shown->mSendBody->toHtml().toStdString(), HasSubstr("http://www.veskagent.com/trial\""));
    if (entry == 0)
      saveScreenshot(*shown, "SurveyTellAFriend");
    // Deleting the window also takes it out of the handler, so the next round can count one again.
    delete shown;
  }
  EXPECT_THAT(takeBoxes(), IsEmpty());
  SendDlgsHandler::Destroy();
}

TEST_F(SurveyPanelTest, SearchForPersonalAssistantsOpensTheSetAddressInTheBrowser)
{
  openPage();
  // The address is static and shared by all pages, so it is put back after the test.
  XString const saved = CollaborationWizardPanel::MassistantsAddress;
  CollaborationWizardPanel::MassistantsAddress = "https://assistants.example/survey";
  {
    // The recorder stands in for the browser only within this block; the refused address
    // afterwards must end in a box, not in a browser.
    RecordingBrowser browser;
    page->pushButtonAssistants->click();
    EXPECT_EQ(browser.readAll(), "https://assistants.example/survey");
  }
  // Anything but a web address is refused.
  CollaborationWizardPanel::MassistantsAddress = "file:///etc/passwd";
  page->pushButtonAssistants->click();
  CollaborationWizardPanel::MassistantsAddress = saved;
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: The address of the personal assistants' page is not a web address."));
}

TEST_F(SurveyPanelTest, UnderTheMetalStyleTheLinksTakeTheMetalBackground)
{
  QColor const metal(QString::fromLatin1(QtMetalStyle::kMetalStyleBackground));
  openPage();
  // Without this check the comparison under the metal style would also pass if the links had that
  // colour anyway.
  for (QPushButton* const link : {page->pushButtonTellFriend, page->pushButtonAssistants, page->pushButtonAddUsers})
    EXPECT_NE(link->palette().color(QPalette::Button), metal) << link->objectName().toStdString();
  // The style changes only while no page is open, and a new page is made under it.
  delete dialog.data();

  // The name is kept, not the pointer: setStyle deletes the style object it replaces, so the old
  // style has to be created anew at the end.
  QString const saved = QApplication::style()->name();
  QApplication::setStyle(new QtMetalStyle);
  openPage();
  for (QPushButton* const link : {page->pushButtonTellFriend, page->pushButtonAssistants, page->pushButtonAddUsers})
    EXPECT_EQ(link->palette().color(QPalette::Button), metal) << link->objectName().toStdString();
  // The page goes before the metal style it was drawn with is deleted.
  delete dialog.data();
  QApplication::setStyle(QStyleFactory::create(saved));
}

// The bare form's slots only warn that they are not built.
std::vector<std::string> warnings;
// Qt takes a plain function as message handler, which cannot capture anything, so the warnings go
// into a list outside it. Messages of other kinds are dropped while it is installed.
void keepWarning(QtMsgType type, QMessageLogContext const&, QString const& text)
{
  if (type == QtWarningMsg)
    warnings.push_back(text.toStdString());
}

TEST_F(SurveyPanelTest, TheBareFormHoldsTheSurveyTextsAndItsSlotsOnlyWarn)
{
  // Made without a name, so it takes the class's own, which the warnings below also begin with.
  SurveyWizardPanelBase form;
  EXPECT_EQ(form.objectName(), QStringLiteral("SurveyWizardPanelBase"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
  EXPECT_EQ(entriesOf(*form.mWizards), (QStringList{"Survey Designer", "Secure Survey Scheduler", "Survey Scheduler"}));
  EXPECT_TRUE(form.mDescription->text().isEmpty());
  EXPECT_GE(form.width(), 600);
  EXPECT_GE(form.height(), 505);
  EXPECT_EQ(form.qObject(), &form);
  // The list outlives a single test, and making the form may have added to it.
  warnings.clear();
  QtMessageHandler const previous = qInstallMessageHandler(keepWarning);
  form.pushButtonTellFriend->click();
  form.pushButtonAssistants->click();
  form.pushButtonAddUsers->click();
  // Moving from entry 0 to 2 reports one change of selection; the signal after it stands for the
  // double click. The expected warnings follow this order.
  form.mWizards->setCurrentItem(2);
  emit form.mWizards->selected(2);
  // Put back before the checks, so that their own output goes the usual way.
  qInstallMessageHandler(previous);
  EXPECT_THAT(warnings, ElementsAre("SurveyWizardPanelBase::pushButtonTellFriendClicked(): Not implemented yet",
                                    "SurveyWizardPanelBase::pushButtonAssistantsClicked(): Not implemented yet",
                                    "SurveyWizardPanelBase::pushButtonAddUsersClicked(): Not implemented yet",
                                    "SurveyWizardPanelBase::wizardSelectionChanged(int): Not implemented yet",
                                    "SurveyWizardPanelBase::wizardDoubleClicked(int): Not implemented yet"));
  // Choosing an entry fills in no description on the bare form.
  EXPECT_TRUE(form.mDescription->text().isEmpty());
}

// Does without the fixture on purpose: that one registers the pictures itself, and they would be
// found without the module.
TEST(SurveyPictures, TheModuleServesItsPicturesWhileItIsLoaded)
{
  ensureWidgetApplication();
  char const* const pictures[] = {"monitor_preferences.png", "text.png", "text_lock.png", "text_marked.png"};
  // Shows that the picture is unknown before loading, so what is found later comes from the
  // module.
  EXPECT_TRUE(QtMIMEfactory::GetPixmap("text_lock.png").isNull());
  PLibrary* module = nullptr;
  // Loading alone is enough to register the pictures; no function of the module is called here.
  ASSERT_NE(PLibrary::LoadModuleAny(SURVEY_MODULE_PATH, nullptr, nullptr, &module), nullptr);
  for (char const* name : pictures) {
    SCOPED_TRACE(name);
    // Turned into an image to look at the alpha channel. The copies end with each round, so none
    // is held when the module is unloaded.
    QImage const image = QtMIMEfactory::GetPixmap(name).toImage();
    EXPECT_EQ(image.size(), QSize(48, 48));
    EXPECT_TRUE(image.hasAlphaChannel());
  }
  PLibrary::FreeLibrary(&module);
  // Unloading must withdraw the registration and leave no cached copy that is still found under
  // the name.
  for (char const* name : pictures)
    EXPECT_TRUE(QtMIMEfactory::GetPixmap(name).isNull()) << name << " after unloading";
}

} // namespace
