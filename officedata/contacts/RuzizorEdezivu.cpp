#include "officedata/contacts/RuzizorEdezivu.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactManagerMessages.h"
#include "officedata/contacts/ContactOptions.h"
#include "officedata/contacts/ContactSummaryTable.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "utility/XException.h"

#include <utility>

CallBacks RuzizorEdezivu::McontactSummariesUpdatedCBs;
CallBacks RuzizorEdezivu::McontactQueriesUpdatedCBs;
CallBacks RuzizorEdezivu::MstickyLabelUpdatedCBs;
std::shared_ptr<RuzizorEdezivu> RuzizorEdezivu::Mprimary;
std::mutex RuzizorEdezivu::MprimaryLock;

namespace {

// The manager's client of the contact centre. On the outbox worker no password can be asked
// for: the one known is used.
ContactCentreAPI contactManagerClient(SmartManager& db, XString const& member)
{
  return ContactCentreAPI(db, member, MemberProfile::GetMemberPassword(db, member, false));
}

// Puts value in slot under the lock; the object it replaces is released once the lock is left.
template <class T>
void replaceUnderContactManagerLock(std::recursive_mutex& lock, xcptref<T>& slot, xcptref<T> value)
{
  std::lock_guard const guard(lock);
  std::swap(slot, value);
}

} // namespace

void RuzizorEdezivu::InitializePrimary(SmartManager& db, char const* member)
{
  std::lock_guard const guard(MprimaryLock);
  if (!Mprimary)
    Mprimary.reset(new RuzizorEdezivu(db, member), [](RuzizorEdezivu* manager) { delete manager; });
}

RuzizorEdezivu& RuzizorEdezivu::Get()
{
  std::lock_guard const guard(MprimaryLock);
  if (!Mprimary)
    throw XException(kNotRunning);
  return *Mprimary;
}

bool RuzizorEdezivu::IsInitialized()
{
  std::lock_guard const guard(MprimaryLock);
  return bool(Mprimary);
}

void RuzizorEdezivu::Destroy()
{
  std::shared_ptr<RuzizorEdezivu> gone;
  {
    std::lock_guard const guard(MprimaryLock);
    gone = std::exchange(Mprimary, nullptr);
  }
  // A fetch running on the worker keeps its hold; the last hold deletes the manager.
}

std::shared_ptr<RuzizorEdezivu> RuzizorEdezivu::Hold()
{
  std::lock_guard const guard(MprimaryLock);
  return Mprimary;
}

bool RuzizorEdezivu::isPrimary()
{
  std::lock_guard const guard(MprimaryLock);
  return Mprimary.get() == this;
}

RuzizorEdezivu::RuzizorEdezivu(SmartManager& session, char const* member)
  : db(&session), memberName(member ? member : "")
{
}

RuzizorEdezivu::~RuzizorEdezivu() = default;

SmartManager& RuzizorEdezivu::session()
{
  std::lock_guard const guard(lock);
  return *db;
}

XString RuzizorEdezivu::member()
{
  std::lock_guard const guard(lock);
  return memberName;
}

void RuzizorEdezivu::setMemberName(char const* member)
{
  std::lock_guard const guard(lock);
  memberName = member ? member : "";
}

bool RuzizorEdezivu::isNowCheckedOutOn()
{
  SmartData const fallback(true);
  return MemberProfile::GetOption(session(), member(), kSkillSet, kIsNowCheckedOutOn, &fallback)
    .getBoolean();
}

void RuzizorEdezivu::setNowCheckedOutOn(bool on)
{
  MemberProfile::SetOption(session(), member(), kSkillSet, kIsNowCheckedOutOn, SmartData(on));
}

