// The contact manager page over jo's office: its construction, the data layer's notices, the
// commands on the selected contacts and the account executives, against a real Marlobase2, outbox
// and dispatcher, the stand-in post office and the contact centre on its service.
#include "skillsets/contacts/RuzizorEdezivuDlg.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "performance/ReportDisplayDlg.h"
#include "performance/ReportGeneratorDlg.h"
#include "composerdata/Overseer.h"
#include "tests/support/CapturedLog.h"
#include "documents/window/DigitalFileTreeView.h"
#include "contacts/ContactDigitalFileDlg.h"
#include "workflow/requests/FastFindPanel.h"
#include "skillsets/contacts/RuzizorEdezivuSkill.h"
#include "skillsets/contacts/AccountExecutivesEvent.h"

#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "contacts/AccountExecutiveDlg.h"
#include "contacts/DeviceDetector.h"
#include "officedata/documents/EncryptionKey.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/SkillSet.h"
#include "utility/PInOut.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "contacts/ContactListPanel.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"
#include "documents/contactdialogs/ContactNoteDlg.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "windows/PReg.h"
#include "documents/window/ProgramListDlg.h"
#include "objectwidgets/SmartListView.h"
#include "controls/QtObjectFinder.h"
#include "messenger/SendDlgsHandler.h"
#include "messenger/SendPanel.h"
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "network/RichHTTPexception.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/GetAcctExecsMessage.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VesklistView.h"
#include "tests/support/ContactCentreStandIn.h"
#include "services/ExportText.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <atomic>
#include <mutex>

namespace
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class TestSkill : public RuzizorEdezivuSkill
{
public:
  void free() { delete this; }
};

// The page's protected operations, reached through member pointers.
class OpenPage : public RuzizorEdezivuDlg
{
public:
  static bool Event(RuzizorEdezivuDlg& page, QEvent* e) { return (page.*(&OpenPage::event))(e); }
  static void AcctExecsChanged(RuzizorEdezivuDlg& page, XString const* text)
  {
    (page.*(&OpenPage::onAcctExecsChanged))(text);
  }
  static void ResourceCacheChanged(RuzizorEdezivuDlg& page) { (page.*(&OpenPage::resourceCacheChanged))(nullptr); }
  static void UpdateCmdUI(RuzizorEdezivuDlg& page) { (page.*(&OpenPage::updateCmdUI))(); }
};

// The main window, keeping the status notes posted to it.
class NoteWindow : public QMainWindow
{
public:
  bool event(QEvent* e) override
  {
    if (int(e->type()) == StatusNoteEvent::kType)
      notes << static_cast<StatusNoteEvent*>(e)->getNote();
    return QMainWindow::event(e);
  }
  QStringList notes;
};

std::string contactExport(char const* id, char const* first, char const* last, char const* email)
{
  xcptref<Contact> const contact(new Contact());
  {
    xcptref<Contact>::WriteAccess const c(contact);
    c->setName(id);
    c->setFirstName(first);
    c->setLastName(last);
    c->setValue(Contact::kWorkEmail, email);
    c->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferWorkEmail));
  }
  return services::exportText(xcptref<SmartObject>(contact));
}

class RuzizorEdezivuDlgTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    postOffice.on("getAccountExecutives", centre.accountExecutivesHandler());
    postOffice.on("getAccountInfo", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(accountAnswer);
    });
    postOffice.on("getResourceCache", [this](ServiceStandIn::Request const&) {
      std::lock_guard<std::mutex> guard(answerLock);
      return ServiceStandIn::Answer::text(organisation);
    });
    centre.putContact("c1", contactExport("c1", "Jo", "Member", "jo@office.example"));
    centre.putContact("c2", contactExport("c2", "Kim", "Baker", "kim@bakery.example"));
    centre.putContact("c3", contactExport("c3", "Lee", "Carter", ""));
    SkillSetManager::MagentDlg = &window;
    SkillSet::Mmanager = &manager;
    storedSearches = 0;
    RuzizorEdezivu::McontactSummariesUpdatedCBs.add(&RuzizorEdezivuDlgTest::countSearch, nullptr);
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    window.statusBar();
    window.resize(1000, 600);
    window.show();
  }

  void TearDown() override
  {
    RuzizorEdezivu::McontactSummariesUpdatedCBs.remove(&RuzizorEdezivuDlgTest::countSearch);
    // A contact window that a test left open would be found by the next one opening that contact.
    deleteTopLevelWindows<ContactInfoDlg>();
    delete tabs;
    tabs = nullptr;
    if (skill)
      skill->free();
    NowCheckedOutDlg::Destroy();
    SkillSet::Mmanager = nullptr;
    SkillSetManager::MagentDlg = nullptr;
    DispatchedOfficeTest::TearDown();
  }

  // An organisation of one member's contact c1 (none when member is null).
  void setOrganisation(char const* member)
  {
    std::string text = exportOf([&] {
      xcptref<SmartObject> const root(new SmartObject());
      if (member) {
        xcptref<Contact> const jo(new Contact());
        modify(jo)->setMember(member);
        modify(jo)->setFirstName("Jo");
        modify(jo)->setLastName("Member");
        modify(root)->setNode("Contacts~c1", jo);
      }
      return root;
    });
    std::lock_guard<std::mutex> guard(answerLock);
    organisation = text;
  }

  // Adds the tab of the skill set, made here unless the test made it first.
  void start()
  {
    if (!skill)
      skill = new TestSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
    panel = page->getContactListPanel();
    list = panel->mContactListView;
  }

  // The contact window that the page's Digital File command opens for that one contact.
  ContactInfoDlg* openDigitalFileOf(char const* id)
  {
    select({QString::fromUtf8(id)});
    page->onDigitalFileClicked();
    return qobject_cast<ContactInfoDlg*>(QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(id)));
  }

  QToolButton* acctExecButton() const
  {
    return page->findChild<QToolButton*>(QString::fromUtf8(RuzizorEdezivuDlg::kAcctExecButtonName));
  }

  // The page searches twice at start (when the tab is added and at the first resource event):
  // both answers are stored and listed.
  bool settled(int rows)
  {
    return runEventsUntil([&] { return storedSearches.load() >= 2; }) && listed(rows);
  }

  static void countSearch(void const*) { ++storedSearches; }

  bool listed(int rows)
  {
    return runEventsUntil([&] { return list->childCount() == rows && !list->isSyncingWithServer(); });
  }

  QStringList menuTexts() const
  {
    QStringList texts;
    for (QAction* item : page->getAcctExecMenu()->actions())
      texts << item->text();
    return texts;
  }

  void select(QStringList const& ids)
  {
    list->clearSelection();
    for (QString const& id : ids)
      list->setSelected(list->findChildWithSmartName(id.toUtf8().constData(), nullptr), true);
  }

  ContactCentreStandIn centre{postOffice.service()};
  SkillSetManager manager;
  // The account links' announcement: the inbox fetches the account, then tells who listens.
  bool storeAccount(AccountInfo::ResourceType role, bool hasKey)
  {
    std::string text = exportOf([&] {
      xcptref<AccountInfo> const info(new AccountInfo());
      modify(info)->setYourResourceType(role);
      modify(info)->setEncryptionKeyStatus(hasKey ? AccountInfo::kCreated : 0);
      modify(info)->setWfCid("V1");
      return xcptref<SmartObject>(info);
    });
    {
      std::lock_guard<std::mutex> guard(answerLock);
      accountAnswer = text;
    }
    VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
    size_t const before = postOffice.service().requestsFor("getAccountInfo").size();
    inbox.invalidateAccountInfo();
    if (!runEventsUntil([&] {
          xcptref<AccountInfo> const info = inbox.getAccountInfo();
          return postOffice.service().requestsFor("getAccountInfo").size() > before && info &&
                 info->isAdmin() == (role == AccountInfo::kAdmin) && info->hasEncryptionKey() == hasKey;
        }))
      return false;
    inbox.notifyAccountInfoStored();
    return true;
  }

  QStringList skillMenuTexts() const
  {
    QStringList texts;
    for (QAction* item : skill->getSkillMenu()->actions())
      texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
  }

  QMenu* menuBarMenu(QString const& title) const
  {
    for (QAction* item : window.menuBar()->actions())
      if (item->menu() && item->text() == title)
        return item->menu();
    return nullptr;
  }

  NoteWindow window;
  QTabWidget* tabs = nullptr;
  TestSkill* skill = nullptr;
  RuzizorEdezivuDlg* page = nullptr;
  ContactListPanel* panel = nullptr;
  VesklistView* list = nullptr;
  std::mutex answerLock;
  std::string organisation = "200 OK";
  std::string accountAnswer = "404 Not Found";
  static inline std::atomic<int> storedSearches{0};
};
} // namespace

