#pragma once
// What the report windows' tests share: the member jo (password "s3cret") in the test's database,
// which is the program's database; jo's outbox, offline until a test starts the dispatcher on the
// stand-in post office; the report overseer; questions and dialogs answered in the user's place;
// printing into a PDF file of the test's folder; and report trees stored as the service's answers
// arrive.
#include "composerdata/Overseer.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "performance/ReportDisplayDlg.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "skillsdk/tests/SkillSetTestSupport.h"
#include "tests/support/TestFolder.h"

#include <QApplication>

#include <string>
#include <vector>

class ReportWindowsTest : public PostOfficeTest
{
protected:
  ReportWindowsTest() { ensureWidgetApplication(); }

  void SetUp() override
  {
    PostOfficeTest::SetUp();
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    // The member's profile, where the find settings are made.
    MemberProfile::SetStartMinimized(session, "jo", false);
    ProgramDatabase::use(&session);
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, 0, {}};
    });
    // The meta tree the overseer asks for first: nothing.
    postOffice.on("getMetaTree", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    Outbox::InitializePrimary(session, "jo", "s3cret");
    Overseer::InitializePrimary(session, "jo", "s3cret");
    folder = TestFolder::make("reports");
    printed = folder + "/printed.pdf";
    MshtmlLibrary::MdefaultOutputFile = printed.c_str();
  }

  void TearDown() override
  {
    for (ReportDisplayDlg* shown : reportWindows())
      delete shown;
    Dispatcher::Destroy();
    Overseer::Destroy();
    Outbox::Destroy();
    MshtmlLibrary::MdefaultOutputFile = "";
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
    ProgramDatabase::use(nullptr);
    MemberProfileState::reset();
    PostOfficeTest::TearDown();
  }

  // The report windows that are open.
  static std::vector<ReportDisplayDlg*> reportWindows()
  {
    std::vector<ReportDisplayDlg*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* report = qobject_cast<ReportDisplayDlg*>(window))
        found.push_back(report);
    return found;
  }

  // The export of a report tree: every report is a value "Reports~<name>" holding its module
  // (nullptr: a report without module), below the folder path given ("" for the top, "Tax" or
  // "Tax~Estate" for folders under "Folders").
  struct Report
  {
    char const* folder;
    char const* name;
    char const* module;
  };
  std::string reportTreeExport(std::vector<Report> const& reports)
  {
    SmartTransaction building(session);
    xcptref<SmartObject> const tree(new SmartObject());
    for (Report const& report : reports) {
      XString path;
      XStringList folders;
      folders.split(report.folder, '~');
      for (uint32_t i = 0; i < folders.getLength(); ++i)
        path << "Folders~" << folders.getAtIndex(i) << "~";
      path << "Reports~" << report.name;
      if (report.module)
        modify(tree)->setValue(path.getConst(), report.module);
      else
        modify(tree)->setNode(path.getConst(), xcptref<SmartObject>(new SmartObject()));
    }
    XString text;
    tree->exportTo(text);
    modify(tree)->shatter();
    return text.getConst();
  }

  // The tree stored as an imported branch, as the overseer's handlers store the service's answer.
  xcptref<SmartObject> storedTree(std::string const& exportText)
  {
    SmartTransaction importing(session);
    return session.importFrom(XString(exportText.c_str()), nullptr, nullptr);
  }

  // The usual tree: one report at the top, a folder "Tax" with a sub-folder "Estate", a folder
  // "Credit", and a report without module.
  std::string usualTree()
  {
    return reportTreeExport({{"", "Contact summary", "repSummary.pio"},
                             {"Tax", "Tax estimate", "repTax.pio"},
                             {"Tax~Estate", "Estate plan", "repEstate.pio"},
                             {"Credit", "Credit letters", "repCredit.pio"},
                             {"", "Blank", nullptr}});
  }

  std::vector<AskedQuestion> asked;
  std::string folder;
  std::string printed;
};