void RuzizorEdezivu::queue(xcptref<SmartObject> const& message)
{
  if (!Outbox::IsInstantiated())
    return;
  XString const to = member();
  {
    xcptref<Message>::WriteAccess const write{xcptref<Message>(message)};
    write->setSender(to);
    write->setRecipient(to);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void RuzizorEdezivu::setContactQuery(char const* queryName, char const* searchText, char const* key)
{
  {
    std::lock_guard const guard(lock);
    Search& search = searches[key ? key : ""];
    search.query = queryName ? queryName : "";
    search.text = searchText ? searchText : "";
    search.stored = true;
  }
  invalidateContactSummaries(key);
}

void RuzizorEdezivu::invalidateContactSummaries(char const* key)
{
  XString query;
  XString text;
  {
    std::lock_guard const guard(lock);
    auto const found = searches.find(key ? key : "");
    if (found == searches.end() || !found->second.stored)
      return;
    query = found->second.query;
    text = found->second.text;
  }
  if (!Outbox::IsInstantiated())
    return;
  xcptref<SmartObject> const message(new GetContactSummariesMessage());
  {
    xcptref<SmartObject>::WriteAccess const write(message);
    write->setValue(GetContactSummariesMessage::kCollectionID, key ? key : "");
    write->setValue(GetContactSummariesMessage::kQuery, query.getConst());
    write->setValue(GetContactSummariesMessage::kSearch, text.getConst());
  }
  queue(message);
}

xcptref<SmartObject> RuzizorEdezivu::getContactSummaries(char const* key)
{
  std::shared_ptr<ContactSummaryTable const> summaries;
  {
    std::lock_guard const guard(lock);
    auto const found = searches.find(key ? key : "");
    if (found == searches.end())
      return xcptref<SmartObject>();
    if (found->second.textResult)
      return found->second.textResult;
    summaries = found->second.summaries;
  }
  return summaries ? summaries->collection() : xcptref<SmartObject>();
}

std::shared_ptr<ContactSummaryTable const> RuzizorEdezivu::getContactSummaryTable(char const* key)
{
  std::lock_guard const guard(lock);
  auto const found = searches.find(key ? key : "");
  return found == searches.end() ? nullptr : found->second.summaries;
}

void RuzizorEdezivu::putContactSummary(char const* key, xcptref<SmartObject> const& summary)
{
  changeSummaries(key, [&](ContactSummaryTable const& stored) { return stored.withSummary(summary); });
}

void RuzizorEdezivu::removeContactSummary(char const* key, char const* contactID)
{
  changeSummaries(key, [&](ContactSummaryTable const& stored) { return stored.without(contactID ? contactID : ""); });
}

void RuzizorEdezivu::changeSummaries(
  char const* key, std::function<std::shared_ptr<ContactSummaryTable const>(ContactSummaryTable const&)> const& change)
{
  for (std::shared_ptr<ContactSummaryTable const> stored = getContactSummaryTable(key); stored;) {
    std::shared_ptr<ContactSummaryTable const> changed = change(*stored);
    std::lock_guard const guard(lock);
    std::shared_ptr<ContactSummaryTable const>& slot = searches[key ? key : ""].summaries;
    if (slot == stored) {
      std::swap(slot, changed);
      return;
    }
    stored = slot;
  }
}

void RuzizorEdezivu::retrieveContactSummaries(char const* key, char const* query, char const* search)
{
  xcptref<SmartObject> text = contactManagerClient(session(), member()).searchContacts(query, search);
  std::shared_ptr<ContactSummaryTable const> summaries;
  if (!text->isOfType(SmartStringValue::GetType())) {
    // Only the table is kept: the answer's objects cost many times what their texts do.
    summaries = ContactSummaryTable::From(text);
    modify(text)->shatter();
    text = xcptref<SmartObject>();
  }
  {
    std::lock_guard const guard(lock);
    Search& stored = searches[key ? key : ""];
    std::swap(stored.summaries, summaries);
    std::swap(stored.textResult, text);
  }
  // The replaced result is released here, outside the lock; lists may still show it.
  summaries.reset();
  text = xcptref<SmartObject>();
  if (isPrimary())
    McontactSummariesUpdatedCBs.execute(key);
}

xcptref<SmartObject> RuzizorEdezivu::getContactQueries()
{
  std::lock_guard const guard(lock);
  return contactQueries;
}

void RuzizorEdezivu::invalidateContactQueries()
{
  if (Outbox::IsInstantiated())
    queue(xcptref<SmartObject>(new GetContactQueriesMessage()));
}

void RuzizorEdezivu::retrieveContactQueries()
{
  replaceUnderContactManagerLock(lock, contactQueries,
                                 contactManagerClient(session(), member()).getContactQueries());
  if (isPrimary())
    McontactQueriesUpdatedCBs.execute();
}

xcptref<ContactOptions> RuzizorEdezivu::getContactOptions()
{
  std::lock_guard const guard(lock);
  return contactOptions;
}

void RuzizorEdezivu::invalidateContactOptions()
{
  if (Outbox::IsInstantiated())
    queue(xcptref<SmartObject>(new GetContactOptionsMessage()));
}

void RuzizorEdezivu::retrieveContactOptions()
{
  xcptref<SmartObject> const root = contactManagerClient(session(), member()).getContactOptions();
  xcptref<ContactOptions> options;
  if (root->isDerivedFrom(ContactOptions::GetType())) {
    options = xcptref<ContactOptions>(root);
  } else {
    options = xcptref<ContactOptions>(new ContactOptions());
    modify(options)->copyChildrenOf(root, true);
    modify(root)->shatter();
  }
  replaceUnderContactManagerLock(lock, contactOptions, options);
  if (isPrimary())
    MstickyLabelUpdatedCBs.execute();
}
