/*
 * Calls runVeskoffice inside the test process and steers it through callbacks. The constructor
 * points the program's static folders at the given folder and installs the recorder of boxes;
 * run() then blocks until the program ends. Meanwhile a message callback of the skill set manager,
 * a plain function that reaches the instance through the static pointer, hands the main window to
 * the test once and triggers the exit. The destructor takes the hooks out and clears that pointer,
 * so an instance must outlive its run and two must not overlap.
 */
#include "agent/tests/startup/InProcessRun.h"

#include "agent/VeskofficeStartup.h"
#include "objectwidgets/LocalSmartManager.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

InProcessRun* InProcessRun::current = nullptr;

InProcessRun::InProcessRun(std::string const& programFolder)
{
  SkillSet::MprogramFolder = programFolder.c_str();
  LocalSmartManager::MserverFolder = programFolder.c_str();
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    boxes.push_back(question.caption.toStdString() + ": " + question.text.toStdString());
    return ModalQuestion::Answer{QMessageBox::Ok, question.defaultIndex, {}};
  });
  current = this;
  SkillSetManager::MmessageCBs.add(&InProcessRun::lineHandedOver, nullptr);
}

InProcessRun::~InProcessRun()
{
  SkillSetManager::MmessageCBs.remove(SkillSetManager::MmessageCBs.find(&InProcessRun::lineHandedOver, nullptr));
  ModalQuestion::SetAnswerer(nullptr);
  ModalQuestion::SetDialogAnswerer(nullptr);
  current = nullptr;
}

int InProcessRun::run(std::vector<std::string> arguments)
{
  arguments.insert(arguments.begin(), "Veskoffice");
  std::vector<char*> words;
  for (std::string& word : arguments)
    words.push_back(word.data());
  // As for main, argv ends in a null that argc does not count. The pointers reach into arguments,
  // a copy that lives until the program returns.
  words.push_back(nullptr);
  if (meanwhile)
    qAddPreRoutine(&InProcessRun::lookMeanwhile);
  return runVeskoffice(int(arguments.size()), words.data());
}

void InProcessRun::lookMeanwhile()
{
  // Made with the application, and gone with it.
  auto* const looking = new QTimer(QCoreApplication::instance());
  QObject::connect(looking, &QTimer::timeout, [] {
    if (current && current->meanwhile)
      current->meanwhile();
  });
  looking->start(20);
}

void InProcessRun::rejectDialogs()
{
  ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) {
    std::string shown = dialog.metaObject()->className();
    if (auto* const box = qobject_cast<QMessageBox*>(&dialog))
      shown += ": " + box->windowTitle().toStdString() + ": " + box->text().toStdString();
    dialogs.push_back(shown);
    dialog.reject();
  });
}

void InProcessRun::showBoxes()
{
  ModalQuestion::SetAnswerer(nullptr);
}

void InProcessRun::lineHandedOver(void const*)
{
  InProcessRun* const self = current;
  auto* const window = qobject_cast<QMainWindow*>(SkillSetManager::MagentDlg);
  // The line of watchCommandLine comes before the skill sets are loaded and the window shown.
  if (!self || self->looked || !window || !SkillSet::Mmanager)
    return;
  // Set before the look, which may process events: a line handed over meanwhile then returns above
  // instead of starting a second look.
  self->looked = true;
  if (self->look)
    self->look(*window);
  if (self->lookEndsTheProgram)
    return;
  QAction* const exit = window->findChild<QAction*>(QStringLiteral("exitAction"));
  ASSERT_NE(exit, nullptr);
  exit->trigger();
}

void expectNoFailureBox(std::vector<std::string> const& boxes)
{
  // rfind from position 0 matches the start of a box alone, so a failure word later in its text
  // does not count.
  for (std::string const& box : boxes)
    for (char const* failure : {"Fatal exception", "Operation failed", "Failed to load skillset", "Error"})
      EXPECT_NE(box.rfind(failure, 0), 0u) << box;
}

void expectAQuietFirstRun(InProcessRun const& run)
{
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].rfind("QMessageBox: Preparing to connect to the internet...", 0), 0u) << run.dialogs[0];
  expectNoFailureBox(run.boxes);
}
