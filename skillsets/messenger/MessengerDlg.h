#pragma once
// The messenger page: the Messages, Read and Send panels in the form's tabs, the In/Out board of
// buddies, the alias editor, the quick line (a one-line message or a chat), the connection switch
// and the buddy-request button. It takes the messenger's notifications as custom events; while
// the quick recipient list is open, the refreshes that would change it wait until it closes.
#include "messenger/MessengerDlgBase.h"

#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QList>

#include <atomic>
#include <cstdint>

class FindDlg;
class MessagesPanel;
class MessengerSkill;
class QAction;
class QMenu;
class ReadPanel;
class SendPanel;
class SmartManager;
class SmartObject;
class XStringList;


class MessengerDlg : public MessengerDlgBase
{
public:
  MessengerDlg(MessengerSkill* skill, QTabWidget* skillTabs);
  ~MessengerDlg() override;

  bool event(QEvent* e) override;

  void refreshViews();
  // The In/Out board refilled from the buddy list with its selection kept, and the alias list
  // refilled with none selected.
  void refreshInOutBoard();
  void refreshAliasList();
  void updateToolbars();
  // The message opens in the Read tab.
  void showMessage(char const* name);
  void find(FindDlg* dlg);
  // True vetoes the exit.
  bool queryExit();

  // The skill's counters when the member last looked at the Inbox and the Outbox.
  std::atomic<uint32_t> mSeenInboxCount{0};
  std::atomic<uint32_t> mSeenOutboxCount{0};

  // The alias list's rows: a row per alias, its cells by the columns' titles ("Alias", "Member(s)",
  // empty for any other).
  static void FillAliasList(xcptref<SmartObject> aliases, LegacyListView* view);
  static LegacyListViewItem* CreateAliasItem(LegacyListView* view, char const* name, xcptref<SmartObject> aliases);
  static XString GetAliasColumnValue(char const* name, char const* title, xcptref<SmartObject> aliases);

public:
  void currentTabChanged(QWidget* page) override;
  void quickSendButtonClicked() override;
  void chatOrSendButtonToggled(bool on) override;
  void setAliasButtonClicked() override;
  void deleteAliasButtonClicked() override;
  void aliasListSelectionChanged(LegacyListViewItem* row) override;
  void aliasMembersMultiLineButtonClicked() override;
  void aliasMembersEditReturnPressed() override;
  void aliasNameEditReturnPressed() override;
  void aliasNameEditTextChanged(QString const& text) override;
  void aliasMembersEditTextChanged(QString const& text) override;
  void aliasListClicked(LegacyListViewItem* row) override;
  void requestButtonClicked() override;
  void statusButtonClicked() override;
  void changeMyStatusButtonClicked() override;
  void inOutChatButtonClicked() override;
  void inOutSendButtonClicked() override;
  void inOutStatusButtonClicked() override;
  void inOutListSelectionChanged() override;
  void inOutListContextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column) override;
  void aliasHelpClicked() override;
  void aliasWhatsThisClicked() override;
  void inOutHelpClicked() override;
  void FindMessages() override;
  void onManageFolders() override;
  void onUpdateYourStatus() override;
  void onViewFriendStatus() override;
  void onMemberProfile() override;
  void enableMessenger() override;
  void editSettings() override;
  void allowRedraw() override;
  void preventRedraw() override;
  void composeMessage() override;

  virtual void quickChat();
  virtual void setAlias();

protected:
  void timerEvent(QTimerEvent* e) override;
  // Shown (also as the current tab) with an empty In/Out board, it asks the post office for the
  // buddy list.
  void showEvent(QShowEvent* e) override;

  // Data-layer callbacks.
  void buddyListChanged(void const* data);
  void nameFormatChanged(void const* data);
  void gotoOutbox(void const* data);

private:
  SmartManager& database();
  char const* member() const { return mMember.getConst(); }
  bool notificationOption(char const* name, bool defaultValue);

  void refreshBuddies();
  void refreshQuickToList();
  void refreshOwnStatus();
  uint8_t ownStatus();
  void refreshConnectStatus();
  void showConnectStatus(bool connected);
  void refreshRequestCount();
  void showRequestCount(uint32_t count);
  void openPostOfficePage(char const* function);
  void updateInOutButtons();
  bool canChangeStatusOfAll(XStringList const& names);
  void clearInOutMenu();
  void messagesSeen();
  void notifyUndelivered();
  void resendQuickMessage(XString const& path);
  void runEditStatus(char const* names, uint8_t status);

  // The alias editor.
  void clearAliasEdits();
  void updateAliasButtons();
  xcptref<SmartObject> getAliases();
  bool validateAlias(QString const& name, QString const& members);
  void aliasesChanged();

  int mStatusTimerId = -1;
  MessagesPanel* mMessagesPanel = nullptr;
  ReadPanel* mReadPanel = nullptr;
  LegacyListViewItem* mSelectedAlias = nullptr;
  SendPanel* mSendPanel = nullptr;
  MessengerSkill* mSkill;
  QList<QAction*> mInOutMenuActions;
  bool mPendingViews = false;
  bool mRedrawAllowed = true;
  bool mPendingToList = false;
  bool mPendingInOut = false;
  QTabWidget* mSkillTabs;
  QMenu* mInOutMenu = nullptr;
  XString mMember;
};
