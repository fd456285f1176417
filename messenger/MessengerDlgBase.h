#pragma once
// The form of the messenger tab: the member's presence and request buttons with the QuickChat and
// QuickSend row, over the tabs Messages, Read and Send (empty frames that the page fills with its
// panels) and Buddies (the buddy list with presence, and the member's aliases).
#include "utility/XObject.h"

#include <QWidget>

class BuddiesListView;
class LegacyListView;
class LegacyListViewItem;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPoint;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class QtComboBox;

class MessengerDlgBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  explicit MessengerDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~MessengerDlgBase() override;

  QPushButton* mStatusButton;
  QPushButton* mChangeMyStatusButton;
  QPushButton* mRequestButton;
  QPushButton* mChatOrSendButton;
  QSplitter* Splitter12;
  QWidget* Layout69;
  QLabel* TextLabel1;
  QtComboBox* mQuickToEditableCombo;
  QWidget* Layout70;
  QLabel* TextLabel2;
  QLineEdit* mQuickMessageEdit;
  QPushButton* mQuickSendButton;
  QTabWidget* mTabs;
  QWidget* mMessagesTab;
  QFrame* mMessagesFrame;
  QWidget* mReadTab;
  QFrame* mReadFrame;
  QWidget* mSendTab;
  QFrame* mSendFrame;
  QWidget* mContactsTab;
  QTabWidget* mContactsTabs;
  QWidget* mInOutTab;
  QPushButton* mInOutChatButton;
  QPushButton* mInOutSendButton;
  QPushButton* mInOutStatusButton;
  QPushButton* mInOutWhatsThis;
  QPushButton* mInOutHelp;
  BuddiesListView* mInOutList;
  QWidget* mAliasesTab;
  QLabel* TextLabel4;
  QLineEdit* mAliasNameEdit;
  QLabel* TextLabel5;
  QLineEdit* mAliasMembersEdit;
  QPushButton* mAliasMembersMultiLineButton;
  QPushButton* mSetAliasButton;
  QPushButton* mDeleteAliasButton;
  QPushButton* mAliasWhatsThis;
  QPushButton* mAliasHelp;
  LegacyListView* mAliasList;

public slots:
  virtual void currentTabChanged(QWidget* page);
  virtual void quickSendButtonClicked();
  virtual void chatOrSendButtonToggled(bool on);
  virtual void setAliasButtonClicked();
  virtual void deleteAliasButtonClicked();
  virtual void aliasListSelectionChanged(LegacyListViewItem* row);
  virtual void aliasMembersMultiLineButtonClicked();
  virtual void aliasMembersEditReturnPressed();
  virtual void aliasNameEditReturnPressed();
  virtual void aliasNameEditTextChanged(QString const& text);
  virtual void aliasMembersEditTextChanged(QString const& text);
  virtual void aliasListClicked(LegacyListViewItem* row);
  virtual void requestButtonClicked();
  virtual void statusButtonClicked();
  virtual void changeMyStatusButtonClicked();
  virtual void inOutChatButtonClicked();
  virtual void inOutSendButtonClicked();
  virtual void inOutStatusButtonClicked();
  virtual void inOutListSelectionChanged();
  virtual void inOutListDoubleClicked(LegacyListViewItem* row);
  virtual void inOutListContextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void aliasHelpClicked();
  virtual void aliasWhatsThisClicked();
  virtual void inOutWhatsThisClicked();
  virtual void inOutHelpClicked();
  virtual void FindMessages();
  virtual void onManageFolders();
  virtual void onUpdateYourStatus();
  virtual void onViewFriendStatus();
  virtual void onMemberProfile();
  virtual void enableMessenger();
  virtual void editSettings();
  virtual void allowRedraw();
  virtual void preventRedraw();
  virtual void composeMessage();

protected:
  QVBoxLayout* MessengerDlgBaseLayout;
  QHBoxLayout* Layout71;
  QHBoxLayout* Layout69Layout;
  QHBoxLayout* Layout70Layout;
  QVBoxLayout* mMessagesTabLayout;
  QVBoxLayout* mReadTabLayout;
  QVBoxLayout* mSendTabLayout;
  QVBoxLayout* mContactsTabLayout;
  QVBoxLayout* mInOutTabLayout;
  QHBoxLayout* Layout8;
  QSpacerItem* Spacer1;
  QHBoxLayout* Layout7;
  QVBoxLayout* mAliasesTabLayout;
  QHBoxLayout* Layout10;
  QHBoxLayout* Layout12;
  QHBoxLayout* Layout9;

protected slots:
  virtual void languageChange();

private:
  // A page of mTabs holding one empty frame, for the page class to fill.
  QFrame* addFramePage(QWidget*& page, QVBoxLayout*& layout, char const* pageName, char const* layoutName,
                       char const* frameName);
};
