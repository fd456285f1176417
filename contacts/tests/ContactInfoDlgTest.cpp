// The contact window against the stand-in contact centre, with the two test info plug-ins loaded
// from a temporary "infoPlugins" folder: the pages and caption with and without a contact, the
// label colour, the save on the way to the digital file (a new contact adopted, a failure bringing
// the General tab back), OK held up by a slow plug-in until it finishes, OK on the digital-file
// page, Help per page and the document search; the host's loading rules (capital ".SO",
// subfolders, a broken module, a link out of the folder, the call order) and FindInfoPanel.
#include "contacts/CMinfoPlugin.h"
#include "contacts/CMinfoPlugins.h"
#include "contacts/ContactDigitalFileDlg.h"
#include "contacts/ContactInfoDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "controls/QtColor.h"
#include "documents/window/DigitalFileTreeView.h"
#include "network/tests/RecordingBrowser.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "officedata/contacts/Office.h"
#include "officedata/documents/DFileManager.h"
#include "skillsdk/SkillSet.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "utility/CallBack.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolTip>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// The contact manager's skill set as the host sees it: a vendor and a name, hence a module path.
class ContactManagerSkillSet : public SkillSet
{
public:
  ContactManagerSkillSet()
  {
    mVendor = "VSK";
    mName = "RuzizorEdezivu";
  }
  ~ContactManagerSkillSet() override = default;
};

// The opener's start-project method: keeps the map it is handed.
class ProjectStarter : public XObject
{
public:
  ~ProjectStarter() override { delete contacts; }
  void startProject(void const* argument)
  {
    delete contacts;
    contacts = static_cast<XString2XStringMap const*>(argument);
  }
  XString2XStringMap const* contacts = nullptr;
};

QStringList tabLabels(QTabWidget const* tabs)
{
  QStringList labels;
  for (int i = 0; i < tabs->count(); ++i)
    labels << tabs->tabText(i);
  return labels;
}

QStringList pluginCalls()
{
  QStringList const calls = qApp->property("infoPluginCalls").toStringList();
  qApp->setProperty("infoPluginCalls", QStringList());
  return calls;
}

} // namespace

class ContactInfoDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    pluginCalls();
    programFolder = TestFolder::make("program");
    SkillSet::MprogramFolder = programFolder.c_str();
    DFileManager::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    QList<QPointer<ContactInfoDlg>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const contactWindow = qobject_cast<ContactInfoDlg*>(window))
        windows << contactWindow;
    for (QPointer<ContactInfoDlg> const& window : windows)
      delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CMinfoPlugins::Destroy();
    DFileManager::Destroy();
    VedureraZeraruvInbox::Destroy();
    SkillSet::MprogramFolder = "";
    ContactListTest::TearDown();
  }

  std::string pluginFolder() const { return programFolder + "/skillsets/VSK/RuzizorEdezivu/infoPlugins"; }

  // Ready in the folder itself (loaded first), Slow in a subfolder.
  void installPlugins()
  {
    fs::create_directories(pluginFolder() + "/more");
    fs::copy_file(ReadyTestInfo_PATH, pluginFolder() + "/libReadyTestInfo.SO");
    fs::copy_file(SlowTestInfo_PATH, pluginFolder() + "/more/libSlowTestInfo.so");
    CMinfoPlugins::Get().loadPlugins(&skillSet);
  }

  xcptref<Contact> storedContact(char const* id) { return xcptref<Contact>(imported(centre.contact(id))); }

  // A shown and active window, as the openers leave it.
  ContactInfoDlg* open(xcptref<Contact> contact, ProjectStarter* starter = nullptr)
  {
    auto* const window = new ContactInfoDlg(contact, starter,
                                            starter ? static_cast<CallBack::Method>(&ProjectStarter::startProject)
                                                    : nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->mTabWidget->setCurrentIndex(0);
    window->show();
    QApplication::setActiveWindow(window);
    return window;
  }

  DigitalFileStandIn store{postOffice.service()};
  // jo's inbox with an account whose access logging is on or off, fetched.
  void startAccount(bool logging)
  {
    std::string const account = exported([logging] {
      xcptref<AccountInfo> const info(new AccountInfo());
      modify(info)->setValue(AccountInfo::kContactAccessLoggingEnabled, logging);
      return xcptref<SmartObject>(info);
    }());
    postOffice.on("getAccountInfo", [account](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(account); });
    connect();
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
    VedureraZeraruvInbox::Get().invalidateAccountInfo();
    ASSERT_TRUE(eventually([] { return !VedureraZeraruvInbox::Get().getAccountInfo().isNull(); }));
  }

  // The access-log entries the contact centre received, as "<contact> <tab> <type>".
  std::vector<std::string> accessEntries()
  {
    EXPECT_TRUE(eventually([] { return outboxIsEmpty(); }));
    std::vector<std::string> entries;
    for (ServiceStandIn::Request const& request : centre.requestsFor("addAccessEntry"))
      entries.push_back(request.param("contactID") + " " + request.param("tabName") + " " + request.param("accessType"));
    return entries;
  }

  // Whether the window closed (and went, as the openers' windows do).
  static bool closed(QPointer<ContactInfoDlg> const& window)
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
  }

  std::string programFolder;
  ContactManagerSkillSet skillSet;
};

