#pragma once
// DigitalFileOperator: carries out the operation that a command line names ("--operation" and its
// name, its arguments and the contact parameters), whether it came from a second copy of the
// program or from a link in a document. The base opens digital items ("openDigitalItem"); the
// contact manager derives its own operator from it and queues further operations for the contact
// centre by setting mReplyEvent in performOperation.
//
// GUI thread only. The target receives the answers of queued requests as its events and is the
// parent of every message box.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class ContactOperation;
class DigitalFilePath;
class QEvent;
class QWidget;
class SmartObject;
class SmartPath;
class XStringList;

class DigitalFileOperator
{
public:
  // The event with which the summary of an item to open reaches the target.
  static constexpr int kSummaryEvent = 1001;

  explicit DigitalFileOperator(QWidget* target);
  DigitalFileOperator(DigitalFileOperator const&) = default;
  DigitalFileOperator& operator=(DigitalFileOperator const&) = default;
  virtual ~DigitalFileOperator();

  // True when the line named an operation that was carried out or queued; false when it named
  // none (nothing is made), or the operation failed or was refused. An HTTPexception thrown while
  // the operation runs reaches the caller.
  bool handleMessage(XString commandLine);

  // For the summary answer (a SmartEvent of kSummaryEvent): opens the item it describes.
  static void OpenDigitalItemFromSummary(QWidget* parent, QEvent* answer);
  // Opens the item, a summary copy that is deleted from the local database whatever happens.
  static void OpenDigitalItemFromSummary(QWidget* parent, DigitalFilePath& path, xcptref<SmartObject> item);

protected:
  // With the contact manager loaded every contact is allowed; otherwise only the member's own
  // file ("DefaultContact").
  virtual bool allowOperationOn(XString const& contactID);
  // The base handles "openDigitalItem" only, and queues nothing.
  virtual bool performOperation(XString const& name, xcptref<ContactOperation> operation, XStringList& parameters,
                                XString& commandLine);

  // Opens the item of argument 0 (its path in the contact's file): the copy checked out here when
  // there is one, else through the summary request. A two-branch path in "Projects" names a
  // project: HTTPexception 501.
  bool openDigitalItemFromOperation(xcptref<ContactOperation> operation);
  // Removes an operation that will not be queued from the local database.
  static void DropOperation(xcptref<ContactOperation> operation);
  // A path as a second copy may give it: "/" and "\" separate branches as "~" does.
  static SmartPath PathOfArgument(XString const& argument);

  // Non-zero once performOperation queued a request whose answer comes as this event.
  int32_t mReplyEvent = 0;
  QWidget* mTarget;
};
