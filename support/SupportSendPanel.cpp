/*
 * Turns what the panel's fields hold into one marked message in the outbox. The base class sets up
 * the fields, and the send here reads them, adds the rich body to the panel's own attachment list
 * and lets CreateMessage accept or refuse the result. That list outlives a refused send, so the
 * refusal path takes back what this send added.
 */
#include "support/SupportSendPanel.h"

#include "support/SupportChatWnd.h"

#include "messenger/RovivevuRichTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"
#include "skillsdk/SkillSetManager.h"

#include "controls/QtComboBox.h"

#include <QComboBox>
#include <QLineEdit>

SupportSendPanel::SupportSendPanel(char const* recipients, char const* subject, char const* body, bool selectBody,
                                   char const* preference, QWidget* parent, char const* name, unsigned flags)
  : SendPanel(recipients, subject, body, selectBody, preference, parent, name, flags)
{
  // Null recipients give the title "Support Send []".
  setWindowTitle(tr("Support Send [%1]").arg(QString::fromUtf8(recipients ? recipients : "")));
}

void SupportSendPanel::sendButtonActivated()
{
  QByteArray const html = mSendBody->text().toUtf8();
  XString const member = memberName();
  XString const subject(mSubjectEdit->text().toUtf8().constData());
  XString recipients(mToEditableCombo->currentText().toUtf8().constData());
  recipients.trim();

  // text() answers in the current format, so the HTML is read before this switch and the plain
  // words after it; switching back leaves the editor rich for the next message.
  mSendBody->setTextFormat(Qt::PlainText);
  XString text(Message::kHTMLbodyAttached);
  text << mSendBody->text().toUtf8().constData();
  mSendBody->setTextFormat(Qt::RichText);

  attachments().addAttachment(html.constData(), "text/html", Message::kHTMLformatBodyFileName, "7bit");
  xcptref<Message> const message = CreateMessage(member, recipients, subject, text, &attachments());
  if (!message) {
    // A refused message leaves the panel as the member wrote it: the next send attaches the body
    // once.
    attachments().destroy(attachments().findAttachment(Message::kHTMLformatBodyFileName, "text/html"));
    return;
  }
  {
    // The block ends the write access first and the transaction second, both before the outbox
    // saves the message with its marker.
    SmartTransaction marking(SkillSetManager::GetDB());
    xcptref<Message>::WriteAccess const write(message);
    write->setAppendToURL(SupportChatWnd::kSupportMarker);
  }
  Outbox::Get().saveMessageToOutbox(message);
  clearSendPanel();
  mToEditableCombo->setFocus();
}
