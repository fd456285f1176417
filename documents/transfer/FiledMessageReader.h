#pragma once
// A message filed in a contact's digital file opens in the messenger's one-message window: the
// transfer dialog that fetched it hands it here.
#include "objects/model/xcptref.h"

class DigitalMessage;

class FiledMessageReader
{
public:
  // Shows the item's message in a window of its own that goes when it is closed; throws
  // XException when the item holds no message.
  static void Show(xcptref<DigitalMessage> const& item);

protected:
  FiledMessageReader() = default;
};
