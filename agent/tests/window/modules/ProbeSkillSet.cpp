// A skill set for the main window's tests, named at build time. It writes every call it gets as a
// line "<name> <call> [<detail>]" to "probe.log" in the loader's folder, and takes its orders from
// the program's command-line words: "veto:<name>" makes it veto the exit, "throw:<name>" makes its
// addTabbedPage throw XException("<name> failed"), "brand:<name>" makes it brand the application
// as "Probe Office".
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"
#include "windows/TrayIcon.h"

#include <QLabel>
#include <QTabWidget>

#include <cstdio>
#include <string>

#ifndef PROBE_SKILL_SET_NAME
#error "each probe skill set is built with its name"
#endif

namespace
{
char probeLogPath[4096];

void probeLog(std::string const& line)
{
  if (FILE* log = std::fopen(probeLogPath, "a")) {
    std::fprintf(log, "%s %s\n", PROBE_SKILL_SET_NAME, line.c_str());
    std::fclose(log);
  }
}

bool probeOrdered(char const* order)
{
  std::string const word = std::string(order) + ":" + PROBE_SKILL_SET_NAME;
  return SkillSet::McommandArgs.contains(word.c_str());
}

class ProbeSkillSet : public SkillSet
{
public:
  ProbeSkillSet()
  {
    mName = PROBE_SKILL_SET_NAME;
    mVendor = "VSK";
  }

  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override
  {
    probeLog("addTabbedPage");
    if (probeOrdered("throw"))
      throw XException(PROBE_SKILL_SET_NAME " failed");
    mMainWindow = window;
    auto* const page = new QLabel(QStringLiteral("The " PROBE_SKILL_SET_NAME " page"));
    page->setObjectName(QStringLiteral(PROBE_SKILL_SET_NAME));
    page->setAlignment(Qt::AlignCenter);
    page->setWindowTitle(QStringLiteral(PROBE_SKILL_SET_NAME));
    mPage = page;
    insertBetweenTabs(tabs, mPage, XStringList(), XStringList());
  }

  void handleEvent(Event event, void const* data) override
  {
    std::string line = "handleEvent " + std::to_string(int(event));
    if (event == kTabActivated || event == kTabDeactivated)
      line += std::string(" ") + static_cast<XString const*>(data)->getConst();
    probeLog(line);
  }

  bool handleMessage(char const* message) override
  {
    probeLog(std::string("handleMessage ") + message);
    return SkillSet::handleMessage(message);
  }

  bool processAction(Action action, void const*) override
  {
    probeLog("processAction " + std::to_string(int(action)));
    if (action == kQueryExit)
      return probeOrdered("veto");
    if (action == kBrandApplication && probeOrdered("brand")) {
      MappName = "Probe Office";
      return true;
    }
    return false;
  }

  void updateStatusBar(QStatusBar*) override { probeLog("updateStatusBar"); }

  void updateTrayIcon(TrayIcon& icon) override
  {
    probeLog("updateTrayIcon");
    icon.addNextFrame(":/icons/MSGRTRAY", 500, nullptr);
  }

protected:
  ~ProbeSkillSet() override = default;
};
} // namespace

extern "C" PLibrary* GetLibrary(char const* loaderFolder)
{
  std::snprintf(probeLogPath, sizeof probeLogPath, "%sprobe.log", loaderFolder ? loaderFolder : "");
  return new ProbeSkillSet;
}