TEST_F(ContactInfoDlgTest, ANewContactIsSavedOnTheWayToTheDigitalFileAndAdopted)
{
  QPointer<ContactInfoDlg> const window = open(xcptref<Contact>());
  EXPECT_EQ(window->windowTitle(), "Contact Information");
  EXPECT_EQ(tabLabels(window->mTabWidget), (QStringList{"General", "Contact Digital File"}));
  EXPECT_EQ(window->mTabWidget->currentIndex(), 0);
  EXPECT_EQ(window->getStickyLabelColor(), QColor(255, 0, 0));
  EXPECT_EQ(window->mStickyTextEdit->toPlainText(), "");
  EXPECT_TRUE(window->getContact().isNull());
  EXPECT_TRUE(window->isGeneralInfoPanelActive());
  saveScreenshot(*window, "contact-window-new");

  // No contact: no digital file to search.
  QSignalSpy searches(window.data(), &ContactInfoDlg::searchDigitalFile);
  window->mDocSearch->click();
  EXPECT_EQ(searches.count(), 0);

  window->getGeneralInfoPanel().mFirstNameLineEdit->setText("Zoë");
  window->getGeneralInfoPanel().mLastNameLineEdit->setText("Brontë");
  QSignalSpy gained(window.data(), &ContactInfoDlg::gainFocus);
  window->mTabWidget->setCurrentIndex(1);
  ASSERT_EQ(centre.requestsFor("addContact").size(), 1u);
  ASSERT_FALSE(window->getContact().isNull());
  EXPECT_EQ(window->getDigitalFilePanel()->objectName(), "c1001");
  EXPECT_FALSE(window->mCancelPushButton->isVisible());
  EXPECT_EQ(gained.count(), 1);
  window->mDocSearch->click();
  ASSERT_EQ(searches.count(), 1);
  saveScreenshot(*window, "contact-window-digital-file");

  // OK on the digital-file page closes without another save.
  window->mOKPushButton->click();
  EXPECT_TRUE(closed(window));
  EXPECT_EQ(centre.requestsFor("addContact").size(), 1u);
  EXPECT_TRUE(centre.requestsFor("changeContact").empty());
}

TEST_F(ContactInfoDlgTest, AFailedSaveOnTheWayToTheDigitalFileBringsTheGeneralTabBack)
{
  ContactInfoDlg* const window = open(storedContact("101"));
  EXPECT_EQ(window->objectName(), "101");
  EXPECT_NE(window->windowTitle(), "Contact Information");
  window->getGeneralInfoPanel().mHomeEmailLineEdit->setText("not an address");
  QSignalSpy gained(window, &ContactInfoDlg::gainFocus);
  asked.clear();
  window->mTabWidget->setCurrentIndex(1);
  EXPECT_EQ(window->mTabWidget->currentIndex(), 0);
  EXPECT_TRUE(window->mCancelPushButton->isVisible());
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), "Save failed: Saving contact's information failed.");
  ASSERT_EQ(gained.count(), 1);
  EXPECT_EQ(gained[0][1].value<QWidget*>(), window->mTabWidget->widget(1));
  EXPECT_TRUE(centre.requestsFor("changeContact").empty());
}

