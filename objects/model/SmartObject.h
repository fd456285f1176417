#pragma once
// SmartObject: the base of every persistent class of the system.
//
// An object knows its name and its parent through "ParentLink", the set member that names it
// in its parent's child set ("Children", a SmartObjects). An object may be a member of several
// child sets; only the member in ParentLink makes a parent, the others are links. The members
// that a subclass declares appear as children too when children are walked, counted or named.
// The persistent class pattern (SmartClassPattern.h) declares and registers the derived classes.
//
// Access: the caller holds read access to the object for the const operations and write access
// for the others; every other object an operation touches is reached through its own short
// access.
#include "objects/model/SmartClassPattern.h"
#include "objects/model/xcptref.h"
#include "platform/odb/object.h"
#include "platform/odb/ref.h"
#include "platform/odb/set.h"
#include "utility/PInOut.h"
#include "utility/XString.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "utility/BufferName.h"
class GOODSinOut;
class SmartData;
class SmartFieldDescriptor;
class SmartIterator;
class SmartObjects;
class SmartPath;
class XStringList;

class SmartObject : public object
{
public:
  using BaseClass = object;
  // The two forms of the callbacks of the child walks: a function, or a method called on an
  // object; each gets the child's name, the child and the caller's data.
  using ChildFn = void (*)(char const* name, xcptref<SmartObject> child, void const* data);
  using ChildMethod = void (SmartObject::*)(char const* name, xcptref<SmartObject> child,
                                             void const* data);
  // A callback of either form, handed through a walk as one pointer.
  struct ChildCallback
  {
    ChildFn fn = nullptr;
    void* object = nullptr;
    ChildMethod method = nullptr;
    void const* data = nullptr;

    void operator()(char const* name, xcptref<SmartObject> const& child) const;
  };
  // A child with the name it is to be added under (addChildren).
  struct NamedChild
  {
    XString name;
    xcptref<SmartObject> child;
    // The set member it was collected by (collectAbstractChildren); only compared, never read.
    object_handle const* member = nullptr;
  };

  static SmartFactory Mfactory;
  static SmartClassDescriptor self_class;

  static SmartObject* Constructor();
  static char const* GetType() { return "SmartObject"; }
  // Makes the image of a stored object for the database.
  static object* Loader(object_handle* handle, class_descriptor& descriptor, size_t n);

  // A new, transient object of this class, or (for subclasses) of the class of the descriptor.
  SmartObject();
  explicit SmartObject(class_descriptor& descriptor);
  // The image of a stored object being loaded; the database fills the fields.
  SmartObject(object_handle* handle, class_descriptor& descriptor, size_t n);
  // Releases the object's own references; changes nothing in the database.
  ~SmartObject() override;

