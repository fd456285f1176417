#pragma once
// What the main window's tests share: the member "jo" in a fresh Marlobase2, the stand-in of the
// service in the clear, a program folder whose "skillsets" tree holds the two probe skill sets
// ("Messenger" and "Calendar"), and a main window whose protected parts the tests reach.
#include "agent/VeskofficeDlg.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"

#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objects/services/SmartWatcher.h"
#include "session/Dispatcher.h"
#include "skillsdk/SkillSet.h"
#include "tests/support/TestFolder.h"
#include "windows/Zerored.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include <sys/stat.h>

#include <deque>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The main window with a desktop that has (or lacks) a notification area, and its animation tick.
class TestWindow : public VeskofficeDlg
{
public:
  TestWindow(SkillSetManager* manager, bool notificationArea)
    : VeskofficeDlg(nullptr, manager), notificationArea(notificationArea)
  {
  }
  void tick() { animateActivity(); }
  using VeskofficeDlg::event;
  using VeskofficeDlg::TrayWindowProc;

protected:
  bool hasNotificationArea() const override { return notificationArea; }

private:
  bool notificationArea;
};

class VeskofficeWindowTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    rememberMember();
    place(ProbeMessenger_PATH, "VSK/Messenger/libskillsetMessenger.so");
    place(ProbeCalendar_PATH, "VSK/Calendar/libskillsetCalendar.so");
    SkillSet::MprogramFolder = root.c_str();
    orders({});
    savedAppName = SkillSet::MappName;
    savedAppNameAsHTML = SkillSet::MappNameAsHTML;
    savedOpener = HTMLcontent::MbrowserOpener;
    savedPollInterval = ZeroredW32::MpollIntervalMs;
  }

  void TearDown() override
  {
    // As the program ends: the dispatcher and the watcher before the window, the skill sets last.
    if (Dispatcher::IsInitialized())
      Dispatcher::Destroy();
    if (SmartWatcher::IsInitialized()) {
      SmartWatcher::GetWatcher()->terminate(true);
      SmartWatcher::Destroy();
    }
    window.reset();
    manager.reset();
    SkillSet::Mmanager = nullptr;
    SkillSet::McommandArgs.clear();
    SkillSet::MprogramFolder = "";
    SkillSet::MappName = savedAppName;
    SkillSet::MappNameAsHTML = savedAppNameAsHTML;
    HTMLcontent::MbrowserOpener = savedOpener;
    ZeroredW32::MpollIntervalMs = savedPollInterval;
    SkillSetManager::MagentDlg = nullptr;
    MemberProfileState::reset();
    // The window's exit ended the exchanges of that run.
    ServerComm::ResumeExchanges();
    SkillSetServiceTest::TearDown();
  }

  void place(char const* built, std::string const& where)
  {
    std::filesystem::path const path = root + "/skillsets/" + where;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(built, path);
  }

  // The window over a new manager; notificationArea as the desktop's.
  TestWindow& makeWindow(bool notificationArea = true)
  {
    manager = std::make_unique<SkillSetManager>();
    window = std::make_unique<TestWindow>(manager.get(), notificationArea);
    return *window;
  }

  // The window with both probe skill sets loaded, shown.
  TestWindow& loadedWindow(bool notificationArea = true)
  {
    TestWindow& made = makeWindow(notificationArea);
    EXPECT_TRUE(made.loadSkillSets());
    made.show();
    probeCalls();
    return made;
  }

  // This run's arguments: the words given, after "--nossl" (the stand-in speaks in the clear).
  void orders(std::vector<char const*> const& words)
  {
    SkillSet::McommandArgs.clear();
    SkillSet::McommandArgs.addLast("--nossl");
    for (char const* word : words)
      SkillSet::McommandArgs.addLast(word);
  }

  // The calls the probe skill sets logged since the last look, as "<name> <call> [<detail>]".
  std::vector<std::string> probeCalls()
  {
    std::string const path = root + "/probe.log";
    std::istringstream log(TestFolder::readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
      lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
  }

  // The calls of one probe skill set only.
  std::vector<std::string> callsOf(std::vector<std::string> const& calls, std::string const& name)
  {
    std::vector<std::string> kept;
    for (std::string const& call : calls)
      if (call.rfind(name + " ", 0) == 0)
        kept.push_back(call.substr(name.size() + 1));
    return kept;
  }

  // A shell script that stands for a program started by the window.
  std::string fakeProgram(char const* name, std::string const& body)
  {
    std::string const path = root + "/" + name;
    TestFolder::writeFile(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0700);
    return path;
  }

  // A box the window showed: its caption and text.
  struct ShownBox
  {
    std::string caption;
    std::string text;
  };

  // Boxes and dialogs are shown for real and answered: each message box is photographed, recorded
  // and answered with the next of the button texts; any other dialog is photographed and handed to
  // onDialog (rejected when that leaves it open).
  void answerBoxes(std::deque<QString> buttons)
  {
    ModalQuestion::SetAnswerer(nullptr);
    pendingButtons = std::move(buttons);
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
      if (auto* const box = qobject_cast<QMessageBox*>(&dialog)) {
        boxes.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
        saveScreenshot(*box, "box-" + std::to_string(boxes.size()));
        QString const wanted = pendingButtons.empty() ? QStringLiteral("OK") : pendingButtons.front();
        if (!pendingButtons.empty())
          pendingButtons.pop_front();
        for (QAbstractButton* const button : box->buttons())
          if (button->text() == wanted) {
            button->click();
            return;
          }
        ADD_FAILURE() << "no button " << wanted.toStdString() << " in " << box->windowTitle().toStdString();
        return;
      }
      dialogs.push_back(dialog.metaObject()->className());
      saveScreenshot(dialog, dialogs.back());
      if (onDialog)
        onDialog(dialog);
    });
  }

  std::string const root = TestFolder::make("program");
  std::vector<ShownBox> boxes;
  std::vector<std::string> dialogs;
  std::function<void(QDialog&)> onDialog;
  std::deque<QString> pendingButtons;
  XString savedOpener;
  uint32_t savedPollInterval = 0;
  std::unique_ptr<SkillSetManager> manager;
  std::unique_ptr<TestWindow> window;
  XString savedAppName;
  XString savedAppNameAsHTML;
};
