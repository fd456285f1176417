// The one resource centre request that is queued instead of sent: the transfer of all of a
// member's tasks, carried out later by the outbox worker as a bulk message.
#include "workflowdata/client/ResourceCentreAPI.h"

#include "messengerdata/Outbox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "utility/Stringer.h"
#include "utility/XString.h"
#include "workflowdata/model/Assignee.h"

XString ResourceCentreAPI::transferAllMemberTasksTo(char const* member, xcptref<Assignee> to, xcptref<Message>* queued)
{
  XString self;
  copyIdentity(&self, nullptr);
  XString safeMember(member ? member : "");
  Stringer::MakeURLsafe(safeMember);
  XString attributes("&member=");
  attributes << safeMember.getConst();
  xcptref<SendObjectsMessage> message;
  {
    SmartTransaction making(getDB());
    // The message sends and then removes its collection: a copy, so that an assignee the
    // caller keeps elsewhere stays as it is.
    xcptref<SmartObject> const assignee = to->deepClone(true);
    message = new SendObjectsMessage();
    xcptref<SendObjectsMessage>::WriteAccess const write(message);
    write->setRecipient(self);
    write->setSender(self);
    write->setServerSystem(kServerSystem);
    write->setVendor(kVendor);
    write->setFunctionName("transferAllMemberTasksTo");
    write->setCollection(assignee);
    write->setFunctionAttributes(attributes);
  }
  XString const name = Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  if (queued && !name.isEmpty())
    *queued = xcptref<Message>(message);
  return name;
}
