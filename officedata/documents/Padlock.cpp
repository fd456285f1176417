#include "officedata/documents/Padlock.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/PadlockKey.h"
#include "officedata/documents/RecordValue.h"
#include "utility/MeatRack.h"
#include "utility/XStringList.h"

#include <limits>

SMART_REGISTER_CLASS(Padlock)

namespace {

// The text as an unsigned decimal number of 32 bits: digits only; 0 for anything else.
uint32_t padlockNumber(char const* text)
{
  if (!text || !*text)
    return 0;
  uint64_t number = 0;
  for (char const* c = text; *c; ++c) {
    if (*c < '0' || *c > '9')
      return 0;
    number = number * 10 + uint64_t(*c - '0');
    if (number > std::numeric_limits<uint32_t>::max())
      return 0;
  }
  return uint32_t(number);
}

// A key names a holder: a contact, a group, an active department or a department's group.
bool namesHolder(PadlockKey const& key)
{
  XStringList holders;
  return key.getUsers(holders) || key.getGroups(holders) || key.getDepartments(holders) ||
         key.getDepartmentGroups(holders);
}

} // namespace

bool Padlock::write(char const*, GOODSinOut& out)
{
  return out.write(kID, id) && out.write(kLabel, label) && out.write(kColor, color) &&
         out.write(kOwner, owner) && out.write(kActive, active) && out.write(kKeys, keys);
}

XString Padlock::getLabel() const
{
  return ContactText::Of(label);
}

void Padlock::setLabel(char const* text)
{
  ContactText::Store(label, text);
}

XString Padlock::getColor() const
{
  return ContactText::Of(color);
}

void Padlock::setColor(char const* text)
{
  ContactText::Store(color, text);
}

XString Padlock::getOwnerID() const
{
  return ContactText::Of(owner);
}

void Padlock::setOwnerID(char const* member)
{
  ContactText::Store(owner, member);
}

uint32_t Padlock::getPadlockID() const
{
  return id;
}

void Padlock::setPadlockID(uint32_t padlockID)
{
  id = padlockID;
}

bool Padlock::isReadOnly() const
{
  // As a number, so that a text that is none reads as false.
  return RecordValue::Uint8(*this, kReadOnly) != 0;
}

void Padlock::setReadOnly(bool readOnly)
{
  setValue(kReadOnly, readOnly);
}

xcptref<SmartObject> Padlock::getKeysNoFail()
{
  if (!keys)
    keys = new SmartObject();
  return keys;
}

xcptref<PadlockKey> Padlock::newKey()
{
  xcptref<PadlockKey> const key(new PadlockKey());
  modify(getKeysNoFail())->addUniqueChild(kKeyPrefix, xcptref<SmartObject>(key));
  return key;
}

void Padlock::deleteAllKeys()
{
  if (keys)
    modify(keys)->deleteChildren();
}

template <typename Fn>
void Padlock::forEachKey(Fn fn) const
{
  if (!keys)
    return;
  for (SmartIterator it = keys->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && child->isDerivedFrom(PadlockKey::GetType())) {
      xcptref<PadlockKey> const key(child);
      xcptref<PadlockKey>::ReadAccess const reading(key);
      fn(*reading);
    }
  }
}

bool Padlock::validate() const
{
  bool valid = false;
  forEachKey([&valid](PadlockKey const& key) {
    if (!valid && key.getAdminRights() && namesHolder(key))
      valid = true;
  });
  return valid;
}

uint32_t Padlock::getRightsForDigitalFilesContact() const
{
  uint32_t rights = 0;
  forEachKey([&rights](PadlockKey const& key) {
    if (key.isThisKeyForDigitalFilesContact())
      rights |= key.getRights();
  });
  return rights;
}

DigitalFolderRights* Padlock::GetPadlockRights(char const* padlockID, MeatRack* rights)
{
  if (!rights)
    return nullptr;
  uint32_t const wanted = padlockNumber(padlockID);
  for (MeatIter it = rights->getFirstHook(); !it.isNull();) {
    auto* const entry = static_cast<DigitalFolderRights*>(rights->getNext(it));
    if (entry && entry->getPadlockID() == wanted)
      return entry;
  }
  return nullptr;
}
