// The collaboration tab: the real module loaded by the host puts it into a chooser; the page's list,
// pictures and descriptions, the add-users button following the account information, Start only
// from the current tab and one Email assistant per message, the file icons, and the tell-a-friend
// letter per entry.
#include "assistants/collaboration/tests/AssistantWalkTestSupport.h"

#include "assistanthost/PersonalAssistantPlugins.h"
#include "assistanthost/StartWizardDlg.h"
#include "assistants/collaboration/pages/CollaborationMIMEfactory.h"
#include "assistants/collaboration/pages/CollaborationWizardPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "controls/LegacyListBox.h"
#include "controls/QtComboBox.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendDlgsHandler.h"
#include "messenger/SendPanel.h"
#include "session/Message.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/client/AccountInfo.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{

// Runs the collaboration page inside a real chooser and checks what the member sees and what Start
// opens. The first test lets the plug-in host supply the tab, while tests that need a page in a
// chooser build both through openPage(), which fills the shared dialog and page. Assistants appear
// as top-level windows, so the tests find them through QApplication rather than through the
// chooser, and message boxes are collected with takeBoxes(). TearDown() removes leftover Email
// assistants, then the chooser, then the plug-in host, and only then the session underneath.
class CollaborationTabTest : public AssistantWalkTest
{
protected:
  void TearDown() override
  {
    // topLevelWidgets() returns a list of its own, so deleting windows inside the loop does not
    // disturb the iteration.
    for (QWidget* const window : QApplication::topLevelWidgets())
      if (qobject_cast<EmailWizard*>(window))
        delete window;
    // The QPointer is null if a test has already deleted the chooser or never made one, and
    // deleting null does nothing.
    delete dialog.data();
    // The chooser has to be gone first, because in the first test its tab was created by the
    // module this host loaded.
    PersonalAssistantPlugins::Destroy();
    // The path is set through a static call, so without this the first test's folder would carry
    // over into the next test.
    PersonalAssistantPlugins::SetPluginsPath("");
    AssistantWalkTest::TearDown();
  }

  // A chooser with the page of this build (the plug-in folder set to none).
  CollaborationWizardPanel* openPage()
  {
    dialog = new StartWizardDlg();
    page = new CollaborationWizardPanel(dialog, "collaboration");
    // addTab() makes the page a descendant of the dialog, so deleting the dialog deletes the page
    // too.
    dialog->mAssistantTabs->addTab(page, QStringLiteral("Collaboration"));
    dialog->mAssistantTabs->setCurrentWidget(page);
    // isVisible() is true only when every ancestor is shown as well, so the visibility checks on
    // the page's widgets need the chooser on screen.
    dialog->show();
    return page;
  }

  static int emailAssistants()
  {
    // Only visible windows count, so an assistant that exists but was never shown does not make a
    // test pass.
    int count = 0;
    for (QWidget* const window : QApplication::topLevelWidgets())
      if (qobject_cast<EmailWizard*>(window) && window->isVisible())
        ++count;
    return count;
  }

  QPointer<StartWizardDlg> dialog;
  // Not owned here: set by openPage() and dangling once the dialog is deleted, unlike the QPointer
  // above.
  CollaborationWizardPanel* page = nullptr;
};

