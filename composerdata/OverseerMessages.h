#pragma once
// The report overseer's requests, queued in the member's outbox as messages from and to the
// member. When the member's dispatcher dispatches one, its handler (the callback that
// getDispatcher gives, run on the dispatcher's task) fetches the answer from the "Vevoruv"
// expert over the dispatcher's session and hands the imported branch to the overseer. With no
// overseer a handler sends nothing; a branch that nobody takes is removed again. A failed fetch
// throws to the dispatcher and leaves the overseer's data as they were.
//
//   RetrieveReportTreeMessage         "&function=getReports&type=" the report type
//   RetrieveCustomDataMessage         "&function=getCustomData&path=" the subject
//   UpdatePerformanceMetaTreeMessage  "&function=getMetaTree&owner=" member "&member=" member
//                                     "&department=Tormix&group=Developers"
//   UpdateMetaTreeMessage             nothing (it can be loaded and dispatched, to no effect)
//
// Every value in a query is made URL-safe.
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "objects/model/SmartString.h"

class RetrieveReportTreeMessage : public Message
{
  SMART_CLASS(RetrieveReportTreeMessage, Message)

public:
  static constexpr char const* kType = "Type";

  explicit RetrieveReportTreeMessage(char const* type);
  XString getReportType() const;
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

protected:
  // The handler; its argument is the Dispatch.
  static void RetrieveReportTree(void const* dispatch);

private:
  SmartString type;
};

// The path of the wanted custom data travels as the subject.
class RetrieveCustomDataMessage : public Message
{
  SMART_CLASS(RetrieveCustomDataMessage, Message)

public:
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

protected:
  static void RetrieveCustomData(void const* dispatch);
};

// A refresh: one that waits in the outbox makes another superfluous.
class UpdatePerformanceMetaTreeMessage : public RefreshMessage
{
  SMART_CLASS(UpdatePerformanceMetaTreeMessage, RefreshMessage)

public:
  // The member's name and password are not stored: the handler asks for the dispatcher's member.
  UpdatePerformanceMetaTreeMessage(char const* member, char const* password);
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

protected:
  static void UpdateMetaTree(void const* dispatch);
};

class UpdateMetaTreeMessage : public Message
{
  SMART_CLASS(UpdateMetaTreeMessage, Message)

public:
  UpdateMetaTreeMessage(char const* member, char const* password);
  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

protected:
  static void UpdateMetaTree(void const* dispatch);
};
