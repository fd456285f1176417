#pragma once
// The free-standing compose window of a message to the support station: the messenger's send
// panel with a short send path of its own. The body goes as plain text after the notice of its
// attached HTML version ("originalMessage.html"), the message carries the support marker, and no
// signature or preference is added.
#include "messenger/SendPanel.h"

class SupportSendPanel : public SendPanel
{
public:
  SupportSendPanel(char const* recipients, char const* subject, char const* body, bool selectBody,
                   char const* preference, QWidget* parent = nullptr, char const* name = nullptr, unsigned flags = 0);

  void sendButtonActivated() override;
};
