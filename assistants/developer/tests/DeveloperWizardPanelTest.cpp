// The developer tab as the chooser shows it, with the real module loaded from the plug-in folder:
// its entries and descriptions, Start and double click, the entries known by their untranslated
// texts, and the assistants it opens (one document review per item given, none without items).
// Also the settings under which the requests are filed.
#include "assistants/developer/tests/DeveloperTestSupport.h"

#include "assistanthost/PersonalAssistantPlugin.h"
#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistanthost/StartWizardDlg.h"
#include "objects/model/SmartData.h"
#include "session/Message.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/TestFolder.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <filesystem>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The assistant windows in the order they were first shown.
class ShownAssistants : public QObject
{
public:
  // An event filter on the application object sees the events of every object in the GUI thread,
  // so windows made later inside the module need no registering. It has to exist before the click
  // that opens them, since earlier shows are not recorded.
  ShownAssistants() { qApp->installEventFilter(this); }
  ~ShownAssistants() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override
  {
    auto* const window = qobject_cast<QWidget*>(watched);
    // Show events reach child widgets too, hence isWindow(). The class is tested by its name, so
    // the module's types are not needed here. A window that is hidden and shown again keeps its
    // first place.
    if (event->type() == QEvent::Show && window && window->isWindow() && window->inherits("LegacyWizard") &&
        std::find(shown.begin(), shown.end(), window) == shown.end())
      shown.emplace_back(window);
    // False passes the event on. True would swallow it, and the window would never receive its own
    // show event.
    return false;
  }

  // An entry turns null when its window is deleted, so the list never holds a dangling pointer.
  std::vector<QPointer<QWidget>> shown;
};

class DeveloperWizardPanelTest : public DeveloperTest
{
protected:
  void SetUp() override
  {
    DeveloperTest::SetUp();
    std::string const folder = root + "/" + PersonalAssistantPlugin::kPluginDir;
    std::filesystem::create_directories(folder);
    // copy_file throws when the target exists, so the folder must not hold a module already.
    std::filesystem::copy_file(DEVELOPER_MODULE_PATH, folder + "/libdeveloper.so");
    // Set before the chooser is made, because the tab is looked up right after it is shown.
    PersonalAssistantPlugins::SetPluginsPath(folder.c_str());
    chooser = new StartWizardDlg;
    chooser->show();
    panel = chooser->mAssistantTabs->findChild<QWidget*>("developer");
    // If the tab is missing, the test body is skipped but TearDown still runs, so TearDown has to
    // cope with a half-finished SetUp.
    ASSERT_NE(panel, nullptr);
    list = panel->findChild<QListWidget*>("mWizards");
    description = panel->findChild<QLabel*>("mDescription");
    ASSERT_TRUE(list && description);
  }

  void TearDown() override
  {
    // The chooser and the assistants go before the plug-ins are destroyed, so no widget from the
    // module outlives that step. Deleting through an empty QPointer does nothing.
    delete chooser.data();
    for (QWidget* window : assistants())
      delete window;
    PersonalAssistantPlugins::Destroy();
    // The callback list is static: a handler left in it would still be there for the next test.
    // The same goes for the plug-in path reset below.
    SkillSetManager::MmessageCBs.remove(&PersonalAssistantPlugins::HandleMessage);
    PersonalAssistantPlugins::SetPluginsPath("");
    DeveloperTest::TearDown();
  }

