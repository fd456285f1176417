/*
 * Stores a calendar's own fields, records subscribers in a child object, and makes detached
 * copies. The subscriber list is no field, so write leaves it out and getCopy clones it
 * separately.
 */
#include "calendardata/Calendar.h"

#include "objects/model/GOODSinOut.h"
#include "utility/PTime.h"

SMART_REGISTER_CLASS(Calendar)

char const* const Calendar::kBackColor = "BackColor";
char const* const Calendar::kFontColor = "FontColor";
char const* const Calendar::kType = "Type";
char const* const Calendar::kVersion = "Version";
char const* const Calendar::kSubscribers = "Subscribers";

Calendar::Calendar(unsigned long fontColor, unsigned long backColor)
  : SmartObject(self_class), backColor(uint32_t(backColor)), fontColor(uint32_t(fontColor))
{
}

bool Calendar::write(char const*, GOODSinOut& out)
{
  // The first failed write ends the chain, and the value names below are then not added.
  if (!(out.write(kBackColor, backColor) && out.write(kFontColor, fontColor) && out.writeEnum(kType, type) &&
        out.write(kVersion, version)))
    return false;
  out.addEnumValue(kType, kPrivate, "kPrivate");
  out.addEnumValue(kType, kPublic, "kPublic");
  return true;
}

void Calendar::addSubscriber(char const* member)
{
  xcptref<SmartObject> const subscribers = getChildWithNameNoFail(kSubscribers, nullptr);
  // The member's name is the key; 32 bits hold UTC seconds until 2106.
  modify(subscribers)->setValue(member, uint32_t(PTime().getUTC()));
  ++version;
}

xcptref<SmartObject> Calendar::getCopy() const
{
  xcptref<SmartObject> const copy(new Calendar());
  xcptref<SmartObject> const self(const_cast<Calendar*>(this));
  modify(copy)->copyFrom(self);
  xcptref<SmartObject> const subscribers = getChildWithName(kSubscribers);
  // A calendar nobody has subscribed to may lack this child, and its copy then gets none here.
  if (subscribers)
    modify(copy)->addChild(kSubscribers, subscribers->deepClone(true));
  return copy;
}
