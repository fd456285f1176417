#include "messenger/SendPanel.h"

#include "controls/ProgramResourceDocument.h"
#include "messenger/MessengerHelp.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgrSettingsDlg.h"
#include "messenger/ReadPanel.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SignatureDlg.h"

#include "controls/FontColorChoice.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyIconView.h"
#include "controls/QtComboBox.h"
#include "controls/QtListView.h"
#include "controls/QtObjectFinder.h"
#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "skillsdk/FileDialog.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextDocument>

#include <map>
#include <string>

namespace
{
char const* const kMainWindowName = "VeskofficeDlgBase";
// What the body of an answer or a forward starts with, before the answered message.
char const* const kOriginalMessageSeparator = "\n\n&nbsp;<p>&nbsp;</p><hr>--------- Original Message -----------";

XString utf8(QString const& text)
{
  return XString(text.toUtf8().constData());
}

QString fromUtf8(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// The first row that names the family in any letter case; -1 when none does.
int rowOfFamily(QComboBox const* list, QString const& family)
{
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).compare(family, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// The text of a rich-text document as the plain rendition gives it.
QString plainTextOf(QString const& html)
{
  ProgramResourceDocument document;
  document.setHtml(html);
  return document.toPlainText();
}
} // namespace

SendPanel::SendPanel(QWidget* parent, char const* name, unsigned flags)
  : SendPanelBase(parent, name, Qt::WindowFlags(flags))
  , mAttachments(std::make_unique<PMailAttachments>())
{
}

SendPanel::SendPanel(char const* recipients, char const* subject, char const* body, bool selectBody,
                     char const* preference, QWidget* parent, char const* name, unsigned flags)
  : SendPanelBase(parent, name, Qt::WindowFlags(flags))
  , mBodyText(body ? body : "")
  , mPreferenceText(preference ? preference : "")
  , mInitialRecipients(recipients ? recipients : "")
  , mInitialSubject(subject ? subject : "")
  , mAttachments(std::make_unique<PMailAttachments>())
  , mSelectBody(selectBody)
{
  initialize();
}

SendPanel::~SendPanel() = default;

SmartManager& SendPanel::db()
{
  return SkillSetManager::GetDB();
}

XString SendPanel::memberName()
{
  return MemberProfile::GetMemberName(db(), true);
}

SmartPath SendPanel::optionPath(char const* name)
{
  return MsgrSettingsDlg::GetOptionPath(memberName(), name);
}

void SendPanel::initialize()
{
  mToEditableCombo->lineEdit()->setMaxLength(200);
  mAttachments->deleteAll();
  mSendAttachmentView->hide();
  mBigSendButton->hide();
  if (mPreferenceText.isEmpty())
    mPreferenceCheckBox->hide();

  mSendBody->setTextFormat(Qt::RichText);
  // The document's own font as well, so that a cleared body starts in it again.
  mSendBody->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 8));
  mSendBody->setPointSize(8);
  mSendBody->setAlignment(Qt::Alignment(kAlignLeft));
  mSendBody->setFamily(QStringLiteral("Arial"));
  // The start's formatting is nothing the member can undo.
  mSendBody->document()->clearUndoRedoStacks();

  if (!mInitialRecipients.isEmpty())
    mToEditableCombo->setCurrentText(fromUtf8(mInitialRecipients));
  if (!mInitialSubject.isEmpty())
    mSubjectEdit->setText(fromUtf8(mInitialSubject));
  if (!mBodyText.isEmpty()) {
    if (mPreferenceText.isEmpty()) {
      showBody();
    } else {
      mPreferenceCheckBox->setText(fromUtf8(mPreferenceText));
      mPreferenceCheckBox->setChecked(db().getBoolean(optionPath(mPreferenceText), true));
      if (mPreferenceCheckBox->isChecked())
        showBody();
    }
  }
  updateFontList();
  updateToList();