  // The assistant windows open, in the order they were made.
  static std::vector<QWidget*> assistants()
  {
    // The result is a snapshot of the visible wizards, so callers may delete the windows while
    // walking it. Hidden ones are left out.
    std::vector<QWidget*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->inherits("LegacyWizard") && window->isVisible())
        open.push_back(window);
    return open;
  }

  // The meta-object gives the name of the actual class, so two assistants are told apart although
  // both are held as plain widgets.
  static std::vector<std::string> classesOf(std::vector<QWidget*> const& windows)
  {
    std::vector<std::string> names;
    for (QWidget* window : windows)
      names.emplace_back(window->metaObject()->className());
    return names;
  }

  // The match is on the whole text shown, and exactly one row must have it. A failed assertion
  // leaves only this helper: the calling test goes on with the previous selection.
  void choose(char const* entry)
  {
    QList<QListWidgetItem*> const found = list->findItems(QString::fromLatin1(entry), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    list->setCurrentItem(found[0]);
  }

  // A work object whose children are messages with these subjects, in that order.
  void giveMessages(std::initializer_list<char const*> subjects)
  {
    // The transaction lasts until the function returns, so making the messages and handing them to
    // the chooser both happen within it.
    SmartTransaction making(session);
    xcptref<SmartObject> const work(new SmartObject());
    int number = 0;
    for (char const* subject : subjects) {
      xcptref<Message> const message(new Message());
      modify(message)->setSubject(subject);
      modify(message)->setBody(0, "<p>Please read.</p>", "text/html", nullptr, "");
      modify(work)->addChild(std::to_string(++number).c_str(), message);
    }
    // With no subjects this is a work object without children, which is not the same case as a
    // null object.
    chooser->setObject(work);
  }

  std::string const root = TestFolder::make("program");
  QPointer<StartWizardDlg> chooser;
  QWidget* panel = nullptr;
  QListWidget* list = nullptr;
  QLabel* description = nullptr;
};
} // namespace

TEST_F(DeveloperWizardPanelTest, TheTabListsTheFourAssistantsAndDescribesTheSelectedOne)
{
  EXPECT_EQ(chooser->mAssistantTabs->tabText(chooser->mAssistantTabs->indexOf(panel)), "Developer");
  EXPECT_TRUE(panel->inherits("DeveloperWizardPanel"));
  EXPECT_EQ(panel->windowTitle(), "Developer Wizards");
  std::vector<std::string> entries;
  std::vector<bool> pictured;
  for (int i = 0; i < list->count(); ++i) {
    entries.push_back(list->item(i)->text().toStdString());
    pictured.push_back(!list->item(i)->icon().isNull());
  }
  EXPECT_THAT(entries, ElementsAre("Document Review", "Document Processor", "Report a Bug", "Request an Enhancement"));
  // Only the two document entries carry an icon.
  EXPECT_THAT(pictured, ElementsAre(true, true, false, false));
  // The first row is current without a click, so its description is there from the start. The loop
  // below leaves it out for that reason.
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(description->text(), "Use this wizard to review documents.");
  screenshot(*chooser, "developer-tab");
  struct Case
  {
    char const* entry;
    char const* description;
  };
  for (Case const& c : std::vector<Case>{{"Document Processor", "Use this wizard to process documents."},
                                         {"Report a Bug", "Use this wizard to report a bug."},
                                         {"Request an Enhancement", "Use this wizard to request an enhancement."}}) {
    choose(c.entry);
    EXPECT_EQ(description->text(), c.description);
  }
  // A translated entry is none of ours: the description stays.
  list->item(0)->setText("Dokumentenprüfung");
  // The loop ended on row 3, so going to row 0 is a real change of selection. The panel looks the
  // new text up, finds no match and keeps the description of row 3; Start finds no match either.
  list->setCurrentRow(0);
  EXPECT_EQ(description->text(), "Use this wizard to request an enhancement.");
  chooser->mStartbutton->click();
  EXPECT_THAT(assistants(), IsEmpty());
}

TEST_F(DeveloperWizardPanelTest, StartOpensTheSelectedAssistant)
{
  struct Case
  {
    char const* entry;
    std::vector<std::string> opened;
  };
  // An empty list means that Start opens no window for that entry.
  std::vector<Case> const cases = {
    {"Document Processor", {}},
    {"Report a Bug", {"BugReportWizard"}},
    {"Request an Enhancement", {"EnhancementRequestWizard"}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.entry);
    choose(c.entry);
    chooser->mStartbutton->click();
    std::vector<QWidget*> const opened = assistants();
    EXPECT_EQ(classesOf(opened), c.opened);
    for (QWidget* window : opened) {
      // Without a parent nothing else would free the window, so it has to delete itself on
      // closing.
      EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
      EXPECT_EQ(window->parentWidget(), nullptr);
      // Deleted in the same pass, so the next one counts only its own windows.
      delete window;
    }
  }
  // A double click is Start.
  choose("Report a Bug");
  // The signal is emitted directly, so no mouse position or double-click timing is involved.
  emit list->itemDoubleClicked(list->currentItem());
  EXPECT_EQ(classesOf(assistants()), std::vector<std::string>{"BugReportWizard"});
  EXPECT_TRUE(chooser->isVisible());
}

