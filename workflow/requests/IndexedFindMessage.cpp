#include "workflow/requests/IndexedFindMessage.h"

#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "session/MemberProfile.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

SMART_REGISTER_CLASS(IndexedFindMessage)

char const* const IndexedFindMessage::kNoPasswordError =
  "The search could not be sent: no member name and password are stored for it.";

bool IndexedFindMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kClassMask, classMask) && out.write(kSearchWords, searchWords);
}

XString IndexedFindMessage::getSearchWords() const
{
  return ContactText::Of(searchWords);
}

void IndexedFindMessage::searchFor(Kind kind, bool on)
{
  classMask = on ? static_cast<uint16_t>(classMask | kind) : static_cast<uint16_t>(classMask & ~kind);
}

void IndexedFindMessage::searchDigitalFiles(XStringList& contactIDs)
{
  xcptref<SmartObject> const contacts(new SmartObject());
  modify(contacts)->touchNoFail(contactIDs);
  replaceChild(kContactIDs, contacts);
}

XString IndexedFindMessage::buildQuery() const
{
  XString words = getSearchWords();
  Stringer::MakeURLsafe(words);
  XString query("&function=indexedFind&searchWords=");
  query << words;
  static constexpr std::pair<Kind, char const*> kPairs[] = {
    {kContactNotes, "&contactNotes=1"}, {kDigitalItems, "&digitalItems=1"}, {kEmails, "&emails=1"},
    {kProjects, "&projects=1"},         {kTasks, "&tasks=1"},
  };
  for (auto const& [kind, pair] : kPairs)
    if (classMask & kind)
      query << pair;
  return query;
}

void IndexedFindMessage::performRequest()
{
  xcptref<SmartObject> const contacts = getChildWithName(kContactIDs);
  // The worker never prompts and never borrows the window's connection: the outbox's own, with
  // what is stored for the recipient.
  SmartManager& db = Outbox::Get().getDB();
  XString const member = getRecipient();
  XString const password = member.isEmpty() ? XString() : MemberProfile::GetMemberPassword(db, member, false);
  if (member.isEmpty() || password.isEmpty()) {
    reportError(kNoPasswordError, nullptr, -1);
    return;
  }
  try {
    DigitalFileAPI session(db, member, password);
    XString const query = buildQuery();
    xcptref<SmartObject> found;
    if (contacts) {
      XString body;
      contacts->exportTo(body);
      found = session.retrieveSmartObjects(query, body.getConst(), body.getLength());
    } else {
      found = session.retrieveSmartObjects(query, nullptr);
    }
    // A branch that reaches no window is not left behind in the database.
    SmartHammer removal(found);
    if (found && sendObjectToTarget(found))
      removal.setTarget(xcptref<SmartObject>());
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
