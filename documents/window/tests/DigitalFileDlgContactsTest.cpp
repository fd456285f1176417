// The contact commands of the document manager window against the store's stand-in: contact notes
// stored under the first free name (and the bound on the names tried), shared into the chosen
// folder, changed and moved, or offered a place at the top when their folder is gone; unlocking;
// the private client site's invitation; related contacts, the master-file mark and the site's
// address in a window shown offscreen.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "documents/contactdialogs/ContactNoteDlg.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactNote.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/ContactCentreStandIn.h"
#include "utility/XException.h"

#include <QApplication>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Words = std::vector<std::string>;

class DigitalFileDlgContactsTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    startOffice(false);
    // The two Minutes items take up the plain name and its first numbered form, so another note
    // called Minutes has to end as "Minutes (3)". Letters~Plan is the stored item that the edit,
    // move and unlock tests work on.
    for (char const* path : {"Contact Notes~Minutes", "Contact Notes~Minutes (2)", "Letters~Plan"})
      store.putItem("c1", path, DigitalFileStandIn::ItemExport("old"));
  }

  // Builds a note that is not yet in the store. The transaction is a local, so it has ended by the
  // time the caller hands the note on.
  xcptref<ContactNote> note(char const* name)
  {
    SmartTransaction making(session);
    xcptref<ContactNote> const made(new ContactNote());
    modify(made)->setValue(ContactNote::kShortDes, name);
    modify(made)->setValue(ContactNote::kLongDes, "We met.");
    return made;
  }

  // Reads the name back from the caller's own object, because UpdateContactNote writes the name it
  // settled on into the note it was given.
  std::string shortDes(xcptref<ContactNote> const& made)
  {
    SmartTransaction reading(session);
    return made->getXString(ContactNote::kShortDes).getConst();
  }

  // The store's functions asked, with their paths.
  Words storeCalls()
  {
    Words calls;
    for (auto const& request : postOffice.service().requests()) {
      // Requests to other services pass through the same post office and would otherwise upset the
      // exact comparisons.
      if (request.param("expert") != DigitalFileStandIn::kExpert)
        continue;
      // The three source parameters are simply joined, which works as long as a request fills just
      // one of them. A call with a target gets an arrow, as in "renameDigitalItem Letters~Plan ->
      // Letters~Plan B"; one without stays "unlockDigitalItem Letters~Plan".
      std::string call = request.param("function") + " " + request.param("path") + request.param("oldPath") +
                         request.param("srcPath");
      std::string const target = request.param("newPath") + request.param("destPath");
      calls.push_back(target.empty() ? call : call + " -> " + target);
    }
    return calls;
  }

  // An empty export counts as absent, so items put into the store for these tests need some
  // content.
  bool stored(char const* path) const { return !store.item("c1", path).empty(); }
};

} // namespace

TEST_F(DigitalFileDlgContactsTest, ANewNoteTakesTheFirstFreeNameAndIsSharedIntoTheFolder)
{
  QString oldPath;
  xcptref<ContactNote> const minutes = note("Minutes");
  // The free name is sought in Contact Notes, not in the target folder: Letters has no Minutes at
  // all, yet the note becomes "Minutes (3)" in both places.
  EXPECT_TRUE(DigitalFileDlg::UpdateContactNote("c1", "Letters", minutes, true, oldPath, nullptr));
  EXPECT_EQ(shortDes(minutes), "Minutes (3)");
  EXPECT_TRUE(stored("Contact Notes~Minutes (3)"));
  EXPECT_TRUE(stored("Letters~Minutes (3)"));
  // Names already taken are stepped over silently; the member sees no box for them.
  EXPECT_TRUE(asked.empty());

  // Made in the contact notes themselves: stored once, not shared.
  xcptref<ContactNote> const agenda = note("Agenda");
  EXPECT_TRUE(DigitalFileDlg::UpdateContactNote("c1", "Contact Notes", agenda, true, oldPath, nullptr));
  Words const calls = storeCalls();
  // A share would name Agenda in its source path and raise this count to 2.
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](std::string const& c) { return c.find("Agenda") != c.npos; }),
            1);
  EXPECT_EQ(shortDes(agenda), "Agenda");
}