namespace
{
// The visible top-level windows of a class, or of one object name.
template <typename Window>
std::vector<Window*> shownWindows(char const* name = nullptr)
{
  std::vector<Window*> found;
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<Window*>(shown);
        window && window->isVisible() && (!name || shown->objectName() == QLatin1String(name)))
      found.push_back(window);
  return found;
}

void closeAll(std::vector<QWidget*> const& windows)
{
  for (QWidget* window : windows)
    delete window;
}
} // namespace

TEST_F(RuzizorEdezivuDlgTest, ThePageListsTheContactsAndSortsTheExecutivesIntoTheButtonsMenu)
{
  setOrganisation("jo");
  centre.addAccountExecutive("e2", "zed", "Last");
  centre.addAccountExecutive("e1", "Zoe", "Young");
  centre.addAccountExecutive("e3", "Adam", "Brown");
  start();
  QToolButton* const button = acctExecButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(panel->statusBar()->isVisible());
  ASSERT_TRUE(listed(3));
  // Online from the start, also when the dispatcher connected before the page was made.
  ASSERT_TRUE(runEventsUntil([&] { return Dispatcher::Get().isConnected() && panel->mSearchButton->isEnabled(); }));
  EXPECT_TRUE(panel->mQueryComboBox->isEnabled());
  // The answer comes through the outbox and the dispatcher; it enables the button.
  ASSERT_TRUE(runEventsUntil([&] { return button->isEnabled(); }));
  EXPECT_EQ(menuTexts(), (QStringList{"Adam Brown", "Zoe Young", "zed Last"}));
  QList<QAction*> const items = page->getAcctExecMenu()->actions();
  for (int i = 0; i < items.size(); ++i)
    EXPECT_EQ(items[i]->data().toInt(), i + 1);
  // The first resource event ran the member's stored search once, with the defaults stored.
  EXPECT_EQ(panel->mQueryComboBox->currentText().toStdString(), "Last Name");
  // The document search, the project start and the report come with the workflow windows.
  for (QAction* workflow : {panel->mDocSearchAction, panel->mStartProjectAction, panel->mReportAction})
    EXPECT_TRUE(workflow->isVisible()) << workflow->objectName().toStdString();
  saveScreenshot(window, "contact-manager-page");
  auto topLevelNamed = [](char const* name) {
    for (QWidget* shown : QApplication::topLevelWidgets())
      if (shown->objectName() == QLatin1String(name) && shown->isVisible())
        return shown;
    return static_cast<QWidget*>(nullptr);
  };
  panel->mDocSearchAction->trigger();
  QWidget* const search = topLevelNamed(FastFindPanel::kDialogName);
  ASSERT_NE(search, nullptr);
  delete search;

  items[1]->trigger();
  EXPECT_EQ(panel->mQueryComboBox->currentText().toStdString(), RuzizorEdezivuDlg::kAccountExecutiveQuery);
  EXPECT_EQ(panel->mSearchForLineEdit->text(), QStringLiteral("Zoe Young"));
  // The button itself searches for the member's own name.
  button->click();
  EXPECT_EQ(panel->mSearchForLineEdit->text(), QStringLiteral("Jo Member"));

  // An empty list clears the menu and keeps the button enabled.
  XString const empty("200 OK");
  OpenPage::AcctExecsChanged(*page, &empty);
  ASSERT_TRUE(runEventsUntil([&] { return menuTexts().isEmpty(); }));
  EXPECT_TRUE(button->isEnabled());
}

TEST_F(RuzizorEdezivuDlgTest, AnExecutivesAnswerThatIsNoExportGivesAnEmptyMenu)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(runEventsUntil([&] { return acctExecButton()->isEnabled(); }));
  centre.addAccountExecutive("e1", "Zoe", "Young");
  XString const answer("200 OK~~not an export~~");
  OpenPage::AcctExecsChanged(*page, &answer);
  XString const none;
  OpenPage::AcctExecsChanged(*page, &none);
  OpenPage::AcctExecsChanged(*page, static_cast<XString const*>(nullptr));
  QCoreApplication::sendPostedEvents(page);
  EXPECT_TRUE(menuTexts().isEmpty());
  EXPECT_TRUE(acctExecButton()->isEnabled());
}