  // Adds child under name; several children may share a name. A child without a parent (or
  // with an orphaned link) adopts the new membership, a child that has a parent is only
  // linked here. Throws SmartException 0 for an empty name or one that holds "~".
  virtual void addChild(char const* name, xcptref<SmartObject> child);
  // Adds each child in order as addChild does, in one pass over the child set; a refused
  // child is refused after the ones before it were added. A class that overrides addChild
  // overrides this too (addChildrenOneByOne).
  virtual void addChildren(std::span<NamedChild const> children);
  // Links every abstract child, first to last, into target under its name.
  virtual void addChildrenTo(xcptref<SmartObject> target) const;
  // Adds child under getUniqueChildName(name) and returns that name.
  virtual XString addUniqueChild(char const* name, xcptref<SmartObject> child);
  // The name of the child at index in the order of iterateChildren. Throws SmartException 7
  // past the last child.
  virtual XString getChildName(uint32_t index) const;
  // Appends the name of every child, in the order of iterateChildren.
  virtual void getChildNames(XStringList& names) const;
  // The first abstract child, in name order, whose class is exactly type; null when none.
  virtual xcptref<SmartObject> getChildOfType(char const* type) const;
  // Inserts every abstract child whose class is exactly type into out; returns their number.
  virtual uint32_t getChildrenOfType(char const* type, xcptref<SmartObjects> out) const;
  // The object named by path below this object, or null. A single name is a reference member
  // of that name when the class declares one, otherwise the first child of that name.
  virtual xcptref<SmartObject> getChildWithName(char const* path) const;
  // getChildWithName(name); when that is null, a new object of class type (null: SmartObject)
  // added under name.
  virtual xcptref<SmartObject> getChildWithNameNoFail(char const* name, char const* type);
  // The child name of node, looked up by a task that adds it when it is missing: null means it
  // is missing and node is write-locked for the calling task's transaction. The read locks of
  // node and of what this lookup took are given back before the write lock is asked for, so
  // that two tasks adding a first child below one node at once take turns instead of both
  // promoting their read locks, which the database refuses to one of them as a deadlock.
  static xcptref<SmartObject> LookUpChildToAdd(xcptref<SmartObject> const& node, char const* name);
  // The items of the declared members plus the abstract children.
  virtual uint32_t getNumChildren() const;
  // The abstract children of class type or derived from it.
  virtual uint32_t getNumChildrenOfType(char const* type) const;
  // The members as children, then the abstract children in name order.
  virtual void iterateChildren(void* object, ChildMethod fn, void const* data) const;
  virtual void iterateChildren(ChildFn fn, void const* data) const;

  // A new object of the same class with this object's members copied (no children, no name,
  // no parent).
  virtual xcptref<SmartObject> clone() const;
  // Copies source's members into this object, cloning the objects of reference members.
  virtual void copyFrom(xcptref<SmartObject> source);
  // Does nothing here; subclasses set themselves up.
  virtual void initialize();

  // Declares the fields that the class itself adds ("Children" and "ParentLink" here).
  virtual bool write(char const* name, GOODSinOut& out);

  // A new, empty object of the receiver's class.
  virtual SmartObject* newInstance() const;
  virtual char const* getType() const;
  // The class name or the name of one of its bases.
  virtual bool isDerivedFrom(char const* type) const;
  // The exact class name (case-sensitive); subclasses do not count.
  virtual bool isOfType(char const* type) const;

  // Whether the object's class derives from SmartObject (a persistent String does not).
  bool isSmartObject() const;
  // A new object of the registered class named type; null when there is none.
  static xcptref<SmartObject> CreateOfType(char const* type);
  static void GetClassList(XStringList& list);
  // The page setting of the class's child sets.
  uint8_t getPageN() const;

  // The key of the member named by ParentLink; empty without one.
  void getName(Buffer& name) const;
  void addNameTo(XStringList& list) const;
  // A new member, in no set, becomes the parent link: the object has the name but no parent.
  void setName(char const* name);
  // The object's name (the key of its parent link; an object without one has the empty name)
  // against name: -1, 0 or 1; caseSensitive false compares letters without regard to case.
  int8_t compareName(char const* name, bool caseSensitive) const;

  // n <= 1: the parent (null when none); n >= 2: the parent's getParent(n - 1).
  xcptref<SmartObject> getParent(uint32_t n) const;
  bool hasParent() const;
  // Whether the child's parent link is the member of this object's own child set that collected
  // it (one of this object's children as collectAbstractChildren gave them): this object is then
  // its parent, found without reading the member or taking a reference to the parent.
  bool isParentOf(NamedChild const& collected) const;
  XString getParentName() const;
  // The topmost ancestor; the object itself when it has no parent.
  xcptref<SmartObject> getRootParent() const;
  // The nearest ancestor (the parent first, never the object itself) of exactly class type, or
  // with that name; null when none.
  xcptref<SmartObject> getAncestorOfType(char const* type) const;
  xcptref<SmartObject> getAncestorWithName(char const* name) const;
  // Appends the names that lead from the top of obj's ancestors (the database root adds none)
  // down to obj.
  static void GetPath(xcptref<SmartObject> obj, SmartPath& path);