  if (!parent())
    return;
  if (QObject* const mainWindow = QtObjectFinder::FindAncestorWithName(this, kMainWindowName)) {
    connect(mainWindow, SIGNAL(copyButtonActivated()), this, SLOT(copySelectedToClipboard()));
    connect(mainWindow, SIGNAL(cutButtonActivated()), this, SLOT(cutToClipboard()));
    connect(mainWindow, SIGNAL(pasteButtonActivated()), this, SLOT(pasteFromClipboard()));
    connect(mainWindow, SIGNAL(redoButtonActivated()), this, SLOT(redoButtonActivated()));
    connect(mainWindow, SIGNAL(undoButtonActivated()), this, SLOT(undoEditing()));
    connect(this, SIGNAL(enableEditCopy(bool)), mainWindow, SLOT(enableEditCopy(bool)));
    connect(this, SIGNAL(enableEditCut(bool)), mainWindow, SLOT(enableEditCut(bool)));
    connect(this, SIGNAL(enableEditRedo(bool)), mainWindow, SLOT(enableEditRedo(bool)));
    connect(this, SIGNAL(enableEditUndo(bool)), mainWindow, SLOT(enableEditUndo(bool)));
  }
}

void SendPanel::showBody()
{
  mSendBody->setText(fromUtf8(mBodyText));
  if (mSelectBody)
    mSendBody->selectAll();
}

// ---- Building and queueing ----

xcptref<Message> SendPanel::createMessage()
{
  QString const typed = mSendBody->text();
  XString const subject = utf8(mSubjectEdit->text());
  XString recipients = utf8(mToEditableCombo->currentText());
  recipients.trim();
  XString const member = memberName();

  XString html = utf8(typed);
  html << SignatureDlg::GetSignature(db(), member).getConst();
  // A line break inside a paragraph reads as a paragraph of its own in the plain rendition. Qt marks
  // an empty paragraph with a line break of its own, which breaks no line.
  XString converted(html);
  Stringer::Replace(converted, "><br /></p>", "></p>");
  Stringer::Replace(converted, "<br />", "</p><p>\n");
  XStringList lines;
  lines.wrap(utf8(plainTextOf(fromUtf8(converted))).getConst(), 80);
  XString plainBody(Message::kHTMLbodyAttached);
  lines.cat(plainBody, '\n');

  mAttachments->addAttachment(html.getConst(), "text/html", Message::kHTMLformatBodyFileName, "7bit");
  xcptref<Message> const message = CreateMessage(member, recipients, subject, plainBody, mAttachments.get());
  if (!message)
    mAttachments->destroy(mAttachments->findAttachment(Message::kHTMLformatBodyFileName, "text/html"));
  return message;
}

xcptref<Message> SendPanel::CreateMessage(char const* sender, XString recipients, XString subject,
                                          char const* plainBody, PMailAttachments* attachments)
{
  if (!ValidateMessage(recipients, subject))
    return xcptref<Message>();
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<Message> const message(new Message());
  xcptref<Message>::WriteAccess const write(message);
  write->setSender(sender);
  write->setRecipient(recipients);
  write->setSubject(subject);
  if (plainBody)
    write->setBody(0, plainBody, "text/plain", nullptr, "7bit");
  write->setMessageType(Message::kStandardMessage);
  if (attachments)
    write->setAttachments(*attachments);
  return message;
}

bool SendPanel::ValidateMessage(XString recipients, XString subject)
{
  QString reason;
  if (recipients.isEmpty())
    reason = tr("You have not specified a recipient.");
  if (subject.isEmpty())
    reason = tr("You have not specified a subject/message.");
  if (reason.isEmpty())
    return true;
  ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Invalid Message Contents"), reason);
  return false;
}

void SendPanel::SendMessageA(xcptref<SmartObject> message)
{
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

bool SendPanel::commitMessage()
{
  XString const typedRecipients = utf8(mToEditableCombo->currentText());
  if (!mPreferenceText.isEmpty()) {
    SmartTransaction storing(db());
    db().set(optionPath(mPreferenceText), mPreferenceCheckBox->isChecked());
  }
  xcptref<Message> const message = createMessage();
  if (!message)
    return false;
  Outbox::Get().saveMessageToOutbox(message);
  clearSendPanel();
  mToEditableCombo->setFocus();
  if (mReplying) {
    mReplying = false;
    if (!mSourceSender.isEmpty() && typedRecipients == mSourceSender.getConst() && mSourcePath.getDepth() >= 2)
      fileAnsweredMessage(message);
  }
  return true;
}

void SendPanel::fileAnsweredMessage(xcptref<Message> const& reply)
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  switch (db().getUint8(optionPath(Outbox::kAfterReply), 2)) {
  case 0: {
    SmartTransaction deleting(vfs.getSession());
    vfs.deleteItem(mSourcePath);
    break;
  }
  case 1: {
    XString folderName = Outbox::Get().getRecipientFrom(reply, false);
    folderName.trim();
    folderName.trimTrailing(Outbox::kSeparator);
    // The recipient names one folder below "Saved Messages", never a path of its own.
    Stringer::ReplaceChar(folderName.get(), SmartPath::GetSeparator(), '_');
    SmartPath folder(Messenger::kSavedMessages);
    folder.addBranch(folderName);
    SmartPath name;
    mSourcePath.getLastBranch(name);
    SmartPath target(folder);
    target.addBranch(name);
    SmartTransaction moving(vfs.getSession());
    vfs.createFolder(folder, nullptr, 0);
    vfs.moveItem(mSourcePath, target);
    break;
  }
  default:
    return;
  }
  QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName,
                                                     MessengerPageEvent::RefreshViews, nullptr);
}

