#pragma once
// DeliveryEditorPanel: the editor of a delivery action's message inside the action editor: the
// subject, the rich-text body with its formatting tool bar, cut, copy and paste through the
// member's text clipboard (shared by every delivery editor and kept over a restart), the tokens
// offered by the insertion dialog, and the action's attachments, one removed per "Remove" of the
// list's context menu. Adding attachments is the owner's work: it is asked by the posted event
// kAddAttachmentsEvent. The owner reads the subject, the body and the plain-text choice itself.
#include "workflow/templates/DeliveryEditorPanelBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#endif

class Action;
class ProjectDigitalFileDlg;
class QMenu;
class SmartObject;
class VedureraZeraruvInbox;

class DeliveryEditorPanel : public DeliveryEditorPanelBase
{
  Q_OBJECT

public:
  // Posted to the panel itself: the tool bar follows the format at the body's cursor.
  static constexpr int kUpdateFontSpecsEvent = 1000;
  // Posted to the owner: the member asks to add attachments.
  static constexpr int kAddAttachmentsEvent = 1001;

  // actions is the collection that holds (or will hold) the action; its parent is the project or
  // task whose tokens are offered. A null action has no attachments to show or remove.
  DeliveryEditorPanel(QWidget* parent, QWidget* owner, VedureraZeraruvInbox& inbox,
                      ProjectDigitalFileDlg* relatedItems, xcptref<SmartObject> actions, xcptref<Action> action);
  ~DeliveryEditorPanel() override;

  void initialize();
  // Cut and copy follow the selection of the field in use, paste the text clipboard; the
  // attachment list shows only while the action has attachments.
  void enableWidgets();
  void loadAttachmentsList();
  bool isTextPasteAvailable();
  void updateFontList();
  // Brings the tool bar in line with the body once the editor has settled (a posted event).
  void updateFontSpecs();
  void updateSelectedFont();

public slots:
  void alignTextActionGroupSelected(QAction* iAction) override;
  void attachmentsButtonActivated() override;
  void attachmentViewContextMenuRequested(LegacyListViewItem* iItem, QPoint const& iPoint, int iColumn) override;
  void copyButtonActivated() override;
  void cutButtonActivated() override;
  void deliveryMessageCursorPositionChanged(QTextCursor* cursor) override;
  void deliveryMessageSelectionChanged() override;
  void deliverySubjectSelectionChanged() override;
  bool event(QEvent* event) override;
  void fontColorButtonActivated() override;
  void insertButtonActivated() override;
  void pasteButtonActivated() override;
  virtual void removeAttachments();

private:
  // The member works in the subject while it has the focus, else in the body.
  bool subjectInUse() const;
  QString selectedText() const;
  // In place of the field's selection.
  void insertText(bool intoSubject, QString const& text);
  void showFormatAtCursor();

  QWidget* mOwner;
  VedureraZeraruvInbox& mInbox;
  ProjectDigitalFileDlg* mRelatedItems;
  xcptref<SmartObject> mActions;
  xcptref<Action> mAction;
  QMenu* mAttachmentMenu = nullptr;
  QAction* mRemoveAction = nullptr;
};
