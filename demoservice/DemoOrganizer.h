#pragma once
// The organizers of the demonstration service, as the PDF binder asks them (expert "Organizer"):
// - "getOrganizerNames": the organizers "1040 Organizer" and "Trust Organizer";
// - "getStats", asked on the member's session at the post office: the member's binder statistics,
//   the documents and pages organized in this run;
// - "organizePDF": acknowledged at once; then, one a second, a recognition progress note per page
//   file uploaded to the folder it names, and the assembly instructions: two sections, "Income"
//   with the first half of the pages under the bookmark "W2" and "Deductions" with the rest under
//   "Receipt" (a placeholder page when there is no rest), the first scanned page turned upside
//   down. They are mailed to the member, whose dispatcher brings them to the binder.
// A request naming an organizer that is not offered, or a folder without page files, is refused.
#include "services/http/ServiceServer.h"

#include <memory>
#include <string>

class DemoDigitalFile;
class DemoPostOffice;

class DemoOrganizer
{
public:
  static constexpr char const* kOrganizers[] = {"1040 Organizer", "Trust Organizer"};

  DemoOrganizer(ServiceServer& service, DemoPostOffice& postOffice, DemoDigitalFile& digitalFile,
                std::string const& member);
  // Ends the delivery of the messages still waiting; the service has stopped asking by then.
  ~DemoOrganizer();
  DemoOrganizer(DemoOrganizer const&) = delete;
  DemoOrganizer& operator=(DemoOrganizer const&) = delete;

private:
  struct State;
  std::unique_ptr<State> state;
};