TEST_F(RuzizorEdezivuDlgTest, AMemberWithoutContactGetsTheNullReferenceErrorFromTheButton)
{
  setOrganisation("kim");
  start();
  ASSERT_TRUE(runEventsUntil([&] { return acctExecButton()->isEnabled(); }));
  EXPECT_THROW(page->onAcctExecClicked(), XException);
}

TEST_F(RuzizorEdezivuDlgTest, AnEmptyResourceCacheDisablesThePageForGood)
{
  setOrganisation(nullptr);
  start();
  // The cache's answer holds no organisation: the page goes dark with the panel's note.
  ASSERT_TRUE(runEventsUntil([&] { return !page->isEnabled(); }));
  // The search asked for at start-up, answered late, leaves the note in place.
  ASSERT_TRUE(runEventsUntil([&] { return !centre.requestsFor("searchContacts").empty(); }));
  QCoreApplication::postEvent(page, new LegacyCustomEvent(RuzizorEdezivuDlg::kContactsUpdatedEvent));
  QCoreApplication::sendPostedEvents(page);
  EXPECT_EQ(list->firstChild()->text(0), ContactListPanel::kNonResourceMsg);
  setOrganisation("jo");
  OpenPage::ResourceCacheChanged(*page);
  QCoreApplication::sendPostedEvents(page);
  EXPECT_FALSE(page->isEnabled());
  saveScreenshot(*page, "contact-manager-page-no-resources");
}

TEST_F(RuzizorEdezivuDlgTest, GoingOfflineGreysTheQueryBarAndTheList)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  ASSERT_TRUE(runEventsUntil([&] { return Dispatcher::Get().isConnected(); }));
  OpenPage::UpdateCmdUI(*page);
  EXPECT_TRUE(panel->mSearchButton->isEnabled());
  QColor const online = list->palette().color(QPalette::Active, QPalette::Base);
  EXPECT_EQ(online, panel->mSearchForLineEdit->palette().color(QPalette::Active, QPalette::Base));
  Dispatcher::Get().setInternetConnection(false);
  ASSERT_TRUE(runEventsUntil([&] { return !panel->mSearchButton->isEnabled(); }));
  EXPECT_FALSE(panel->mQueryComboBox->isEnabled());
  EXPECT_FALSE(panel->mSearchForLineEdit->isEnabled());
  EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::Base), page->palette().color(QPalette::Active, QPalette::Window));
  saveScreenshot(*page, "contact-manager-page-offline");
  Dispatcher::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([&] { return panel->mSearchButton->isEnabled(); }));
  EXPECT_EQ(list->palette().color(QPalette::Active, QPalette::Base), online);
}

TEST_F(RuzizorEdezivuDlgTest, DeletingStopsAtTheFirstFailureAndAsksByNameOrNumber)
{
  setOrganisation("jo");
  centre.putContact("c4", contactExport("c4", "Max", "Doyle", "max@doyle.example"));
  start();
  ASSERT_TRUE(settled(4));
  // "&No" deletes nothing.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::NoButton, 1, {}};
  });
  select({"c2"});
  page->onDeleteClicked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Confirm Contact Delete");
  EXPECT_EQ(asked[0].text, "Are you sure you want to delete 'Baker, Kim'?");
  EXPECT_EQ(list->childCount(), 4);

  asked.clear();
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  centre.answer("deleteContact", [](ServiceStandIn::Request const& request) {
    if (request.param("id") == "c3")
      return ServiceStandIn::Answer::text("500 Contact is locked");
    return ServiceStandIn::Answer::text("200 OK");
  });
  select({"c2", "c3", "c4"});
  page->onDeleteClicked();
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Confirm Multiple Contact Delete");
  EXPECT_EQ(asked[0].text, "Are you sure you want to delete these 3 contacts?");
  EXPECT_EQ(asked[1].caption, "Error");
  EXPECT_EQ(centre.requestsFor("deleteContact").size(), 2u);
  EXPECT_EQ(list->findChildWithSmartName("c2", nullptr), nullptr);
  EXPECT_NE(list->findChildWithSmartName("c3", nullptr), nullptr);
  EXPECT_NE(list->findChildWithSmartName("c4", nullptr), nullptr);
}

TEST_F(RuzizorEdezivuDlgTest, ContactWindowsOpenOnTheirPagesAndComeForward)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  ContactInfoDlg* const window = openDigitalFileOf("c2");
  ASSERT_NE(window, nullptr);
  size_t const fetches = centre.requestsFor("getContact").size();
  // A double click on the open contact brings it forward without a fetch.
  emit list->doubleClicked(list->findChildWithSmartName("c2", nullptr));
  EXPECT_EQ(centre.requestsFor("getContact").size(), fetches);

  xcptref<Contact> const contact = window->getContact();
  struct Case
  {
    int type;
    char const* tab;
    int page;
  };
  QString const firstTab = window->mTabWidget->tabText(0);
  QByteArray const firstLabel = firstTab.toUtf8();
  for (Case const& each : {Case{RuzizorEdezivuDlg::kShowDigitalFileEvent, nullptr, 1},
                           Case{RuzizorEdezivuDlg::kShowGeneralTabEvent, nullptr, 0},
                           Case{RuzizorEdezivuDlg::kShowDigitalFileEvent, firstLabel.constData(), 0},
                           Case{RuzizorEdezivuDlg::kShowGeneralTabEvent, "No Such Tab", 0}}) {
    SmartEvent request(each.type);
    request.setObjectRef(xcptref<SmartObject>(contact));
    if (each.tab)
      request.setAttributeValue(OperationRequestMessage::kArgument1, each.tab);
    EXPECT_TRUE(OpenPage::Event(*page, &request));
    EXPECT_EQ(window->mTabWidget->currentIndex(), each.page) << each.type << " " << (each.tab ? each.tab : "");
  }
  saveScreenshot(*window, "contact-window-from-page");
  // Edit opens a second window for the same contact.
  page->onEditClicked();
  int windows = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    windows += top->objectName() == QStringLiteral("c2") && qobject_cast<ContactInfoDlg*>(top) ? 1 : 0;
  EXPECT_EQ(windows, 2);
  // New opens a window of its own for a contact not yet made, on its General tab.
  page->onAddClicked();
  int blank = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* const window = qobject_cast<ContactInfoDlg*>(top); window && !window->getContact() && window->isVisible())
      blank += window->mTabWidget->currentIndex() == 0 ? 1 : 0;
  EXPECT_EQ(blank, 1);
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<ContactInfoDlg*>(top))
      top->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RuzizorEdezivuDlgTest, ContactsGoneFromTheServiceGiveAnErrorBox)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  centre.answer("getContact", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("404 Not Found"); });
  select({"c3"});
  page->onEditClicked();
  page->onNewContactNoteClicked();
  page->onDigitalFileClicked();
  ASSERT_EQ(asked.size(), 3u);
  for (AskedQuestion const& each : asked)
    EXPECT_EQ(each.caption, "Error");
}