TEST_F(DigitalFileDlgContactsTest, AnEditedNoteIsChangedInPlaceOrChangedAndMoved)
{
  // The old path is compared with the folder and name the note has now. Letters and "Plan" give
  // the same path, so one change is enough; "Plan B" gives Letters~Plan B, so a move follows.
  QString oldPath = "Letters~Plan";
  EXPECT_TRUE(DigitalFileDlg::UpdateContactNote("c1", "Letters", note("Plan"), false, oldPath, nullptr));
  EXPECT_EQ(storeCalls(), Words{"changeDigitalItem Letters~Plan"});
  EXPECT_TRUE(DigitalFileDlg::UpdateContactNote("c1", "Letters", note("Plan B"), false, oldPath, nullptr));
  // Requests pile up over the test, so the first entry belongs to the update before. In the second
  // update the content goes to the old path first, and only then is the item renamed.
  EXPECT_EQ(storeCalls(), (Words{"changeDigitalItem Letters~Plan", "changeDigitalItem Letters~Plan",
                                 "renameDigitalItem Letters~Plan -> Letters~Plan B"}));
  EXPECT_TRUE(stored("Letters~Plan B"));
  EXPECT_FALSE(stored("Letters~Plan"));
}

TEST_F(DigitalFileDlgContactsTest, AMissingFolderOffersTheTopAndOtherFailuresAreReported)
{
  QString oldPath = "Gone~Plan";
  // This replaces the fixture's answerer, so it has to record the boxes in asked itself. Button 0
  // accepts the offer, and only for the missing folder's box; another box would get button 1.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, question.caption == "Item NOT Found" ? 0 : 1, {}};
  });
  EXPECT_TRUE(DigitalFileDlg::UpdateContactNote("c1", "Gone", note("Plan"), false, oldPath, nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Item NOT Found");
  EXPECT_NE(asked[0].text.find("\nWould you like to add this contact note under root?"), std::string::npos);
  // An item at the top has a path without any folder or "~" before its name.
  EXPECT_TRUE(stored("Plan"));

  // "&No" stores nothing.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Ok, 1, {}};
  });
  EXPECT_FALSE(DigitalFileDlg::UpdateContactNote("c1", "Gone", note("Other"), false, oldPath, nullptr));
  EXPECT_FALSE(stored("Other"));

  // Letters~Plan does exist, so the canned 500 is the only cause of failure here. It must lead to
  // a plain error box and not to the offer of a place at the top.
  store.answer("changeDigitalItem", [](auto const&) { return ServiceStandIn::Answer::text("500 Internal Server Error", "500 Internal Server Error"); });
  asked.clear();
  oldPath = "Letters~Plan";
  EXPECT_FALSE(DigitalFileDlg::UpdateContactNote("c1", "Letters", note("Plan"), false, oldPath, nullptr));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
}

TEST_F(DigitalFileDlgContactsTest, TheNamesTriedAreBounded)
{
  // With each add refused as a conflict no name is ever free, so only the bound can end the
  // search.
  store.answer("addDigitalItem", [](auto const&) { return ServiceStandIn::Answer::text("409 Conflict", "409 Conflict"); });
  QString oldPath;
  xcptref<ContactNote> const minutes = note("Minutes");
  EXPECT_FALSE(DigitalFileDlg::UpdateContactNote("c1", "Contact Notes", minutes, true, oldPath, nullptr));
  // The plain name is the first try and "Minutes (2)" the second, so the hundredth is "Minutes
  // (100)": 1 + 99 requests.
  EXPECT_EQ(postOffice.service().requestsFor("addDigitalItem").size(), 100u);
  // The note keeps the last name tried even though nothing was stored under it.
  EXPECT_EQ(shortDes(minutes), "Minutes (100)");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_NE(asked[0].text.find("after 100 attempts"), std::string::npos);
}

TEST_F(DigitalFileDlgContactsTest, UnlockingReleasesTheNoteOrReportsWhy)
{
  DigitalFileDlg::UnlockContactNote("Plan", "c1", "Letters");
  EXPECT_EQ(storeCalls(), Words{"unlockDigitalItem Letters~Plan"});
  EXPECT_TRUE(asked.empty());
  // The store holds no Letters~Nothing, so the release fails and the box is what tells the member.
  DigitalFileDlg::UnlockContactNote("Nothing", "c1", "Letters");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
}

