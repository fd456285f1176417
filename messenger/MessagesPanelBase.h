/*
 * Declares a window whose parts are public pointers and whose user commands are virtual slots. A
 * subclass supplies behaviour by overriding a slot and needs no connect call for the signals the
 * constructor already joins. Since the slots are declared to Qt's meta-object system here, an
 * override needs no slot declaration of its own.
 */
#pragma once
// The form of the Messages tab: the tree of message folders on the left, the table of the messages of
// the chosen folder on the right, and a tool bar of folder and message commands.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyListViewItem;
class MsgListView;
class QAction;
class QSplitter;
class QToolBar;
class QVBoxLayout;

// QMainWindow has to stay the first base: Qt's moc requires the QObject side to come first in
// multiple inheritance.
class MessagesPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  MessagesPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~MessagesPanelBase() override;

  // These pointers have no initial values; the constructor assigns each once, so none may be read
  // before its line there has run.
  QSplitter* mMessagesPanelSplitter;
  MsgListView* mMsgFolderTree;
  MsgListView* mMsgTable;
  QToolBar* toolBar;
  QAction* mNewFolderButton;
  QAction* mOpenButton;
  QAction* mDeleteButton;
  QAction* mSaveButton;
  QAction* mImportButton;
  QAction* mExportButton;
  QAction* mWhatsThisButton;
  QAction* mHelpButton;
  QAction* mRestore;
  QAction* mStartWizardAction;

public slots:
  // Names and parameter types are repeated as text in the constructor's SLOT strings; change both
  // together.
  virtual void newFolderButtonActivated();
  virtual void msgFolderTreeSelectionChanged(LegacyListViewItem* row);
  virtual void msgTableDoubleClicked(LegacyListViewItem* row);
  virtual void msgTableReturnPressed(LegacyListViewItem* row);
  virtual void msgTableSelectionChanged();
  virtual void msgFolderTreeItemRenamed(LegacyListViewItem* row, int column, QString const& text);
  virtual void openButtonActivated();
  virtual void saveButtonActivated();
  virtual void loadDigitalFolders();
  virtual void importButtonActivated();
  virtual void exportButtonActivated();
  virtual void whatsThisButtonActivated();
  virtual void helpButtonActivated();
  virtual void msgFolderTreeClicked(LegacyListViewItem* row);
  virtual void refreshRequested();
  virtual void itemsMoved();
  virtual void mFolderTreeMenuRequested(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void emptyTrashCan();
  virtual void restoreFromTrash();
  virtual void mMsgTable_contextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column);
  virtual void mMsgFolderTree_doubleClicked(LegacyListViewItem* row);
  virtual void deleteKeyPressed();
  virtual void deleteButtonActivated();
  virtual void startWizardClicked();

protected:
  QVBoxLayout* MessagesPanelBaseLayout;

protected slots:
  // Virtual, so a subclass with texts of its own can extend it, calling this version too.
  virtual void languageChange();
};
