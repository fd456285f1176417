// The composer tab: its sample rows, and its image and web-site buttons against a real Marlobase2 and
// the digital-file store's stand-in.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "composer/ComposerDlg.h"
#include "composer/QtTextBrowseTableItem.h"
#include "composer/QtTextTableItemRadio.h"
#include "controls/LegacyComboTableItem.h"
#include "controls/LegacyTable.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "network/PSocket.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTcpServer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>

namespace
{

using Request = ServiceStandIn::Request;
using Answer = ServiceStandIn::Answer;

// The skill set that places the page.
class HostSkillSet : public SkillSet
{
public:
  ~HostSkillSet() override = default;
};

class ComposerTabTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    centre.putContact("DefaultContact", namedContactExport("DefaultContact"));
  }

  // Clicks the button and returns the captions of the template editors it opened, each with the
  // folder its embedded window shows.
  std::vector<std::string> editorsOpenedBy(QToolButton* button, char const* listed = nullptr)
  {
    std::vector<std::string> opened;
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      auto* const editor = qobject_cast<EditNewTemplatesDlg*>(&dialog);
      ASSERT_NE(editor, nullptr);
      DigitalFileDlg* const embedded = editor->getDigitalFileDlg();
      opened.push_back(editor->windowTitle().toStdString() + " on " + embedded->getContactID().toStdString() + ":" +
                       embedded->getRootPath().toStdString());
      if (listed) {
        EXPECT_TRUE(runEventsUntil([&] { return embedded->getFileListView()->findItem(listed, 0) != nullptr; }));
      }
      saveScreenshot(*editor, editor->windowTitle().toStdString());
      editor->reject();
    });
    button->click();
    ModalQuestion::SetDialogAnswerer(nullptr);
    return opened;
  }

  std::vector<AskedQuestion> boxes()
  {
    return std::exchange(asked, {});
  }

  ContactCentreStandIn centre{postOffice.service()};
  HostSkillSet skillSet;
  QTabWidget tabs;
};

std::string const kNoSite =
  "Unable to locate Private Client Web Site files.\nFor information how to setup a new Web Site,\nplease contact "
  "our Customer Service department.";

TEST_F(ComposerTabTest, ThePageFillsTheFirstRowOfItsFourItemTablesAndAddsNoTab)
{
  ComposerDlg page(skillSet, &tabs);
  EXPECT_EQ(tabs.count(), 0);
  EXPECT_EQ(page.parentWidget(), &tabs);
  EXPECT_STREQ(page.metaObject()->className(), "ComposerDlgBase");

  QStringList const types{"Text", "SSN", "BOOL", "Number", "Currency ($)"};
  struct Table
  {
    LegacyTable* table;
    bool withPath;
  };
  for (Table const& each : {Table{page.tableFormsDetails, true}, Table{page.tableDataContacts, false},
                            Table{page.tableDataDepartments, false}, Table{page.tableDataGroups, false}}) {
    SCOPED_TRACE(each.table->objectName().toStdString());
    LegacyTable* const table = each.table;
    EXPECT_EQ(table->text(0, 0), "First Name");
    EXPECT_EQ(table->item(0, 0)->editType(), LegacyTableItem::WhenCurrent);
    auto* const type = dynamic_cast<LegacyComboTableItem*>(table->item(0, 1));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->stringList(), types);
    EXPECT_EQ(type->currentText(), "Text");
    EXPECT_FALSE(type->isEditable());
    int column = 2;
    if (each.withPath) {
      auto* const path = dynamic_cast<QtTextBrowseTableItem*>(table->item(0, column++));
      ASSERT_NE(path, nullptr);
      EXPECT_EQ(path->text(), "Forms\\Estate Planning\\Standard...");
    }
    auto* const description = dynamic_cast<QtTextTableItemRadio*>(table->item(0, column));
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->text(), "The client's first name.");
    for (int row = 1; row < 3; ++row)
      for (int c = 0; c < table->numCols(); ++c)
        EXPECT_EQ(table->item(row, c), nullptr);

    // The drop-down offers the types and takes no typed entry.
    table->setCurrentCell(0, 1);
    table->editCell(0, 1);
    auto* const combo = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    ASSERT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(4), "Currency ($)");
    combo->setCurrentIndex(2);
    table->endEdit(0, 1, true);
    EXPECT_EQ(table->text(0, 1), "BOOL");
  }
  // A language change keeps the cells.
  QMetaObject::invokeMethod(&page, "languageChange");
  EXPECT_EQ(page.tableDataGroups->text(0, 0), "First Name");
  EXPECT_EQ(page.tableFormsDetails->text(0, 2), "Forms\\Estate Planning\\Standard...");

  tabs.addTab(&page, "Composer");
  tabs.resize(900, 560);
  tabs.show();
  page.composerTabWidget->setCurrentWidget(page.data);
  QCoreApplication::processEvents();
  saveScreenshot(tabs, "data-with-rows");
  page.composerTabWidget->setCurrentWidget(page.forms);
  QCoreApplication::processEvents();
  saveScreenshot(tabs, "forms-with-rows");
  tabs.removeTab(0);
}

