#pragma once
// The calendar skill set, the module Brackwen: it puts the calendar tab into the main window,
// starts the calendar data and asks for the member's calendars, makes ".ICI" calendar
// subscription files known to the desktop, and turns the calendar data's notices into events for
// the tab. A subscription file handed to the program on a command line subscribes the member.
// Loaded from "skillsets/VSK/ZorbelDazizuzo/libskillsetZorbelDazizuzo.so" beside the program.
#include "skillsdk/SkillSet.h"
#include "utility/XObject.h"

class ZorbelDazizuzoDlg;

// An XObject, so that the calendar data's callback lists can call it.
class ZorbelDazizuzoSkill : public SkillSet, public XObject
{
public:
  static char const* const kName;
  // The contact manager's skill set, which opens a contact of the contacts dock.
  static char const* const kContactSkillName;
  static char const* const kErrorTitle;
  static char const* const kInvalidFile;
  static char const* const kRegistrationTitle;
  static char const* const kRegistrationWarning;

  ZorbelDazizuzoSkill();

  void addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs) override;
  QMenu* createMenu() override;
  void handleEvent(Event, void const*) override {}
  // Subscribes to the calendar of a command line's last argument that names a ".ici" file (any
  // letter case); other command lines go to the base.
  bool handleMessage(char const* commandLine) override;
  bool processAction(Action, void const*) override { return false; }
  void updateTrayIcon(TrayIcon&) override {}

  ZorbelDazizuzoDlg* getDlg();

protected:
  // Leaves the calendar data's lists: the module may be unloaded after it.
  ~ZorbelDazizuzoSkill() override;

  void queueCalendarUpdates();
  void registerICIfiles();
  // False, with a note, for a file that is no subscription of the member's.
  bool subscribeToCalendar(char const* path);
  // Run on the dispatcher's task: they only post to the tab.
  void reportError(void const* text);
  void updateCalendarGUI(void const* text);
};