TEST_F(RuzizorEdezivuDlgTest, SettingTheExecutiveWithoutSelectionOnlyWarns)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  list->clearSelection();
  page->onSetAccountExecutive();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "No Contact Selected");
  EXPECT_EQ(asked[0].text, "You have not selected any contacts to set the Account Executive for.");
  EXPECT_TRUE(centre.requestsFor("setAccountExecutive").empty());
}

TEST_F(RuzizorEdezivuDlgTest, TheUsageWarningAndErrorEventsShowTheirBoxes)
{
  setOrganisation("jo");
  start();
  VedureraZeraruvInbox::MaccountUsageExceededCBs.execute();
  QCoreApplication::sendPostedEvents(page);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Your account has used all of its storage.");
  // A start-project request opens the start-project dialog, and the page frees its text.
  LegacyCustomEvent start(RuzizorEdezivuDlg::kStartProjectEvent, new XString("--contactID = c2"));
  EXPECT_TRUE(OpenPage::Event(*page, &start));
  QWidget* opened = nullptr;
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->objectName() == QLatin1String(StartProjectDlg::kStartProjectDlg))
      opened = shown;
  ASSERT_NE(opened, nullptr);
  delete opened;
}

TEST(RuzizorEdezivuStartRequestTest, TheParameterAndTheValueAreSplitAtTheFirstEqualsSignAndTrimmed)
{
  struct Case
  {
    char const* text;
    char const* parameter;
    char const* value;
  };
  Case const cases[] = {
    {"--contactID=42", "--contactID", "42"},
    {" --contactID = c2 ", "--contactID", "c2"},
    {"--VeskmemberName=ann=b", "--VeskmemberName", "ann=b"},
    {"--useIndex", "", ""},
    {"", "", ""},
  };
  for (Case const& each : cases) {
    QString parameter, value;
    RuzizorEdezivuDlg::SplitStartRequest(QString::fromUtf8(each.text), parameter, value);
    EXPECT_EQ(parameter.toStdString(), each.parameter) << each.text;
    EXPECT_EQ(value.toStdString(), each.value) << each.text;
  }
}

TEST_F(RuzizorEdezivuDlgTest, NoNoticeReachesADestroyedPage)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  delete page;
  page = nullptr;
  // Late notices from every list the page joined find nothing to post to.
  XString const answer("200 OK");
  GetAcctExecsMessage::MlistChangedCBs.execute(&answer);
  VedureraZeraruvInbox::MaccountUsageExceededCBs.execute();
  VeskserverCommThread::MconnectStatusChangedCBs.execute();
  MemberProfile::MmemberNameOrPasswordChangedCB.execute();
  RuzizorEdezivu::McontactSummariesUpdatedCBs.execute(RuzizorEdezivu::kDefaultCollectionID);
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.empty());
}

TEST_F(RuzizorEdezivuDlgTest, ASavedContactTakesItsRowAtOnceAndASecondResourceEventOnlyRefreshes)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  size_t const searches = centre.requestsFor("searchContacts").size();
  size_t const fetches = centre.requestsFor("getContact").size();
  xcptref<Contact> saved;
  {
    SmartTransaction making(session);
    saved = new Contact();
    modify(saved)->setName("c7");
    modify(saved)->setFirstName("Ned");
    modify(saved)->setLastName("Novak");
  }
  GeneralInfoPanel::McontactChangedCBs.execute(&saved);
  EXPECT_NE(list->findChildWithSmartName("c7", nullptr), nullptr);
  EXPECT_EQ(list->childCount(), 4);
  // The second resource event neither searches again nor offers the chooser again.
  OpenPage::ResourceCacheChanged(*page);
  QCoreApplication::sendPostedEvents(page);
  EXPECT_EQ(centre.requestsFor("searchContacts").size(), searches);
  EXPECT_EQ(centre.requestsFor("getContact").size(), fetches);
  modify(saved)->shatter();
}

TEST_F(RuzizorEdezivuDlgTest, EmailGoesToTheSelectedAddressesWithTheSiteInstructionsForOneContact)
{
  setOrganisation("jo");
  SendDlgsHandler::InitializePrimary(session);
  start();
  ASSERT_TRUE(listed(3));
  auto sent = [] {
    SendDlgsHandler& windows = SendDlgsHandler::Get();
    auto* const shown = static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; }));
    return shown;
  };
  select({"c2"});
  page->onEmailClicked();
  SendPanel* one = sent();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->mToEditableCombo->currentText(), QStringLiteral("kim@bakery.example"));
  EXPECT_TRUE(one->mSendBody->toPlainText().contains(QStringLiteral("Kim")));
  EXPECT_FALSE(one->mPreferenceCheckBox->isHidden());
  saveScreenshot(*one, "email-to-one-contact");
  one->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Several: ", " between the addresses, a contact without one left out, no body, no preference.
  select({"c1", "c2", "c3"});
  page->onEmailClicked();
  SendPanel* several = sent();
  ASSERT_NE(several, nullptr);
  EXPECT_EQ(several->mToEditableCombo->currentText(), QStringLiteral("jo@office.example, kim@bakery.example"));
  EXPECT_TRUE(several->mSendBody->toPlainText().isEmpty());
  EXPECT_TRUE(several->mPreferenceCheckBox->isHidden());
  several->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  SendDlgsHandler::Destroy();
}

TEST_F(RuzizorEdezivuDlgTest, TheExecutiveIsSetWithOnlyTheNoticesAskedFor)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  QString shownExecutive;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& chooser = static_cast<AccountExecutiveDlg&>(dialog);
    shownExecutive = chooser.mCurrentAccountExecutive->text();
    chooser.mExecutiveContactID = "c1";
    chooser.mPCSpost->setChecked(false);
    chooser.mPCSview->setChecked(false);
    chooser.accept();
  });
  select({"c2", "c3"});
  page->onSetAccountExecutive();
  EXPECT_EQ(shownExecutive, QStringLiteral("Select below"));
  ASSERT_TRUE(runEventsUntil([&] { return !centre.requestsFor("setAccountExecutive").empty(); }));
  ServiceStandIn::Request const sent = centre.requestsFor("setAccountExecutive").at(0);
  EXPECT_EQ(sent.param("accountExecutiveID"), "c1");
  EXPECT_EQ(sent.param("post"), "");
  EXPECT_EQ(sent.param("view"), "");
  EXPECT_TRUE(runEventsUntil([&] { return centre.accountExecutiveOf("c3") == "c1"; }));
  EXPECT_EQ(centre.accountExecutiveOf("c2"), "c1");
}

