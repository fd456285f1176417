#pragma once
// Delivering a message to the member jo as the service does: through the stand-in post office
// to jo's running dispatcher, which hands it to the handler its class names.
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "tests/support/PostOfficeStandIn.h"

#include <gtest/gtest.h>

// message, from sender to jo, queued at the post office; returns when the dispatcher has fetched
// and handled it.
inline void DeliverToJo(PostOfficeStandIn& postOffice, xcptref<Message> const& message, char const* sender)
{
  modify(message)->setSender(sender);
  modify(message)->setRecipient("jo");
  XString text;
  message->exportTo(text);
  modify(message)->shatter();
  postOffice.queue("jo", text.getConst());
  ASSERT_TRUE(eventually([&] {
    return postOffice.queued("jo").empty() && Dispatcher::Get().getMessagesToDispatch() &&
           Dispatcher::Get().getMessagesToDispatch()->getNumChildren() == 0;
  }));
}
