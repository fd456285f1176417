#include "composerdata/OverseerMessages.h"

#include "composerdata/MetaGraph.h"
#include "composerdata/Overseer.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"

SMART_REGISTER_CLASS(RetrieveReportTreeMessage)
SMART_REGISTER_CLASS(RetrieveCustomDataMessage)
SMART_REGISTER_CLASS(UpdatePerformanceMetaTreeMessage)
SMART_REGISTER_CLASS(UpdateMetaTreeMessage)

namespace {

using OverseerSetter = void (Overseer::*)(xcptref<SmartObject>);

Dispatch const& dispatchOf(void const* argument)
{
  return *static_cast<Dispatch const*>(argument);
}

XString urlSafeText(char const* text)
{
  XString safe(text);
  Stringer::MakeURLsafe(safe);
  return safe;
}

xcptref<SmartObject> fetchFromVevoruv(Dispatch const& dispatch, XString const& query)
{
  return dispatch.getDispatcher().getObjectsFromServer(Overseer::kVendor, Overseer::kSystem, query);
}

// Removes a fetched branch that nobody holds.
void discardFetched(Dispatch const& dispatch, xcptref<SmartObject> const& root)
{
  if (!root)
    return;
  SmartTransaction removing(dispatch.getDB());
  modify(root)->shatter();
}

void handToOverseer(Dispatch const& dispatch, OverseerSetter setter, xcptref<SmartObject> const& root)
{
  if (!setter || !Overseer::HandOver(setter, root))
    discardFetched(dispatch, root);
}

OverseerSetter reportSetterFor(XString const& type)
{
  if (type == Overseer::kBinderReportType)
    return &Overseer::setBinderReports;
  if (type == Overseer::kContactReportType)
    return &Overseer::setContactReports;
  if (type == Overseer::kPerformanceReportType)
    return &Overseer::setPerformanceReports;
  if (type == Overseer::kProjectReportType)
    return &Overseer::setProjectReports;
  return nullptr;
}

} // namespace

// RetrieveReportTreeMessage ------------------------------------------------------------------

RetrieveReportTreeMessage::RetrieveReportTreeMessage(char const* reportType) : RetrieveReportTreeMessage()
{
  type.set(reportType);
}

bool RetrieveReportTreeMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kType, type);
}

XString RetrieveReportTreeMessage::getReportType() const
{
  Buffer text;
  type.copyTo(text);
  return XString(text);
}

void RetrieveReportTreeMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&RetrieveReportTree, dispatch);
}

void RetrieveReportTreeMessage::RetrieveReportTree(void const* argument)
{
  if (!Overseer::IsInitialized())
    return;
  Dispatch const& dispatch = dispatchOf(argument);
  XString const reportType = xcptref<RetrieveReportTreeMessage>(dispatch.getMessage())->getReportType();
  XString query("&function=getReports&type=");
  query << urlSafeText(reportType).getConst();
  xcptref<SmartObject> const root = fetchFromVevoruv(dispatch, query);
  // A type that is none of the four is fetched, but handed to nobody.
  handToOverseer(dispatch, reportSetterFor(reportType), root);
}

// RetrieveCustomDataMessage ------------------------------------------------------------------

bool RetrieveCustomDataMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void RetrieveCustomDataMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&RetrieveCustomData, dispatch);
}

void RetrieveCustomDataMessage::RetrieveCustomData(void const* argument)
{
  if (!Overseer::IsInitialized())
    return;
  Dispatch const& dispatch = dispatchOf(argument);
  XString const path = dispatch.getMessage()->getSubject();
  XString query("&function=getCustomData&path=");
  query << urlSafeText(path).getConst();
  handToOverseer(dispatch, &Overseer::setData, fetchFromVevoruv(dispatch, query));
}

// UpdatePerformanceMetaTreeMessage -----------------------------------------------------------

UpdatePerformanceMetaTreeMessage::UpdatePerformanceMetaTreeMessage(char const*, char const*)
  : UpdatePerformanceMetaTreeMessage()
{
}

bool UpdatePerformanceMetaTreeMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void UpdatePerformanceMetaTreeMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&UpdateMetaTree, dispatch);
}

void UpdatePerformanceMetaTreeMessage::UpdateMetaTree(void const* argument)
{
  if (!Overseer::IsInitialized())
    return;
  Dispatch const& dispatch = dispatchOf(argument);
  XString const member = urlSafeText(dispatch.getMemberName());
  XString query("&function=getMetaTree&owner=");
  query << member.getConst() << "&member=" << member.getConst() << "&department=" << Overseer::kVendor
        << "&group=Developers";
  xcptref<SmartObject> const root = fetchFromVevoruv(dispatch, query);
  // Templates are read as MetaGraphs: another root is refused before the held tree is touched.
  if (root && !root->isDerivedFrom(MetaGraph::GetType())) {
    try {
      ThrowBadXcptRefTypecast(root.getHandle(), MetaGraph::self_class);
    } catch (...) {
      discardFetched(dispatch, root);
      throw;
    }
  }
  handToOverseer(dispatch, &Overseer::updateTree, root);
}

// UpdateMetaTreeMessage ----------------------------------------------------------------------

UpdateMetaTreeMessage::UpdateMetaTreeMessage(char const*, char const*) : UpdateMetaTreeMessage()
{
}

bool UpdateMetaTreeMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void UpdateMetaTreeMessage::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out.setCallBack(&UpdateMetaTree, dispatch);
}

void UpdateMetaTreeMessage::UpdateMetaTree(void const*)
{
}
