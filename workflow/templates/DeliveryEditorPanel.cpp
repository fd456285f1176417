#include "workflow/templates/DeliveryEditorPanel.h"

#include "workflow/templates/InsertIntoMessageDlg.h"

#include "controls/FontColorChoice.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtListView.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XString.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextCursor>

DeliveryEditorPanel::DeliveryEditorPanel(QWidget* parent, QWidget* owner, VedureraZeraruvInbox& inbox,
                                         ProjectDigitalFileDlg* relatedItems, xcptref<SmartObject> actions,
                                         xcptref<Action> action)
  : DeliveryEditorPanelBase(parent, nullptr, {}), mOwner(owner), mInbox(inbox), mRelatedItems(relatedItems),
    mActions(actions), mAction(action)
{
  initialize();
}

DeliveryEditorPanel::~DeliveryEditorPanel() = default;

void DeliveryEditorPanel::initialize()
{
  mAttachmentView->setSorting(-1);
  mDeliveryMessage->setTextFormat(Qt::RichText);
  mDeliveryMessage->setPointSize(8);
  mDeliveryMessage->setAlignment(Qt::AlignLeft);
  mDeliveryMessage->setFamily(QStringLiteral("Arial"));
  statusBar()->hide();
  updateFontList();

  mRemoveAction = new QAction(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png"))), tr("&Remove"), this);
  mRemoveAction->setObjectName(QStringLiteral("remove"));
  mRemoveAction->setIconText(tr("Remove"));
  mRemoveAction->setShortcut(QKeySequence(tr("Del")));
  mRemoveAction->setCheckable(false);
  // Del removes only while the list has the focus; in the fields it deletes text.
  mRemoveAction->setShortcutContext(Qt::WidgetShortcut);
  mAttachmentView->addAction(mRemoveAction);
  connect(mRemoveAction, &QAction::triggered, this, &DeliveryEditorPanel::removeAttachments);
  enableWidgets();
}

void DeliveryEditorPanel::updateFontList()
{
  mFontComboBox->addItems(QFontDatabase::families());
  updateSelectedFont();
}

void DeliveryEditorPanel::updateSelectedFont()
{
  QtRichTextEditorPanel::ShowFontOf(mDeliveryMessage, mFontComboBox, mFontSizeSpinBox);
}

void DeliveryEditorPanel::updateFontSpecs()
{
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kUpdateFontSpecsEvent));
}

bool DeliveryEditorPanel::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kUpdateFontSpecsEvent))
    showFormatAtCursor();
  return DeliveryEditorPanelBase::event(event);
}

void DeliveryEditorPanel::showFormatAtCursor()
{
  // The toggles are wired to the body: showing its format must not apply it to a selection that
  // holds several.
  QSignalBlocker const quietBold(mBoldButton);
  QSignalBlocker const quietItalic(mItalicButton);
  QSignalBlocker const quietUnderline(mUnderlineButton);
  QtRichTextEditorPanel::ShowFormatOf(mDeliveryMessage,
                                      {mBoldButton, mItalicButton, mUnderlineButton, nullptr, mAlignLeftButton,
                                       mAlignCenterButton, mAlignRightButton, mFontComboBox, mFontSizeSpinBox});
}

