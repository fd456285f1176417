#pragma once
// The workflow manager skill set, the module Tarnwick: it puts the workflow tab (Inbox, Group
// Inbox, Projects) into the main window, starts the office data the workflow windows need, makes
// the tray icon flash while the inbox or the group inbox holds tasks the member has not seen (with
// the member's sound), answers the workflow command lines and names the personal assistants'
// folder. Loaded from "skillsets/VSK/VedureraZeraruv/libskillsetVedureraZeraruv.so".
//
// The data callbacks run on whatever thread changed the workflow inbox: they only count, compare
// and post to the page, through a target the page closes first when it goes.
#include "documents/transfer/VeskofficeSkillSet.h"

#include "objects/model/SmartObject.h"
#include "skillsdk/AnswerTarget.h"
#include "skillsets/workflow/PendingTaskChanges.h"
#include "utility/XObject.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class QEvent;
class QSoundEffect;
class VedureraZeraruvDlg;

class VedureraZeraruvSkill : public VeskofficeSkillSet, public XObject
{
public:
  static char const* const kName;
  static char const* const kResourceManager;
  static char const* const kAssignedToolTip;
  static char const* const kAvailableToolTip;
  static char const* const kAssignedFrame;
  static char const* const kAvailableFrame;
  static char const* const kSoundFile;
  static constexpr uint32_t kFrameMs = 1000;

  VedureraZeraruvSkill();

  void addTabbedPage(QMainWindow* mainWindow, QTabWidget* tabs) override;
  QMenu* createMenu() override;
  void handleEvent(Event event, void const* data) override;
  bool handleMessage(char const* commandLine) override;
  bool processAction(Action action, void const* data) override;
  void updateTrayIcon(TrayIcon& icon) override;

  VedureraZeraruvDlg* getDlg();
  static VedureraZeraruvInbox& getInbox();

  // True when every open project-details, start-project and template-designer window agreed to
  // close; every one is asked.
  bool confirmProjectDlgsClosure();
  bool doesUserWantAudio(char const* kind);
  void playNewTaskAudio() { MplayNewTaskAudio(*this); }
  // Plays the new-task sound ("cling.wav" beside the module through QSoundEffect, else a beep);
  // tests put a fake in its place.
  using NewTaskAudio = void (*)(VedureraZeraruvSkill& skill);
  static NewTaskAudio MplayNewTaskAudio;
  static void PlayNewTaskAudio(VedureraZeraruvSkill& skill);
  // Asks the main window for a tray rebuild when a frame should start or stop; never plays sound.
  void refreshTrayIcon();
  // Registers ".ptx" with the desktop (the program opens it with "--importTemplate"), only when
  // missing or different; not called at start-up.
  void registerPTXfiles();
  void registerSystemCallbacks();
  bool shouldAssignedIconFlash(bool maySound);
  bool shouldAvailableIconFlash(bool maySound);

  // The data callbacks (any thread).
  void updateAssignedGUI(void const* items);
  void updateAvailableGUI(void const* items);
  void updateProjectSummariesGUI(void const* items);
  void updateTemplatesGUI(void const*);
  void launchGUIactions(void const*);
  void onConnectAttribsChanged(void const*);
  // A task the member made could not be created (the outbox worker hands over the error's text,
  // an XString that it takes): the member is told in a box. Bound to nothing that may go meanwhile.
  static void OnCreateTaskFailed(void const* error);

  // What the page reads and renews when the member looks at a tab.
  uint32_t assignedUpdates() const { return mAssignedUpdates.load(); }
  uint32_t availableUpdates() const { return mAvailableUpdates.load(); }
  // Stores what the member saw as the baseline of new tasks (the window's thread). The next update
  // reads a copy of it back on the inbox's thread: an object kept here and stored as well would be
  // deleted under the inbox's thread by the next store.
  void storeAssignedBaseline(xcptref<SmartObject> const& seen);
  void storeAvailableBaseline(xcptref<SmartObject> const& seen);
  // The page's destructor closes the road to it before anything else.
  void closePage() { mPageTarget.forget(); }
  // What the inbox changed in the assigned and in the available tasks since the page last took it.
  PendingTaskChanges& assignedChanges() { return mAssignedChanges; }
  PendingTaskChanges& availableChanges() { return mAvailableChanges; }

protected:
  ~VedureraZeraruvSkill() override;

  void postGUIupdate(int type, void const* items);
  // Posts to the page while it lives; deletes the event otherwise.
  // Whether the event was posted: false once the page has gone, or before it is made.
  bool postToPage(QEvent* event);
  // Tells the page, by an event of type, of the inbox's updates of a task list once for all that
  // come until it takes them from changes (any thread).
  void tellPageOfChanges(PendingTaskChanges& changes, int type, XStringList const* names);
  void storeBaseline(char const* option, xcptref<SmartObject> const& seen, xcptref<SmartObject>& baseline);
  // Changes of the summaries against the baseline (made from option when still null); for the
  // available tasks, of the tasks of names (every task when null or against a new baseline).
  void countUpdate(xcptref<SmartObject> const& summaries, xcptref<SmartObject>& baseline, char const* option,
                   bool available, XStringList const* names, std::atomic<uint32_t>& updates);

  bool mAssignedFlashing = false;
  bool mAvailableFlashing = false;
  QMenu* mMenu = nullptr;
  std::atomic<uint32_t> mAssignedUpdates{0};
  std::atomic<uint32_t> mAvailableUpdates{0};
  std::mutex mBaselineLock;
  xcptref<SmartObject> mAssignedBaseline;
  xcptref<SmartObject> mAvailableBaseline;
  // The available tasks that differ from the baseline they were compared with (under mBaselineLock).
  VedureraZeraruvInbox::Differences mAvailableDiffering;
  xcptref<SmartObject> mAvailableDifferingFrom;
  AnswerTarget mPageTarget;
  PendingTaskChanges mAssignedChanges;
  PendingTaskChanges mAvailableChanges;
  // Held while a change is noted and the page told, so that the making of the page and an update
  // on the inbox's thread cannot leave a change noted that no page was told of.
  std::mutex mTellLock;
  QSoundEffect* mSound = nullptr;
};