TEST_F(DeveloperWizardPanelTest, ADocumentReviewOpensForEachItemInTheirOrder)
{
  giveMessages({"Contract draft", "Invoice", "Minutes"});
  // Made before the click, as it notes only the shows that come after it. Document Review is
  // already the current row, so nothing is chosen first.
  ShownAssistants order;
  chooser->mStartbutton->click();
  std::vector<std::string> summaries;
  for (QWidget* window : order.shown) {
    EXPECT_STREQ(window->metaObject()->className(), "DocumentReviewWizard");
    summaries.push_back(window->findChild<QLineEdit*>("mSummary")->text().toStdString());
  }
  EXPECT_THAT(summaries, ElementsAre("Contract draft", "Invoice", "Minutes"));
  // Cleared away so that the empty results below speak for the later starts alone.
  for (QWidget* window : assistants())
    delete window;

  giveMessages({});
  chooser->mStartbutton->click();
  EXPECT_THAT(assistants(), IsEmpty());

  // The chooser of the start-up has nothing to review.
  chooser->setObject(xcptref<SmartObject>());
  chooser->mStartbutton->click();
  EXPECT_THAT(assistants(), IsEmpty());
  // Nothing was taken earlier in this test, so the list covers all three starts: only one of them
  // asked anything.
  EXPECT_THAT(takeAsked(), ElementsAre("Document Review: Select the messages or contacts to review, then start the "
                                       "Document Review from that list."));
}

TEST_F(DeveloperWizardPanelTest, NothingHappensWithoutASelectionOrBehindAnotherTab)
{
  // Clearing the selection leaves the current row at 0. Start must therefore go by the selection,
  // or it would open a document review here.
  list->clearSelection();
  chooser->mStartbutton->click();
  // Caption and text are the same sentence, and takeAsked joins them with a colon, hence the
  // doubling.
  EXPECT_THAT(takeAsked(), ElementsAre("Please select a wizard first.: Please select a wizard first."));
  EXPECT_THAT(assistants(), IsEmpty());

  choose("Report a Bug");
  auto* const other = new QWidget;
  chooser->mAssistantTabs->addTab(other, "Other");
  chooser->mAssistantTabs->setCurrentWidget(other);
  // An entry is still selected in the hidden tab. The panel stays silent behind another tab,
  // without even the question of the case above.
  chooser->mStartbutton->click();
  EXPECT_THAT(assistants(), IsEmpty());
  EXPECT_THAT(takeAsked(), IsEmpty());
}

TEST_F(DeveloperWizardPanelTest, TheRequestsAreFiledUnderTheMembersSettings)
{
  // Nothing is stored for jo yet, so these are the defaults. Once the options are set, the same
  // calls return the stored values in the same session.
  EXPECT_EQ(DeveloperSettings::Department(session, "jo"), "Vesk Initiatives");
  EXPECT_EQ(DeveloperSettings::ParentProjectID(session, "jo"), "119875");
  MemberProfile::SetOption(session, "jo", DeveloperSettings::kBranch, DeveloperSettings::kDepartment,
                           SmartData("Quality"));
  MemberProfile::SetOption(session, "jo", DeveloperSettings::kBranch, DeveloperSettings::kParentProjectID,
                           SmartData("42"));
  EXPECT_EQ(DeveloperSettings::Department(session, "jo"), "Quality");
  EXPECT_EQ(DeveloperSettings::ParentProjectID(session, "jo"), "42");
}