TEST_F(RuzizorEdezivuDlgTest, ThePrivateClientSiteOpensOnlyWebAddresses)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  QTemporaryDir folder;
  QString const opened = folder.filePath(QStringLiteral("opened"));
  QString const opener = folder.filePath(QStringLiteral("opener"));
  {
    QFile script(opener);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(opened).toUtf8());
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  XString const savedOpener = HTMLcontent::MbrowserOpener;
  HTMLcontent::MbrowserOpener = opener.toUtf8().constData();
  select({"c2", "c3"});
  page->onPrivateClientSiteClicked();
  auto lines = [&] {
    QFile file(opened);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  };
  EXPECT_TRUE(runEventsUntil([&] { return lines().count(QLatin1Char('\n')) == 2; }));
  // One opener a contact, started side by side: they append in whichever order they run.
  QStringList addresses = lines().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  addresses.sort();
  EXPECT_EQ(addresses, (QStringList{"https://sites.example/c2", "https://sites.example/c3"}));
  // An address of another kind from the service is refused, and nothing is started.
  postOffice.service().on("Pallow", "getPrivateSiteURL", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("200 OK~~file:///etc/passwd~~");
  });
  select({"c2"});
  EXPECT_THROW(page->onPrivateClientSiteClicked(), XException);
  HTMLcontent::MbrowserOpener = savedOpener;
  EXPECT_EQ(lines().count(QLatin1Char('\n')), 2);
}

TEST_F(RuzizorEdezivuDlgTest, AnExecutivesAnswerThatNoPageHandlesIsShatteredWithItsEvent)
{
  xcptref<SmartObject> list;
  {
    SmartTransaction making(session);
    list = new SmartObject();
    modify(list)->addChild("e1", new SmartObject());
  }
  delete new AccountExecutivesEvent(RuzizorEdezivuDlg::kAccountExecutivesEvent, list);
  EXPECT_EQ(list->getNumChildren(), 0u);
}

TEST_F(RuzizorEdezivuDlgTest, ANewContactNoteOpensAnEditorForEachSelectedContact)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  select({"c1", "c2"});
  page->onNewContactNoteClicked();
  std::vector<QPointer<QWidget>> editors;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<ContactNoteDlg*>(top) && top->isVisible())
      editors.emplace_back(top);
  ASSERT_EQ(editors.size(), 2u);
  saveScreenshot(*editors.front(), "new-contact-note");
  // Each editor goes when it closes, and the note's path with it.
  for (QPointer<QWidget> const& editor : editors)
    editor->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  for (QPointer<QWidget> const& editor : editors)
    EXPECT_TRUE(editor.isNull());
}

TEST_F(RuzizorEdezivuDlgTest, TheMenuComesWithTheAccountInformationAndOnlyAdministratorsGetTheKeyItems)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  skill->setActiveTab(true);
  EXPECT_EQ(skill->createMenu(), nullptr);
  EXPECT_EQ(menuBarMenu(QStringLiteral("RuzizorEdezivu")), nullptr);

  // Stored while the tab is current: the main window takes the menu at once.
  ASSERT_TRUE(storeAccount(AccountInfo::kResource, false));
  QMenu* const menu = menuBarMenu(QStringLiteral("RuzizorEdezivu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu, skill->getSkillMenu());
  EXPECT_EQ(menu->objectName(), QStringLiteral("RuzizorEdezivu Bar Menu"));
  EXPECT_TRUE(menu->isEnabled());
  EXPECT_EQ(skillMenuTexts(), (QStringList{"-", "Set &Account Executive", "-", "&Import Contacts",
                                           "Enable Outlook Integration", "Enable \"Now Checked Out\" Dialog"}));
  EXPECT_TRUE(menu->actions().last()->isChecked());
  // A change of the resource cache fills the menu again.
  QPointer<QAction> const item = menu->actions().last();
  LegacyCustomEvent cacheChanged(RuzizorEdezivuDlg::kResourceCacheEvent);
  OpenPage::Event(*page, &cacheChanged);
  EXPECT_TRUE(item.isNull());
  EXPECT_EQ(menu->actions().size(), 6);

  struct Case
  {
    bool hasKey;
    char const* keyItem;
  };
  for (Case const& c : {Case{false, "&Create Vesk Key"}, Case{true, "&Re-master Vesk Key"}}) {
    ASSERT_TRUE(storeAccount(AccountInfo::kAdmin, c.hasKey));
    EXPECT_EQ(DigitalFileAPI::DoesAccountHaveEncryptionKey(), c.hasKey);
    skill->refreshMenu();
    EXPECT_EQ(skillMenuTexts(),
              (QStringList{c.keyItem, "C&opy Vesk Key", "-", "&Edit Default Digital File", "-", "Set &Account Executive",
                           "-", "&Import Contacts", "Enable Outlook Integration",
                           "Enable \"Now Checked Out\" Dialog"}))
      << c.keyItem;
  }
  menu->popup(window.mapToGlobal(QPoint(40, 20)));
  saveScreenshot(*menu, "skill-menu");
  menu->hide();
}

TEST_F(RuzizorEdezivuDlgTest, AKeyAskedForBeforeTheAccountIsKnownIsRefusedWithTheProgramsOwnText)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  try {
    page->onCreateEncryptionKey();
    ADD_FAILURE() << "a key was begun without the account";
  } catch (RichHTTPexception const& refused) {
    // Shown formatted by the place that shows failures.
    EXPECT_STREQ(refused.getHTTPerrorCode(), PConnection::k412preconditionFailed);
    EXPECT_STREQ(refused.what(), "<html><body>You must be online & synchronized with the server before you can "
                                 "create an encryption key.</body></html>");
  }
}

TEST_F(RuzizorEdezivuDlgTest, AnEmptyResourceCacheDisablesTheMenu)
{
  setOrganisation(nullptr);
  start();
  ASSERT_TRUE(runEventsUntil([&] { return !page->isEnabled(); }));
  ASSERT_TRUE(storeAccount(AccountInfo::kAdmin, false));
  ASSERT_NE(skill->createMenu(), nullptr);
  EXPECT_FALSE(skill->getSkillMenu()->isEnabled());
}

