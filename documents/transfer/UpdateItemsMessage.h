#pragma once
// An import that always replaces the destination item (the update dialog's changed files), and
// unlocks it when it is sent: after a small item's add, and once more after a large item's last
// chunk.
#include "documents/transfer/ImportItemsMessage.h"

class UpdateItemsMessage : public ImportItemsMessage
{
  SMART_CLASS_MEMBERS(UpdateItemsMessage, ImportItemsMessage)

public:
  UpdateItemsMessage();
  explicit UpdateItemsMessage(class_descriptor& descriptor);
  UpdateItemsMessage(QObject* target, int eventNumber);
  UpdateItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

protected:
  void addDigitalItem(DigitalFileAPI& api, DigitalFilePath& destination, xcptref<DigitalItem> item,
                      bool replace) override;
  bool importNextChunk(xcptref<DigitalItem> item, DigitalFilePath const& destination, DigitalFileAPI& api,
                       xcptref<ImportItemsMessage> successor) override;
};
