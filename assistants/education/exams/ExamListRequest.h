#pragma once
// The request for the list of a member's exams (or surveys): the custom-data branch below the
// member's own contact record that a designer or scheduler keeps its records in, one child per
// record named by its name. Every window that lists such records asks and checks the same way,
// so that a damaged answer never reaches a combo box or decides whether a name is free.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QString>

class QEvent;
class QObject;
class SmartObject;
class SmartPath;

namespace ExamListRequest
{
// Queues the fetch of the branch basePath of the member's custom data, answered to the target
// by eventNumber (the list) or by the error event 1000; the outbox name of the request, for
// Cancel. XException when the request cannot be queued.
XString Start(QObject* target, int eventNumber, SmartPath const& basePath);

// Cancels the request named (when the name is not empty and the outbox still runs) and empties
// the name, so that nothing is posted to a window going away.
void Cancel(XString& outboxName);

// The outcome of an answer: the list (linked nowhere, owned by the caller) or why there is none.
struct Outcome
{
  xcptref<SmartObject> exams;
  QString error;
  bool ok() const { return error.isEmpty(); }
};

// Reads the answer event of the request (its SmartEvent or its QtErrorEvent). A branch the
// service does not have ("404 Not Found") is a member without records: an empty list. An answer
// that Check refuses is destroyed and gives the error.
Outcome Read(QEvent const* event);

// Checks a received list: a plain object whose children are plain objects (or exams) with names
// that are not empty and are unique regardless of case (a name with "~" never gets this far: the
// object model refuses it as the answer is read). The error, empty when the list is sound.
QString Check(xcptref<SmartObject> const& exams);
} // namespace ExamListRequest