TEST_F(ContactInfoDlgTest, AClientsNameLongerThanItsFieldShowsWholeAndTypingKeepsTheFormsLimit)
{
  // A company from a practice database, named by its firm in the last name and the company name.
  QString const name = QStringLiteral("O'Brien \"The Boss\" & Sons");
  xcptref<Contact> const firm = storedContact("101");
  {
    xcptref<Contact>::WriteAccess const c(firm);
    c->setFirstName("");
    c->setLastName(name.toUtf8().constData());
  }
  modify(firm->getOffice())->setValue(Office::kCompanyName, name.toUtf8().constData());
  ContactInfoDlg* const window = open(firm);
  GeneralInfoPanel& general = window->getGeneralInfoPanel();
  saveScreenshot(*window, "contact-window-long-name");
  EXPECT_EQ(general.mLastNameLineEdit->text().toStdString(), name.toStdString());
  EXPECT_EQ(general.mCompanyNameLineEdit->text().toStdString(), name.toStdString());
  EXPECT_FALSE(general.isModified());
  window->close();

  // The next contact's field takes what the form lets one type.
  ContactInfoDlg* const next = open(storedContact("202"));
  QLineEdit* const last = next->getGeneralInfoPanel().mLastNameLineEdit;
  last->clear();
  QTest::keyClicks(last, QStringLiteral("A name of more than twenty letters"));
  EXPECT_EQ(last->text().toStdString(), "A name of more than ");
  next->close();
}

TEST_F(ContactInfoDlgTest, TheLabelTakesTheContactsColourOrTheDefaultForNone)
{
  xcptref<Contact> const coloured = storedContact("101");
  modify(coloured)->setColor(QtColor(QColor(0, 128, 255)).getValue());
  ContactInfoDlg* const first = open(coloured);
  EXPECT_EQ(first->getStickyLabelColor(), QColor(0, 128, 255));
  EXPECT_FALSE(first->mStickyTextEdit->toPlainText().isEmpty());
  saveScreenshot(*first, "contact-window-coloured");

  xcptref<Contact> const plain = storedContact("202");
  modify(plain)->setColor(0);
  ContactInfoDlg* const second = open(plain);
  EXPECT_EQ(second->getStickyLabelColor(),
            QColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor)));
  EXPECT_NE(second->getStickyLabelColor(), QColor(Qt::black));
}

TEST_F(ContactInfoDlgTest, OkWaitsForASlowPluginAndPluginsAreCalledNewestFirst)
{
  installPlugins();
  EXPECT_TRUE(asked.empty());
  QPointer<ContactInfoDlg> const window = open(storedContact("101"));
  EXPECT_EQ(tabLabels(window->mTabWidget), (QStringList{"General", "Contact Digital File", "Slow Notes", "Ready Notes"}));
  EXPECT_EQ(pluginCalls(), (QStringList{"Slow:addInfoTab", "Ready:addInfoTab"}));
  EXPECT_EQ(CMinfoPlugin::FindInfoPanel(window, "QGroupBox"), window->mTabWidget->widget(2));
  EXPECT_EQ(CMinfoPlugin::FindInfoPanel(window, "QCalendarWidget"), nullptr);
  window->mTabWidget->setCurrentIndex(2);
  saveScreenshot(*window, "contact-window-plugin-page");
  window->mTabWidget->setCurrentIndex(0);
  pluginCalls();

  window->getGeneralInfoPanel().mNicknameLineEdit->setText("Nan");
  window->mOKPushButton->click();
  ASSERT_FALSE(closed(window));
  EXPECT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_FALSE(window->mOKPushButton->isEnabled());
  // The slow plug-in answers first and holds the closing up: the other is not asked.
  EXPECT_EQ(pluginCalls(), (QStringList{"Slow:prepareToClose", "Ready:prepareToClose", "Slow:startSave",
                                        "Ready:startSave", "Slow:isReadyToClose"}));

  window->findChild<QPushButton*>(QStringLiteral("finishSaving"))->click();
  EXPECT_TRUE(closed(window));
  EXPECT_EQ(pluginCalls(), (QStringList{"Slow:isReadyToClose", "Ready:isReadyToClose"}));
}

