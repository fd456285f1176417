#pragma once
// A message filed in a contact's digital file opens in the messenger's one-message window. The
// transfer dialog that fetched it hands it here while the messenger's library is loaded; without
// the messenger it says that the message cannot be shown.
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
