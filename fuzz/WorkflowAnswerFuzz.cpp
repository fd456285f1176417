// Feeds arbitrary bytes to what the workflow centre client reads from the centre's answers: the
// answer to a created project must give its identifiers or the answer's own error; the task
// details answer must be an imported branch, a description or an error, never two of them; an object
// answer, imported with every class of the task data library registered, must end in a branch or
// a SmartException (never a crash, a stall or a leak); a branch that was read must export to a
// text that imports to the same branch again.
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XException.h"
#include "utility/XString.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/WorkflowDetailsAnswer.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The branch's export under one name, or empty when it cannot be exported (an enumeration read
// as a number that has no label).
std::string exportOf(xcptref<SmartObject> const& branch)
{
  modify(branch)->setName("top");
  try {
    XString text;
    branch->exportTo(text);
    return text.getConst();
  } catch (SmartException const& failure) {
    if (failure.getErrorID() != 0)
      std::abort();
    return {};
  }
}

void readCreatedProject(XString const& answer)
{
  XString projectID("unset");
  try {
    XString const task = DadavediVuraraAPI::ReadCreatedProjectAnswer(answer, &projectID);
    // Identifiers end at a blank.
    if (task.find(' ') >= 0 || projectID.find(' ') >= 0)
      std::abort();
    if (task.isEmpty() && answer.find(DadavediVuraraAPI::kFirstTaskIDlabel) < 0 && !(projectID == "unset"))
      std::abort();
  } catch (XException const&) {
  }
}

void readTaskDetails(SmartManager& session, XString const& answer)
{
  XString description("unset");
  xcptref<SmartObject> details;
  try {
    details = WorkflowDetailsAnswer::TaskDetails(session, answer, description);
  } catch (XException const&) {
    return;
  }
  // A branch leaves the description alone; a description is the whole answer.
  if (details ? !(description == "unset") : !(description == answer.getConst()))
    std::abort();
  if (details)
    modify(details)->shatter();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  XString const answer(bytes.c_str());
  readCreatedProject(answer);

  SmartManager session;
  readTaskDetails(session, answer);
  xcptref<SmartObject> branch;
  try {
    branch = session.importFrom(answer, nullptr, nullptr);
  } catch (SmartException const&) {
    return 0;
  }
  if (!branch)
    return 0;
  std::string const first = exportOf(branch);
  if (!first.empty()) {
    xcptref<SmartObject> const again = session.importFrom(XString(first.c_str()), nullptr, nullptr);
    if (!again || exportOf(again) != first)
      std::abort();
    modify(again)->shatter();
  }
  modify(branch)->shatter();
  return 0;
}
