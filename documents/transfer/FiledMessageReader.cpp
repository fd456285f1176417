#include "documents/transfer/FiledMessageReader.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/ReadPanel.h"
#include "officedata/documents/DigitalMessage.h"
#include "session/Message.h"
#include "utility/XException.h"

namespace
{
// Offers the reader to the transfer dialog from the loading of the library until its unloading;
// tests put openers of their own in its place.
struct FiledMessageReaderOffer
{
  FiledMessageReaderOffer() { DigitalItemAccessDlg::SetMessageOpener(&FiledMessageReader::Show); }
  ~FiledMessageReaderOffer() { DigitalItemAccessDlg::SetMessageOpener(nullptr); }
};

FiledMessageReaderOffer const filedMessageReaderOffer;
} // namespace

void FiledMessageReader::Show(xcptref<DigitalMessage> const& item)
{
  // The store may answer an item of another class under the message's type.
  xcptref<SmartObject> const object(item);
  xcptref<Message> const message = object && object->isDerivedFrom(DigitalMessage::GetType())
                                     ? xcptref<DigitalMessage>(object)->getMessage()
                                     : xcptref<Message>();
  if (!message)
    throw XException() << "The filed item holds no message.";
  ReadPanel::ShowMessage(message)->setAttribute(Qt::WA_DeleteOnClose);
}
