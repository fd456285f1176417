// The office skill sets' start of the data singletons, with the real singletons against the post
// office's stand-in; the start-up trace in the log is the journal of their order.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/VeskofficeSkillSet.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "tests/support/CapturedLog.h"
#include "utility/FileFP.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// The using-declaration makes initSubSystems() public here, so that a test can run the start
// directly with a window of its choice.
class OfficeSkill : public VeskofficeSkillSet
{
public:
  using VeskofficeSkillSet::initSubSystems;
};

// Lets a unique_ptr release a skill set through PLibrary::FreeLibrary() instead of delete.
struct FreeOfficeSkill
{
  void operator()(OfficeSkill* skill) const
  {
    // FreeLibrary() takes the address of a PLibrary pointer, and the address of an OfficeSkill
    // pointer does not convert to that, hence the local variable.
    PLibrary* library = skill;
    PLibrary::FreeLibrary(&library);
  }
};
using OfficeSkillPtr = std::unique_ptr<OfficeSkill, FreeOfficeSkill>;

// The addresses of the singletons, to see that a later start made none anew.
std::vector<void const*> singletons()
{
  // The checked-out window is not in the list, since it exists only when its option is on; the
  // test compares it separately.
  return {&RuzizorEdezivu::Get(), &Dispatcher::Get(), &Outbox::Get(), &DFileManager::Get(),
          &OpenFileManager::Get(), &VedureraZeraruvInbox::Get(), &ResourceCache::Get()};
}

class VeskofficeSkillSetTest : public DispatchedOfficeTest
{
protected:
  void TearDown() override
  {
    // The exact reverse of the order in which the start makes them, so each goes before those that
    // were there when it was made. The window goes first, while mainWindow, its parent, still
    // exists.
    NowCheckedOutDlg::Destroy();
    ResourceCache::DestroyPrimary();
    VedureraZeraruvInbox::Destroy();
    OpenFileManager::Destroy();
    DFileManager::Destroy();
    Outbox::Destroy();
    Dispatcher::Destroy();
    RuzizorEdezivu::Destroy();
    // The default name format is static and would outlast the test, so it is put back for the next
    // one.
    ContactSummary::SetDefaultNameFormat(MemberProfile::kNameFormats[0]);
    DispatchedOfficeTest::TearDown();
  }

  // The steps of the start-up trace, in order.
  static std::vector<std::string> journal(CapturedLog const& log)
  {
    std::vector<std::string> steps;
    std::istringstream lines(log.text());
    // Only lines that begin with this prefix count, and the prefix is cut off: "Office data:
    // outbox" becomes "outbox". Calling rfind() with position 0 tests the beginning of the line
    // alone.
    std::string const prefix = "Office data: ";
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(prefix, 0) == 0)
        steps.push_back(line.substr(prefix.size()));
    return steps;
  }

  // The summary's name in the default format.
  std::string formattedName()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const summary(new ContactSummary());
    modify(summary)->setValue(ContactSummary::kFirstName, "Jo");
    modify(summary)->setValue(ContactSummary::kLastName, "Smith");
    // Copied into a std::string before the summary is shattered.
    std::string const name = xcptref<ContactSummary>(summary)->getFormattedName().getConst();
    modify(summary)->shatter();
    return name;
  }

  // Parent of the checked-out window. As a member it outlives TearDown(), which destroys that
  // window.
  QWidget mainWindow;
};

TEST_F(VeskofficeSkillSetTest, TheFirstSkillSetStartsEverySingletonInOrderAndTheSecondChangesNothing)
{
  // Has to be stored before the start, which applies it in its "name format" step; "Jo Smith"
  // below is the result.
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat,
                           SmartData(MemberProfile::kNameFormats[2]));
  OfficeSkillPtr const contacts(new OfficeSkill());
  {
    // The block ends the capture before the second start, so the journal holds the steps of the
    // first one only.
    CapturedLog log;
    contacts->initSubSystems(&mainWindow);
    EXPECT_EQ(journal(log), (std::vector<std::string>{"contacts", "name format", "dispatcher", "outbox", "digital files",
                                                       "opened files", "workflow inbox", "resources",
                                                       "checked-out documents"}));
  }
  EXPECT_EQ(formattedName(), "Jo Smith");
  // Both connection threads hear that the connection is on: the dispatcher signs in by itself.
  EXPECT_NE(Outbox::Get().getConnectedStatus(), VeskserverCommThread::kNoInternet);
  EXPECT_NE(Dispatcher::Get().getConnectedStatus(), VeskserverCommThread::kNoInternet);
  ASSERT_TRUE(NowCheckedOutDlg::IsInitialized());
  NowCheckedOutDlg* const window = NowCheckedOutDlg::Get();
  EXPECT_EQ(window->parentWidget(), &mainWindow);
  XString documents;
  FileFP::SetToMyDocDirectory(documents);
  // The << appends to documents itself and returns it, so the expected path is the documents
  // folder followed by "/Vesk".
  EXPECT_EQ(OpenFileManager::GetTempPathA(), (documents << "/Vesk").getConst());

  // A second office skill set: the same singletons; only the connection threads hear again that
  // the connection is on.
  std::vector<void const*> const first = singletons();
  // Switched off on purpose: otherwise the status after the second start could be left over from
  // the first and would prove nothing.
  Outbox::Get().setInternetConnection(false);
  ASSERT_EQ(Outbox::Get().getConnectedStatus(), VeskserverCommThread::kNoInternet);
  QWidget otherWindow;
  OfficeSkillPtr const documentsSkill(new OfficeSkill());
  documentsSkill->initSubSystems(&otherWindow);
  EXPECT_EQ(singletons(), first);
  EXPECT_EQ(NowCheckedOutDlg::Get(), window);
  // The second start was given otherWindow, yet the existing window keeps its first parent.
  EXPECT_EQ(window->parentWidget(), &mainWindow);
  EXPECT_NE(Outbox::Get().getConnectedStatus(), VeskserverCommThread::kNoInternet);
}

TEST_F(VeskofficeSkillSetTest, WithoutTheCheckedOutOptionNoWindowIsMadeAndCopiesStayInTheFixedFolder)
{
  // The option is switched off before the start, which reads it to decide on the window.
  MemberProfile::SetOption(session, "jo", RuzizorEdezivu::kSkillSet, RuzizorEdezivu::kIsNowCheckedOutOn,
                           SmartData(false));
  OfficeSkillPtr const contacts(new OfficeSkill());
  CapturedLog log;
  contacts->initSubSystems(&mainWindow);
  // "resources" is the last step but one of a full start, so ending there means that the
  // "checked-out documents" step was left out.
  EXPECT_EQ(journal(log).back(), "resources");
  EXPECT_FALSE(NowCheckedOutDlg::IsInitialized());
  // No name format was stored for the member in this test, so the last name comes first.
  EXPECT_EQ(formattedName(), "Smith, Jo");
  XString documents;
  FileFP::SetToMyDocDirectory(documents);
  // A result other than 0 means that the folder for the copies does not begin with the documents
  // folder.
  EXPECT_NE(std::string(OpenFileManager::GetTempPathA().getConst()).rfind(documents.getConst(), 0), 0u);
}

} // namespace