TEST_F(ComposerTabTest, TheImagesButtonOpensTheImagesFolderWithoutAskingTheService)
{
  startOffice(true);
  ComposerDlg page(skillSet, &tabs);
  EXPECT_EQ(editorsOpenedBy(page.manageImages_Btn), std::vector<std::string>{"Add Image on DefaultContact:Images"});
  EXPECT_TRUE(boxes().empty());
  // The embedded window lists folders itself; the tab asked nothing of its own.
  for (Request const& request : postOffice.service().requestsFor("getDigitalFileSubFolders"))
    EXPECT_NE(request.param("node"), "Website");
}

TEST_F(ComposerTabTest, TheWebSiteButtonOpensTheWebsiteFolderWhenTheServiceHasIt)
{
  startOffice(true);
  store.putItem("DefaultContact", "Website~index.html",
                exportOf([] { return documentNamed("index.html", "jo", 2048, 1700000000); }));
  ComposerDlg page(skillSet, &tabs);
  EXPECT_EQ(editorsOpenedBy(page.manageWebsite_Btn, "index.html"), std::vector<std::string>{"Add Website on DefaultContact:Website"});
  std::vector<AskedQuestion> const shown = boxes();
  EXPECT_TRUE(shown.empty()) << shown.front().caption << ": " << shown.front().text;
  bool asked = false;
  for (Request const& request : postOffice.service().requestsFor("getDigitalFileSubFolders"))
    asked = asked || (request.param("contactID") == "DefaultContact" && request.param("node") == "Website" &&
                      request.param("login") == "jo");
  EXPECT_TRUE(asked);
}

TEST_F(ComposerTabTest, AnyFailureOfTheFolderRequestShowsTheContactManagerBoxAndNoDialog)
{
  startOffice(true);
  ComposerDlg page(skillSet, &tabs);
  std::string const wrongKind = exportOf([] {
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("Website");
    return answer;
  });
  struct Fault
  {
    char const* name;
    ServiceStandIn::Handler answer;
  };
  Fault const faults[] = {
    {"error text", [](Request const&) { return Answer::text("The folder Website does not exist."); }},
    {"empty answer", [](Request const&) { return Answer::text(""); }},
    {"no export", [](Request const&) { return Answer::text("200 OK"); }},
    {"wrong kind", [&](Request const&) { return Answer::text(wrongKind); }},
    {"lost", [](Request const&) { return ServiceStandIn::NoAnswer(); }},
    // The service never answers: the network layer's time-out ends the wait.
    {"silent",
     [](Request const&) {
       return Answer::held([](ServiceStandIn::Hold& hold, Answer&) {
         for (int i = 0; i < 1200 && hold.stillThere(std::chrono::milliseconds(50)); ++i) {
         }
         hold.hangUp();
       });
     }},
  };
  struct ShortTimeout
  {
    time_t const saved = std::exchange(socket_t::default_timeout, time_t(1));
    ~ShortTimeout() { socket_t::default_timeout = saved; }
  } const shortTimeout;
  for (Fault const& fault : faults) {
    SCOPED_TRACE(fault.name);
    store.answer("getDigitalFileSubFolders", fault.answer);
    EXPECT_TRUE(editorsOpenedBy(page.manageWebsite_Btn).empty());
    std::vector<AskedQuestion> const shown = boxes();
    ASSERT_EQ(shown.size(), 1u) << shown[0].text;
    EXPECT_EQ(shown[0].caption, "Contact Manager");
    EXPECT_EQ(shown[0].text, kNoSite);
  }
  EXPECT_EQ(page.tableFormsDetails->text(0, 0), "First Name");
}

TEST_F(ComposerTabTest, AClosedPortAndAMissingMemberAreToldInABox)
{
  ComposerDlg page(skillSet, &tabs);
  {
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    std::string const closed = "127.0.0.1:" + std::to_string(probe.serverPort());
    probe.close();
    auto const pause = std::exchange(PSocket::Mpause, [](uint32_t) {});
    ServerComm::OverrideRemoteServerPort(closed.c_str());
    EXPECT_TRUE(editorsOpenedBy(page.manageWebsite_Btn).empty());
    ServerComm::OverrideRemoteServerPort(postOffice.address().c_str());
    PSocket::Mpause = pause;
    std::vector<AskedQuestion> const shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, kNoSite);
  }

  // No member: the slot tells it in a box instead of throwing into the event loop, and asks nothing.
  session.set(MemberProfile::GetLocalWindowsUserNamePath(), "");
  size_t const requests = postOffice.service().requestsFor("getDigitalFileSubFolders").size();
  EXPECT_TRUE(editorsOpenedBy(page.manageWebsite_Btn).empty());
  std::vector<AskedQuestion> const shown = boxes();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Contact Manager");
  EXPECT_EQ(shown[0].text, "No member is signed on.");
  EXPECT_EQ(postOffice.service().requestsFor("getDigitalFileSubFolders").size(), requests);

  // No database at all.
  ProgramDatabase::use(nullptr);
  EXPECT_TRUE(editorsOpenedBy(page.manageWebsite_Btn).empty());
  ASSERT_EQ(boxes().size(), 1u);
  ProgramDatabase::use(&session);
}

} // namespace
