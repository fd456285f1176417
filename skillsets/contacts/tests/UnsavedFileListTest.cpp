// The contact manager page's recovery of the copies that programs changed in an earlier run
// ("UnsavedFileList"), and its opening of a document from a summary answer: real copies in the
// test's folder, the real open-file manager, store and contact centre on the stand-in service.
#include "skillsets/contacts/RuzizorEdezivuDlg.h"
#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/transfer/tests/OpenFileTestSupport.h"

#include "controls/LegacyCheckListItem.h"
#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"
#include "documents/transfer/DigitalFileOperator.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/window/ProgramListDlg.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/ContactCentreStandIn.h"
#include "services/ExportText.h"
#include "tests/support/TestFolder.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>

#include <sys/stat.h>
#include <utime.h>

namespace unsavedfiles
{
class RecoverySkill : public RuzizorEdezivuSkill
{
public:
  void free() { delete this; }
};

// The time every copy was recorded at, and its text in the list.
constexpr time_t kRecorded = 1797501600;

std::string recordedText()
{
  return QDateTime::fromSecsSinceEpoch(kRecorded).toString(Qt::TextDate).toStdString();
}

std::string record(std::string const& contact, std::string const& program, std::string const& path,
                   std::string const& master)
{
  return contact + "\n" + program + "\n" + path + "\n" + recordedText() + "\n" + master + "\n";
}

class UnsavedFileListTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    postOffice.on("getAccountExecutives", centre.accountExecutivesHandler());
    postOffice.on("getResourceCache", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    putContact("c1", "Jo", "Member", "111-22-3333");
    putContact("c2", "Kim", "Baker", "444-55-6666");
    showCheckedOut(false);
    copies = TestFolder::make("copies") + "/VSK";
    OpenFileManager::MlocalCopyFolder = copies.c_str();
    SkillSetManager::MagentDlg = &window;
    SkillSet::Mmanager = &manager;
    tabs = new QTabWidget(&window);
    window.setCentralWidget(tabs);
    window.resize(900, 500);
    window.show();
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      if (auto* const question = dynamic_cast<ProgramListDlg*>(&dialog)) {
        ++questions;
        answer(*question);
      }
    });
  }

  void TearDown() override
  {
    ModalQuestion::SetDialogAnswerer(nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(widget))
        delete widget;
    delete tabs;
    tabs = nullptr;
    if (skill)
      skill->free();
    NowCheckedOutDlg::Destroy();
    OpenFileManager::MlocalCopyFolder = "";
    SkillSet::Mmanager = nullptr;
    SkillSetManager::MagentDlg = nullptr;
    DispatchedOfficeTest::TearDown();
  }

  // The member's option that has the "Now Checked Out" window keep the copies.
  void showCheckedOut(bool on)
  {
    MemberProfile::SetOption(session, "jo", RuzizorEdezivu::kSkillSet, RuzizorEdezivu::kIsNowCheckedOutOn, SmartData(on));
  }

  void putContact(char const* id, char const* first, char const* last, char const* number)
  {
    SmartTransaction making(session);
    xcptref<Contact> const contact(new Contact());
    {
      xcptref<Contact>::WriteAccess const c(contact);
      c->setName(id);
      c->setFirstName(first);
      c->setLastName(last);
      c->setValue(Contact::kSSNTIN, number);
    }
    centre.putContact(id, services::exportText(xcptref<SmartObject>(contact)));
  }

  // A document of the contact, in the store with jo's edit lock, and its local copy changed
  // `later` seconds after the recorded time; the copy's path.
  std::string checkedOut(std::string const& contact, std::string const& path, std::string const& content,
                         int later)
  {
    {
      SmartTransaction making(session);
      store.putItem(contact, path, DigitalFileStandIn::ItemExport("fetched"));
    }
    DigitalFileAPI(session, "jo", "s3cret").getDigitalItem(contact.c_str(), path.c_str(), true, true);
    std::string const copy = copyOf(contact, path);
    QDir().mkpath(QFileInfo(QString::fromStdString(copy)).path());
    TestFolder::writeFile(copy, content);
    struct utimbuf const times{kRecorded + later, kRecorded + later};
    EXPECT_EQ(utime(copy.c_str(), &times), 0);
    return copy;
  }

  static std::string copyOf(std::string const& contact, std::string const& path)
  {
    return OpenFileManager::ToFilePath(DigitalFilePath::FromPath(contact.c_str(), path.c_str())).getConst();
  }

  // The document's content as the store holds it now.
  std::string stored(std::string const& contact, std::string const& path)
  {
    xcptref<SmartObject> const item =
      DigitalFileAPI(session, "jo", "s3cret").getDigitalItem(contact.c_str(), path.c_str(), false, false);
    std::string const written = TestFolder::make("stored") + "/content";
    SmartTransaction reading(session);
    xcptref<DigitalItem>(item)->writeDataToFile(written.c_str(), nullptr);
    return TestFolder::readFile(written);
  }

  void setList(std::string const& text)
  {
    SmartTransaction writing(session, false,
                             VedureraZeraruv::GetOptionPath("jo", OpenFileManager::kUnsavedFileList, nullptr).getConst());
    VedureraZeraruv::SetOption(session, "jo", OpenFileManager::kUnsavedFileList, text.c_str(), nullptr);
  }

  std::string list()
  {
    SmartTransaction reading(session);
    return VedureraZeraruv::GetXStringOption(session, "jo", OpenFileManager::kUnsavedFileList, nullptr, nullptr)
      .getConst();
  }

  // Builds the page, which looks at the list while it is made.
  void start()
  {
    skill = new RecoverySkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
  }

  // Keeps the question's rows ("|"-joined columns and "on" or "off"), unchecks the rows of the
  // copies named in `uncheck`, and presses the button.
  void answer(ProgramListDlg& question)
  {
    label = question.mTextLabel->text().toStdString();
    LegacyListView* const view = question.mProgramListView;
    columnsInSight = view->viewport()->width() >= view->header()->length();
    buttons = question.mOKPushButton->text().toStdString() + " " + question.mCancelPushButton->text().toStdString();
    for (LegacyListViewItem* row = question.mProgramListView->firstChild(); row; row = row->itemBelow()) {
      auto* const box = static_cast<LegacyCheckListItem*>(row);
      std::string shown;
      for (int column = 0; column < 6; ++column)
        shown += row->text(column).toStdString() + "|";
      rows.push_back(shown + (box->isOn() ? "on" : "off"));
      if (std::find(uncheck.begin(), uncheck.end(), row->text(2).toStdString()) != uncheck.end())
        box->setOn(false);
    }
    saveScreenshot(question, "unsaved-files-question");
    (press == "&Yes" ? question.mOKPushButton : question.mCancelPushButton)->click();
  }

  size_t requests(char const* function) { return postOffice.service().requestsFor(function).size(); }

  ContactCentreStandIn centre{postOffice.service()};
  SkillSetManager manager;
  QMainWindow window;
  QTabWidget* tabs = nullptr;
  RecoverySkill* skill = nullptr;
  RuzizorEdezivuDlg* page = nullptr;
  std::string copies;
  std::string press = "&Yes";
  std::vector<std::string> uncheck;
  int questions = 0;
  std::string label;
  bool columnsInSight = false;
  std::string buttons;
  std::vector<std::string> rows;
};

