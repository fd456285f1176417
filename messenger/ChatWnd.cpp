/*
 * Runs one member's side of a chat. A typed line is encoded, queued in the outbox as a message and
 * echoed in the transcript; a partner's line comes in through event() and ends in the same
 * appendMessage(). mSessionActive gates sending and the question about saving, while the editor's
 * read-only state tells event() whether the partner's line is the one that opens the session.
 * Windows are found through ChatDlgs, where windowFor() enters them and closeEvent() takes them
 * out.
 */
#include "messenger/ChatWnd.h"

#include "messenger/ChatDlgs.h"
#include "messenger/ChatMessageData.h"
#include "messenger/FoldersDlg.h"
#include "messenger/MessengerHelp.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgrSettingsDlg.h"

#include "controls/QtTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"

#include <QAction>
#include <QCloseEvent>
#include <QScrollBar>
#include <QTextEdit>

// invitationAsLine() matches this text as a prefix and cuts its last three characters, the
// paragraph tag, so the ending and that count must change together.
char const* const ChatWnd::kChatRequestReceived = "***** CHAT REQUEST RECEIVED ******<P>";
char const* const ChatWnd::kRequestSent = "Request for a Chat Session has been sent to member: ";
char const* const ChatWnd::kSessionTerminated =
  "<BR><BR><B><FONT COLOR=\"#800000\">------ chat session terminated -------</FONT></B>";

namespace
{
// A line as the transcript shows it: what the sender wrote, as text. The wire's "&lt;" is read
// back first; line breaks stay line breaks.
QString chatLineAsHtml(char const* text)
{
  QString line = QString::fromUtf8(text ? text : "");
  // Decoding has to come before the escaping below, or the "&" of the wire form would itself be
  // escaped and the member would read "&lt;" instead of "<". The line breaks are replaced last, so
  // that their tags are not escaped.
  line.replace(QLatin1String("&lt;"), QLatin1String("<"));
  return line.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<BR>"));
}

// An invitation's subject with its own markup turned into a line break, so that only the
// inviter's words remain to be shown as text.
XString invitationAsLine(char const* subject)
{
  QByteArray text(subject);
  QByteArray const header(ChatWnd::kChatRequestReceived);
  // A subject that does not start with the header goes back unchanged and is escaped later like
  // any other line.
  if (!text.startsWith(header))
    return XString(subject);
  // Undoes InvitationSubject(): for the message "Hi" the rest is "Message: Hi" plus a closing tag
  // of four characters, which is dropped. Both ends are checked, so a rest of another form keeps
  // its ending.
  QByteArray rest = text.mid(header.size());
  if (rest.startsWith("Message: ") && rest.endsWith("</P>"))
    rest.chop(4);
  // The line feed put here becomes a visible break in chatLineAsHtml(). "Hi" is thus shown as the
  // header line with "Message: Hi" below it.
  text = header.left(header.size() - 3) + "\n" + rest;
  return XString(text.constData());
}
} // namespace

ChatWnd::ChatWnd(char const* member, char const* partner, SmartVFS& vfs, QWidget* parent, char const* name,
                 Qt::WindowFlags f)
  : ChatWndBase(parent, name ? name : "ChatWnd", f)
  , mPartnerName(partner)
  , mOwnName(member)
{
  Q_UNUSED(vfs);
  // A window never placed by the member opens centred on the main window, not in the screen's
  // corner where the desktop puts a window without a place.
  if (QWidget const* const main = SkillSetManager::MagentDlg)
    move(main->frameGeometry().center() - rect().center());
  // Comes after the centring, so that a stored place has the last word.
  Positioner::Restore(this);
  mChatEditRE->clear();
  mChatEditRE->setFocus();
  // The base form leaves the editor writable. It is locked here until enableChatControls() opens
  // the session.
  mChatEditRE->setReadOnly(true);
}

// The child widgets still exist at this point, since QObject's destructor deletes them later, so
// the transcript can still be read for saving.
ChatWnd::~ChatWnd()
{
  Positioner::Save(this);
  // The flag stays set once a session has begun, so the question is also asked when the partner
  // has ended the chat. An invitation that was never answered closes without it.
  if (!mSessionActive)
    return;
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.caption = tr("Chat Window");
  question.text = tr("Would you like to save this Chat session?");
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::Yes;
  if (ModalQuestion::Ask(question).button == QMessageBox::Yes)
    chatSaveChat();
}

// With a null message the subject is the header alone; an empty one still adds the "Message: "
// part.
XString ChatWnd::InvitationSubject(char const* message)
{
  XString subject(kChatRequestReceived);
  if (message)
    subject << "Message: " << message << "</P>";
  return subject;
}

// The new window has no parent: it lives until closeEvent() schedules its deletion. Adding it to
// the collection at once lets the next call for the same partner find it instead of opening a
// second one.
ChatWnd* ChatWnd::windowFor(char const* member, char const* partner, SmartVFS& vfs, bool& made)
{
  ChatDlgs& chats = ChatDlgs::Get();
  made = false;
  if (ChatWnd* const open = chats.getForMember(partner))
    return open;
  auto* const window = new ChatWnd(member, partner, vfs);
  chats.addLast(window);
  made = true;
  return window;
}

