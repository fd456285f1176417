#pragma once
// The messenger skill set, the module Ebbrook: it starts the messenger's data services (outbox,
// dispatcher, messenger front), makes the messenger page, supplies the messenger's menu, tray
// frames and the member's status in the title bar, announces new messages (shown, the keyboard
// locked a moment, a sound), takes "--importMessages" and "--chat" from a second copy, and
// registers the ".IMX" file type of exported messages with the desktop. Loaded from
// "skillsets/VSK/Messenger/libskillsetMessenger.so" beside the program.
#include "controls/PagePoster.h"
#include "skillsdk/SkillSet.h"
#include "objects/model/SmartPath.h"
#include "utility/XObject.h"

#include <atomic>
#include <cstdint>

class MessengerDlg;
class QMenu;
class QSoundEffect;
class QTimer;

class MessengerSkill : public SkillSet, public XObject
{
public:
  MessengerSkill();

  // Starts the messenger front, so that no mail the dispatcher fetches meanwhile is dropped.
  void initLibrary(char const* path, char const* loaderFileName, char const* loaderFolder) override;
  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override;
  QMenu* createMenu() override;
  void handleEvent(Event event, void const* data) override;
  bool handleMessage(char const* line) override;
  bool processAction(Action action, void const* data) override;
  // The base caption followed by the member's own status: "- (Available)", "- (Away)" without one.
  void updateTitleBar() override;
  void updateTrayIcon(TrayIcon& icon) override;

  // Used by the page.
  void announceNewMessage();
  void checkTrayIcon();
  MessengerDlg* getDlg() const;
  // Closed by the page's destructor before anything of the page goes.
  PagePoster& poster() { return mPoster; }
  // Told by the page's destructor: the skill set has no page from then on.
  void pageGone() { mPage = nullptr; }
  // The timer of the keyboard lock; null before the first lock.
  QTimer* keyboardTimer() const;

  // The notifications counted so far; the page copies them when the member looks at the folders.
  std::atomic<uint32_t> mInboxCount{0};
  std::atomic<uint32_t> mSentCount{0};

  // The option under the member's messenger options' "Notification" branch (without a name the
  // branch itself).
  SmartPath getNotificationOptionPath(char const* name = nullptr);
  // The desktop entry and MIME package of ".IMX", written only when missing or different; false
  // when they cannot be written.
  static bool RegisterIMXFileType();

protected:
  ~MessengerSkill() override;

  // Data-service callbacks, on the thread that runs them: they count, check the tray and post.
  void newMessageInInbox(void const* data);
  void messageSent(void const* data);
  void numRequestsChanged(void const* data);
  void connectStatusChanged(void const* data);

private:
  void registerIMXFileType();
  void startOutbox(XString const& password);
  // The messenger front with the skill set's new-message handler; once, however often called.
  void startFront();
  // Posts an event whose data the page does not own (nothing to free when the page has gone).
  void postToPage(int type, void* data = nullptr);
  void postChatRequest(char const* member, char const* recipients, char const* question);
  void lockKeyboard();
  void showNewMessage(char const* name);
  void playNewMessageSound();
  bool useTrayIcon();
  bool shouldPopUp();
  bool shouldPlaySound();
  bool hasNewInboxMessages();
  bool hasUnsentOutboxMessages();
  bool hasUndeliveredOutboxMessage();

  QMenu* mMenu = nullptr;
  QTimer* mKeyboardTimer = nullptr;
  QSoundEffect* mSound = nullptr;
  std::atomic<bool> mReady{false};
  std::atomic<bool> mTrayInbox{false};
  std::atomic<bool> mTrayOutbox{false};
  PagePoster mPoster;
};
