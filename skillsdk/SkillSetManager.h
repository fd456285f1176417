#pragma once
// The skill sets of the program: found in the "skillsets" folder beside the main program, each
// loaded after the modules it depends on, kept in one list (the most recently loaded first), and
// driven from the main window: adding the tab pages, program-wide events, menu actions, messages
// of a second copy, token replacement, title bar, status bar and tray icon. Every fan-out walks the
// list from the front; an XException from one skill set is shown in a warning box captioned after
// the operation and the next one is called.
//
// It also gives the whole program its database session (GetDB), from any thread.
#include "skillsdk/SkillSet.h"

#include "network/CallBacks.h"
#include "utility/PLibraries.h"

class QMainWindow;
class QStatusBar;
class SmartManager;
class TrayIcon;

class SkillSetManager : public PLibraries
{
public:
  // The main window: target of the status-note, refresh and shut-down events, owner of the menu
  // bar and caption that skill sets change. Set by the main program.
  static QMainWindow* MagentDlg;
  // Run with every message that handleMessage receives (the text as char const*).
  static CallBacks MmessageCBs;
  // The main window's event that ends the program.
  static constexpr int kShutdownEvent = 1005;

  SkillSetManager();
  // Frees the skill sets from the front of the list, each before its module is unloaded.
  ~SkillSetManager() override;

  // Shows the trouble in a "Load Error" warning box; loading goes on.
  void reportLoadError(char const* text) override;
  // A name holding "skillset" in any case, exactly one ".", and the extension of a library.
  bool shouldLoadPLibrary(char const* fileName, char const* folder) override;

  // Loads every skill set under "skillsets" in the folder of programPath, dependencies first.
  // A loaded module that is not a skill set is reported and unloaded again.
  void loadSkillSets(char const* programPath);
  // Enters each skill set's library version in the versions the dispatcher sends.
  void registerSkillSetVersions();
  // Lets every skill set add its tab (the first run of the program is told first that it goes
  // on the Internet), then announces SkillSet::kAllPagesAdded. Nothing is caught here.
  void addTabbedPages(QMainWindow* window, QTabWidget* tabs);
  // The first skill set of that name, ignoring case; null when none.
  SkillSet* getSkillWithName(char const* name);

  void handleEvent(SkillSet::Event event, void const* data);
  // True as soon as one skill set takes the action.
  bool processAction(SkillSet::Action action, void const* data);
  // "--shutdown" posts the shut-down event; "--skillset <name>" goes to that skill set alone
  // (unguarded); any other message to each skill set until one takes it. MmessageCBs then run.
  bool handleMessage(char const* message);
  bool handleRequest(char const* request);
  void replaceTokens(XString& text);
  void updateStatusBar(QStatusBar* bar);
  // The skill set named exactly tabLabel captions the window and becomes current; every other
  // one is marked inactive.
  void updateTitleBar(char const* tabLabel);
  void updateTrayIcon(TrayIcon& icon);

  // Opens a session on the database of the configuration file for the whole program; on failure
  // none is kept and the exception goes on.
  static void ConnectToDB(char const* configurationFile);
  // That session, else the local database's (which throws while there is none).
  static SmartManager& GetDB();

protected:
  static SmartManager* Mdb;

private:
  SkillSet* skillSetAt(MeatIter& it) const { return static_cast<SkillSet*>(getNext(it)); }
  // Reports and unloads the modules of the list that are not skill sets.
  void dropModulesThatAreNoSkillSets();
  // Runs call on every skill set from the front, guarded: true from the first call that returns
  // true when stopAtTrue.
  template <typename Call>
  bool fanOut(char const* caption, bool stopAtTrue, Call const& call);

  // The modules that dependency lists named but that are not skill sets: never called, but kept
  // loaded for the skill sets that may need them, and unloaded after those.
  PLibraries otherModules;
};