ChatWnd* ChatWnd::startSession(char const* member, char const* partner, SmartVFS& vfs, char const* message)
{
  bool made = false;
  ChatWnd* const window = windowFor(member, partner, vfs, made);
  // Only a new window sends the invitation. Asking again while the window is open brings it up and
  // repeats the request line, but sends nothing to the partner.
  if (made)
    window->queueMessage(Message::kChatStart, InvitationSubject(message));
  window->bringUp();
  XString line(kRequestSent);
  line << "\"" << partner << "\"";
  window->appendMessage(nullptr, line, true);
  return window;
}

ChatWnd* ChatWnd::acceptChat(char const* member, char const* partner, SmartVFS& vfs, char const* text)
{
  bool made = false;
  ChatWnd* const window = windowFor(member, partner, vfs, made);
  window->bringUp();
  if (text)
    window->appendMessage(partner, invitationAsLine(text), true);
  // This empties the editor, so a draft in a window that was already open is lost when the
  // invitation is accepted.
  window->enableChatControls();
  return window;
}

void ChatWnd::bringUp()
{
  show();
  activateWindow();
  raise();
}

void ChatWnd::queueMessage(uint8_t type, char const* subject) const
{
  xcptref<Message> message;
  {
    // The inner scope bounds the transaction. Locals are destroyed in reverse order, so the write
    // access ends first, then the transaction, and only then does the outbox get the message.
    SmartTransaction making(SkillSetManager::GetDB());
    message = xcptref<Message>(new Message());
    xcptref<Message>::WriteAccess const write(message);
    write->setRecipient(mPartnerName);
    write->setSender(mOwnName);
    write->setMessageType(Message::MessageType(type));
    // The closing message passes null and leaves the subject unset.
    if (subject)
      write->setSubject(subject);
    stampMessage(*write);
  }
  Outbox::Get().saveMessageToOutbox(message);
}

void ChatWnd::stampMessage(Message&) const {}

// The text may still hold the wire's "&lt;", for own lines as well as the partner's;
// chatLineAsHtml() decodes both.
void ChatWnd::appendMessage(char const* sender, char const* text, bool incoming)
{
  SmartManager& db = SkillSetManager::GetDB();
  if (MsgrSettingsDlg::ShouldBringChatWindowToTop(db, MemberProfile::GetMemberName(db, true))) {
    show();
    activateWindow();
  }
  QString entry;
  if (sender) {
    entry = QStringLiteral("<P><B>") +
            (incoming ? QStringLiteral("<FONT COLOR=\"#008000\">") : QStringLiteral("<FONT COLOR=\"#000080\">")) +
            QString::fromUtf8(sender).toHtmlEscaped() + QStringLiteral(":</FONT></B>") + chatLineAsHtml(text) +
            QStringLiteral("</P>");
  } else {
    entry = QStringLiteral("<P><FONT COLOR=\"#00A0A0\">") + chatLineAsHtml(text) + QStringLiteral("</FONT></P>");
  }
  // The entry goes in a paragraph of its own (so it needs no closing line feed); a selection the
  // member made stays where it was.
  QTextCursor const before = mTranscriptRE->textCursor();
  bool const selected = before.hasSelection();
  // Anchor and position are kept apart because a selection made backwards has its position before
  // its anchor. Appending adds text only at the end, so both offsets still point at the same
  // characters.
  int const anchor = before.anchor();
  int const position = before.position();
  mTranscriptRE->append(entry);
  if (selected) {
    // The same bounds again: a selection that reached the end would otherwise grow with the entry.
    QTextCursor again(mTranscriptRE->document());
    again.setPosition(anchor);
    again.setPosition(position, QTextCursor::KeepAnchor);
    mTranscriptRE->setTextCursor(again);
    // Copy stays available for the restored selection, but not Cut, as the transcript is
    // read-only.
    setEditActions(mTranscriptRE, false);
  } else {
    setEditActions(nullptr, false);
    mTranscriptRE->moveCursor(QTextCursor::End);
  }
  mTranscriptRE->verticalScrollBar()->setValue(mTranscriptRE->verticalScrollBar()->maximum());
}

void ChatWnd::enableChatControls()
{
  mChatEditRE->clear();
  mChatEditRE->setFocus();
  mChatEditRE->setReadOnly(false);
  mSessionActive = true;
}

bool ChatWnd::isForMember(char const* name) const
{
  return name && mPartnerName == name;
}