  // The object's storage, its index there, and both as storage * 2^32 + index; 0 for a null
  // reference and for an object that no storage holds yet.
  static uint32_t GetStorageID(xcptref<SmartObject> obj);
  static uint32_t GetStorageIndex(xcptref<SmartObject> obj);
  static uint64_t GetObjectID(xcptref<SmartObject> obj);

  // Changes nothing: called under write access, it makes the transaction write the object.
  void touch();

  // name itself when no child has it, else name, "_" and a number that no child uses.
  XString getUniqueChildName(char const* name) const;
  // Links this object into every abstract child of parents under one name that none of them
  // uses yet; primary (null: the first of them) becomes its parent. Returns the name.
  XString addUniqueToParents(char const* name, xcptref<SmartObject> parents,
                             xcptref<SmartObject> primary);
  // A new plain object with one new plain child per string of names, in list order.
  static xcptref<SmartObject> CreateCollectionFrom(XStringList const& names);
  // Brings in the values of each of the children (their child sets, the members, the value
  // objects and the texts these hold) with one request per storage and level: a list that shows
  // values of many objects would otherwise ask the server once for each object it reads. The same
  // children found resident since no image left the cache are not walked again.
  static void LoadValuesOf(std::span<NamedChild const> children);
  // The first member named name becomes its child's parent link, unless it is already.
  void becomeParentOf(char const* name) const;
  // Clears the parent link; the object keeps its children and its memberships.
  void makeOrphan();
  bool hasChild(char const* path) const;
  // The first or last abstract child in name order, or null; name, when given, receives its
  // name (and stays as it is when there is no child).
  xcptref<SmartObject> getFirstAbstractChild(XString* name) const;
  xcptref<SmartObject> getLastAbstractChild(XString* name) const;

  // The abstract children only, in name order.
  void iterateAbstractChildren(ChildFn fn, void const* data) const;
  void iterateAbstractChildren(void* object, ChildMethod fn, void const* data) const;
  // The same, each child with a copy of its name appended to children.
  void collectAbstractChildren(std::vector<NamedChild>& children) const;
  // The declared members only, each presented as a child: a reference member as the object it
  // refers to, any other as a temporary value node named after the member.
  void iterateMembersAsChildren(ChildFn fn, void const* data) const;
  void iterateMembersAsChildren(void* object, ChildMethod fn, void const* data) const;

  // Iterators on the child set: null when there is no such member.
  SmartIterator getIterToFirstAbstractChild() const;
  SmartIterator getIterToLastAbstractChild() const;
  // The first member named name / the first whose name is name or sorts after it.
  SmartIterator getIterTo(char const* name) const;
  SmartIterator getIterToOrAfter(char const* name) const;

  // clone(), then copies of the abstract children: with deep, every object below is cloned;
  // without, owned children are cloned and linked children are linked again.
  xcptref<SmartObject> deepClone(bool deep) const;
  // Adds a copy of every abstract child of source, as deepClone does.
  void copyChildrenOf(xcptref<SmartObject> source, bool deep);

  // deleteChildren(), then deep copies of source's members and children.
  void deepCopyFrom(xcptref<SmartObject> source);
  // Replaces the child name by a deep clone of source's child name; without one in source,
  // this object only loses its child name.
  void cloneChildOf(char const* name, xcptref<SmartObject> source);
  // Whether both objects export to the same text (type, name, members and children).
  bool isDeepClone(xcptref<SmartObject> other) const;

  // Folds other into this object as the child name: it becomes that child when there is none;
  // otherwise replace false keeps the existing node and merges other's children into it, and
  // replace true puts other in its place with the existing node's children merged into it.
  // Below the top level the existing nodes are always kept.
  void mergeWith(xcptref<SmartObject> other, char const* name, bool replace);
  // mergeWith(child, its name, replace) for each abstract child of other, in name order.
  void mergeChildren(xcptref<SmartObject> other, bool replace);