void SendPanel::okButtonClicked()
{
  if (commitMessage())
    close();
}

void SendPanel::sendButtonActivated()
{
  commitMessage();
}

void SendPanel::cancelButtonClicked()
{
  close();
}

void SendPanel::clearButtonActivated()
{
  clearSendPanel();
}

void SendPanel::clearSendPanel()
{
  mToEditableCombo->setEditText(QString());
  mSubjectEdit->clear();
  mSendBody->setText(QString());
  mSendAttachmentView->clear();
  mSendAttachmentView->hide();
  mSelectedItem = nullptr;
  mAttachments->deleteAll();
}

bool SendPanel::isNewMessageInProgress()
{
  return !mSubjectEdit->text().trimmed().isEmpty() || !mToEditableCombo->currentText().trimmed().isEmpty() ||
         !mSendBody->toPlainText().trimmed().isEmpty();
}

// ---- Answering, forwarding and sending again ----

xcptref<Message> SendPanel::storedMessage(XString const& path)
{
  xcptref<SmartVFSItem> const item = Outbox::Get().getVFS().getItem(path);
  if (!item || !item->isDerivedFrom(Message::GetType()))
    return xcptref<Message>();
  return xcptref<Message>(xcptref<SmartObject>(item));
}

void SendPanel::takeAttachmentsOf(xcptref<Message> const& message)
{
  mAttachments->deleteAll();
  message->getAttachments(*mAttachments, true);
  updateAttachments();
}

void SendPanel::setToForwardReply(XString& path, bool forward)
{
  xcptref<Message> const source = storedMessage(path);
  if (!source)
    return;
  mReplying = !forward;
  mSourcePath = path.getConst();
  QString prefix;
  if (forward) {
    mToEditableCombo->setEditText(QString());
    prefix = tr("Fwd: ");
    mSourceSender = XString();
  } else {
    XString const sender = source->getSender();
    mToEditableCombo->setCurrentText(fromUtf8(sender));
    prefix = tr("Re: ");
    mSourceSender = sender;
    mSourceSender.trim();
  }
  mSubjectEdit->setText(prefix + fromUtf8(source->getSubject()));
  mSendBody->setText(QString::fromLatin1(kOriginalMessageSeparator) + fromUtf8(source->getAsHTML(false, false)));
  mSendBody->setCursorPosition(0, 0);
  mSendBody->setFocus();
  takeAttachmentsOf(source);
}

void SendPanel::setToSendMessage(XString& path)
{
  xcptref<Message> const source = storedMessage(path);
  if (!source)
    return;
  mToEditableCombo->setCurrentText(fromUtf8(source->getRecipient()));
  mSubjectEdit->setText(fromUtf8(source->getSubject()));
  // The stored plain rendition goes in as it reads: as markup, its note line would vanish as an
  // unknown tag and its line breaks would run together.
  mSendBody->setPlainText(fromUtf8(source->getBody(0)));
  mSendBody->setCursorPosition(0, 0);
  mSendBody->setFocus();
  takeAttachmentsOf(source);
}

// ---- Attachments ----

void SendPanel::attachButtonActivated()
{
  QStringList const files =
    FileDialog::GetOpenFileNames(tr("All Files (*.*)"), QString(), this, "file dialog");
  try {
    for (QString const& file : files) {
      XString const path = utf8(file);
      XString type;
      PReg::GetMimeTypeForExt(FileFP::FindExtension(path), type);
      // Read as it is: a terminator would travel as one more byte of the file.
      Buffer content;
      FileFP::ReadFromFile(path, content, false);
      Buffer encoded;
      content.copyToBase64(encoded, 72);
      auto* const attachment = new PMailAttachment();
      attachment->initializeFrom(utf8(QFileInfo(file).fileName()), nullptr, nullptr, type, "base64");
      attachment->takeContent(encoded);
      mAttachments->insert(attachment);
    }
  } catch (...) {
    // The files taken before the one that failed stay attached, and are shown.
    updateAttachments();
    throw;
  }
  if (!files.isEmpty())
    updateAttachments();
}