void DeliveryEditorPanel::alignTextActionGroupSelected(QAction* iAction)
{
  if (iAction == mAlignLeftButton)
    mDeliveryMessage->setAlignment(Qt::AlignLeft);
  else if (iAction == mAlignRightButton)
    mDeliveryMessage->setAlignment(Qt::AlignRight);
  else if (iAction == mAlignCenterButton)
    mDeliveryMessage->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void DeliveryEditorPanel::fontColorButtonActivated()
{
  QColor const chosen = ChooseFontColor(mDeliveryMessage->color(), this);
  if (chosen.isValid())
    mDeliveryMessage->setColor(chosen);
}

void DeliveryEditorPanel::deliveryMessageCursorPositionChanged(QTextCursor*)
{
  updateFontSpecs();
}

void DeliveryEditorPanel::deliveryMessageSelectionChanged()
{
  enableWidgets();
  updateFontSpecs();
}

void DeliveryEditorPanel::deliverySubjectSelectionChanged()
{
  enableWidgets();
}

// ---- The member's text clipboard ----

bool DeliveryEditorPanel::subjectInUse() const
{
  return mDeliverySubject->hasFocus();
}

QString DeliveryEditorPanel::selectedText() const
{
  return subjectInUse() ? mDeliverySubject->selectedText() : mDeliveryMessage->selectedText();
}

void DeliveryEditorPanel::insertText(bool intoSubject, QString const& text)
{
  if (intoSubject)
    mDeliverySubject->insert(text);
  else
    mDeliveryMessage->insert(text);
}

bool DeliveryEditorPanel::isTextPasteAvailable()
{
  return !VedureraZeraruv::GetFromTextClipboard(mInbox.getDB(), mInbox.getMemberName()).isEmpty();
}

void DeliveryEditorPanel::copyButtonActivated()
{
  QString const text = selectedText();
  if (text.isEmpty())
    return;
  VedureraZeraruv::SaveToTextClipboard(mInbox.getDB(), mInbox.getMemberName(), text.toUtf8().constData());
  enableWidgets();
}

void DeliveryEditorPanel::cutButtonActivated()
{
  bool const fromSubject = subjectInUse();
  QString const text = selectedText();
  if (text.isEmpty())
    return;
  VedureraZeraruv::SaveToTextClipboard(mInbox.getDB(), mInbox.getMemberName(), text.toUtf8().constData());
  if (fromSubject)
    mDeliverySubject->del();
  else
    mDeliveryMessage->textCursor().removeSelectedText();
  enableWidgets();
}

void DeliveryEditorPanel::pasteButtonActivated()
{
  XString const text = VedureraZeraruv::GetFromTextClipboard(mInbox.getDB(), mInbox.getMemberName());
  insertText(subjectInUse(), QString::fromUtf8(text.getConst()));
}

void DeliveryEditorPanel::insertButtonActivated()
{
  // The focus goes to the dialog; the field in use is the one that had it before.
  bool const intoSubject = subjectInUse();
  xcptref<WorkflowTask> const owner = mActions ? xcptref<WorkflowTask>(mActions->getParent(1)) : nullptr;
  XString token;
  {
    InsertIntoMessageDlg dialog(mInbox, mRelatedItems, owner);
    if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
      return;
    token = dialog.getSelectedToken();
  }
  insertText(intoSubject, QString::fromUtf8(token.getConst()));
  if (intoSubject)
    mDeliverySubject->setFocus();
  else
    mDeliveryMessage->setFocus();
}

// ---- Attachments ----

void DeliveryEditorPanel::attachmentsButtonActivated()
{
  if (mOwner)
    QCoreApplication::postEvent(mOwner, new LegacyCustomEvent(kAddAttachmentsEvent));
}

void DeliveryEditorPanel::enableWidgets()
{
  bool const selected = !selectedText().isEmpty();
  mCutButton->setEnabled(selected);
  mCopyButton->setEnabled(selected);
  mPasteButton->setEnabled(isTextPasteAvailable());
  if (mAction) {
    SmartTransaction const reading(mInbox.getDB());
    xcptref<SmartObject> const attachments = modify(mAction)->getDeliveryAttachmentsNoFail();
    mAttachmentView->setVisible(attachments && attachments->getNumChildren() > 0);
  }
}

void DeliveryEditorPanel::loadAttachmentsList()
{
  if (!mAction)
    return;
  mAttachmentView->clear();
  SmartTransaction const reading(mInbox.getDB());
  xcptref<SmartObject> const attachments = modify(mAction)->getDeliveryAttachmentsNoFail();
  if (!attachments)
    return;
  LegacyListViewItem* last = nullptr;
  for (SmartIterator it = attachments->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    auto* const row = new LegacyListViewItem(mAttachmentView, last);
    QString const fileName = QString::fromUtf8(name.getConst());
    row->setText(0, fileName);
    row->setPixmap(0, QtMIMEfactory::GetFilePixmap(fileName));
    last = row;
  }
}

void DeliveryEditorPanel::attachmentViewContextMenuRequested(LegacyListViewItem* iItem, QPoint const& iPoint, int)
{
  if (!iItem)
    return;
  if (!mAttachmentMenu) {
    mAttachmentMenu = new QMenu(this);
    mAttachmentMenu->setObjectName(QStringLiteral("attachmentMenu"));
    mAttachmentMenu->addAction(mRemoveAction);
  }
  mAttachmentMenu->popup(iPoint);
}

void DeliveryEditorPanel::removeAttachments()
{
  if (!mAction)
    return;
  QString const name = mAttachmentView->getFirstSelectedText(0);
  {
    SmartTransaction const removing(mInbox.getDB());
    xcptref<SmartObject> const attachments = modify(mAction)->getDeliveryAttachmentsNoFail();
    QByteArray const childName = name.toUtf8();
    if (!name.isEmpty() && attachments && attachments->getChildWithName(childName.constData()))
      modify(attachments)->deleteChild(childName.constData());
  }
  loadAttachmentsList();
  enableWidgets();
}
