#pragma once
// A skill set: a module loaded at run time that puts one feature area of the agent into the main
// window (one tab page, optionally one menu in the menu bar) and reacts to the program-wide
// events, menu actions and command-line messages that the skill-set manager fans out to it.
//
// A skill-set module lies at "skillsets/<vendor>/<name>/libskillset<Name>.so" beside the program
// (the name without blanks in the file name) and exports
//   extern "C" PLibrary* GetLibrary(char const*);
// which returns a new object of its own subclass. The subclass's constructor sets mName, mVendor
// and mIcon; its addTabbedPage builds the page, records it in mPage and mMainWindow and inserts it
// with insertBetweenTabs.
//
// Everything but ShowStatusNote(note, false), refreshStatusBar and refreshTrayIcon belongs to the
// GUI thread; those three only post events and may be called from any thread.
#include "utility/PLibrary.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include "objects/model/SmartData.h"

#include <QEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

class QIcon;
class QMainWindow;
class QMenu;
class QStatusBar;
class QTabWidget;
class QWidget;
class SkillSetManager;
class SmartManager;
class TrayIcon;

// The custom event that carries a note to the main window's status bar, and the widget whose state
// it tells (none for a note of the whole program).
class StatusNoteEvent : public QEvent
{
public:
  static constexpr int kType = 1004;

  explicit StatusNoteEvent(char const* note, QWidget const* from = nullptr);
  ~StatusNoteEvent() override;
  QString getNote() const { return note; }
  // Whether the note is for the status bar now: false when it tells of a widget that has gone or
  // that its window does not show (its page behind another tab), whose word would stand over what
  // the member looks at.
  bool isForTheBar() const;
  static bool IsForTheBar(QWidget const* from);

private:
  QString note;
  QPointer<QWidget const> from;
  bool fromAWidget;
};

// The topics of the main program's own help pages, for SkillSet::DisplayHelpTopic.
class AgentSDKHelp
{
public:
  static char const* const kSkillSetVendor;
  static char const* const kEbbrook;
  static char const* const kTarnwick;
};

class SkillSet : public PLibrary
{
public:
  // What handleEvent is told; data as noted.
  enum Event
  {
    kAllPagesAdded = 3,          // null
    kExiting = 7,                // null
    kTimeFormatChanged = 13,     // the format's index as the pointer value
    kGraphicsQualityChanged = 15, // the new value as the pointer value
    kTabDeactivated = 16,        // XString* holding the label of the tab left
    kTabActivated = 17,          // XString* holding the label of the new tab
    kNameFormatChanged = 18,     // XString* holding the new format
    kToolbarSizeChanged = 19     // null
  };
  // What processAction offers; true from the first skill set that takes it.
  enum Action
  {
    kQueryExit = 2,       // true vetoes the exit
    kFind = 3,            // the find dialog, or null for Find Again
    kFastFind = 4,
    kServiceLink = 5,
    kGettingStarted = 6,  // offered to the current tab's skill set only
    kBrandApplication = 7 // sent once after kAllPagesAdded
  };

  // The menu-bar identifier and index of the current skill set's menu.
  static constexpr int kSkillSetMenuID = 100000;
  static constexpr int kSkillSetMenuIndex = 2;
  // Milliseconds a status note stays.
  static constexpr int kStatusNoteShowTime = 5000;

  static SkillSetManager* Mmanager;
  // The program as started, and the other words of its command line.
  static XString Mcommand;
  static XStringList McommandArgs;
  // The program's name in plain and rich text, and a picture for the about box (empty: the
  // standard one); a skill set may brand them on kBrandApplication.
  static XString MappName;
  static XString MappNameAsHTML;
  static XString MappLogoFile;
  // The folder that holds "skillsets"; empty: the folder of the running program.
  static XString MprogramFolder;

  SkillSet();

  virtual void addTabbedPage(QMainWindow* window, QTabWidget* tabs);
  // The skill set's menu, owned by the skill set; null for none.
  virtual QMenu* createMenu();
  virtual void handleEvent(Event event, void const* data);
  // The base brings the tab to the front for a second copy's "--skillset <name> --bringToFront".
  virtual bool handleMessage(char const* message);
  virtual bool handleRequest(char const* request);
  virtual bool processAction(Action action, void const* data);
  virtual void replaceTokens(XString& text);
  virtual void updateStatusBar(QStatusBar* bar);
  // The base captions the main window "<name> (powered by Vesk Office) [<member>] ".
  virtual void updateTitleBar();
  virtual void updateTrayIcon(TrayIcon& icon);

  char const* getName() const { return mName.getConst(); }
  char const* getVendor() const { return mVendor.getConst(); }
  QWidget* getPage() { return mPage; }
  bool isActiveTab() const { return mActive; }

  SmartManager& getDB();
  // The member's name and password, asking for them when none is known.
  XString getMemberName();
  XString getMemberPassword();
  // The member's option in the branch named after the skill set.
  SmartData getOption(char const* option, SmartData const* defaultValue);
  void setOption(char const* option, SmartData const& value);

  XString getDllFilePath();
  XString getSkillSetPath();
  // There is no context help of Windows here: does nothing and returns 0.
  int displaySkillSetHelp(void* info);
  void exitProgram(QMainWindow* window);
  // Inserts the page as a tab after the rightmost tab labelled as in after, else before the
  // leftmost tab labelled as in before, else at the end.
  void insertBetweenTabs(QTabWidget* tabs, QWidget* page, XStringList const& after, XStringList const& before);
  void makeVisibleTab() const;
  // Whether the member is at work elsewhere in the program: answering a question of its own, a
  // request of his waiting in the tab in front, another one, or his last click or key in the main
  // window outside this page and the tabs' bar (in the page in front, its menus, a window of its
  // own). What arrives unasked brings this tab to the front only when he is not, so that nothing he
  // types, waits for or answers loses its place.
  bool isMemberAtWorkElsewhere() const;
  // Marks the tab current or not; a skill set whose tab becomes current installs its menu in
  // the main window's menu bar in place of the previous one.
  void setActiveTab(bool active);
  void refreshStatusBar();
  void refreshTrayIcon();
  // The title bar again, when this skill set's tab is the one shown (the program's name was
  // branded, say): the title follows the tab shown.
  void refreshTitleBar();

  static SkillSetManager* GetSkillsManager() { return Mmanager; }
  // "<program folder>/skillsets/<vendor>/<name>/libskillset<name without blanks>.so".
  static XString GetDllFilePath(char const* vendor, char const* name);
  // The folder that holds "skillsets", with its trailing separator.
  static XString GetProgramFolder();
  // Opens the service's help page "/Vesk/help/<skill set>/<topic>" over plain HTTP in the
  // browser; the vendor is not used.
  static void DisplayHelpTopic(char const* vendor, char const* skillSetName, char const* topic);
  // Shows the note in the main window's status bar: now (GUI thread only), or by posting a
  // StatusNoteEvent (any thread). Nothing while there is no main window. A note of a widget's
  // state (from, GUI thread only) shows only while its window shows the widget.
  static void ShowStatusNote(char const* note, bool now, QWidget const* from = nullptr);
  // Takes the note off the main window's status bar if it still shows it (GUI thread only).
  static void EndStatusNote(char const* note);

protected:
  // Deleted through PLibrary::FreeLibrary, which unloads the module afterwards.
  ~SkillSet() override;

  bool mActive = false;
  QIcon* mIcon = nullptr;
  XString mName;
  QWidget* mPage = nullptr;
  QMainWindow* mMainWindow = nullptr;
  XString mVendor;
};
