#pragma once
// SmartCollector: gathers the children of an object that pass a comparison as its own children,
// so that they can be walked, counted or deleted from the object they came from. It is made in
// memory, held through a ref<SmartCollector>, and never linked under a stored parent. A child
// that has a parent keeps it; the collector only links it.
//
// A comparison gets a child and the collector's data and returns a negative number when the
// child sorts before the data, 0 when it matches, a positive number when it sorts after.
// Collecting walks every child that the parent's iterateChildren presents, members included,
// and may be repeated: children accumulate. Deleting by a condition collects first and deletes
// afterwards, so the parent's child set does not change while it is walked.
#include "objects/model/SmartObject.h"
#include "platform/odb/ref.h"

class SmartData;

class SmartCollector : public SmartObject
{
  SMART_CLASS(SmartCollector, SmartObject)

public:
  using CompareFn = int (*)(xcptref<SmartObject> child, void const* data);
  using CompareMethod = int (SmartObject::*)(xcptref<SmartObject> child, void const* data);

  SmartCollector(CompareFn function, void const* data);
  // method is called on object, which must be a SmartObject.
  SmartCollector(void* object, CompareMethod method, void const* data);
  ~SmartCollector() override;

  // The per-child steps of the collecting operations: add child under name when the
  // comparison with the collector's data is = 0, > 0, >= 0, < 0, <= 0 or != 0.
  void addIfEqual(char const* name, xcptref<SmartObject> child, void const*);
  void addIfGreater(char const* name, xcptref<SmartObject> child, void const*);
  void addIfGreaterOrEqual(char const* name, xcptref<SmartObject> child, void const*);
  void addIfLess(char const* name, xcptref<SmartObject> child, void const*);
  void addIfLessOrEqual(char const* name, xcptref<SmartObject> child, void const*);
  void addIfNotEqual(char const* name, xcptref<SmartObject> child, void const*);

  // Under read access to parent, adds every child of parent that passes, under the name that
  // parent gives it.
  void collectChildrenIfEqual(xcptref<SmartObject> parent);
  void collectChildrenIfGreater(xcptref<SmartObject> parent);
  void collectChildrenIfGreaterOrEqual(xcptref<SmartObject> parent);
  void collectChildrenIfLess(xcptref<SmartObject> parent);
  void collectChildrenIfLessOrEqual(xcptref<SmartObject> parent);
  void collectChildrenIfNotEqual(xcptref<SmartObject> parent);

  // A new collector comparing the children's names with name (CompareNames), filled from parent.
  static ref<SmartCollector> CollectChildrenIfEqual(xcptref<SmartObject> parent, char const* name);
  static ref<SmartCollector> CollectChildrenIfGreater(xcptref<SmartObject> parent, char const* name);
  static ref<SmartCollector> CollectChildrenIfGreaterOrEqual(xcptref<SmartObject> parent,
                                                             char const* name);
  static ref<SmartCollector> CollectChildrenIfLess(xcptref<SmartObject> parent, char const* name);
  static ref<SmartCollector> CollectChildrenIfLessOrEqual(xcptref<SmartObject> parent,
                                                          char const* name);
  static ref<SmartCollector> CollectChildrenIfNotEqual(xcptref<SmartObject> parent, char const* name);
  // The child's name against name in element-name order (base first, then index as a number).
  // Throws XException when both names hold "_" and one has no integer after its last one.
  static int CompareNames(xcptref<SmartObject> child, void const* name);
  // The children named base_n for any 32-bit index n (and any child without "_" whose whole
  // name falls between base_0 and the largest index).
  static ref<SmartCollector> CollectChildrenWithBaseName(xcptref<SmartObject> parent, char const* base);
  // The children whose value at path equals value. The returned collector must not collect
  // again: the comparator it used lived only for the call.
  static ref<SmartCollector> CollectChildrenWithValue(xcptref<SmartObject> parent, char const* path,
                                                      SmartData* value);
  static ref<SmartCollector> CollectChildrenWithValue(xcptref<SmartObject> parent, char const* path,
                                                      char const* text);

  // For every collected child, in the collector's name order, target loses its child of the
  // name it was collected under: that very child when target holds it under the name, otherwise
  // the first child of the name (target's deleteChild). A SmartException of one deletion is
  // ignored and the walk goes on. The reference form takes write access per deletion.
  void deleteFrom(SmartObject& target) const;
  void deleteFrom(xcptref<SmartObject> target) const;

protected:
  // The comparison of child with the collector's data (other is not used). SmartException 0
  // when the collector was made without a comparison.
  int compare(xcptref<SmartObject> child, void const* other);
  void add(char const* name, xcptref<SmartObject> child);

private:
  void collect(xcptref<SmartObject> parent, ChildMethod step);
  static ref<SmartCollector> CollectByName(xcptref<SmartObject> parent, char const* name,
                                           void (SmartCollector::*collecting)(xcptref<SmartObject>));
  // Removes child (collected under name) from target.
  static void RemoveFrom(SmartObject& target, char const* name, xcptref<SmartObject> const& child);

  // The value every comparison compares with, and the comparison: a function, or a method
  // called on an object.
  void const* mData = nullptr;
  void* mObject = nullptr;
  CompareFn mFunction = nullptr;
  CompareMethod mMethod = nullptr;
  // The name of the name-based collections, kept here so that the data outlives the caller's.
  XString mName;
};