  // Removes the child name (whether there was one is the result) and adds node under name.
  bool replaceChild(char const* name, xcptref<SmartObject> node);
  // deleteBranch(path), then setNode(path, node).
  bool replaceBranch(char const* path, xcptref<SmartObject> node);
  // Hands the child name to newParent as newName (null: name), replacing newParent's child of
  // that name; false, and nothing changes, when there is no child name.
  bool giveChild(char const* name, xcptref<SmartObject> newParent, char const* newName);
  // source->giveChild(name, this object, newName).
  bool takeChild(char const* name, xcptref<SmartObject> source, char const* newName);
  // giveChild, throwing SmartException 7 when there is no child name.
  void moveChild(char const* name, xcptref<SmartObject> newParent, char const* newName);

  // Removes the first child named name (a single name; SmartException 6 for a path); false
  // when there is none. A child whose parent link it was becomes an orphan.
  virtual bool deleteChild(char const* name);
  // Removes that very object from the abstract children; false when it is none of them.
  bool deleteChild(xcptref<SmartObject> child);
  bool findAndDeleteChild(xcptref<SmartObject> child);
  // Removes the member under it and moves it to the next member; false when it is null.
  bool deleteLinkToChild(SmartIterator& it);
  // Removes the node at the end of path (two branches or more; SmartException 6 otherwise),
  // writing only its parent; false when a branch on the way is missing.
  bool deleteBranch(char const* path) const;
  // Removes every abstract child (children linked by one of the members become orphans); the
  // emptied set stays.
  void deleteChildren();
  void deleteChildrenWithNames(XStringList& names);
  // The abstract children of exactly class type (subclasses stay).
  void deleteChildrenOfType(char const* type);
  // Removes every abstract child for which the predicate returns 0 and shatters the removed
  // ones that no other parent holds (members are compared too, but stay as they are).
  void deleteChildrenIf(int (*predicate)(xcptref<SmartObject> child, void const* data),
                        void const* data);
  void deleteChildrenIf(void* object,
                        int (SmartObject::*predicate)(xcptref<SmartObject>, void const*),
                        void const* data);
  // The same for every child whose value at path compares equal to value.
  void deleteChildrenWithValue(char const* path, SmartData* value);
  void deleteChildrenWithValue(char const* path, char const* value);
  // Breaks the branch apart for the garbage collection: shatters the children this object
  // owns and the objects of its reference members, and drops the child set. An object that
  // keeps its parent stays a named, empty child there.
  void shatter();
  // Sorts paths, then makes the transaction write each object they name (missing ones are
  // skipped; touchNoFail adds them as plain objects first).
  void touch(XStringList& paths) const;
  void touchNoFail(XStringList& paths);

  // Fills the template: "#child#" with the child's value, "#SmartValue:path#" with the text of
  // the value at path and "#SmartHTMLvalue:path#" with that text made safe for HTML.
  virtual void replaceTokens(XString& text) const;

