#pragma once
// Padlock: a named lock on folders and projects. Who may see, read, add, edit and delete what it
// guards follows from its keys (PadlockKey) and, for the member, from the rights the store
// compiled (DigitalFolderRights).
//
// Declared fields, in this order: "mID" (unsigned 32-bit identifier; 0 until the store has
// stored the padlock), "mLabel" (its name), "mColor" (a colour name or "#" and six hexadecimal
// digits; may be empty), "mOwner" (the member who owns it), "mActive" (unsigned 8-bit, 1 for an
// active padlock), "mKeys" (the key collection, whose children are the PadlockKeys; null until
// made). Besides, the boolean value "ReadOnly" marks a padlock the member may not change, so
// that the mark stays with the object when it is loaded again.
//
// The caller holds read access for the const operations and write access for the others.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <cstdint>

class DigitalFolderRights;
class MeatRack;
class PadlockKey;

class Padlock : public SmartObject
{
  SMART_CLASS(Padlock, SmartObject)

public:
  // The right a rights test asks for: the bit of the rights word.
  enum RightType
  {
    RightAdministrative = 0,
    RightVisible = 1,
    RightRead = 2,
    RightDelete = 4,
    RightAdd = 5,
    RightEdit = 6,
  };

  static constexpr char const* kID = "mID";
  static constexpr char const* kLabel = "mLabel";
  static constexpr char const* kColor = "mColor";
  static constexpr char const* kOwner = "mOwner";
  static constexpr char const* kActive = "mActive";
  static constexpr char const* kKeys = "mKeys";
  static constexpr char const* kReadOnly = "ReadOnly";
  // The name from which the keys' names are made unique.
  static constexpr char const* kKeyPrefix = "Key";

  XString getLabel() const;
  void setLabel(char const* label);
  XString getColor() const;
  void setColor(char const* color);
  XString getOwnerID() const;
  void setOwnerID(char const* member);
  uint32_t getPadlockID() const;
  void setPadlockID(uint32_t id);

  // "ReadOnly", false when absent.
  bool isReadOnly() const;
  void setReadOnly(bool readOnly);

  // The key collection; a new empty one is made and kept when the padlock has none.
  xcptref<SmartObject> getKeysNoFail();
  // A new empty key in the key collection, under a unique name made from "Key".
  xcptref<PadlockKey> newKey();
  // Deletes every key; nothing without a key collection.
  void deleteAllKeys();

  // True when a key gives the Administrative right and names a holder: a contact, a group, an
  // active department or a department's group. Keys given only to everyone or to the digital
  // file's contact do not count; false without keys.
  bool validate() const;
  // The rights words of the keys given to the digital file's contact, ORed; 0 when none is.
  uint32_t getRightsForDigitalFilesContact() const;

  // The entry of rights (a list of DigitalFolderRights) whose padlock identifier equals padlockID
  // read as an unsigned decimal number of 32 bits (a null text, one that is no such number, or
  // one out of range reads as 0); the first one when several do. Null for a null list and when
  // none does. All 32 bits are compared.
  static DigitalFolderRights* GetPadlockRights(char const* padlockID, MeatRack* rights);

private:
  // Calls fn with each key of the key collection (children that are no PadlockKey are passed
  // over).
  template <typename Fn>
  void forEachKey(Fn fn) const;

  uint32_t id = 0;
  SmartString label;
  SmartString color;
  SmartString owner;
  uint8_t active = 1;
  xcptref<SmartObject> keys;
};
