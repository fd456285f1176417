#include "skillsdk/SkillSetManager.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartManager.h"
#include "network/RichHTTPexception.h"
#include "objectwidgets/LocalSmartManager.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "utility/FileFP.h"
#include "utility/ModulesOfKind.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/FileVersion.h"

#include <QCoreApplication>
#include <QFont>
#include <QMainWindow>
#include <QMessageBox>

#include <algorithm>
#include <cstring>

namespace
{
void warnOfFailure(char const* caption, char const* text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
}
} // namespace

QMainWindow* SkillSetManager::MagentDlg = nullptr;
CallBacks SkillSetManager::MmessageCBs;
SmartManager* SkillSetManager::Mdb = nullptr;

SkillSetManager::SkillSetManager() : PLibraries("skillset.so")
{
}

SkillSetManager::~SkillSetManager()
{
  // The skill sets go before the modules they may need.
  freeLibraries();
  otherModules.freeLibraries();
}

void SkillSetManager::reportLoadError(char const* text)
{
  XString message("Warning: Vesk had trouble loading the following skill set.  As a result, Vesk will not be able "
                  "to perform the associated skills.\n");
  message << (text ? text : "");
  warnOfFailure("Load Error", message);
}

bool SkillSetManager::shouldLoadPLibrary(char const* fileName, char const*)
{
  XString const name(fileName);
  return name.find("skillset", true) >= 0 && std::count(fileName, fileName + name.getLength(), '.') == 1 &&
         PLibrary::IsLibrary(fileName);
}

void SkillSetManager::loadSkillSets(char const* programPath)
{
  XString folder(programPath);
  FileFP::RemoveFilename(folder);
  FileFP::AddFilename(folder, "skillsets");
  supportDependencies(true);
  loadPLibraries(folder, programPath);
  dropModulesThatAreNoSkillSets();
}

void SkillSetManager::dropModulesThatAreNoSkillSets()
{
  SetAsideModulesNotOfKind<SkillSet>(*this, otherModules, "a skill set");
}

void SkillSetManager::registerSkillSetVersions()
{
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    SkillSet* const skillSet = skillSetAt(it);
    FileVersion reader;
    XString version;
    reader.getFileVersionInformation(skillSet->getDllFilePath(), version, 0, ".");
    Dispatcher::SetVersion(skillSet->getName(), version);
  }
}

void SkillSetManager::addTabbedPages(QMainWindow* window, QTabWidget* tabs)
{
  if (MemberProfile::IsFirstVeskRun(GetDB())) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Preparing to connect to the internet..."),
                    QStringLiteral("In order to work properly, Vesk Office must connect to the internet.\n\n"
                                   "If you have a firewall protection program installed on your computer, \n"
                                   "such as Norton Internet Security, you may receive a warning that\n"
                                   "Veskoffice.exe is attempting to connect with the internet. \n\n"
                                   "In this case, you must choose to allow this connection in order to \n"
                                   "successfully use the Vesk system."),
                    QMessageBox::Ok);
    QFont font = box.font();
    font.setBold(true);
    box.setFont(font);
    box.setIconPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("connect48.png")));
    ModalQuestion::Run(&box);
  }
  MeatIter it = getFirstHook();
  while (!it.isNull())
    skillSetAt(it)->addTabbedPage(window, tabs);
  handleEvent(SkillSet::kAllPagesAdded, nullptr);
}

SkillSet* SkillSetManager::getSkillWithName(char const* name)
{
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    SkillSet* const skillSet = skillSetAt(it);
    if (XString(skillSet->getName()).compare(name ? name : "", true) == 0)
      return skillSet;
  }
  return nullptr;
}

template <typename Call>
bool SkillSetManager::fanOut(char const* caption, bool stopAtTrue, Call const& call)
{
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    SkillSet* const skillSet = skillSetAt(it);
    try {
      if (call(*skillSet) && stopAtTrue)
        return true;
    } catch (RichHTTPexception const& error) {
      ModalQuestion::RichBox(QMessageBox::Warning, nullptr, QString::fromUtf8(caption),
                             QString::fromUtf8(error.what()));
    } catch (XException const& error) {
      warnOfFailure(caption, error.what());
    }
  }
  return false;
}

void SkillSetManager::handleEvent(SkillSet::Event event, void const* data)
{
  fanOut("Event handler failed", false, [&](SkillSet& skillSet) {
    skillSet.handleEvent(event, data);
    return false;
  });
}

bool SkillSetManager::processAction(SkillSet::Action action, void const* data)
{
  return fanOut("Process action failed", true,
                [&](SkillSet& skillSet) { return skillSet.processAction(action, data); });
}

bool SkillSetManager::handleMessage(char const* message)
{
  XString const text(message ? message : "");
  // A word of its own: a project or a file may hold the text in its name.
  if (XCommandLineInfo::IsParameterExist(text, "--shutdown")) {
    if (MagentDlg)
      QCoreApplication::postEvent(MagentDlg, new QEvent(QEvent::Type(kShutdownEvent)));
    return true;
  }
  XString target;
  if (text.find("--skillset ") >= 0) {
    XStringList words;
    words.parseArguments(text, ' ', false);
    int32_t const at = words.getIndex("--skillset");
    if (at >= 0 && uint32_t(at) + 1 < words.getLength())
      target = words.getAtIndex(uint32_t(at) + 1);
  }
  bool result = false;
  if (!target.isEmpty()) {
    if (SkillSet* const skillSet = getSkillWithName(target))
      result = skillSet->handleMessage(text);
  } else {
    result = fanOut("Handle message failed", true,
                    [&](SkillSet& skillSet) { return skillSet.handleMessage(text); });
  }
  MmessageCBs.execute(text.getConst());
  return result;
}

bool SkillSetManager::handleRequest(char const*)
{
  return false;
}

void SkillSetManager::replaceTokens(XString& text)
{
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    SkillSet* const skillSet = skillSetAt(it);
    try {
      skillSet->replaceTokens(text);
    } catch (XException const& error) {
      XString message("Replace token error encountered in skillset \"");
      message << skillSet->getName() << "\".  Press OK to continue.\n\n" << error.what();
      warnOfFailure("Token replacement error", message);
    }
  }
}

void SkillSetManager::updateStatusBar(QStatusBar* bar)
{
  fanOut("Failed while updating status bar", false, [&](SkillSet& skillSet) {
    skillSet.updateStatusBar(bar);
    return false;
  });
}

void SkillSetManager::updateTitleBar(char const* tabLabel)
{
  fanOut("Failed while updating title bar", false, [&](SkillSet& skillSet) {
    if (std::strcmp(skillSet.getName(), tabLabel ? tabLabel : "") == 0) {
      skillSet.updateTitleBar();
      skillSet.setActiveTab(true);
    } else {
      skillSet.setActiveTab(false);
    }
    return false;
  });
}

void SkillSetManager::updateTrayIcon(TrayIcon& icon)
{
  fanOut("Failed updating tray icon", false, [&](SkillSet& skillSet) {
    skillSet.updateTrayIcon(icon);
    return false;
  });
}

void SkillSetManager::ConnectToDB(char const* configurationFile)
{
  auto* const session = new SmartManager;
  try {
    session->connect(configurationFile, false, nullptr);
  } catch (...) {
    delete session;
    Mdb = nullptr;
    throw;
  }
  Mdb = session;
}

SmartManager& SkillSetManager::GetDB()
{
  if (Mdb)
    return *Mdb;
  return LocalSmartManager::GetDB();
}
