#pragma once
#include "utility/SpeedProfile.h"
#include "utility/XStringKeyedMapItem.h"

// An entry of XString2SpeedProfileMap: the profile is held by value and given as a pointer to it.
class XString2SpeedProfileMapItem : public XStringKeyedMapItem
{
public:
  // A null profile stands for a fresh one.
  XString2SpeedProfileMapItem(char const* key, SpeedProfile const* profile);

  XMapItem* create(void* key, void* value) override;
  void* getValue() override;
  void setValue(void* value) override;

private:
  SpeedProfile profile;
};

// Speed profiles by operation name.
class XString2SpeedProfileMap : public XMap
{
public:
  explicit XString2SpeedProfileMap(uint32_t buckets = 127);
  ~XString2SpeedProfileMap() override;

  // A copy of the profile of that name; an absent name is entered first with a fresh profile.
  SpeedProfile lookup(char const* key) const;
  // Copies the profile (a fresh one for null).
  void setAt(char const* key, SpeedProfile const* value);

  void getAt(XMapIter& it, char const** key, SpeedProfile* value) const;
  void getNextAssoc(XMapIter& it, char const** key, SpeedProfile* value) const;
  void getPrevAssoc(XMapIter& it, char const** key, SpeedProfile* value) const;
};