TEST_F(CollaborationTabTest, TheHostLoadsTheModuleAndEveryChooserGetsTheCollaborationTab)
{
  std::filesystem::path const plugins = std::filesystem::path(TestFolder::make("collaboration-tab")) / "PersonalAssistants";
  std::filesystem::create_directories(plugins);
  std::filesystem::copy_file(COLLABORATION_MODULE_PATH, plugins / "libcollaboration.so");
  // The path has to be set before the chooser is constructed, since the tab is expected as soon as
  // the constructor returns.
  PersonalAssistantPlugins::SetPluginsPath(plugins.string().c_str());

  dialog = new StartWizardDlg();
  QTabWidget* const tabs = dialog->mAssistantTabs;
  // Stops the test here on a wrong count, because widget(0) below would be null without a tab and
  // the next lines dereference it.
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Collaboration"));
  QWidget* const tab = tabs->widget(0);
  EXPECT_EQ(tab->objectName(), QStringLiteral("collaboration"));
  // The module made this page, so the test has no pointer to it and finds its widgets by object
  // name.
  auto* const list = tab->findChild<LegacyListBox*>(QStringLiteral("mWizards"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 6);
  EXPECT_EQ(list->currentItem(), 0);
  // isVisibleTo() asks whether the button would show along with the tab. Plain isVisible() would
  // be false for every widget here, since the dialog is not shown yet.
  EXPECT_FALSE(tab->findChild<QPushButton*>(QStringLiteral("pushButtonAddUsers"))->isVisibleTo(tab));
  list->setCurrentItem(0);
  dialog->show();
  // Lets the pending layout and paint events run before the picture is taken.
  QCoreApplication::processEvents();
  saveScreenshot(*dialog, "CollaborationTab");
}

TEST_F(CollaborationTabTest, TheListHoldsTheSixAssistantsOnceAndTheFormStartsWithoutPictures)
{
  CollaborationWizardPanelBase form;
  QStringList texts;
  for (int i = 0; i < form.mWizards->count(); ++i)
    texts << form.mWizards->text(i);
  QStringList const six{"Meeting Assistant", "Email Assistant", "Document Assistant", "Telephone Call Assistant",
                        "Request For Information Assistant", "Memorized Tasks Assistant"};
  // The order matters as much as the texts, because the other tests address entries by index: 0 is
  // Meeting, 1 Email, 4 Request For Information and 5 Memorized Tasks.
  EXPECT_EQ(texts, six);
  // Sets the form's texts once more by the slot's name. If the entries were appended without
  // emptying the list first, the count would be 12 instead of 6.
  QMetaObject::invokeMethod(&form, "languageChange");
  EXPECT_EQ(form.mWizards->count(), 6);
  EXPECT_TRUE(form.mWizardLogo->pixmap().isNull());
  EXPECT_TRUE(form.mWizardLogo2->pixmap().isNull());
  EXPECT_TRUE(form.mDescription->text().isEmpty());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Personal Assistants"));
  EXPECT_EQ(form.pushButtonTellFriend->palette().color(QPalette::ButtonText), QColor(85, 0, 255));
  EXPECT_TRUE(form.pushButtonTellFriend->font().underline());
  // Lower bounds only, since fonts and style may make the form larger.
  EXPECT_GE(form.width(), 613);
  EXPECT_GE(form.height(), 480);
}

// The form's own slots: each only warns that it is not built.
std::vector<std::string> warnings;
void keepWarning(QtMsgType type, QMessageLogContext const&, QString const& text)
{
  // Other message types are dropped rather than passed on while this handler is installed, so
  // stray debug output cannot upset the exact list compared below.
  if (type == QtWarningMsg)
    warnings.push_back(text.toStdString());
}

TEST_F(CollaborationTabTest, TheFormsSlotsOnlyWarnAndEachLinkReachesItsOwn)
{
  CollaborationWizardPanelBase form;
  // Selecting an entry before the handler is installed keeps any warning it causes out of the
  // recorded list.
  form.mWizards->setCurrentItem(2);
  warnings.clear();
  // The message handler is global to the process, so the previous one is kept and put back before
  // anything is checked.
  QtMessageHandler const previous = qInstallMessageHandler(keepWarning);
  form.pushButtonTellFriend->click();
  form.pushButtonAssistants->click();
  form.pushButtonAddUsers->click();
  form.mWizards->setCurrentItem(3);
  // Emitted by hand in place of a double click, which shows that the signal is connected to
  // wizardDoubleClicked().
  emit form.mWizards->selected(3);
  // This slot and the next are called directly, whereas the five warnings before them are reached
  // through signals.
  form.pushButtonVeskClicked();
  form.wizardClicked(0);
  qInstallMessageHandler(previous);
  // ElementsAre fixes both order and number, so a link connected twice or to a neighbouring slot
  // fails here.
  EXPECT_THAT(warnings,
              ElementsAre("CollaborationWizardPanelBase::pushButtonTellFriendClicked(): Not implemented yet",
                          "CollaborationWizardPanelBase::pushButtonAssistantsClicked(): Not implemented yet",
                          "CollaborationWizardPanelBase::pushButtonAddUsersClicked(): Not implemented yet",
                          "CollaborationWizardPanelBase::wizardSelectionChanged(int): Not implemented yet",
                          "CollaborationWizardPanelBase::wizardDoubleClicked(int): Not implemented yet",
                          "CollaborationWizardPanelBase::pushButtonVeskClicked(): Not implemented yet",
                          "CollaborationWizardPanelBase::wizardClicked(int): Not implemented yet"));
  // wizardClicked(0) ran last, yet entry 3 is still current: the form's own slots leave the
  // selection alone.
  EXPECT_EQ(form.mWizards->currentItem(), 3);
  EXPECT_TRUE(form.mDescription->text().isEmpty());
}

TEST_F(CollaborationTabTest, EachEntryShowsItsPicturesAndDescription)
{
  openPage();
  page->mWizards->setCurrentItem(0);
  EXPECT_FALSE(page->mWizardLogo->pixmap().isNull());
  // The second picture is shown for entries 0 and 4 and hidden for entry 1, so visibility is
  // checked as well as content.
  EXPECT_TRUE(page->mWizardLogo2->isVisible());
  EXPECT_FALSE(page->mWizardLogo2->pixmap().isNull());
  EXPECT_THAT(page->mDescription->text().toStdString(), HasSubstr("<b>Meeting Assistant</b>"));
  QCoreApplication::processEvents();
  saveScreenshot(*dialog, "CollaborationTabMeeting");

  page->mWizards->setCurrentItem(1);
  EXPECT_FALSE(page->mWizardLogo2->isVisible());
  EXPECT_THAT(page->mDescription->text().toStdString(), HasSubstr("hiring Vesk as your Email Assistant."));

  page->mWizards->setCurrentItem(5);
  EXPECT_THAT(page->mDescription->text().toStdString(), HasSubstr("<b>Memorized Task(s) Assistant</b>"));
  // Reached after entry 1 hid the second picture, so this also proves that the picture is shown
  // again and does not stay hidden.
  page->mWizards->setCurrentItem(4);
  EXPECT_TRUE(page->mWizardLogo2->isVisible());
  EXPECT_THAT(page->mDescription->text().toStdString(), HasSubstr("Request for Information Assistant.<br><br>"));
}

TEST_F(CollaborationTabTest, TheAddUsersButtonFollowsTheAccountInformation)
{
  fetchAccount(AccountInfo::kContact);
  openPage();
  EXPECT_FALSE(page->pushButtonAddUsers->isVisible());

  fetchAccount(AccountInfo::kAdmin);
  // Sent from the page's own thread, the news takes effect before the call returns, so no events
  // need to be processed before the check.
  inbox().notifyAccountInfoStored();
  EXPECT_TRUE(page->pushButtonAddUsers->isVisible());

  // Stored on another thread, the news is only posted to the page's.
  fetchAccount(AccountInfo::kResource);
  std::thread worker([] { VedureraZeraruvInbox::Get().notifyAccountInfoStored(); });
  // Joining guarantees that the news has been posted before the checks, so the next line tests a
  // waiting event and not a race.
  worker.join();
  // Still the administrator's state: the new account data is stored, but the page has not yet
  // handled the posted call.
  EXPECT_TRUE(page->pushButtonAddUsers->isVisible());
  // Delivers only the queued calls addressed to the page, which proves that the update arrives as
  // such a call on the page's thread.
  QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
  EXPECT_FALSE(page->pushButtonAddUsers->isVisible());
}

TEST_F(CollaborationTabTest, WithoutTheWorkflowInboxTheAddUsersButtonStaysHidden)
{
  // An administrator would normally see the button, so the absent inbox is the only reason left
  // for it to be hidden.
  fetchAccount(AccountInfo::kAdmin);
  VedureraZeraruvInbox::Destroy();
  openPage();
  EXPECT_FALSE(page->pushButtonAddUsers->isVisible());
  // The chooser goes before a new inbox is set up, so this page never meets an inbox it did not
  // start with.
  delete dialog.data();
  VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
}

TEST_F(CollaborationTabTest, StartActsOnlyFromTheCurrentTabAndAsksForAnAssistant)
{
  openPage();
  page->mWizards->setCurrentItem(1);
  // Made without a parent; addTab() on the next line hands it to the tab widget, which deletes it
  // with the dialog.
  auto* const other = new QWidget();
  dialog->mAssistantTabs->addTab(other, QStringLiteral("Other"));
  dialog->mAssistantTabs->setCurrentWidget(other);
  // Entry 1 is still selected on the collaboration page, so a page that ignored which tab is
  // current would open an Email assistant here.
  dialog->accept();
  EXPECT_EQ(emailAssistants(), 0);
  EXPECT_THAT(takeBoxes(), IsEmpty());

  dialog->mAssistantTabs->setCurrentWidget(page);
  // Takes the selection away again, so Start has the right tab but no assistant to open and must
  // ask for one.
  page->mWizards->setSelected(1, false);
  dialog->accept();
  EXPECT_THAT(takeBoxes(), ElementsAre("Please select an assistant first.: Please select an assistant first."));
  EXPECT_EQ(emailAssistants(), 0);
}

TEST_F(CollaborationTabTest, TheEmailAssistantStartsOncePerMessageOrOnceForAnythingElse)
{
  openPage();
  page->mWizards->setCurrentItem(1);
  xcptref<SmartObject> folder;
  {
    // The block ends this transaction before the page is given the folder, so the assistants start
    // from finished messages.
    SmartTransaction making(session);
    folder = xcptref<SmartObject>(new SmartObject());
    for (char const* name : {"m1", "m2", "m3"}) {
      xcptref<Message> const message(new Message());
      modify(message)->setSubject(name);
      modify(folder)->addChild(name, xcptref<SmartObject>(message));
    }
  }
  // One assistant per message: three children give three windows. The null reference below adds
  // one to make 4, and the double click another to make 5.
  page->startWizard(folder);
  EXPECT_EQ(emailAssistants(), 3);
  page->startWizard(SmartRef());
  EXPECT_EQ(emailAssistants(), 4);
  // A double click starts it as the chooser's Start does, with the chooser's (empty) work.
  page->wizardDoubleClicked(1);
  EXPECT_EQ(emailAssistants(), 5);
  // The assistants go before the folder is shattered, so none is left open on messages that are
  // being dismantled.
  for (QWidget* const window : QApplication::topLevelWidgets())
    if (qobject_cast<EmailWizard*>(window))
      delete window;
  SmartTransaction dismantling(session);
  modify(folder)->shatter();
}

TEST_F(CollaborationTabTest, EachEntryStartsItsAssistantAndTheLinkTheAddUserAssistant)
{
  openPage();
  // Pairs a list index with the class expected to open. Entry 1, the Email assistant, is left out
  // because the test above covers it.
  std::pair<int, char const*> const assistants[] = {
      {0, "MeetingWizard"},
      {2, "DocumentWizard"},
      {3, "TelephoneCallWizard"},
      {4, "RequestForInformationWizard"},
      {5, "MemorizedTasksWizard"},
  };
  // Compares class names through the meta-object, so the wizards' headers are not needed. Only
  // visible windows match.
  auto const windowsOf = [](char const* className) {
    std::vector<QWidget*> found;
    for (QWidget* const window : QApplication::topLevelWidgets())
      if (window->isVisible() && std::string(window->metaObject()->className()) == className)
        found.push_back(window);
    return found;
  };
  for (auto const& [entry, className] : assistants) {
    SCOPED_TRACE(className);
    page->mWizards->setCurrentItem(entry);
    dialog->accept();
    std::vector<QWidget*> const started = windowsOf(className);
    // Exactly one window has to match before started[0] is used; an empty vector would make the
    // lines below undefined.
    ASSERT_EQ(started.size(), 1u);
    // Without a parent the assistant outlives the chooser, which is also why the test deletes it
    // itself.
    EXPECT_EQ(started[0]->parentWidget(), nullptr);
    if (entry == 0)
      saveScreenshot(*started[0], "MeetingAssistantFirstPage");
    delete started[0];
  }
  page->pushButtonAddUsers->click();
  std::vector<QWidget*> const addUser = windowsOf("AddUserToAccountWizard");
  ASSERT_EQ(addUser.size(), 1u);
  delete addUser[0];
  // None of the six starts, the add-user one included, may have raised a message box.
  EXPECT_THAT(takeBoxes(), IsEmpty());
}

TEST_F(CollaborationTabTest, AFileWithTwoExtensionsShowsTheIconOfTheLast)
{
  QPixmap const archive = CollaborationMIMEfactory::GetFilePixmap(QStringLiteral("a.tar.gz"));
  // Has to come first: if both lookups failed, two null images would compare equal and the next
  // check would pass without proving anything.
  ASSERT_FALSE(archive.isNull());
  // Compared as images because QPixmap has no equality operator. Both names end in gz, so "tar"
  // must play no part in the choice.
  EXPECT_EQ(archive.toImage(), CollaborationMIMEfactory::GetFilePixmap(QStringLiteral("file.gz")).toImage());
  EXPECT_FALSE(CollaborationMIMEfactory::GetPixmap(QStringLiteral("users3.png")).isNull());
  EXPECT_TRUE(CollaborationMIMEfactory::GetPixmap(QStringLiteral("no-such-picture.png")).isNull());
}

// The letter's paragraphs between "The solution I found is called Vesk.</p>" and "<p>I've saved".
std::string paragraphsOf(XString const& letter)
{
  std::string const text = letter.getConst();
  std::string const from = "called Vesk.</p>";
  // The marker has to be in the letter. If find() returned npos, adding the marker's 16 characters
  // would wrap round to 15 and cut at a meaningless place.
  size_t const start = text.find(from) + from.size();
  // substr() takes a length, hence the subtraction. If the closing marker is absent the length
  // becomes huge and substr() stops at the end of the text.
  return text.substr(start, text.find("<p>I've saved") - start);
}

TEST_F(CollaborationTabTest, TheLetterSpeaksOfTheSelectedAssistant)
{
  std::string const general3 = CollaborationWizardPanel::kDefaultWizardTFriendText3;
  struct Case
  {
    char const* entry;
    char const* first;
    bool withSecond;
    bool withGeneral3;
    // Null means that no fourth paragraph is checked for this entry, not that the letter has none.
    char const* fourth;
    // Each link text ends with the closing quote of the href, so it has to match the end of the
    // address and not just its middle.
    char const* link;
  } const cases[] = {
      {"", "you rely on several team members", true, true, nullptr, "http://www.veskagent.com/trial\""},
      {"Email Assistant", "you get emails about work", false, true, nullptr, "assistant=email\""},
      {"Meeting Assistant", "you come out of meetings", false, true, nullptr, "assistant=meeting\""},
      {"Document Assistant", "a document ends up on your desk", false, true, "No longer do I have to risk", "assistant=document\""},
      {"Request For Information Assistant", "waiting on information", true, false, nullptr, "assistant=information\""},
      {"Telephone Call Assistant", "finish a phone conversation", false, true, nullptr, "assistant=telephone\""},
      {"Memorized Tasks Assistant", "you have recurring work", true, true, nullptr, "assistant=memorized\""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.entry);
    XString const letter = CollaborationWizardPanel::ComposeTellFriendLetter(QString::fromLatin1(c.entry), "Jo Member");
    std::string const paragraphs = paragraphsOf(letter);
    EXPECT_THAT(paragraphs, HasSubstr(c.first));
    // Checked in both directions: the general third paragraph must be present where expected, and
    // must be absent from the Request For Information letter.
    EXPECT_EQ(paragraphs.find(general3) != std::string::npos, c.withGeneral3);
    // Without a second paragraph its element stays empty.
    EXPECT_EQ(paragraphs.find("<p></p>") == std::string::npos, c.withSecond);
    if (c.fourth) {
      EXPECT_THAT(paragraphs, HasSubstr(c.fourth));
    }
    EXPECT_THAT(letter.getConst(), HasSubstr(std::string("<a href=\"http://www.veskagent.com/trial") ));
    EXPECT_THAT(letter.getConst(), HasSubstr(c.link));
    EXPECT_THAT(letter.getConst(), HasSubstr("Best Regards,<br>Jo Member</body></html>"));
    EXPECT_THAT(letter.getConst(), Not(HasSubstr("#")));
  }
  // The Request For Information letter has neither a third nor a fourth paragraph.
  XString const information = CollaborationWizardPanel::ComposeTellFriendLetter("Request For Information Assistant", "Jo");
  EXPECT_THAT(paragraphsOf(information), ::testing::EndsWith("</p>  "));
}

TEST_F(CollaborationTabTest, TheLetterEscapesTheNameAndLinksOnlyToWebAddresses)
{
  // The link table is static and shared by all tests, so the entry is saved here and put back
  // before the checks.
  XString const saved = CollaborationWizardPanel::MtellFriendLinks[2];
  CollaborationWizardPanel::MtellFriendLinks[2] = "javascript:alert(1)";
  XString const letter = CollaborationWizardPanel::ComposeTellFriendLetter("Email Assistant", "<b>Jo</b> & Co");
  CollaborationWizardPanel::MtellFriendLinks[2] = saved;
  // The unusable address is replaced by the plain trial page, so the letter still carries a
  // working kind of link.
  EXPECT_THAT(letter.getConst(), HasSubstr("<a href=\"http://www.veskagent.com/trial\">"));
  EXPECT_THAT(letter.getConst(), Not(HasSubstr("javascript")));
  // The markup in the name has to arrive as text: each angle bracket and the ampersand is replaced
  // by its entity.
  EXPECT_THAT(letter.getConst(), HasSubstr("<br>&lt;b&gt;Jo&lt;/b&gt; &amp; Co</body>"));
  // A contact without names signs with a single blank.
  EXPECT_THAT(CollaborationWizardPanel::ComposeTellFriendLetter("", " ").getConst(), HasSubstr("Regards,<br> </body>"));
}

TEST_F(CollaborationTabTest, WithoutTheMessengerTellAFriendShowsNothing)
{
  openPage();
  // topLevelWidgets() includes hidden windows, so an unchanged count also rules out a letter
  // window that was created but not shown.
  int const windows = int(QApplication::topLevelWidgets().size());
  page->pushButtonTellFriend->click();
  EXPECT_THAT(takeBoxes(), IsEmpty());
  EXPECT_EQ(int(QApplication::topLevelWidgets().size()), windows);
}

TEST_F(CollaborationTabTest, TellAFriendOpensANewMessageSignedWithTheMembersName)
{
  // The handler of the letter windows has to exist before the click; the test above shows that
  // nothing opens without it.
  SendDlgsHandler::InitializePrimary(session);
  openPage();
  page->mWizards->setCurrentItem(4);
  page->pushButtonTellFriend->click();
  SendDlgsHandler& windows = SendDlgsHandler::Get();
  ASSERT_EQ(windows.getLength(), 1u);
  // The callback accepts the first window offered. The cast is unchecked and relies on the check
  // above that there is exactly one window.
  auto* const shown = static_cast<SendPanel*>(windows.forEachWnd([](QWidget*) { return true; }));
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->mSubjectEdit->text(), QStringLiteral("A personal assistant to help you"));
  EXPECT_TRUE(shown->mToEditableCombo->currentText().isEmpty());
  // The plain text turns each <br> of the letter into a line break, so the signature is looked for
  // with "\n".
  QString const body = shown->mSendBody->toPlainText();
  EXPECT_THAT(body.toStdString(), HasSubstr("waiting on information from someone"));
  EXPECT_THAT(body.toStdString(), HasSubstr("Best Regards,\nJo Member"));
  saveScreenshot(*shown, "TellAFriend");
  // Deleting the panel also takes it off the handler's list, which the expected length of 0 after
  // the second click depends on.
  delete shown;

  // The member unknown to the contact centre: the trouble is shown and no letter goes out unsigned.
  contacts.answer("getContactID", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "500 Internal Server Error"); });
  page->pushButtonTellFriend->click();
  EXPECT_EQ(windows.getLength(), 0u);
  std::vector<std::string> const boxes = takeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // Only the caption is fixed; the wording after it comes from the failed service call.
  EXPECT_THAT(boxes[0], ::testing::StartsWith("Error: "));
  SendDlgsHandler::Destroy();
}

TEST_F(CollaborationTabTest, TheWebSiteButtonRefusesAnythingButAWebAddress)
{
  openPage();
  XString const saved = CollaborationWizardPanel::MassistantsAddress;
  // A well-formed address of the wrong scheme, so the refusal has to come from the scheme and not
  // from a parsing error.
  CollaborationWizardPanel::MassistantsAddress = "file:///etc/passwd";
  page->pushButtonAssistants->click();
  CollaborationWizardPanel::MassistantsAddress = saved;
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: The address of the personal assistants' page is not a web address."));
}

} // namespace
