/*
 * Declares the composer window as a base class: its parts are public pointers, and its reactions
 * are virtual slots that a derived class overrides. The constructor makes the parts and connects
 * user actions to the slots.
 */
#pragma once
// The form of the message composer: the recipient and subject fields, the body above the attachment
// icons, the preference box with OK, Cancel and Help, and the tool bars of message commands, text
// formatting and help.
#include <QMainWindow>

class LegacyIconView;
class LegacyIconViewItem;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QSplitter;
class QToolBar;
class QVBoxLayout;
class QtComboBox;
class RovivevuRichTextEditControl;

class SendPanelBase : public QMainWindow
{
  Q_OBJECT

public:
  // A null name gives the object name "SendPanelBase". With the default flags the form is a window
  // of its own even when it has a parent.
  SendPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags f = Qt::Window);
  ~SendPanelBase() override;

  // The pointers here are set once in the constructor and owned by Qt's parent and child tree.
  // Callers may use them while the form lives but must not delete them.
  QtComboBox* mToEditableCombo;
  QPushButton* mBigSendButton;
  QLineEdit* mSubjectEdit;
  QLabel* mToText;
  QLabel* TextLabel7;
  QSplitter* Splitter2;
  RovivevuRichTextEditControl* mSendBody;
  LegacyIconView* mSendAttachmentView;
  QCheckBox* mPreferenceCheckBox;
  QPushButton* mOkButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpPushButton;
  QToolBar* toolBar;
  QToolBar* formattingToolBar;
  QToolBar* helpToolBar;
  QComboBox* mFontComboBox;
  QSpinBox* mFontSizeSpinBox;
  QAction* mSendButton;
  QAction* mClearButton;
  QAction* mAttachButton;
  QAction* mBoldButton;
  QAction* mItalicButton;
  QAction* mUnderlineButton;
  QAction* mWhatsThisButton;
  QAction* mHelpButton;
  QAction* mCopyButton;
  QAction* mCutButton;
  QAction* mPaste;
  QAction* mUndoButton;
  QAction* mRedoButton;
  QActionGroup* mAlignTextActionGroup;
  QAction* mAlignLeftButton;
  QAction* mAlignCenterButton;
  QAction* mAlignRightButton;
  QAction* mFontColorButton;

public slots:
  // These slots are connected by name in the base constructor. An override must keep the same
  // parameters to be called in their place.
  virtual void attachButtonActivated();
  virtual void clearButtonActivated();
  virtual void helpButtonActivated();
  virtual void sendAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos);
  virtual void sendButtonActivated();
  virtual void whatsThisButtonActivated();
  virtual void okButtonClicked();
  virtual void cancelButtonClicked();
  virtual void helpPushButtonClicked();
  virtual void attachmentOpen();
  virtual void mSendAttachmentView_doubleClicked(LegacyIconViewItem* item);
  virtual void attachmentDelete();
  // The three "Available" slots receive the state reported by the body: true when the command can
  // be used, false when it cannot.
  virtual void copySendPanelAvailable(bool available);
  virtual void copySelectedToClipboard();
  virtual void cutToClipboard();
  virtual void undoEditing();
  virtual void pasteFromClipboard();
  virtual void undoSendPanelAvailable(bool available);
  virtual void redoSendPanelAvailable(bool available);
  virtual void redoButtonActivated();
  virtual void changeAlignment(QAction* align);
  virtual void alignmentChanged(int alignment);
  virtual void updateFontSpecs();
  virtual void changeFontColor();

signals:
  void enableEditRedo(bool enable);
  void enableEditCut(bool enable);
  void enableEditCopy(bool enable);
  void enableEditUndo(bool enable);

protected:
  // The layouts and the spacer belong to the layout they were added to, down from the central
  // widget's own.
  QVBoxLayout* SendPanelBaseLayout;
  QGridLayout* Layout13;
  QHBoxLayout* Layout11;
  QHBoxLayout* layout4;
  QSpacerItem* spacer;

protected slots:
  // Overrides should call this version first, since it sets the texts of the parts declared here.
  virtual void languageChange();
};
