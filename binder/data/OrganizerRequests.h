#pragma once
// The binder's requests to the organizers of the hosted service, queued in the outbox by a window
// with itself as target and carried out by the outbox worker on the member's own session with
// the server system "Organizer" of the vendor "Tormix":
//
//   GetOrganizerListMessage  "&function=getOrganizerNames": the imported answer, whose children
//                            are the organizers offered to the member, goes to the window as a
//                            SmartEvent of the message's event number
//   OrganizePDFmsg           "&function=organizePDF": asks one organizer to organise one PDF of
//                            the member's digital file; the service only acknowledges it, and
//                            success posts nothing (the results arrive later through the
//                            dispatcher)
//
// A failure reaches the window as a QtErrorEvent 1000 without title. The member's password
// travels in the query, as the service's protocol has it, and in nothing else: these requests
// log nothing, and the session keeps it out of the texts of its errors.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"

#include <cstdint>

class DigitalFilePath;

class GetOrganizerListMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(GetOrganizerListMessage, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(GetOrganizerListMessage)

public:
  void performRequest() override;
};

class OrganizePDFmsg : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(OrganizePDFmsg, QtRequestMessage)
  QT_REQUEST_MESSAGE_CONSTRUCTORS(OrganizePDFmsg)

public:
  static char const* const kAutoRotatePages;
  static char const* const kFilterBlankPages;
  static char const* const kOrganizer;
  static char const* const kPath;
  static char const* const kWfCid;

  // The organizer to use, the PDF's digital path with its contact, and the identifier passed on
  // as "wfcID".
  void organize(DigitalFilePath const& pdf, char const* organizer, char const* wfcID);
  void autoRotatePages(bool on) { autoRotate = on ? 1 : 0; }
  void filterBlankPages(bool on) { filterBlanks = on ? 1 : 0; }

  void performRequest() override;

private:
  // "&function=organizePDF&organizer=...&path=...&wfcID=...", then "&autoRotate=1" and
  // "&filterBlanks=1" for the flags that are set; every value made URL-safe, so that none adds a
  // parameter.
  XString buildQuery() const;

  uint8_t autoRotate = 0;
  uint8_t filterBlanks = 0;
  SmartString organizer;
  SmartString path;
  SmartString wfcID;
};