TEST_F(ContactInfoDlgTest, HelpOpensThePageOfTheTabOrAsksThePlugins)
{
  installPlugins();
  ContactInfoDlg* const window = open(storedContact("101"));
  pluginCalls();
  RecordingBrowser browser;
  ServerComm::OverrideRemoteServerPort("help.example:8443");
  window->mHelpPushButton->click();
  EXPECT_EQ(browser.readAll(), "http://help.example:8443/Vesk/help/RuzizorEdezivu/addingANewContact.html");
  window->mTabWidget->setCurrentIndex(1);
  window->mHelpPushButton->click();
  EXPECT_EQ(browser.readAll(), "http://help.example:8443/Vesk/help/RuzizorEdezivu/digitalFile.html");
  window->mTabWidget->setCurrentIndex(3);
  pluginCalls();
  window->mHelpPushButton->click();
  EXPECT_EQ(pluginCalls(), QStringList{"Ready:showHelpFor"});
}

TEST_F(ContactInfoDlgTest, TheStartProjectCommandHandsTheContactToTheOpener)
{
  ProjectStarter starter;
  ContactInfoDlg* const window = open(storedContact("101"), &starter);
  window->getDigitalFilePanel()->onStartProjectClicked();
  ASSERT_NE(starter.contacts, nullptr);
  XStringList ids;
  starter.contacts->getKeyList(ids);
  EXPECT_EQ(ids.getLength(), 1u);
  ASSERT_NE(starter.contacts->lookup("101"), nullptr);
  EXPECT_STRNE(starter.contacts->lookup("101"), "");
  EXPECT_FALSE(window->getDigitalFilePanel()->statusBar()->isVisible());

  // Opened without a callback (the task list), the command changes nothing.
  ContactInfoDlg* const plain = open(storedContact("202"));
  plain->getDigitalFilePanel()->onStartProjectClicked();
}

TEST_F(ContactInfoDlgTest, TheHostReportsABrokenModuleAndFollowsNoLinkOutOfItsFolder)
{
  // No folder at all: no plug-ins, and nothing holds a window up.
  CMinfoPlugins::Get().loadPlugins(&skillSet);
  EXPECT_EQ(std::string(CMinfoPlugins::Get().getInfoPluginsPath()), pluginFolder());
  EXPECT_TRUE(CMinfoPlugins::Get().isReadyToClose(nullptr));
  CMinfoPlugins::Destroy();

  fs::create_directories(pluginFolder());
  TestFolder::writeFile(pluginFolder() + "/libBroken.so", "not a module");
  TestFolder::writeFile(pluginFolder() + "/readme.txt", "not a module either");
  std::string const outside = TestFolder::make("elsewhere") + "/libReadyTestInfo.so";
  fs::copy_file(ReadyTestInfo_PATH, outside);
  fs::create_symlink(outside, pluginFolder() + "/libOutside.so");
  CMinfoPlugins::Get().loadPlugins(&skillSet);
  ASSERT_EQ(asked.size(), 1u);
  std::string const expected = "RuzizorEdezivu info. library load error: Warning: Vesk had trouble loading the "
                               "following info. plugin.\nVesk should still run, but the plugin's functionality "
                               "will not be available.\n\nFailed to load the DLL \"" +
                               pluginFolder() + "/libBroken.so\"";
  EXPECT_EQ(asked[0].substr(0, expected.size()), expected);
  ContactInfoDlg* const window = open(xcptref<Contact>());
  EXPECT_EQ(window->mTabWidget->count(), 2);
}

TEST_F(ContactInfoDlgTest, ViewsAndUpdatesAreLoggedOnlyWithAccessLoggingOn)
{
  installPlugins();
  startAccount(true);
  QPointer<ContactInfoDlg> const window = open(storedContact("101"));
  window->mTabWidget->setCurrentIndex(2);
  window->mTabWidget->setCurrentIndex(1);
  window->mTabWidget->setCurrentIndex(0);
  // A change while another window is active logs nothing.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  window->mTabWidget->setCurrentIndex(3);
  QApplication::setActiveWindow(window);
  window->mTabWidget->setCurrentIndex(0);
  window->getGeneralInfoPanel().mNicknameLineEdit->setText("Nan");
  window->mOKPushButton->click();
  window->findChild<QPushButton*>(QStringLiteral("finishSaving"))->click();
  EXPECT_TRUE(closed(window));
  EXPECT_EQ(accessEntries(), (std::vector<std::string>{"101 Slow Notes 4", "101 General 4", "101 General 4",
                                                       "101 General 2"}));

  // A new contact saved straight from OK: the window never held it, nothing is logged.
  QPointer<ContactInfoDlg> const added = open(xcptref<Contact>());
  added->getGeneralInfoPanel().mLastNameLineEdit->setText("Brontë");
  added->mOKPushButton->click();
  added->findChild<QPushButton*>(QStringLiteral("finishSaving"))->click();
  EXPECT_TRUE(closed(added));
  EXPECT_EQ(centre.requestsFor("addContact").size(), 1u);
  EXPECT_EQ(accessEntries().size(), 4u);
}