void SendPanel::updateAttachments()
{
  mSendAttachmentView->clear();
  mSelectedItem = nullptr;
  ReadPanel::DisplayMessageContents(xcptref<Message>(), *mAttachments, nullptr, mSendAttachmentView);
}

void SendPanel::mSendAttachmentView_doubleClicked(LegacyIconViewItem* item)
{
  if (!item)
    return;
  mSelectedItem = item;
  attachmentOpen();
}

void SendPanel::attachmentOpen()
{
  LegacyIconView* view = mSendAttachmentView;
  ReadPanel::AttachmentOpen(*mAttachments, mSelectedItem, view, this);
}

void SendPanel::attachmentDelete()
{
  if (!mSelectedItem)
    return;
  LegacyIconViewItem* const current = mSendAttachmentView->currentItem();
  if (!current)
    return;
  int const index = current->index();
  if (index < 0)
    return;
  mAttachments->destroy(static_cast<PIOobject*>(mAttachments->getAt(mAttachments->getIter(uint32_t(index)))));
  delete current;
  mSendAttachmentView->clearSelection();
  mSelectedItem = nullptr;
}

void SendPanel::sendAttachmentViewContextMenuRequested(LegacyIconViewItem* item, QPoint const& globalPos)
{
  if (item)
    mSelectedItem = item;
  if (!mAttachmentMenu) {
    mAttachmentMenu = new QMenu(this);
    mAttachmentMenu->setObjectName(QStringLiteral("attachmentMenu"));
    QAction* const open = QtListView::SetMenuItem(mAttachmentMenu, "Open", "&Open", QKeySequence(tr("Ctrl+O")),
                                                  mAttachmentMenu, "open.png", nullptr);
    connect(open, SIGNAL(triggered()), this, SLOT(attachmentOpen()));
    QAction* const remove = QtListView::SetMenuItem(mAttachmentMenu, "Delete", "&Delete", QKeySequence(tr("Ctrl+D")),
                                                    mAttachmentMenu, "delete.png", nullptr);
    connect(remove, SIGNAL(triggered()), this, SLOT(attachmentDelete()));
  }
  mAttachmentMenu->popup(globalPos);
}

// ---- Recipients ----

void SendPanel::updateToList()
{
  UpdateToList(db(), mToEditableCombo, memberName());
}

void SendPanel::UpdateToList(SmartManager& db, QComboBox* box, char const* member)
{
  QString const typed = box->currentText();
  box->clear();
  // Keyed by the lower-case name, so that the buddy's spelling, read last, wins.
  std::map<std::string, QString> names;
  {
    SmartTransaction reading(db);
    for (xcptref<SmartObject> const& list : {Aliases::GetAliasesFor(member, db), Buddy::GetBuddyList(db, member)}) {
      if (!list)
        continue;
      XStringList children;
      list->getChildNames(children);
      for (MeatIter it = children.getFirstHook(); !it.isNull();) {
        QString const name = QString::fromUtf8(children.getNext(it));
        names[name.toLower().toStdString()] = name;
      }
    }
  }
  for (auto const& [key, name] : names)
    if (!name.isEmpty())
      box->addItem(name);
  box->setCurrentText(typed);
}

// ---- Formatting ----

void SendPanel::updateFontSpecs()
{
  // The body's cursor and selection signals come before its own state has settled.
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kFontSpecsEvent));
}

bool SendPanel::event(QEvent* e)
{
  if (int(e->type()) == kFontSpecsEvent) {
    {
      // Following the body must not set its state back on a selection of mixed formats.
      QSignalBlocker const bold(mBoldButton);
      QSignalBlocker const italic(mItalicButton);
      QSignalBlocker const underline(mUnderlineButton);
      mBoldButton->setChecked(mSendBody->bold());
      mItalicButton->setChecked(mSendBody->italic());
      mUnderlineButton->setChecked(mSendBody->underline());
    }
    updateSelectedFont();
    // Qt marks some alignments as absolute; that plays no part here.
    int const alignment = int(mSendBody->alignment() & ~Qt::AlignAbsolute);
    if (alignment == kAlignLeft)
      mAlignLeftButton->setChecked(true);
    else if (alignment == kAlignRight)
      mAlignRightButton->setChecked(true);
    else if (alignment & kAlignCenter)
      mAlignCenterButton->setChecked(true);
    else
      mAlignLeftButton->setChecked(true);
  }
  return SendPanelBase::event(e);
}

