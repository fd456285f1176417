#pragma once
// What the test skill sets share: a skill set named by the module that writes every call it gets
// as a line "<call> <name>" to "skillsets.log" in the loader's folder, and takes its orders from
// the program's command line words: "throw:<name>" makes every guarded call throw
// XException("<name> failed"), "richThrow:<name>" RichHTTPexception("<b><name></b> failed"),
// "take:<name>" makes processAction and handleMessage return true.
#include "network/RichHTTPexception.h"
#include "skillsdk/SkillSet.h"
#include "utility/XException.h"

#include <QMenu>
#include <QTabWidget>
#include <QWidget>

#include <cstdio>
#include <string>

#ifndef TEST_SKILL_SET_NAME
#error "each test skill set is built with its name"
#endif

namespace
{
char logPath[4096];

void logCall(char const* call)
{
  if (FILE* log = std::fopen(logPath, "a")) {
    std::fprintf(log, "%s %s\n", call, TEST_SKILL_SET_NAME);
    std::fclose(log);
  }
}

bool ordered(char const* order)
{
  std::string const word = std::string(order) + ":" + TEST_SKILL_SET_NAME;
  return SkillSet::McommandArgs.contains(word.c_str());
}

class TestSkillSet : public SkillSet
{
public:
  TestSkillSet(XStringList after, XStringList before) : after(after), before(before)
  {
    mName = TEST_SKILL_SET_NAME;
    mVendor = "VSK";
  }

  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override
  {
    logCall("addTabbedPage");
    mMainWindow = window;
    mPage = new QWidget;
    mPage->setObjectName(TEST_SKILL_SET_NAME);
    insertBetweenTabs(tabs, mPage, after, before);
  }
  void handleEvent(Event, void const*) override { guarded("handleEvent"); }
  bool handleMessage(char const* message) override
  {
    guarded("handleMessage");
    return ordered("take") || SkillSet::handleMessage(message);
  }
  bool processAction(Action, void const*) override
  {
    guarded("processAction");
    return ordered("take");
  }
  void replaceTokens(XString& text) override
  {
    guarded("replaceTokens");
    text << TEST_SKILL_SET_NAME << ";";
  }
  void updateStatusBar(QStatusBar*) override { guarded("updateStatusBar"); }
  void updateTitleBar() override
  {
    guarded("updateTitleBar");
    SkillSet::updateTitleBar();
  }
  void updateTrayIcon(TrayIcon&) override { guarded("updateTrayIcon"); }

protected:
  ~TestSkillSet() override { logCall("delete"); }

private:
  static void guarded(char const* call)
  {
    logCall(call);
    if (ordered("throw"))
      throw XException(TEST_SKILL_SET_NAME " failed");
    if (ordered("richThrow"))
      throw RichHTTPexception(nullptr, "<b>" TEST_SKILL_SET_NAME "</b> failed");
  }

  XStringList after;
  XStringList before;
};

// The module's entry: the test skill set with its tab places.
PLibrary* enter(char const* loaderFolder, XStringList const& after, XStringList const& before)
{
  std::snprintf(logPath, sizeof logPath, "%sskillsets.log", loaderFolder ? loaderFolder : "");
  logCall("enter");
  return new TestSkillSet(after, before);
}
} // namespace
