#pragma once
// PadlockKey: a key of a padlock: who holds it and which rights it gives. It declares no fields:
//
//   "Label"                string value, the key's name
//   "Rights"               unsigned 32-bit, the rights word (DigitalFolderRights)
//   "Contacts"             one empty child per contact identifier holding the key
//   "Groups"               one empty child per group name
//   "Departments"          one child per department name, with the unsigned 8-bit value
//                          "mActive" (not 0: the whole department holds the key) and the child
//                          "mGroups", one empty child per group of that department holding it
//   "Everyone"             unsigned 8-bit 1: everyone holds the key
//   "DigitalFilesContact"  unsigned 8-bit 1: the contact whose digital file is locked holds it
//
// Keys live in their padlock's key collection. The caller holds read access for the const
// operations and write access for the others.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class XStringList;

class PadlockKey : public SmartObject
{
  SMART_CLASS(PadlockKey, SmartObject)

public:
  static constexpr char const* kLabel = "Label";
  static constexpr char const* kRights = "Rights";
  static constexpr char const* kContacts = "Contacts";
  static constexpr char const* kGroups = "Groups";
  static constexpr char const* kDepartments = "Departments";
  static constexpr char const* kActive = "mActive";
  static constexpr char const* kDepartmentGroups = "mGroups";
  static constexpr char const* kEveryone = "Everyone";
  static constexpr char const* kDigitalFilesContact = "DigitalFilesContact";

  // The texts of the refusals of addEntry (status "409 Conflict").
  static constexpr char const* kUserExists = "User already exist.";
  static constexpr char const* kGroupExists = "Group already exist.";
  static constexpr char const* kDepartmentGroupExists = "Department Group already exist.";

  // "Label", empty when absent.
  XString getLabel() const;
  void setLabel(XString const& label);

  // Writes the rights word with the seven rights as bits 0 to 6, in this order. True.
  bool setRights(bool administrative, bool visible, bool read, bool fourth, bool deleteRight,
                 bool add, bool edit);
  // "Rights", 0 when absent.
  uint32_t getRights() const;
  bool getAdminRights() const;
  bool getVisibleRights() const;
  bool getReadRights() const;
  bool getDeleteRights() const;
  bool getAddRights() const;
  bool getEditRights() const;

  // Append the contact identifiers / group names holding the key; true when any was appended.
  bool getUsers(XStringList& contacts) const;
  bool getGroups(XStringList& groups) const;
  // Appends each department whose "mActive" is not 0; true when any was appended.
  bool getDepartments(XStringList& departments) const;
  // Appends "department: group" for each group of each department, active or not; true when any
  // was appended.
  bool getDepartmentGroups(XStringList& groups) const;

  // The key has the child "Everyone" / "DigitalFilesContact".
  bool isThisKeyForEveryone() const;
  bool isThisKeyForDigitalFilesContact() const;
  // True sets the value to 1; false removes it.
  void giveThisKeyToEveryone(bool given);
  void giveThisKeyToDigitalFilesContact(bool given);

  // Gives the key to one holder; a null or empty text is none, and the first case that applies
  // is taken:
  //   a contact          added to "Contacts";
  //   a group and a department
  //                      the group added to the department's "mGroups", the department made
  //                      (inactive) when the key has none of that name;
  //   a group            added to "Groups";
  //   a department       the department made active, added when the key has none of it.
  // A holder the key already has is refused with HTTPexception "409 Conflict" and kUserExists,
  // kDepartmentGroupExists or kGroupExists; nothing changes then. No holder: nothing happens.
  // A name holding "~", which cannot name a child, throws SmartException 0 before anything
  // changes.
  void addEntry(char const* contactID, char const* group, char const* department);

private:
  // Appends the names of the children of the child `list`; true when any was appended.
  bool getNamesOf(char const* list, XStringList& names) const;
  bool hasRight(uint32_t right) const;
  void giveTo(char const* value, bool given);
};