TEST_F(RuzizorEdezivuDlgTest, TheNowCheckedOutItemSwitchesTheWindowUnlessItemsAreCheckedOut)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  ASSERT_TRUE(storeAccount(AccountInfo::kResource, false));
  QAction* const item = skill->createMenu()->actions().last();
  ASSERT_TRUE(item->isChecked());
  RuzizorEdezivu::Get().setNowCheckedOutOn(true);
  NowCheckedOutDlg::Initialize(page);

  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_FALSE(RuzizorEdezivu::Get().isNowCheckedOutOn());
  EXPECT_FALSE(NowCheckedOutDlg::IsInitialized());

  item->trigger();
  EXPECT_TRUE(item->isChecked());
  EXPECT_TRUE(RuzizorEdezivu::Get().isNowCheckedOutOn());
  EXPECT_TRUE(NowCheckedOutDlg::IsInitialized());
}

TEST_F(RuzizorEdezivuDlgTest, KeyDrivesBringAndTakeTheKeyAndAnotherKeyIsTakenOnlyWhenConfirmed)
{
  QTemporaryDir media;
  ASSERT_TRUE(media.isValid());
  QStringList const savedRoots = DeviceDetector::MmountRoots;
  DeviceDetector::MmountRoots = {media.path()};
  DeviceDetector::MfoldersAreVolumes = true;
  VedureraZeraruv::SetOption(session, "jo", "WfCid", "V1", "AccountInfo");
  DigitalItem::SetEncryptionKey(nullptr);

  // A key drive's file: the scrambled export of a key record of the account.
  auto putKey = [&](char const* volume, char const* answer) {
    QDir(media.path()).mkpath(QString::fromUtf8(volume));
    std::string key, text;
    {
      SmartTransaction making(session);
      xcptref<EncryptionKey> const record(new EncryptionKey());
      modify(record)->setWorkflowAccountID("V1");
      modify(record)->createKey(answer, "b", "c", "d", "e");
      key = record->getXString(EncryptionKey::kKey, "").getConst();
      text = exportOf([&] { return xcptref<SmartObject>(record); });
    }
    PInOut::Obfuscate(text.data(), 0);
    QFile file(media.path() + "/" + volume + "/" + EncryptionKey::kEncryptionKeyFileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), qint64(text.size()));
    return key;
  };

  start();
  // No drive: no key, no note.
  QByteArray const stick = (media.path() + "/stick").toUtf8();
  DeviceDetector::MdeviceRemovedCBs.execute(stick.constData());
  EXPECT_FALSE(DigitalItem::HasEncryptionKey());

  std::string const key = putKey("stick", "a");
  DeviceDetector::MdeviceArrivedCBs.execute(stick.constData());
  EXPECT_EQ(std::string(DigitalItem::GetEncryptionKey().getConst()), key);
  ASSERT_TRUE(runEventsUntil([&] { return window.notes.contains(QStringLiteral("Vesk key detected.")); }));
  skill->updateStatusBar(window.statusBar());
  QLabel* const label = window.statusBar()->findChild<QLabel*>(QStringLiteral("Vesk key"));
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->isHidden());
  saveScreenshot(window, "key-detected");

  // A drive with another key: refused, then taken.
  QStringList questions;
  int answer = 1;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    questions << question.text;
    return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
  });
  QFile::remove(media.path() + "/stick/" + EncryptionKey::kEncryptionKeyFileName);
  std::string const other = putKey("stick", "z");
  DeviceDetector::MdeviceArrivedCBs.execute(stick.constData());
  EXPECT_EQ(questions.size(), 1);
  EXPECT_EQ(std::string(DigitalItem::GetEncryptionKey().getConst()), key);
  answer = 0;
  DeviceDetector::MdeviceArrivedCBs.execute(stick.constData());
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(std::string(DigitalItem::GetEncryptionKey().getConst()), other);

  // A second copy's key file that differs: refused, then taken.
  std::string const fromFile = putKey("loose", "k");
  QByteArray const line =
    ("--encryptionKey \"" + media.path() + "/loose/" + EncryptionKey::kEncryptionKeyFileName + "\"").toUtf8();
  answer = 1;
  skill->handleMessage(line.constData());
  EXPECT_EQ(questions.size(), 3);
  EXPECT_EQ(std::string(DigitalItem::GetEncryptionKey().getConst()), other);
  answer = 0;
  skill->handleMessage(line.constData());
  EXPECT_EQ(std::string(DigitalItem::GetEncryptionKey().getConst()), fromFile);
  QDir(media.path() + "/loose").removeRecursively();
  ModalQuestion::SetAnswerer({});

  // Pulled: the key goes, once with a note.
  window.notes.clear();
  QDir(media.path() + "/stick").removeRecursively();
  DeviceDetector::MdeviceRemovedCBs.execute(stick.constData());
  EXPECT_FALSE(DigitalItem::HasEncryptionKey());
  DeviceDetector::MdeviceRemovedCBs.execute(stick.constData());
  ASSERT_TRUE(runEventsUntil([&] { return window.notes.contains(QStringLiteral("Vesk key removed.")); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(window.notes.count(QStringLiteral("Vesk key removed.")), 1);
  skill->updateStatusBar(window.statusBar());
  EXPECT_TRUE(label->isHidden());

  DeviceDetector::MfoldersAreVolumes = false;
  DeviceDetector::MmountRoots = savedRoots;
}

TEST_F(RuzizorEdezivuDlgTest, TheSkillSetsEventsAndActions)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_TRUE(skill->allPagesAdded());
  skill->handleEvent(SkillSet::kExiting, nullptr);

  // Find only while the tab is current.
  EXPECT_FALSE(skill->processAction(SkillSet::kFind, nullptr));
  EXPECT_FALSE(skill->processAction(SkillSet::kServiceLink, nullptr));
  // Fast find opens the document search whatever tab is current and leaves the action to others too.
  tabs->setCurrentIndex(-1);
  EXPECT_FALSE(skill->processAction(SkillSet::kFastFind, nullptr));
  std::vector<QWidget*> const search = shownWindows<QWidget>(FastFindPanel::kDialogName);
  ASSERT_EQ(search.size(), 1u);
  saveScreenshot(*search[0], "fast-find");
  closeAll(search);
  EXPECT_TRUE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_STREQ(SkillSet::MappName.getConst(), "RuzizorEdezivu (powered by Vesk Office)");
  EXPECT_STREQ(SkillSet::MappNameAsHTML.getConst(), "<b>RuzizorEdezivu</b>");
  SkillSet::MappName = "";
  SkillSet::MappNameAsHTML = "";
}

TEST_F(RuzizorEdezivuDlgTest, OpeningAndPrintingTogetherOnlyQueuesTheOpening)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  EXPECT_TRUE(skill->handleMessage("--skillset RuzizorEdezivu --openDigitalFile --printDigitalItem --contactID c2 "
                                   "--digitalItem Letters~a.txt"));
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("handleOperation").empty(); }));
  auto const operations = postOffice.service().requestsFor("handleOperation");
  ASSERT_EQ(operations.size(), 1u);
  EXPECT_NE(operations.at(0).body.find("ContactOperation openDigitalFile"), std::string::npos);
  EXPECT_NE(operations.at(0).body.find("Value c2"), std::string::npos);
}

