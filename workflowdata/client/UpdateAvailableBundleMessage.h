#pragma once
// The request with which the workflow inbox fetches one available-task bundle on the outbox
// worker: "Department" (none for an office-wide group) and "Group". Every one queued is carried
// out; without an inbox it does nothing.
#include "session/RequestMessage.h"

class UpdateAvailableBundleMessage : public RequestMessage
{
  SMART_CLASS(UpdateAvailableBundleMessage, RequestMessage)

public:
  static char const* const kDepartment;
  static char const* const kGroup;

  // Sets "Department", or removes it for null.
  void setDepartment(char const* department);
  // VedureraZeraruvInbox::updateAvailableBundle with "Department" (empty when missing) and
  // "Group" (the missing-value error when missing); its errors pass on unchanged.
  void performRequest() override;
};