void SendPanel::changeAlignment(QAction* align)
{
  if (align == mAlignLeftButton)
    mSendBody->setAlignment(Qt::Alignment(kAlignLeft));
  else if (align == mAlignCenterButton)
    mSendBody->setAlignment(Qt::Alignment(kAlignCenter));
  else if (align == mAlignRightButton)
    mSendBody->setAlignment(Qt::Alignment(kAlignRight));
}

void SendPanel::changeFontColor()
{
  QColor const chosen = ChooseFontColor(mSendBody->color(), this);
  if (chosen.isValid())
    mSendBody->setColor(chosen);
}

void SendPanel::updateFontList()
{
  mFontComboBox->clear();
  mFontComboBox->addItems(QFontDatabase::families());
  updateSelectedFont();
}

void SendPanel::updateSelectedFont()
{
  // A family the system lacks is drawn in its stand-in, which the list then shows.
  for (QString const& wanted : {mSendBody->family(), QFontInfo(mSendBody->currentFont()).family()}) {
    int const row = rowOfFamily(mFontComboBox, wanted);
    if (row >= 0) {
      mFontComboBox->setCurrentIndex(row);
      break;
    }
  }
  QSignalBlocker const quiet(mFontSizeSpinBox);
  mFontSizeSpinBox->setValue(mSendBody->pointSize());
}

// ---- Edit commands ----

void SendPanel::editBody(QAction* action, void (QTextEdit::*command)())
{
  if (!action->isEnabled() || !mSendBody->hasFocus())
    return;
  (mSendBody->*command)();
  refreshSendBody();
}

void SendPanel::copySelectedToClipboard()
{
  editBody(mCopyButton, &QTextEdit::copy);
}

void SendPanel::cutToClipboard()
{
  editBody(mCutButton, &QTextEdit::cut);
}

void SendPanel::pasteFromClipboard()
{
  editBody(mPaste, &QTextEdit::paste);
}

void SendPanel::undoEditing()
{
  editBody(mUndoButton, &QTextEdit::undo);
}

void SendPanel::redoButtonActivated()
{
  editBody(mRedoButton, &QTextEdit::redo);
}

void SendPanel::refreshSendBody()
{
  bool const selected = mSendBody->hasSelectedText();
  mCopyButton->setEnabled(selected);
  mCutButton->setEnabled(selected);
  mUndoButton->setEnabled(mSendBody->document()->isUndoAvailable());
  mRedoButton->setEnabled(mSendBody->document()->isRedoAvailable());
  emitEditStates(mCopyButton->isEnabled(), mCutButton->isEnabled(), mRedoButton->isEnabled(),
                 mUndoButton->isEnabled());
  mSendBody->setFocus();
}

void SendPanel::emitEditStates(bool copy, bool cut, bool redo, bool undo)
{
  emit enableEditCopy(copy);
  emit enableEditCut(cut);
  emit enableEditRedo(redo);
  emit enableEditUndo(undo);
}

void SendPanel::copySendPanelAvailable(bool available)
{
  mCopyButton->setEnabled(available);
  mCutButton->setEnabled(available);
  emit enableEditCopy(available);
  emit enableEditCut(available);
}

void SendPanel::undoSendPanelAvailable(bool available)
{
  mUndoButton->setEnabled(available);
  emit enableEditUndo(available);
}

void SendPanel::redoSendPanelAvailable(bool available)
{
  mRedoButton->setEnabled(available);
  emit enableEditRedo(available);
}

void SendPanel::show()
{
  SendPanelBase::show();
}

void SendPanel::showEvent(QShowEvent* event)
{
  emitEditStates(mCopyButton->isEnabled(), mCutButton->isEnabled(), mRedoButton->isEnabled(),
                 mUndoButton->isEnabled());
  mToEditableCombo->setFocus();
  SendPanelBase::showEvent(event);
}

void SendPanel::hideEvent(QHideEvent* event)
{
  emitEditStates(false, false, false, false);
  SendPanelBase::hideEvent(event);
}

// ---- Help ----

void SendPanel::helpButtonActivated()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "sendTab.html");
}

void SendPanel::helpPushButtonClicked()
{
  helpButtonActivated();
}
