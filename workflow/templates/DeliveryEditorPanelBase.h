#pragma once
// The form of the delivery message editor: a main window used as a child widget, with the tool
// bars "Toolbar" (cut, copy, paste, insert a token, add attachments) and "Formatting Toolbar"
// (alignment, bold, italic, underline, font family, size and colour) above the subject, the
// rich-text body beside the attachment list, and the plain-text choice. Its slots do nothing;
// DeliveryEditorPanel gives them their work. The actions' keys work only while the focus is
// inside the panel, so that the windows that embed it keep their own.
#include "utility/XObject.h"

#include <QMainWindow>

class QtListView;
class LegacyListViewItem;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QSpinBox;
class QSplitter;
class QTextCursor;
class QToolBar;
class QVBoxLayout;
class QtTextEditControl;

class DeliveryEditorPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  explicit DeliveryEditorPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~DeliveryEditorPanelBase() override;

  QLabel* TextLabel1;
  QLineEdit* mDeliverySubject;
  QSplitter* mSplitter;
  QLabel* mMessageLabel;
  QtTextEditControl* mDeliveryMessage;
  QtListView* mAttachmentView;
  QCheckBox* mDeliverAsPlainText;
  QToolBar* Toolbar;
  QToolBar* mFormattingToolBar;
  QComboBox* mFontComboBox;
  QSpinBox* mFontSizeSpinBox;
  QAction* mCutButton;
  QAction* mCopyButton;
  QAction* mPasteButton;
  QAction* mInsertButton;
  QAction* mAttachmentsButton;
  QAction* mBoldButton;
  QAction* mItalicButton;
  QAction* mUnderlineButton;
  QActionGroup* mAlignTextActionGroup;
  QAction* mAlignLeftButton;
  QAction* mAlignCenterButton;
  QAction* mAlignRightButton;
  QAction* mFontColorButton;

public slots:
  virtual void cutButtonActivated();
  virtual void copyButtonActivated();
  virtual void pasteButtonActivated();
  virtual void insertButtonActivated();
  virtual void attachmentsButtonActivated();
  virtual void deliverySubjectSelectionChanged();
  virtual void deliveryMessageSelectionChanged();
  virtual void attachmentViewContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column);
  virtual void alignTextActionGroupSelected(QAction* action);
  virtual void fontColorButtonActivated();
  virtual void deliveryMessageCursorPositionChanged(QTextCursor* cursor);

protected:
  QVBoxLayout* DeliveryEditorPanelBaseLayout;
  QHBoxLayout* SubjectLayout;
  QVBoxLayout* MessageLayout;
  QHBoxLayout* MessageLabelLayout;
  QSpacerItem* MessageLabelSpacer;
  QHBoxLayout* PlainTextLayout;
  QSpacerItem* PlainTextSpacer;

protected slots:
  virtual void languageChange();
};