TEST_F(UnsavedFileListTest, ChangedCopiesAreOfferedAndSavedTheOthersReleasedAndTheListCleared)
{
  std::string const changed = checkedOut("c1", "Letters~a.txt", "changed\n", 60);
  std::string const same = checkedOut("c2", "b.txt", "fetched", 0);
  std::string const master = checkedOut("c2", "Forms~m.txt", "fetched", 0);
  std::string const outside = TestFolder::make("outside") + "/keep.txt";
  TestFolder::writeFile(outside, "mine\n");
  // Six records and a stray line: the copy gone is released; a path outside the copies' folder
  // and a record of garbage name no copy, and nothing is done with them.
  setList(record("c1", "ed", changed, "0") + record("c2", "ed", same, "0") + record("c2", "vi", master, "1") +
          record("c1", "ed", copyOf("c1", "gone.txt"), "0") + record("c1", "ed", outside, "1") +
          "\x01garbage\n..\n../../x\n\n2\n" + "c9\n");
  {
    SmartTransaction making(session);
    store.putItem("c1", "gone.txt", DigitalFileStandIn::ItemExport("fetched"));
  }
  DigitalFileAPI(session, "jo", "s3cret").getDigitalItem("c1", "gone.txt", true, true);
  uncheck = {"Forms~m.txt"};
  start();

  ASSERT_EQ(questions, 1);
  EXPECT_EQ(label, "The following files have been changed, would you like to save them?");
  EXPECT_EQ(buttons, "&Yes &No");
  EXPECT_TRUE(columnsInSight);
  std::string const time = recordedText();
  EXPECT_EQ(rows, (std::vector<std::string>{"Jo Member|111-22-3333|Letters~a.txt|No|" + time + "|ed|on",
                                            "Kim Baker|444-55-6666|Forms~m.txt|Yes|" + time + "|vi|on"}));
  EXPECT_TRUE(asked.empty()) << asked[0].caption;
  EXPECT_EQ(list(), "");

  // The checked row is saved, and released with its copy; the others only released.
  EXPECT_EQ(stored("c1", "Letters~a.txt"), "changed\n");
  EXPECT_EQ(requests("updateDigitalItem"), 1u);
  for (auto const& [contact, path] : std::vector<std::pair<std::string, std::string>>{
         {"c1", "Letters~a.txt"}, {"c2", "b.txt"}, {"c2", "Forms~m.txt"}, {"c1", "gone.txt"}})
    EXPECT_EQ(store.lockOwner(contact, path), "") << path;
  for (std::string const& copy : {changed, same, master})
    EXPECT_FALSE(TestFolder::exists(copy)) << copy;
  EXPECT_EQ(TestFolder::readFile(outside), "mine\n");
  EXPECT_NE(page, nullptr);
}

