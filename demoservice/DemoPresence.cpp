/*
 * Puts the member on each board that boardsOf names, then takes over "updateBuddyStatus". The post
 * office's own handler runs first, and an answer from it that does not begin with "200" goes back
 * unchanged, before anything is stored here. Otherwise the new status goes into the presence
 * record, the change is noted for the saved state, and a buddy-list update is queued.
 */
#include "demoservice/DemoPresence.h"

#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoStateFile.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "objects/model/SmartManager.h"
#include "utility/PTime.h"

#include <cstdlib>

namespace
{
using Request = ServiceServer::Request;
using Answer = ServiceServer::Answer;
} // namespace

DemoPresence::DemoPresence(DemoPostOffice& office, std::string const& memberName)
  : postOffice(office), member(memberName)
{
  postOffice.change([&](SmartManager& db) {
    xcptref<SmartObject> const own = BuddyStatus::GetFor(db, member.c_str());
    for (std::string const& board : postOffice.boardsOf(member))
      modify(Buddy::GetBuddyList(db, board.c_str()))->addChild(member.c_str(), xcptref<Buddy>(new Buddy(own)));
  });
  postOffice.on("updateBuddyStatus", [this](Request const& request) { return updateStatus(request); });
}

Answer DemoPresence::updateStatus(Request const& request)
{
  // The post office judges the sender and notes the update.
  Answer answer = postOffice.builtInAnswer(request);
  if (answer.body.rfind("200", 0) != 0)
    return answer;
  // With "login=ann" and no "buddy", ann's own record changes; with "buddy=ben" as well, ben's
  // does.
  std::string const sender = request.hasParam("login") ? request.param("login") : request.param("entity");
  std::string const whose = request.hasParam("buddy") ? request.param("buddy") : sender;
  std::string const status = request.param(BuddyStatus::kStatus);
  char* end = nullptr;
  unsigned long const value = std::strtoul(status.c_str(), &end, 10);
  // strtoul reads an empty text as 0, hence the separate test for it; *end catches leftovers, as
  // in "2x".
  if (status.empty() || *end || value > BuddyStatus::kVacation)
    return Answer::text("400 Bad Request: no such status");
  // A return inside the work leaves just the lambda, so this flag carries the missing record out
  // to the answer.
  bool known = false;
  postOffice.change([&](SmartManager& db) {
    xcptref<SmartObject> const found = BuddyStatus::GetFor(db, whose.c_str());
    if (!found)
      return;
    known = true;
    xcptref<BuddyStatus>::WriteAccess const record{xcptref<BuddyStatus>(found)};
    record->setStatus(BuddyStatus::Status(value));
    record->setDescription(request.param(BuddyStatus::kDescription).c_str());
    if (request.hasParam(BuddyStatus::kETA)) {
      PTime eta;
      eta.setUTC(std::strtoll(request.param(BuddyStatus::kETA).c_str(), nullptr, 10));
      record->setETA(eta);
    }
  });
  if (!known)
    return Answer::text("400 Bad Request: no such member");
  DemoStateFile::NoteChanged(DemoStateFile::kPostOffice);
  postOffice.announceBuddies();
  return answer;
}