TEST_F(DigitalFileDlgContactsTest, TheInvitationNamesTheSiteAndEscapesTheNames)
{
  // Taken from the configured server prefix, so the expected address follows whichever server the
  // test set-up uses.
  std::string const site = std::string(ServerComm::GetRemoteURLprefix().getConst()) + "/gopcs?";
  // A null member leaves the address ending at "?", while an empty one, tried last, still adds the
  // "-". The two must not be treated alike.
  std::string const bare = DigitalFileDlg::GetPrivateClientSiteInstructions(session, nullptr, "Ann & <Bo>").getConst();
  EXPECT_NE(bare.find("<p>Dear Ann &amp; &lt;Bo&gt;:</p>"), std::string::npos);
  EXPECT_NE(bare.find("<a href=\"" + site + "\">" + site + "</a>"), std::string::npos);
  EXPECT_EQ(bare.find("#"), std::string::npos);
  // Searching backwards from position 0 can match only at the very start, so this checks that the
  // text begins with the tag.
  EXPECT_EQ(bare.rfind("<html>", 0), 0u);

  std::string const member = DigitalFileDlg::GetPrivateClientSiteInstructions(session, "ann", "Ann").getConst();
  EXPECT_NE(member.find("<a href=\"" + site + "-ann\">" + site + "-ann</a>"), std::string::npos);
  // An empty member still ends the address with "-".
  std::string const empty = DigitalFileDlg::GetPrivateClientSiteInstructions(session, "", "").getConst();
  EXPECT_NE(empty.find("href=\"" + site + "-\""), std::string::npos);
  EXPECT_NE(empty.find("<p>Dear :</p>"), std::string::npos);
}

namespace
{

// A window on c1's file, shown offscreen.
class ContactCommandsTest : public DigitalFileDlgContactsTest
{
protected:
  void SetUp() override
  {
    DigitalFileDlgContactsTest::SetUp();
    // Stored before the window is made, so the first load of the list already includes it.
    store.putItem("c1", "report.pdf", exportOf([] { return documentNamed("report.pdf", "jo", 10, 1700000000); }));
    agent = std::make_unique<QMainWindow>();
    SkillSetManager::MagentDlg = agent.get();
    DFileManager::InitializePrimary(session, "jo", "s3cret");
    xcptref<Contact> made;
    {
      SmartTransaction making(session);
      made = xcptref<Contact>(new Contact());
      modify(made)->setName("c1");
    }
    window = std::make_unique<DigitalFileDlg>(QString(), made, nullptr);
    window->resize(900, 420);
    int loads = 0;
    QObject::connect(window.get(), &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
    window->show();
    ASSERT_TRUE(runEventsUntil([&] { return loads > 0; }));
  }

  void TearDown() override
  {
    window.reset();
    SkillSetManager::MagentDlg = nullptr;
    agent.reset();
    DigitalFileDlgContactsTest::TearDown();
  }

  // Right-clicks the list's row of that name and, while its menu is open, chooses the master-file
  // command, as the member does.
  void setMasterFromMenu(char const* name)
  {
    DigitalFileTreeView* const list = window->getFileListView();
    LegacyListViewItem* const row = list->findItem(QString::fromUtf8(name), 0);
    ASSERT_NE(row, nullptr) << name;
    QApplication::setActiveWindow(window.get());
    list->setFocus();
    // Queued before the menu opens, because the request below returns only once the menu has
    // closed. The timer fires inside the menu's own event loop, and closing the popup there lets
    // the call come back.
    QTimer::singleShot(0, [this] {
      window->onMasterActionActivated();
      if (QWidget* const menu = QApplication::activePopupWidget())
        menu->close();
    });
    window->onContextMenuRequested(row, QPoint(100, 100), 0);
  }

  // The store's functions asked since the window showed its file.
  Words commandCalls()
  {
    Words calls = storeCalls();
    // The filter goes by the start of the function's name, not by time: reads such as those that
    // fill the window are dropped, and adds, changes and renames stay in their order.
    std::erase_if(calls, [](std::string const& call) {
      return call.rfind("get", 0) == 0 || call.rfind("summarize", 0) == 0;
    });
    return calls;
  }

  // Built with the fixture, before SetUp runs; the post office belongs to a base class and
  // therefore already exists.
  ContactCentreStandIn centre{postOffice.service()};
  std::unique_ptr<QMainWindow> agent;
  std::unique_ptr<DigitalFileDlg> window;
};

} // namespace

TEST_F(ContactCommandsTest, RelatedContactsAreAddedInOrderAndATakenNameIsReported)
{
  xcptref<SmartObject> selection;
  {
    SmartTransaction making(session);
    selection = xcptref<SmartObject>(new SmartObject());
    for (char const* name : {"Ann", "Bob"}) {
      xcptref<Contact> const contact(new Contact());
      modify(contact)->setName(name);
      modify(selection)->addChild(name, contact);
    }
  }
  // The expected paths are built from whatever folder the tree has selected, so the test does not
  // depend on which one that is after loading.
  QString const folder = window->getFileTreeView()->getSmartPath(window->getFileTreeView()->selectedItem());
  window->onContactSelected(selection);
  // A null selection must add nothing; the exact comparison below would show any extra request.
  window->onContactSelected(xcptref<SmartObject>());
  Words const added{"addDigitalItem " + DigitalFileTreeView::ConstructSmartPath(folder, "Ann").toStdString(),
                    "addDigitalItem " + DigitalFileTreeView::ConstructSmartPath(folder, "Bob").toStdString()};
  EXPECT_EQ(commandCalls(), added);
  EXPECT_TRUE(asked.empty());

  // Both names are now taken. Two boxes, one for each contact, show that the first refusal does
  // not stop the second contact from being tried.
  window->onContactSelected(selection);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Item already exists");
  EXPECT_NE(asked[0].text.find("\nPlease change the name in description field and try again."), std::string::npos);
  saveScreenshot(*window, "digital-file-contacts");
}

TEST_F(ContactCommandsTest, TheMasterMarkTogglesOnPlainDocumentsOnly)
{
  setMasterFromMenu("report.pdf");
  auto const sent = postOffice.service().requestsFor("setMaster");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].param("path"), "report.pdf");
  EXPECT_EQ(sent[0].param("isMaster"), "1");

  // A folder row asks nothing.
  setMasterFromMenu("Letters");
  // The count includes the request for report.pdf above, so staying at 1 means the folder row sent
  // none.
  EXPECT_EQ(postOffice.service().requestsFor("setMaster").size(), 1u);
}

