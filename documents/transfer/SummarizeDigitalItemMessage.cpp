/*
 * Keeps the item's address as one text, from which the contact and the item's name are parsed
 * again whenever they are asked for. performRequest opens the store as the current member, fetches
 * the summary and sends it to the target; an XException from any of these steps becomes an error
 * report instead.
 */
#include "documents/transfer/SummarizeDigitalItemMessage.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "utility/XException.h"

SMART_REGISTER_CLASS(SummarizeDigitalItemMessage)

char const* const SummarizeDigitalItemMessage::kDigitalPath = "DigitalPath";

bool SummarizeDigitalItemMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kDigitalPath, digitalPath);
}

void SummarizeDigitalItemMessage::setDigitalPath(DigitalFilePath const& path)
{
  // The text must include the contact, since getContactID has no other source for it. The path
  // sent to the target leaves it out, because the contact travels beside it as a value of its own.
  digitalPath.set(path.getDigitalPath(true));
}

DigitalFilePath SummarizeDigitalItemMessage::getDigitalPath() const
{
  DigitalFilePath path;
  path.setDigitalPath(ContactText::Of(digitalPath));
  return path;
}

XString SummarizeDigitalItemMessage::getContactID() const
{
  return getDigitalPath().getContactID();
}

XString SummarizeDigitalItemMessage::getDigitalItemName() const
{
  return getDigitalPath().getItemName();
}

void SummarizeDigitalItemMessage::performRequest()
{
  try {
    MemberIdentity const me;
    DigitalFileAPI api(me.db, me.member, me.password);
    DigitalFilePath const path = getDigitalPath();
    xcptref<SmartObject> const summary = api.getItemSummary(path, false, false);
    sendObjectToTarget(summary, ContactSpecification::kContactID, path.getContactID(), kDigitalPath,
                       path.getDigitalPath(false));
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}
