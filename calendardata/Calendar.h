#pragma once
// Calendar: one shared calendar of the calendar centre as the member's cache holds it, under
// "Calendars"~owner~name. Its colours are 0x00RRGGBB values; "Subscribers" (made on first use)
// holds one value per subscribed member, the UTC second of the subscription, and "Version" counts
// the subscriptions made through addSubscriber.
#include "objects/model/SmartObject.h"

#include <cstdint>

class Calendar : public SmartObject
{
  SMART_CLASS_MEMBERS(Calendar, SmartObject)

public:
  enum Type : uint8_t
  {
    kPrivate = 0,
    kPublic = 1,
  };

  static char const* const kBackColor;
  static char const* const kFontColor;
  static char const* const kType;
  static char const* const kVersion;
  static char const* const kSubscribers;
  // The colours of a calendar nobody chose colours for: black on a pale cream.
  static constexpr uint32_t kDefaultFontColor = 0x000000;
  static constexpr uint32_t kDefaultBackColor = 0xfff7e5;

  explicit Calendar(unsigned long fontColor = kDefaultFontColor, unsigned long backColor = kDefaultBackColor);
  explicit Calendar(class_descriptor& descriptor) : SmartObject(descriptor) {}
  Calendar(object_handle* handle, class_descriptor& descriptor, size_t n) : SmartObject(handle, descriptor, n) {}

  uint32_t getFontColor() const { return fontColor; }
  uint32_t getBackColor() const { return backColor; }
  Type getCalendarType() const { return Type(type); }
  uint32_t getVersion() const { return version; }

  // Records the member in "Subscribers" at the current UTC second and counts one more version,
  // also for a member already subscribed.
  void addSubscriber(char const* member);
  // A new calendar linked nowhere with this one's fields and its own copy of "Subscribers".
  xcptref<SmartObject> getCopy() const;

private:
  uint32_t backColor = kDefaultBackColor;
  uint32_t fontColor = kDefaultFontColor;
  uint8_t type = kPrivate;
  uint32_t version = 0;
};