void ChatWnd::chatSendBtnClicked()
{
  if (!mSessionActive)
    return;
  QByteArray line = mChatEditRE->toPlainText().toUtf8();
  // Only a truly empty line is held back; one made of spaces is sent.
  if (line.isEmpty())
    return;
  // The encoded form goes to both the outbox and the transcript: "a<b" travels as "a&lt;b" and is
  // shown as "a<b" again.
  line.replace("<", "&lt;");
  queueMessage(Message::kChatLine, line.constData());
  appendMessage(mOwnName, line.constData(), false);
  mChatEditRE->clear();
  mChatEditRE->setFocus();
}

bool ChatWnd::event(QEvent* e)
{
  if (e->type() == QEvent::Type(ChatWndEvent::ChatRecord)) {
    // Both the event type and the class must match; an event of this type but another class has no
    // effect here. Every event, handled or not, still goes on to the base class.
    if (auto const* const chat = dynamic_cast<ChatMessageEvent const*>(e)) {
      ChatMessageData const& record = chat->record();
      if (record.messageType == Message::kChatClosed) {
        mChatEditRE->clear();
        // Appended directly because this constant is markup. appendMessage() would escape it and
        // show the tags as text.
        mTranscriptRE->append(QString::fromLatin1(kSessionTerminated));
        mTranscriptRE->moveCursor(QTextCursor::End);
        mChatEditRE->setReadOnly(true);
      } else {
        // Enabling clears the editor, so doing it for each line would wipe out what the member is
        // typing. The check limits it to a locked editor: before the first line, or when a line
        // follows a closing message.
        if (mChatEditRE->isReadOnly())
          enableChatControls();
        appendMessage(record.sender, record.subject, true);
      }
    }
  }
  return ChatWndBase::event(e);
}

void ChatWnd::closeEvent(QCloseEvent* e)
{
  queueMessage(Message::kChatClosed, nullptr);
  e->accept();
  // The collection is asked for only while it exists, so that closing a window does not need it.
  if (ChatDlgs::IsInitialized())
    ChatDlgs::Get().removeWnd(this);
  // Deleted once the close has been handled, never from within it.
  deleteLater();
}

// A null source switches off both commands. mSelectionSource is what Copy and Cut act on, so it
// must change together with their enabled state.
void ChatWnd::setEditActions(QTextEdit* source, bool cut)
{
  mSelectionSource = source;
  mCopy->setEnabled(source != nullptr);
  mCut->setEnabled(source != nullptr && cut);
}

void ChatWnd::editorSelChange()
{
  setEditActions(mChatEditRE->textCursor().hasSelection() ? mChatEditRE : nullptr, true);
}

void ChatWnd::historySelChanged()
{
  setEditActions(mTranscriptRE->textCursor().hasSelection() ? mTranscriptRE : nullptr, false);
}

void ChatWnd::copyActivated()
{
  if (!mSelectionSource)
    return;
  // The text is copied before the selection is cleared, as copy() takes the selected text.
  mSelectionSource->copy();
  QTextCursor cursor = mSelectionSource->textCursor();
  cursor.clearSelection();
  mSelectionSource->setTextCursor(cursor);
  setEditActions(nullptr, false);
}

void ChatWnd::cutActivated()
{
  if (!mSelectionSource)
    return;
  mSelectionSource->cut();
  setEditActions(nullptr, false);
}

void ChatWnd::pasteActivated()
{
  // Paste goes to the editor wherever the selection is, so it does not use mSelectionSource.
  mChatEditRE->paste();
}

void ChatWnd::chatTileCascade()
{
  ChatDlgs::Get().cascadeWindows();
}

void ChatWnd::chatTileVertically()
{
  ChatDlgs::Get().tileWindows(false);
}

void ChatWnd::chatTileHorizontally()
{
  ChatDlgs::Get().tileWindows(true);
}

void ChatWnd::chatCloseBtnClicked()
{
  // Goes through closeEvent(), so the partner is told here too.
  close();
}

void ChatWnd::mHelpButton_activated()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "chatSession.html");
}

void ChatWnd::chatSaveChat()
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  SmartPath path;
  if (!FoldersDlg::GetSaveFoldername(vfs, path))
    return;
  // One reading of the clock serves both the sent time and the item's name, so the two belong
  // together.
  int64_t const now = PTime::Now();
  // Stays open to the end of the method, so creating the message and adding it to the folder fall
  // within one transaction. The write access below ends before the item is added.
  SmartTransaction saving(vfs.getSession());
  xcptref<Message> const message(new Message());
  {
    xcptref<Message>::WriteAccess const write(message);
    // A saved chat is filed as a message from the partner to the member, with the transcript's
    // HTML as its body.
    write->setSender(mPartnerName);
    write->setRecipient(mOwnName);
    write->setSubject("Saved Chat Session");
    write->setBody(0, mTranscriptRE->toHtml().toUtf8().constData(), "text/html", nullptr, "7bit");
    write->setValue(Message::kDateTimeSent, static_cast<uint32_t>(now));
  }
  SmartPath item(path);
  item.addBranch(QByteArray("Chat" + QByteArray::number(qint64(now))).constData());
  vfs.addItem(item, message, false, true);
}