TEST_F(UnsavedFileListTest, RowsOfEqualNamesAndNumbersEachGoToTheirOwnContact)
{
  putContact("c4", "Jo", "Member", "111-22-3333");
  std::string const first = checkedOut("c1", "a.txt", "for c1\n", 5);
  std::string const second = checkedOut("c4", "a.txt", "for c4\n", 5);
  setList(record("c1", "ed", first, "0") + record("c4", "ed", second, "0"));
  start();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_EQ(stored("c1", "a.txt"), "for c1\n");
  EXPECT_EQ(stored("c4", "a.txt"), "for c4\n");
  EXPECT_EQ(list(), "");
}

TEST_F(UnsavedFileListTest, AGoneMasterCopysFolderIsReleasedOnlyAfterTheChangedCopyInItIsSaved)
{
  std::string const changed = checkedOut("c1", "Forms~a.txt", "changed\n", 60);
  checkedOut("c1", "Forms~m.doc", "fetched", 0);
  std::string const gone = copyOf("c1", "Forms~m.doc");
  ASSERT_TRUE(QFile::remove(QString::fromStdString(gone)));
  setList(record("c1", "ed", gone, "1") + record("c1", "ed", changed, "0"));
  start();
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(stored("c1", "Forms~a.txt"), "changed\n");
  EXPECT_EQ(store.lockOwner("c1", "Forms~a.txt"), "");
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(QString::fromStdString(changed)).path()));
  EXPECT_EQ(list(), "");
}

TEST_F(UnsavedFileListTest, NoReleasesEveryCopyWhateverItsCheckMark)
{
  std::string const first = checkedOut("c1", "a.txt", "edited\n", 60);
  std::string const second = checkedOut("c2", "b.txt", "edited\n", 60);
  // A tax return is offered even unchanged.
  std::string const taxReturn = checkedOut("c2", "Returns~estate.etr", "fetched", 0);
  setList(record("c1", "ed", first, "0") + record("c2", "ed", second, "0") + record("c2", "tax", taxReturn, "0"));
  press = "&No";
  uncheck = {"b.txt"};
  start();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2], "Kim Baker|444-55-6666|Returns~estate.etr|No|" + recordedText() + "|tax|on");
  EXPECT_EQ(requests("updateDigitalItem"), 0u);
  EXPECT_EQ(store.lockOwner("c1", "a.txt"), "");
  EXPECT_EQ(store.lockOwner("c2", "b.txt"), "");
  EXPECT_EQ(store.lockOwner("c2", "Returns~estate.etr"), "");
  for (std::string const& copy : {first, second, taxReturn})
    EXPECT_FALSE(TestFolder::exists(copy)) << copy;
  EXPECT_EQ(list(), "");
}