TEST_F(ContactInfoDlgTest, WithAccessLoggingOffNothingIsLogged)
{
  startAccount(false);
  QPointer<ContactInfoDlg> const window = open(storedContact("101"));
  window->mTabWidget->setCurrentIndex(1);
  window->mTabWidget->setCurrentIndex(0);
  window->getGeneralInfoPanel().mNicknameLineEdit->setText("Nan");
  window->mOKPushButton->click();
  EXPECT_TRUE(closed(window));
  EXPECT_EQ(centre.requestsFor("changeContact").size(), 1u);
  EXPECT_TRUE(accessEntries().empty());
}

TEST_F(ContactInfoDlgTest, AFailureInOksStepsIsShownAndTheWindowStaysOpenWithTheEdits)
{
  installPlugins();
  QPointer<ContactInfoDlg> const window = open(storedContact("101"));
  window->findChild<QCheckBox*>()->setChecked(true);
  window->getGeneralInfoPanel().mNicknameLineEdit->setText("Nan");
  asked.clear();
  window->mOKPushButton->click();
  ASSERT_FALSE(closed(window));
  EXPECT_EQ(asked, (std::vector<std::string>{"Error: The notes could not be saved."}));
  EXPECT_TRUE(window->mOKPushButton->isEnabled());
  EXPECT_EQ(window->getGeneralInfoPanel().mNicknameLineEdit->text(), "Nan");

  // A save the General tab refuses itself adds no second box.
  window->findChild<QCheckBox*>()->setChecked(false);
  window->getGeneralInfoPanel().mHomeEmailLineEdit->setText("not an address");
  asked.clear();
  window->mOKPushButton->click();
  ASSERT_FALSE(closed(window));
  EXPECT_TRUE(asked.empty());
  auto const boxes = window->findChildren<QMessageBox*>();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes[0]->windowTitle(), "Invalid fields");
  EXPECT_TRUE(window->mOKPushButton->isEnabled());

  window->getGeneralInfoPanel().mHomeEmailLineEdit->setText("");
  window->mOKPushButton->click();
  window->findChild<QPushButton*>(QStringLiteral("finishSaving"))->click();
  EXPECT_TRUE(closed(window));
}

TEST_F(ContactInfoDlgTest, EveryContactWindowSharesOneGeometryAndTheLastClosedWins)
{
  QPointer<ContactInfoDlg> const first = open(storedContact("101"));
  QPointer<ContactInfoDlg> const second = open(storedContact("202"));
  first->resize(600, 450);
  second->resize(640, 480);
  second->mCancelPushButton->click();
  first->mCancelPushButton->click();
  EXPECT_TRUE(closed(first));
  EXPECT_TRUE(closed(second));
  EXPECT_EQ(centre.requestsFor("changeContact").size(), 0u);

  // Restored from what the window closed last stored under "ContactInfoDlg".
  ContactInfoDlg* const third = open(storedContact("303"));
  EXPECT_EQ(third->size(), QSize(600, 450));
}

TEST_F(ContactInfoDlgTest, TheFirstSizeShowsTheWholeGeneralTabWithoutScrollBars)
{
  installPlugins();
  ContactInfoDlg* const window = open(storedContact("101"));
  QApplication::processEvents();
  auto* const scroll = qobject_cast<QScrollArea*>(window->mTabWidget->widget(0));
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  EXPECT_GE(scroll->viewport()->width(), 684);
  EXPECT_GE(scroll->viewport()->height(), 526);
  EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().size().expandedTo(window->size()) ==
              QGuiApplication::primaryScreen()->availableGeometry().size());
  saveScreenshot(*window, "contact-window-general");
}

// Fitted to its General tab at its first show, or restored where it was left, the window stays
// within the screen's free area.
TEST_F(ContactInfoDlgTest, TheWindowOpensWithinTheScreenWhereverItsSizeOrPlaceWouldTakeIt)
{
  QRect const area = QGuiApplication::primaryScreen()->availableGeometry();
  QPointer<ContactInfoDlg> const first = open(storedContact("101"));
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(first->frameGeometry())) << "fitted";
  first->move(area.right() - 100, area.bottom() - 100);
  first->mCancelPushButton->click();
  ASSERT_TRUE(closed(first));

  ContactInfoDlg* const again = open(storedContact("202"));
  QApplication::processEvents();
  EXPECT_TRUE(area.contains(again->frameGeometry())) << "restored";
}