TEST_F(ContactCommandsTest, OnlyAWebAddressOfTheClientSiteIsOpened)
{
  // The service reports success, so it is the address itself, with its file scheme, that has to be
  // turned down.
  postOffice.service().on("Pallow", "getPrivateSiteURL",
                          [](auto const&) { return ServiceStandIn::Answer::text("200 OK~~file:///etc/passwd~~"); });
  EXPECT_THROW(window->onPrivateClientSiteClicked(), XException);
  window->onStartProjectClicked();
  // The only box comes from the project command; the refused address reached the caller as an
  // exception and showed none.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "Start Project");
}

TEST_F(ContactCommandsTest, TheNewNoteCommandOpensTheEditorAndFilesTheNote)
{
  // The window's own contact has just the name c1. The first and last names are known only to the
  // contact centre, so the label "Smith, Ann" checked below must have been fetched from there.
  centre.putContact("c1", exportOf([] {
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    modify(contact)->setLastName("Smith");
    return xcptref<SmartObject>(contact);
  }));
  centre.setContactID("jo", "c1");
  std::vector<bool> relayed;
  // Connected to the window, while the colour is changed on the note dialog, so an entry here
  // proves that the window passes the dialog's signal on.
  QObject::connect(window.get(), &DigitalFileDlg::stickyLabelChanged,
                   [&](QColor, bool colourChanged) { relayed.push_back(colourChanged); });
  std::string shownLabel;
  // Plays the member while the command is still running: reads the label, changes the colour,
  // types a name and clicks OK. The checks after the command can therefore follow without waiting.
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto* const note = qobject_cast<ContactNoteDlg*>(&shown);
    ASSERT_NE(note, nullptr);
    shownLabel = note->mStickyTextEdit->toPlainText().toStdString();
    saveScreenshot(*note, "new-note");
    note->updateStickyLabelAndColor(QColor(0, 0, 255), true);
    note->mShortDesLineEdit->setText("Call");
    note->mOKPushButton->click();
  });
  window->onNewContactNoteClicked();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(shownLabel, "Smith, Ann\n");
  EXPECT_EQ(relayed, std::vector<bool>{true});
  EXPECT_TRUE(stored("Contact Notes~Call"));
  Words const calls = commandCalls();
  // Looks for the add among the calls instead of comparing the whole list, so other commands sent
  // along with it do not matter.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "addDigitalItem Contact Notes~Call"), calls.end());
}