  // Export and import of branches, in the PInOut line format: the block of an object is its
  // class and name, its members and its child blocks.
  //
  // The deepest nesting of blocks that an export writes and an import reads: each level is a
  // level of recursion, and the deepest branch must still be read on the stack of a session's
  // worker task. An export that would nest deeper fails before it writes the block, naming its
  // path, and leaves no file; an import fails with SmartException 15.
  static uint32_t MmaxBranchDepth;
  // The object's block as a text, made in memory.
  void exportTo(XString& text) const;
  // The path of a new temporary file holding the object's block; the caller owns the file.
  // SmartException 15 when the file cannot be made, 16 when it cannot be written.
  XString exportToTempFile() const;
  // The same, holding read access to one object at a time (name null: obj's own name).
  static XString ExportMinLockingToTempFile(xcptref<SmartObject> obj, char const* name);
  // Writes obj's block under name into the PInOut that out points to.
  static void Write(char const* name, xcptref<SmartObject> obj, void const* out);
  // One line (or block) per declared member of the class and its bases.
  virtual bool writeConcreteMembers(PInOut& out) const;
  // Reads the lines of the object's block after its header line; false when the block broke
  // off (a read error, or a child block with an unknown class or without its end).
  virtual bool read(PInOut& in);

protected:
  PInOut::Status readName(PInOut& in);
  // addChildren for classes whose addChild does more than add: one addChild per child.
  void addChildrenOneByOne(std::span<NamedChild const> children);
  static void ExportMinLockingTo(char const* name, xcptref<SmartObject> obj, PInOut& out);
  // The members, then the children; name is not used.
  bool writeMembers(char const* name, PInOut& out) const;
  void mergeChild(char const* name, xcptref<SmartObject> child, void const* replace);
  void replaceToken(char const* name, xcptref<SmartObject> child, void const* text) const;
  // Takes member as the parent link when force is set, when there is none, or when the
  // current one belongs to no set.
  void adoptOrphan(ref<set_member> const& member, bool force);
  // Hands the whole child set to heir (heir's former set is let go); heir becomes the parent
  // of every child this object had.
  void bequeathChildren(xcptref<SmartObject>& heir);
  uint32_t getNumAbstractChildren() const;
  // The step of the member walk: presents the items of one field as children.
  bool iterateAsChild(SmartFieldDescriptor const& field, void const* callback) const;

  static void AddChildName(char const* name, xcptref<SmartObject> child, void const* list);
  // Throws the child's name as an XException when the countdown reaches it.
  static void GetChildAtIndex(char const* name, xcptref<SmartObject> child, void const* counter);

private:
  // The object's block, under its own name, into an open stream.
  void writeExport(PInOut& out) const;
  friend class SmartClassPrototype;
  friend class SmartObjects;
  // Reads the shape of its child set's B-tree.
  friend class SmartCollection;
  // Links stored children into its own set without making itself their parent.
  friend class SmartCollector;
  // Reads the child set once for the lookups of many names.
  friend class SmartChildLookup;
  // Reads one name's member at its place in the child set.
  friend class SmartValuePlace;

  // Throws what addChild throws for a child it refuses.
  void refuseBadChild(char const* name, xcptref<SmartObject> const& child) const;
  // The child set, made when there is none.
  xcptref<SmartObjects> const& childSet();
  // The child of the first member named name (a single name) of the child set, or null.
  xcptref<SmartObject> firstChildNamed(char const* name) const;

  // The fields that the object's own class declares, measured on this object (a prototype).
  // Throws XException when a declaration was refused: the class is wrongly declared.
  virtual field_descriptor* describe_components();
  void walkMembersAsChildren(ChildCallback const& callback) const;

  xcptref<SmartObjects> mChildren;
  ref<set_member> mParentLink;

  // Values and nodes by path ----------------------------------------------------------------
  // The value at a path of one name is the member of that name when the class declares one,
  // otherwise the value of the child of that name when it is a value node (a SmartValue); the
  // pseudo-value "Name" is the object's own name. A longer path walks down the children first.
  // Setters create the missing branches (createDefaultChild); the const setters write only the
  // object that gains or changes a value or node, and read the objects above it.
public:
  // Fills value and returns true when there is a value at path; false (value untouched or
  // partly filled) when there is none or path is empty.
  virtual bool get(char const* path, SmartData& value) const;
  // value enters as a copy of defaultValue (with its type), and is defaultValue again when
  // there is no value.
  bool get(char const* path, SmartData& value, SmartData const& defaultValue) const;
  // The value at path in the getter's type; SmartException 7 when there is none.
  bool getBoolean(char const* path) const;
  double getDouble(char const* path) const;
  float getFloat(char const* path) const;
  int8_t getSint8(char const* path) const;
  int16_t getSint16(char const* path) const;
  int32_t getSint32(char const* path) const;
  int64_t getSint64(char const* path) const;
  uint8_t getUint8(char const* path) const;
  uint16_t getUint16(char const* path) const;
  uint32_t getUint32(char const* path) const;
  uint64_t getUint64(char const* path) const;
  // The same, with the default when there is no value.
  bool getBoolean(char const* path, bool defaultValue) const;
  double getDouble(char const* path, double defaultValue) const;
  float getFloat(char const* path, float defaultValue) const;
  int8_t getSint8(char const* path, int8_t defaultValue) const;
  int16_t getSint16(char const* path, int16_t defaultValue) const;
  int32_t getSint32(char const* path, int32_t defaultValue) const;
  int64_t getSint64(char const* path, int64_t defaultValue) const;
  uint8_t getUint8(char const* path, uint8_t defaultValue) const;
  uint16_t getUint16(char const* path, uint16_t defaultValue) const;
  uint32_t getUint32(char const* path, uint32_t defaultValue) const;
  uint64_t getUint64(char const* path, uint64_t defaultValue) const;
  // The value as text; SmartException 7 when there is none.
  XString getXString(char const* path) const;
  // The value as text; defaultText when there is none or it cannot be read.
  XString getXString(char const* path, char const* defaultText) const;
  void copyAsStringTo(char const* path, XString& text) const;

