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
  // The statics also fill and read a plain combo box of a form.
  static void CopyDeptsFrom(VedureraZeraruvInbox& inbox, QComboBox* combo, XString2XStringMap& map);
  // One entry per child of the collection's child `name`; nothing without one.
  static void AddCollection(char const* name, xcptref<SmartObject> collection, QComboBox* combo,
                            XString2XStringMap& map);
  static void AddDeptToCombo(QComboBox* combo, char const* collectionName, xcptref<SmartObject> item,
                             XString2XStringMap& map);
  // The current entry is a department ("All Office-Wide Groups" is none).
  static bool IsCurrentDept(QComboBox* combo, XString2XStringMap& map);
  static bool IsDeptAtIndex(QComboBox* combo, unsigned char index, XString2XStringMap& map);
};
