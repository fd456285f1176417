#pragma once
// Reads the workflow centre's answers for the task details pane: a description comes as plain
// text, and the task details either as an object export (it begins with "Version") or, for a
// task the centre gives only a description of, as that text. A description is the answer as it
// came, unless the answer is the centre's refusal: a status line other than a success ("403 ...",
// "Invalid Login Information"), which is thrown instead of shown as a description.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class SmartManager;
class SmartObject;

class WorkflowDetailsAnswer
{
public:
  WorkflowDetailsAnswer() = delete;

  // The description; XException with the answer when it is a refusal.
  static XString Description(XString const& answer);
  // An export imported into db as a new branch linked nowhere (null is never returned: an export
  // of no known class throws XException with the answer, a damaged one the import's
  // SmartException); otherwise null, and description receives Description(answer).
  static xcptref<SmartObject> TaskDetails(SmartManager& db, XString const& answer, XString& description);
};