TEST_F(UnsavedFileListTest, AFailedSaveOrAContactThatCannotBeFetchedSaysSoAndStaysListed)
{
  std::string const failing = checkedOut("c1", "Letters~a.txt", "edited\n", 60);
  std::string const unknown = checkedOut("c9", "b.txt", "edited\n", 60);
  std::string const saved = checkedOut("c2", "c.txt", "edited\n", 60);
  std::string const failed = record("c1", "ed", failing, "0");
  std::string const notFetched = record("c9", "ed", unknown, "0");
  setList(failed + notFetched + record("c2", "ed", saved, "0"));
  store.answer("updateDigitalItem", [](ServiceStandIn::Request const& request) {
    if (request.param("contactID") == "c1")
      return ServiceStandIn::Answer::text("", "503 Service Unavailable");
    return ServiceStandIn::Answer::text("200 OK");
  });
  start();

  // The page is built and the next record follows each failure.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(rows.size(), 2u);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[1].caption, "File recovery failed");
  EXPECT_EQ(asked[1].text, "Cann't save file '" + failing +
                             "' to Jo Member's digital file 'Letters~a.txt'.\nIf the program 'ed' is running, quit the "
                             "program and add the file to the contact's digital file.");
  // Both are offered again at the next start; their copies and locks are kept.
  EXPECT_EQ(list(), failed + notFetched);
  EXPECT_TRUE(TestFolder::exists(failing));
  EXPECT_TRUE(TestFolder::exists(unknown));
  EXPECT_EQ(store.lockOwner("c1", "Letters~a.txt"), "jo");
  EXPECT_FALSE(TestFolder::exists(saved));
}

TEST_F(UnsavedFileListTest, WithTheCheckedOutWindowNothingIsAskedAndTheListIsCleared)
{
  std::string const copy = checkedOut("c1", "a.txt", "edited\n", 60);
  setList(record("c1", "ed", copy, "0"));
  showCheckedOut(true);
  start();
  ASSERT_TRUE(NowCheckedOutDlg::IsInitialized());
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(list(), "");
  EXPECT_TRUE(TestFolder::exists(copy));
  EXPECT_EQ(store.lockOwner("c1", "a.txt"), "jo");
  EXPECT_TRUE(asked.empty());
}

TEST_F(UnsavedFileListTest, ASummaryAnswerOpensItsDocumentInTheDesktopsProgram)
{
  FakeEditor const editor = FakeEditor::install();
  start();
  {
    SmartTransaction making(session);
    store.putItem("DefaultContact", "Letters~a.txt", DigitalFileStandIn::ItemExport("text"));
  }
  // The operator queues the summary request, whose answer reaches the page.
  DigitalFileOperator opener(page);
  ASSERT_TRUE(opener.handleMessage("--contactID DefaultContact --operation openDigitalItem Letters/a.txt"));
  DigitalItemAccessDlg* opening = nullptr;
  ASSERT_TRUE(runEventsUntil([&] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const found = dynamic_cast<DigitalItemAccessDlg*>(widget); found && found->isVisible())
        opening = found;
    return opening != nullptr;
  }));
  saveScreenshot(*opening, "contact-manager-page-opening-document");
  std::string const copy = copyOf("DefaultContact", "Letters~a.txt");
  EXPECT_TRUE(runEventsUntil([&] { return editor.runs() == copy + "\n"; })) << editor.runs();
  editor.letEnd();
  EXPECT_TRUE(runEventsUntil([&] { return editor.allEnded() && childrenDone(editor.program); }));
}
} // namespace unsavedfiles
