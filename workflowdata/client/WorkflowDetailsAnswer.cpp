#include "workflowdata/client/WorkflowDetailsAnswer.h"

#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XException.h"

#include <cctype>

namespace
{
constexpr char kExportStart[] = "Version";

// A status line other than 2xx: three digits, then a blank or the end.
bool isFailureStatus(char const* text)
{
  for (int i = 0; i < 3; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i])))
      return false;
  return (text[3] == ' ' || text[3] == '\0') && text[0] != '2';
}
} // namespace

XString WorkflowDetailsAnswer::Description(XString const& answer)
{
  if (isFailureStatus(answer.getConst()) || answer.startsWith(ServerComm::kServerInvalidLogin) ||
      answer.startsWith(ServerComm::kSessionClosed))
    throw XException(answer.getConst());
  return answer;
}

xcptref<SmartObject> WorkflowDetailsAnswer::TaskDetails(SmartManager& db, XString const& answer,
                                                        XString& description)
{
  if (!answer.startsWith(kExportStart)) {
    description = Description(answer);
    return xcptref<SmartObject>();
  }
  xcptref<SmartObject> const details = db.importFrom(answer, nullptr, nullptr);
  if (!details)
    throw XException(answer.getConst());
  return details;
}