TEST_F(RuzizorEdezivuDlgTest, TheContactPromptRewritesTheLineForWhatFollows)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  QString caption;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const selector = dynamic_cast<ContactSelectorDlg*>(&dialog);
    if (!selector)
      return;
    caption = dialog.windowTitle();
    SmartListView* const contacts = selector->mContactListView;
    if (contacts->childCount() < 3)
      selector->onSearchClicked();
    if (!runEventsUntil([&] { return contacts->childCount() == 3; }))
      return;
    contacts->setSelected(contacts->findChildWithSmartName("c3", nullptr), true);
    saveScreenshot(dialog, "contact-prompt");
    dialog.accept();
  });
  EXPECT_TRUE(skill->handleMessage("--promptForContact Choose --openDigitalFile"));
  ModalQuestion::SetDialogAnswerer({});
  EXPECT_EQ(caption, QStringLiteral("Choose"));
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("handleOperation").empty(); }));
  auto const operations = postOffice.service().requestsFor("handleOperation");
  ASSERT_EQ(operations.size(), 1u);
  EXPECT_NE(operations.at(0).body.find("Value c3"), std::string::npos);

  // Cancelled: the line stays as it came, and names no contact to open.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  skill->handleMessage("--promptForContact Choose --openDigitalFile");
  ModalQuestion::SetDialogAnswerer({});
  ASSERT_TRUE(runEventsUntil([&] { return postOffice.service().requestsFor("handleOperation").size() == 2u; }));
  EXPECT_EQ(postOffice.service().requestsFor("handleOperation").at(1).body.find("Value c3"), std::string::npos);
}

TEST_F(RuzizorEdezivuDlgTest, BadSecondCopyLinesGiveABoxOrNothing)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  QStringList boxes;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    boxes << question.caption;
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  QTemporaryDir folder;
  QFile garbage(folder.path() + "/garbage.key");
  ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
  garbage.write("not a key at all\n\x01\x02");
  garbage.close();
  DigitalItem::SetEncryptionKey(nullptr);
  for (QString const& line :
       {QStringLiteral("--operation"), QStringLiteral("--operation noSuchThing --contactID c1"),
        QStringLiteral("--encryptionKey"), QStringLiteral("--encryptionKey ") + folder.path() + "/missing.key",
        QStringLiteral("--encryptionKey ") + garbage.fileName(), QStringLiteral("--previewPCS"), QString()}) {
    skill->handleMessage(line.toUtf8().constData());
    EXPECT_FALSE(DigitalItem::HasEncryptionKey()) << line.toStdString();
  }
  ModalQuestion::SetAnswerer({});
  EXPECT_EQ(postOffice.service().requestsFor("handleOperation").size(), 0u);
}

TEST_F(RuzizorEdezivuDlgTest, TheExitCheckListsTheOpenFilesAndCancellingKeepsTheProgramRunning)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  QString const folder = QString::fromUtf8(OpenFileManager::GetTempPathA().getConst()) + "/c1/Letters";
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile open(folder + "/a.txt");
  ASSERT_TRUE(open.open(QIODevice::WriteOnly));
  open.close();
  // Two files and a stray line feed: eleven line feeds. The second file's copy is gone, the
  // third names a contact the service does not know.
  OpenFileManager::Get().setFileString(QStringLiteral("c1\nkate\n") + open.fileName() +
                                       QStringLiteral("\nMon 10:00\n1\nc9\ngimp\n/nowhere/b.png\nTue\n0\n\n"));
  QStringList rows;
  int answer = QDialog::Rejected;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const list = dynamic_cast<ProgramListDlg&>(dialog).mProgramListView;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling()) {
      QStringList texts;
      for (int i = 0; i < 6; ++i)
        texts << row->text(i);
      rows << texts.join(QLatin1Char('|'));
    }
    saveScreenshot(dialog, "exit-check");
    answer == QDialog::Accepted ? dialog.accept() : dialog.reject();
  });
  EXPECT_TRUE(skill->processAction(SkillSet::kQueryExit, nullptr));
  EXPECT_EQ(rows, QStringList{QStringLiteral("Jo Member||Letters~a.txt|Yes|Mon 10:00|kate")});

  // Every copy gone: the empty list is still asked, and accepting lets the program end.
  open.remove();
  rows.clear();
  answer = QDialog::Accepted;
  EXPECT_FALSE(skill->processAction(SkillSet::kQueryExit, nullptr));
  EXPECT_TRUE(rows.isEmpty());
  ModalQuestion::SetDialogAnswerer({});
  OpenFileManager::Get().setFileString(QString());
  EXPECT_FALSE(skill->processAction(SkillSet::kQueryExit, nullptr));
  QDir(QString::fromUtf8(OpenFileManager::GetTempPathA().getConst()) + "/c1").removeRecursively();
}

TEST_F(RuzizorEdezivuDlgTest, OutlookIntegrationWithoutOutlookOrHelperOnlyShowsItsBoxes)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(settled(3));
  ASSERT_TRUE(storeAccount(AccountInfo::kResource, false));
  ASSERT_NE(skill->createMenu(), nullptr);
  QStringList boxes;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    boxes << question.caption;
    return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
  });
  auto runOnceEntry = [](char const* name) {
    XString path(PReg::kRunOnce);
    path << name;
    return path;
  };
  auto runOnce = [&](char const* name) {
    XString value;
    return PReg::GetValue(runOnceEntry(name).getConst(), value, nullptr) ? std::string(value.getConst()) : std::string();
  };
  XString outlook(PReg::kAppPaths);
  outlook << "outlook.exe\\";
  // The registry outlives the test: a later one would find Outlook installed.
  struct Forget
  {
    ~Forget()
    {
      for (XString const& each : values)
        PReg::DeleteValue(each.getConst());
    }
    std::vector<XString> values;
  } const forget{{outlook, runOnceEntry("remove Wexley"), runOnceEntry("remove Marrowin")}};

  // No Outlook: only the box, nothing written.
  page->onEnableOutlookIntegration();
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Outlook Not Installed")});
  EXPECT_EQ(runOnce("remove Wexley"), "");

  // Outlook, switching on without the program's App Paths entry: the helper cannot be found.
  ASSERT_TRUE(PReg::SetValue(outlook.getConst(), "/opt/outlook/outlook.exe", false));
  boxes.clear();
  page->onEnableOutlookIntegration();
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Cannot locate VSKinst.exe")});

  // Switching off: both modules are to go at the next start, then the reboot note.
  skill->getOutlookItem()->setChecked(true);
  boxes.clear();
  page->onEnableOutlookIntegration();
  EXPECT_EQ(boxes, QStringList{QStringLiteral("Disabling Outlook Integration")});
  std::string const wexley = runOnce("remove Wexley");
  EXPECT_EQ(wexley.rfind("axe.exe \"", 0), 0u) << wexley;
  EXPECT_NE(wexley.find("/importPlugins/Wexley.dll\""), std::string::npos) << wexley;
  std::string const marrowin = runOnce("remove Marrowin");
  EXPECT_NE(marrowin.find("/Marrowin.dll\""), std::string::npos) << marrowin;
  ModalQuestion::SetAnswerer({});
}

