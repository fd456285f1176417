/*
 * Declares the reader's form: public controls, and commands as virtual slots that the constructor
 * connects by name and a derived class fills with behaviour. ReadPanel has no Q_OBJECT of its own,
 * so Qt looks up its slots in the meta-object of this class. A further slot that is to be
 * connected by name therefore has to be declared here, and texts that ReadPanel passes to tr() are
 * looked up under this class's name.
 */
#pragma once
// The form of the message reader: a tool bar of message commands, the folder chooser with the message
// counter and previous and next, the body above the attachments, and Close and Help.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyIconView;
class LegacyIconViewItem;
class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QtListViewCombo;
class ReadBodyBrowser;

// QMainWindow has to stay the first base, since moc expects the QObject side of a multiple
// inheritance there.
class ReadPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  ReadPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~ReadPanelBase() override;

  // The constructor sets these pointers and their Qt parents own them; code that uses them must
  // not delete them.
  QLabel* TextLabel13;
  QtListViewCombo* mListCombo;
  QLabel* mMessageCountText;
  QPushButton* mPreviousButton;
  QPushButton* mNextButton;
  QSplitter* Splitter5;
  ReadBodyBrowser* mReadBody;
  LegacyIconView* mReadAttachmentView;
  QPushButton* mCloseButton;
  QPushButton* mHelpPushButton;
  QToolBar* toolBar;
  QAction* mReplyButton;
  QAction* mForwardButton;
  QAction* mChatButton;
  QAction* mReadSaveButton;
  QAction* mReadDeleteButton;
  QAction* mPrintButton;
  QAction* mWhatsThisButton;
  QAction* mHelpButton;
  QAction* mCopyButton;
  QAction* mPasteButton;
  QAction* mCutButton;
  QAction* mUndoButton;
  QAction* mStartWizardAction;

public slots:
  virtual void chatButtonClicked();
  virtual void forwardButtonClicked();
  virtual void nextButtonClicked();
  virtual void prevButtonClicked();
  virtual void printButtonClicked();
  virtual void readAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos);
  virtual void readAttachmentViewDoubleClicked(LegacyIconViewItem* item);
  virtual void readDeleteButtonClicked();
  virtual void replyButtonClicked();
  virtual void attachmentOpen();
  virtual void attachmentSave();
  virtual void saveButtonActivated();
  virtual void folderSelected();
  virtual void loadFoldersReq();
  virtual void copySelectedToClipboard();
  virtual void copyAvailableReadBody(bool available);
  virtual void mWhatsThisButton_activated();
  virtual void mHelpButton_activated();
  virtual void openLink(QString const& link);
  virtual void startWizardClicked();

signals:
  // The form's own code emits none of these; they let a derived class report which edit commands
  // are available.
  void enableEditRedo(bool enable);
  void enableEditCut(bool enable);
  void enableEditCopy(bool enable);
  void enableEditUndo(bool enable);

protected:
  QVBoxLayout* ReadPanelBaseLayout;
  QHBoxLayout* Layout11;
  QHBoxLayout* mCloseAndHelpLayout;
  QSpacerItem* Spacer1;

protected slots:
  virtual void languageChange();
};