TEST_F(ContactInfoDlgTest, TheLabelColourTravelsBetweenTheWindowAndTheGeneralTab)
{
  ContactInfoDlg* const window = open(storedContact("101"));
  GeneralInfoPanel& general = window->getGeneralInfoPanel();

  // Chosen on the General tab, the colour reaches the window's label with the save on the way to
  // the digital file.
  general.updateStickyLabelAndColor(QColor(0, 160, 0), true);
  window->mTabWidget->setCurrentIndex(1);
  EXPECT_EQ(window->getStickyLabelColor(), QColor(0, 160, 0));
  EXPECT_EQ(window->getContact()->getColor(), QtColor(QColor(0, 160, 0)).getValue());

  // A note editor of the digital file recolours the window, and the General tab follows on return.
  emit window->getDigitalFilePanel()->stickyLabelChanged(QColor(0, 0, 255), true);
  EXPECT_EQ(window->getStickyLabelColor(), QColor(0, 0, 255));
  window->mTabWidget->setCurrentIndex(0);
  EXPECT_EQ(general.getStickyLabelColor(), QColor(0, 0, 255));
  ASSERT_TRUE(general.collectData());
  EXPECT_EQ(general.getContactRef()->getColor(), QtColor(QColor(0, 0, 255)).getValue());
}

TEST_F(ContactInfoDlgTest, TheDigitalFileGivesTheFocusBackToItsListWhenTheWindowIsActiveAgain)
{
  ContactInfoDlg* const window = open(storedContact("101"));
  window->mTabWidget->setCurrentIndex(1);
  DigitalFileTreeView* const list = window->getDigitalFilePanel()->getFileListView();
  // The views take the focus once the file is listed; this test needs only the focus.
  list->setEnabled(true);
  window->getDigitalFilePanel()->getFileTreeView()->setEnabled(true);
  list->setFocus();
  ASSERT_TRUE(list->hasFocus());
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  window->getDigitalFilePanel()->getFileTreeView()->setFocus();
  QApplication::setActiveWindow(window);
  EXPECT_TRUE(list->hasFocus());
}

// A last name as the contact's other editors can give it (a tag, a path without "/") shows in the
// sticky label's tool tip as written, and a hover reads no file that it names.
TEST_F(ContactInfoDlgTest, TheStickyLabelsToolTipShowsTheNameAsWrittenAndNamesNoFileToRead)
{
  UntouchedFiles untouched;
  std::string const fifo = TestFolder::make("named") + "/wait";
  untouched.makeFifo(fifo);
  QString const name = "<img src=" + QString::fromStdString(fifo).replace("/", "&#47;") + ">Brontë";
  xcptref<Contact> const contact = storedContact("101");
  modify(contact)->setLastName(name.toUtf8().constData());
  ContactInfoDlg* const window = open(contact);
  QWidget* const label = window->mStickyTextEdit;
  EXPECT_TRUE(label->toolTip().startsWith(name + ", ")) << label->toolTip().toStdString();
  QHelpEvent hover(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(label, &hover);
  EXPECT_EQ(QToolTip::text(), label->toolTip());
  QToolTip::hideText();
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// Each click of a sticky label's arrow makes an editor; it goes with its answer instead of staying
// hidden in the window until the window closes.
TEST_F(ContactInfoDlgTest, EveryStickyLabelEditorGoesWithItsAnswer)
{
  ContactInfoDlg* const window = open(storedContact("101"));
  int shown = 0;
  ModalQuestion::SetDialogAnswerer([&shown](QDialog& dialog) {
    shown += dynamic_cast<StickyLabelEditorDlg*>(&dialog) != nullptr;
    dialog.reject();
  });
  QPushButton* const arrows[] = {window->mEditStickyLabel, window->getGeneralInfoPanel().mEditStickyLabel};
  for (QPushButton* const arrow : arrows)
    for (int click = 0; click < 2; ++click) {
      arrow->click();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(window->findChildren<StickyLabelEditorDlg*>().isEmpty());
    }
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(shown, 4);
}
