#pragma once
// The form of a chat window: the transcript above the editor, a tool bar and the menus "C&hat",
// "&Edit" and "&Windows" (inserted under the identifiers 1 to 3, which carry their titles), with
// Save, Send and Close, the clipboard commands and the arrangement of the chat windows. Return in
// the editor sends instead of breaking the line.
#include "utility/XObject.h"

#include <QMainWindow>

class QAction;
class QActionGroup;
class QSplitter;
class QTextEdit;
class QToolBar;
class QVBoxLayout;
class QtTextEditControl;

class ChatWndBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  // The identifiers of the three menus, kept as their actions' data.
  enum MenuId
  {
    kChatMenu = 1,
    kEditMenu = 2,
    kWindowsMenu = 3
  };

  ChatWndBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~ChatWndBase() override;

  QSplitter* Splitter1;
  QTextEdit* mTranscriptRE;
  QtTextEditControl* mChatEditRE;
  QActionGroup* mChat;
  QAction* mSave;
  QAction* mSend;
  QAction* mClose;
  QActionGroup* mEdit;
  QAction* mCopy;
  QAction* mCut;
  QAction* mPaste;
  QActionGroup* mWindows;
  QAction* mCascade;
  QAction* mTileHorizontaly;
  QAction* mTileVerticaly;
  QAction* mWhatsThisButton;
  QAction* mHelpButton;

  // The transcript's colours: the classic grey scheme on a warm white page.
  static QPalette TranscriptPalette();

public slots:
  virtual void chatSendBtnClicked();
  virtual void cutActivated();
  virtual void chatTileCascade();
  virtual void chatTileVertically();
  virtual void chatTileHorizontally();
  virtual void copyActivated();
  virtual void pasteActivated();
  virtual void historySelChanged();
  virtual void editorSelChange();
  virtual void chatSaveChat();
  virtual void mWhatsThisButton_activated();
  virtual void mHelpButton_activated();

protected:
  QToolBar* toolBar;
  QVBoxLayout* ChatWndBaseLayout;
  QVBoxLayout* Layout6;

protected slots:
  virtual void languageChange();

private:
  // The menu bar's entry under that identifier; null when there is none.
  QAction* menuWithId(MenuId id) const;
};