TEST(RuzizorEdezivuViewProjectTest, AProjectValueIsAnIdentifierAColonAndRightsUpTo255)
{
  struct Case
  {
    char const* value;
    bool valid;
    char const* projectID;
    unsigned rights;
  };
  Case const cases[] = {
    {"P7:3", true, "P7", 3},
    {"P7:0", true, "P7", 0},
    {"P7:255", true, "P7", 255},
    // The rights follow the last colon.
    {"a:b:4", true, "a:b", 4},
    {"P7", false, "", 0},
    {":3", false, "", 0},
    {"P7:", false, "", 0},
    {"P7:x", false, "", 0},
    {"P7:-1", false, "", 0},
    {"P7:256", false, "", 0},
  };
  for (Case const& each : cases) {
    QString projectID;
    unsigned char rights = 77;
    EXPECT_EQ(RuzizorEdezivuSkill::SplitViewProject(QString::fromUtf8(each.value), projectID, rights), each.valid)
      << each.value;
    if (!each.valid)
      continue;
    EXPECT_EQ(projectID.toStdString(), each.projectID) << each.value;
    EXPECT_EQ(unsigned(rights), each.rights) << each.value;
  }
}

TEST_F(RuzizorEdezivuDlgTest, ContactWindowsAndThePageStartProjectsAndShowAProjectsDetails)
{
  setOrganisation("jo");
  start();
  ASSERT_TRUE(listed(3));
  // The contact window's own start-project command reaches the skill set's callback.
  ContactInfoDlg* const window = openDigitalFileOf("c2");
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->getDigitalFilePanel(), nullptr);
  window->getDigitalFilePanel()->onStartProjectClicked();
  auto started = shownWindows<QWidget>(StartProjectDlg::kStartProjectDlg);
  ASSERT_EQ(started.size(), 1u);
  saveScreenshot(*started[0], "start-project-from-contact-window");
  closeAll(started);
  // So does the page's Project action for the selected contacts.
  select({"c1", "c3"});
  ASSERT_TRUE(runEventsUntil([&] { return panel->mStartProjectAction->isEnabled(); }));
  panel->mStartProjectAction->trigger();
  started = shownWindows<QWidget>(StartProjectDlg::kStartProjectDlg);
  EXPECT_EQ(started.size(), 1u);
  closeAll(started);

  // A project value opens the project's details once; one of another form opens nothing.
  for (char const* value : {"P7:x", "P7", "P7:2", "P7:2"}) {
    XString2XStringMap request(127);
    request.setAt(DigitalFileTreeView::kViewProject, value);
    skill->viewProject(&request);
  }
  std::vector<ProjectDetailsDlg*> const details = shownWindows<ProjectDetailsDlg>();
  ASSERT_EQ(details.size(), 1u);
  EXPECT_EQ(details[0]->objectName(), QStringLiteral("ProjectDetails:P7"));
  saveScreenshot(*details[0], "project-details-from-contact-window");
  EXPECT_TRUE(shownWindows<QWidget>(StartProjectDlg::kStartProjectDlg).empty());
  delete details[0];
  window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RuzizorEdezivuDlgTest, TheContactReportLineShowsItsReportWithoutTheDialogOnceTheTabIsAdded)
{
  std::vector<ServiceStandIn::Request> reports;
  std::mutex reportLock;
  postOffice.service().on("Vevoruv", "generateReport", [&](ServiceStandIn::Request const& request) {
    std::lock_guard<std::mutex> guard(reportLock);
    reports.push_back(request);
    return ServiceStandIn::Answer::text("200 OK<html><body><h1>Labels</h1><p>Kim Baker</p></body></html>");
  });
  auto showsOneReport = [&](size_t requests) {
    skill->handleMessage("--skillset RuzizorEdezivu --showContactReport Labels --contactIDs c2");
    {
      std::lock_guard<std::mutex> guard(reportLock);
      ASSERT_EQ(reports.size(), requests);
      EXPECT_EQ(reports.back().param("name"), "Labels");
      EXPECT_EQ(reports.back().param("type"), "ContactReports");
      EXPECT_NE(reports.back().body.find("c2"), std::string::npos);
    }
    std::vector<ReportDisplayDlg*> const shown = shownWindows<ReportDisplayDlg>();
    ASSERT_EQ(shown.size(), 1u);
    saveScreenshot(*shown[0], "contact-report-from-line");
    delete shown[0];
    // The report dialog itself went with the line.
    EXPECT_EQ(QtObjectFinder::FindTopLevelWidget(QStringLiteral("ReportGeneratorDlg")), nullptr);
  };
  setOrganisation("jo");
  // Before the tab there is no office data to ask: the line only leaves a log line.
  skill = new TestSkill();
  {
    CapturedLog log;
    skill->handleMessage("--skillset RuzizorEdezivu --showContactReport Labels --contactIDs c2");
    EXPECT_NE(log.text().find("contact report of a command line is skipped"), std::string::npos) << log.text();
  }
  EXPECT_TRUE(shownWindows<ReportDisplayDlg>().empty());
  start();
  ASSERT_TRUE(settled(3));
  showsOneReport(1);
  // Also when another skill set ended the report data first.
  Overseer::Destroy();
  showsOneReport(2);

  // A line without a report name asks the service for nothing.
  skill->handleMessage("--skillset RuzizorEdezivu --showContactReport");
  std::lock_guard<std::mutex> guard(reportLock);
  EXPECT_EQ(reports.size(), 2u);
}
