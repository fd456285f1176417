/*
 * Turns the ordinary import into one that replaces its destination and gives up the item's lock at
 * the end. The lock goes at one of two places: right after the add when the item's data went with
 * it, or after the last chunk when the data follows from a temporary file.
 */
#include "documents/transfer/UpdateItemsMessage.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"

SMART_REGISTER_CLASS(UpdateItemsMessage)

UpdateItemsMessage::UpdateItemsMessage() : ImportItemsMessage(self_class)
{
  replaceDestinationAlways();
}

UpdateItemsMessage::UpdateItemsMessage(class_descriptor& descriptor) : ImportItemsMessage(descriptor)
{
  replaceDestinationAlways();
}

UpdateItemsMessage::UpdateItemsMessage(QObject* target, int eventNumber)
    : ImportItemsMessage(self_class, target, eventNumber)
{
  replaceDestinationAlways();
}

UpdateItemsMessage::UpdateItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n)
    : ImportItemsMessage(handle, descriptor, n)
{
}

bool UpdateItemsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void UpdateItemsMessage::addDigitalItem(DigitalFileAPI& api, DigitalFilePath& destination, xcptref<DigitalItem> item,
                                        bool)
{
  api.addDigitalItem(destination, item, false, false, true);
  // Data in a temporary file is still to be sent in chunks, so the lock stays until
  // importNextChunk is through.
  if (!item->isDataInTempFile())
    api.unlockDigitalItem(destination);
}

bool UpdateItemsMessage::importNextChunk(xcptref<DigitalItem> item, DigitalFilePath const& destination,
                                         DigitalFileAPI& api, xcptref<ImportItemsMessage> successor)
{
  // The base decides whether the item is finished; on false the lock is kept.
  if (!ImportItemsMessage::importNextChunk(item, destination, api, successor))
    return false;
  api.unlockDigitalItem(destination);
  return true;
}
