#pragma once
// DeptComboBox: the office's departments followed by "All Office-Wide Groups", for choosing the
// department of an assignee. A caller-owned kind map tells, by the decimal index of an entry,
// whether it is a department ("WithinDept") or a group ("WithinGroup"); the closing entry has no
// key.
#include "objects/model/xcptref.h"

#include <QComboBox>

class SmartObject;
class VedureraZeraruvInbox;
class XString2XStringMap;

class DeptComboBox : public QComboBox
{
public:
  static char const* const kWithinDept;
  static char const* const kWithinGroup;

  DeptComboBox(VedureraZeraruvInbox& inbox, QWidget* parent = nullptr, char const* name = nullptr);

  // The member's project-templates tree ("Departments" and "Vendors" below it).
  static xcptref<SmartObject> GetCollection(VedureraZeraruvInbox& inbox);
  static void CopyDeptsFrom(VedureraZeraruvInbox& inbox, DeptComboBox* combo, XString2XStringMap& map);
  // One entry per child of the collection's child `name`; nothing without one.
  static void AddCollection(char const* name, xcptref<SmartObject> collection, DeptComboBox* combo,
                            XString2XStringMap& map);
  void addDeptToCombo(char const* collectionName, xcptref<SmartObject> item, XString2XStringMap& map);
  // The current entry is a department ("All Office-Wide Groups" is none).
  static bool IsCurrentDept(DeptComboBox* combo, XString2XStringMap& map);
  static bool IsDeptAtIndex(DeptComboBox* combo, unsigned char index, XString2XStringMap& map);
};
