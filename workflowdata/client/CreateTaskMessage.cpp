#include "workflowdata/client/CreateTaskMessage.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

SMART_REGISTER_CLASS(CreateTaskMessage)

char const* const CreateTaskMessage::kAddToType = "AddToType";
char const* const CreateTaskMessage::kCanceledRequest = "CanceledRequest";
char const* const CreateTaskMessage::kSelectedProjectID = "SelectedProjectID";
char const* const CreateTaskMessage::kTaskToCreate = "TaskToCreate";
CallBack CreateTaskMessage::MhandleFailureMessageCB;

CreateTaskMessage::CreateTaskMessage() : RequestMessage(self_class) {}

CreateTaskMessage::CreateTaskMessage(AddToType type, unsigned long projectID)
    : RequestMessage(self_class), addToType(type), selectedProjectID(uint32_t(projectID))
{
}

bool CreateTaskMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kAddToType, addToType) && out.write(kCanceledRequest, canceledRequest) &&
         out.write(kSelectedProjectID, selectedProjectID);
}

void CreateTaskMessage::performRequest()
{
  if (canceledRequest)
    return;
  XString member;
  try {
    SmartManager& db = Outbox::Get().getDB();
    member = MemberProfile::GetMemberName(db, true);
    XString const password = MemberProfile::GetMemberPassword(db, member, true);
    DadavediVuraraAPI api(db, member, password);
    xcptref<SmartObject> const task = getChildWithName(kTaskToCreate);
    // The task tree goes when the request ends, whether it succeeded or not.
    SmartHammer const removal(task);
    api.createTask(task, getAddToType(), selectedProjectID);
  } catch (XException const& error) {
    if (MhandleFailureMessageCB.isNull()) {
      Log() << "Could not create the task of " << member.getConst() << ": " << error.what();
      return;
    }
    CallBack failure(MhandleFailureMessageCB);
    failure.setArgument(new XString(error.what()));
    failure.execute();
  }
}