  // Stores value at path, creating the missing branches. SmartException 11 for an empty path
  // (a plain object has no value of its own).
  virtual void setValue(char const* path, SmartData const& value);
  void setValue(char const* path, bool value);
  void setValue(char const* path, double value);
  void setValue(char const* path, float value);
  void setValue(char const* path, int8_t value);
  void setValue(char const* path, int16_t value);
  void setValue(char const* path, int32_t value);
  void setValue(char const* path, int64_t value);
  void setValue(char const* path, char const* value);
  void setValue(char const* path, uint8_t value);
  void setValue(char const* path, uint16_t value);
  void setValue(char const* path, uint32_t value);
  void setValue(char const* path, uint64_t value);
  // Puts node at path, creating the missing branches; node takes over the children of the
  // child it replaces. SmartException 11 for an empty path.
  virtual void setNode(char const* path, xcptref<SmartObject> node);
  // source's value at path (or defaultValue) stored at path here.
  void copyValue(xcptref<SmartObject> source, char const* path, SmartData const& defaultValue);

  // For a path of two names or more whose first name exists: stores at path with write access
  // only to the object that changes. SmartException 9 otherwise.
  virtual void set(char const* path, SmartData const& value) const;
  void set(char const* path, bool value) const;
  void set(char const* path, double value) const;
  void set(char const* path, float value) const;
  void set(char const* path, int8_t value) const;
  void set(char const* path, int16_t value) const;
  void set(char const* path, int32_t value) const;
  void set(char const* path, int64_t value) const;
  void set(char const* path, char const* value) const;
  void set(char const* path, uint8_t value) const;
  void set(char const* path, uint16_t value) const;
  void set(char const* path, uint32_t value) const;
  void set(char const* path, uint64_t value) const;
  virtual void set(char const* path, xcptref<SmartObject> node) const;
  // Whether setting path changes this object itself: a path of one name (or none), or one
  // whose first name is no child yet.
  virtual bool willSetModify(char const* path) const;

protected:
  // The value below the first name of path.
  bool getAbstractChildValue(char const* path, SmartData& value) const;
  // The object made for a missing branch: a plain SmartObject here.
  virtual SmartObject* createDefaultChild(char const* name);
  // The child name, made with createDefaultChild and added when there is none.
  xcptref<SmartObject> getOrCreateChild(char const* name);
  virtual void setChildNode(char const* name, xcptref<SmartObject>& node);
  // The member name when the class declares one, otherwise the value node name.
  virtual void setChildValue(char const* name, SmartData const& value);
  // Updates the value node name in place, or puts a new one of value's type in its place.
  void setAbstractChildValue(char const* name, SmartData const& value);
  // The first member of the child set named name leaves the set.
  void removeFirstMemberNamed(char const* name);
  // End of values and nodes by path -----------------------------------------------------------
};
