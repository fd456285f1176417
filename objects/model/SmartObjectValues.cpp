// SmartObject: values and nodes by path.
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartResidentStretches.h"
#include "objects/model/SmartValue.h"
#include "platform/odb/object_cache.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/storage.h"

#include <cstring>
#include <exception>
#include <vector>

namespace {

// A path split at its first separator: the first name, and the rest (null for a path of one
// name). The rest, and the name of a path of one name, point into the path: only a first name
// followed by more is copied.
class FirstBranch
{
public:
  // name starts as the whole path, so a path of one name is complete before the separator is
  // looked for. With S as the separator, "aSbSc" gives the name "a" and the rest "bSc".
  explicit FirstBranch(char const* path) : name(path)
  {
    char const* const separator = std::strchr(path, SmartPath::GetSeparator());
    if (separator) {
      // The first name has no terminator of its own inside path, so it is copied to get one; name
      // then points into first, no longer into path.
      first.copyString(path, static_cast<uint32_t>(separator - path));
      name = first;
      rest = separator + 1;
    }
  }
  // name may point into this object's own first, so a copied object would carry a pointer into the
  // other one's text. For the same reason name is valid only while this object lives, and rest
  // only while the path does.
  FirstBranch(FirstBranch const&) = delete;
  FirstBranch& operator=(FirstBranch const&) = delete;

  char const* name;
  // A path that ends with its separator gives an empty rest, not a null one, and so counts as
  // having more than one name.
  char const* rest = nullptr;

private:
  XString first;
};

// Null and empty paths mean the same in this file: the object itself, not one of its children.
bool isEmptyPath(char const* path)
{
  return !path || !*path;
}

// The const setters' own check: a path of at least two names whose first name is a child.
xcptref<SmartObject> existingFirstChild(SmartObject const& object, char const* path,
                                        FirstBranch const& branch, char const* what,
                                        char const* instead)
{
  // path may be null here, because the callers build branch from "" in that case; this test has to
  // come before path is streamed into the second message.
  if (isEmptyPath(path) || !branch.rest) {
    throw SmartException("Programmer error: set() cannot ", 9)
        << what << "\"" << (path ? path : "") << "\"; use " << instead << "() instead.";
  }
  xcptref<SmartObject> child = object.getChildWithName(branch.name);
  if (!child) {
    throw SmartException("Programmer error: set() cannot create the childBranch for \"", 9)
        << path << "\"; use " << instead << "() instead.";
  }
  return child;
}

} // namespace

// The order decides who answers: first the class descriptor, which is given the whole path, then
// the built-in "Name", then the children. An empty path asks for the object's own value, and a
// plain object has none.
bool SmartObject::get(char const* path, SmartData& value) const
{
  if (isEmptyPath(path))
    return false;
  if (auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(cls))
    if (descriptor->getChildValue(*this, path, value))
      return true;
  // A child called "Name" wins over the object's own name. Only a path that is exactly "Name" is
  // caught here; a longer path ending in it gets its answer from the object further down.
  if (std::strcmp(path, "Name") == 0 && !getChildWithName("Name")) {
    XString name;
    getName(name);
    value.set(static_cast<char const*>(name));
    return true;
  }
  return getAbstractChildValue(path, value);
}

bool SmartObject::get(char const* path, SmartData& value, SmartData const& defaultValue) const
{
  // The default goes in twice: first so that the lookup starts with a value of the default's type,
  // then again after a miss, since the lookup had value by reference and may have changed it.
  value = defaultValue;
  bool const found = get(path, value);
  if (!found)
    value = defaultValue;
  return found;
}

// A failure to store a value below a child (error 11) names the objects passed on the way.
bool SmartObject::getAbstractChildValue(char const* path, SmartData& value) const
{
  FirstBranch const branch(path);
  xcptref<SmartObject> const child = getChildWithName(branch.name);
  if (!child)
    return false;
  try {
    // The last name on the path hands its child an empty path, which asks for that child's own
    // value. A path that leads to a plain object is therefore reported as not found, though the
    // object exists.
    return child->get(branch.rest ? branch.rest : "", value);
  } catch (SmartException const& failure) {
    if (failure.getErrorID() != 11)
      throw;
    XString name;
    getName(name);
    // Each level puts its own name in front as the exception travels up. With objects named root,
    // a and b on the way, the text grows from "b~..." to "a~b~..." to "root~a~b~...".
    throw SmartException(name, 11) << "~" << failure.what();
  }
}

// Makes two getters for a type. The one without a default starts with a value of the wanted type
// and throws when the path leads nowhere; the other gives the default then, but lets an exception
// from the lookup through. getter must also be the name of the SmartData method that converts to
// Type, because the same word is used for both.
#define SMART_OBJECT_TYPED_GETTERS(Type, getter, Code)                                             \
  Type SmartObject::getter(char const* path) const                                                 \
  {                                                                                                \
    SmartData data(SmartData::Code);                                                               \
    if (!get(path, data))                                                                          \
      SmartException::ThrowNonExistentValue(path ? path : "");                                     \
    return data.getter();                                                                          \
  }                                                                                                \
  Type SmartObject::getter(char const* path, Type defaultValue) const                              \
  {                                                                                                \
    SmartData const fallback(defaultValue);                                                        \
    SmartData data;                                                                                \
    get(path, data, fallback);                                                                     \
    return data.getter();                                                                          \
  }

SMART_OBJECT_TYPED_GETTERS(bool, getBoolean, Boolean)
SMART_OBJECT_TYPED_GETTERS(double, getDouble, Double)
SMART_OBJECT_TYPED_GETTERS(float, getFloat, Float)
SMART_OBJECT_TYPED_GETTERS(int8_t, getSint8, Sint8)
SMART_OBJECT_TYPED_GETTERS(int16_t, getSint16, Sint16)
SMART_OBJECT_TYPED_GETTERS(int32_t, getSint32, Sint32)
SMART_OBJECT_TYPED_GETTERS(int64_t, getSint64, Sint64)
SMART_OBJECT_TYPED_GETTERS(uint8_t, getUint8, Uint8)
SMART_OBJECT_TYPED_GETTERS(uint16_t, getUint16, Uint16)
SMART_OBJECT_TYPED_GETTERS(uint32_t, getUint32, Uint32)
SMART_OBJECT_TYPED_GETTERS(uint64_t, getUint64, Uint64)

#undef SMART_OBJECT_TYPED_GETTERS

XString SmartObject::getXString(char const* path) const
{
  XString text;
  copyAsStringTo(path, text);
  return text;
}

// A missing value is the common case here, so it is asked for without the exception that
// copyAsStringTo throws for it; a failing read still gives the default.
XString SmartObject::getXString(char const* path, char const* defaultText) const
{
  try {
    SmartData data;
    if (get(path, data))
      return XString(data.getString());
  } catch (std::exception const&) {
  }
  return XString(defaultText);
}

void SmartObject::copyAsStringTo(char const* path, XString& text) const
{
  SmartData data;
  if (!get(path, data))
    SmartException::ThrowNonExistentPath(path ? path : "");
  // text is assigned only after the lookup has succeeded, so a caller's text is unchanged when
  // this throws.
  text = data.getString();
}

// Goes down one name per call and creates what is missing. On an object without children, "aSbSc"
// (S being the separator) creates a, then b inside it, and b stores the value as its child c.
// Children created on the way are not taken out again here if a deeper step throws.
void SmartObject::setValue(char const* path, SmartData const& value)
{
  if (isEmptyPath(path)) {
    throw SmartException("Cannot store value \"", 11)
        << value.getString() << "\" because SmartObject instances do not have values.";
  }
  FirstBranch const branch(path);
  if (!branch.rest) {
    setChildValue(path, value);
    return;
  }
  modify(getOrCreateChild(branch.name))->setValue(branch.rest, value);
}

// setValue creates missing children and needs write access to this object; set works on a const
// object and needs the first child to exist. Both only wrap the value and pass it to the SmartData
// overload.
#define SMART_OBJECT_TYPED_SETTERS(Type)                                                           \
  void SmartObject::setValue(char const* path, Type value)                                         \
  {                                                                                                \
    setValue(path, SmartData(value));                                                              \
  }                                                                                                \
  void SmartObject::set(char const* path, Type value) const                                        \
  {                                                                                                \
    set(path, SmartData(value));                                                                   \
  }

// The char const* entry in this list must stay: without it a text argument would choose the bool
// overload, since C++ prefers the built-in conversion from pointer to bool over one that builds a
// SmartData.
SMART_OBJECT_TYPED_SETTERS(bool)
SMART_OBJECT_TYPED_SETTERS(double)
SMART_OBJECT_TYPED_SETTERS(float)
SMART_OBJECT_TYPED_SETTERS(int8_t)
SMART_OBJECT_TYPED_SETTERS(int16_t)
SMART_OBJECT_TYPED_SETTERS(int32_t)
SMART_OBJECT_TYPED_SETTERS(int64_t)
SMART_OBJECT_TYPED_SETTERS(char const*)
SMART_OBJECT_TYPED_SETTERS(uint8_t)
SMART_OBJECT_TYPED_SETTERS(uint16_t)
SMART_OBJECT_TYPED_SETTERS(uint32_t)
SMART_OBJECT_TYPED_SETTERS(uint64_t)

#undef SMART_OBJECT_TYPED_SETTERS

void SmartObject::setNode(char const* path, xcptref<SmartObject> node)
{
  // An object cannot put another in its own place, because the membership that would have to
  // change is in its parent's set.
  if (isEmptyPath(path)) {
    throw SmartException("Cannot mutate this object into the specified object of type \"", 11)
        << node->getType() << "\"; the parent should have made this mutation.";
  }
  FirstBranch const branch(path);
  if (!branch.rest) {
    setChildNode(path, node);
    return;
  }
  modify(getOrCreateChild(branch.name))->setNode(branch.rest, node);
}

void SmartObject::copyValue(xcptref<SmartObject> source, char const* path,
                            SmartData const& defaultValue)
{
  // The value is read into a local first, so source may be this object. A missing value still
  // writes: the default is stored at path, and the children leading to it are created.
  SmartData value;
  source->get(path, value, defaultValue);
  setValue(path, value);
}

// willSetModify is asked under read access: a write access would hold the write lock of every
// object on the way down to the end of the transaction, which these setters exist to avoid.
void SmartObject::set(char const* path, SmartData const& value) const
{
  // A null path is split as "", which gives no rest, so existingFirstChild refuses it before
  // branch.rest is used.
  FirstBranch const branch(path ? path : "");
  xcptref<SmartObject> const child =
      existingFirstChild(*this, path, branch, "create the value for ", "setValue");
  if (child->willSetModify(branch.rest))
    modify(child)->setValue(branch.rest, value);
  else
    child->set(branch.rest, value);
}

void SmartObject::set(char const* path, xcptref<SmartObject> node) const
{
  FirstBranch const branch(path ? path : "");
  xcptref<SmartObject> const child = existingFirstChild(
      *this, path, branch, "set a node as an immediate descendant for ", "setNode");
  if (child->willSetModify(branch.rest))
    modify(child)->setNode(branch.rest, node);
  else
    child->set(branch.rest, node);
}

// Tells whether storing at path would change this object itself. For "aSbSc" set on a root, a is
// asked about "bSc": if it has no b it must gain one and is modified; if it has b, a is only read,
// and b, asked about "c", is the one modified.
bool SmartObject::willSetModify(char const* path) const
{
  if (isEmptyPath(path))
    return true;
  FirstBranch const branch(path);
  return !branch.rest || !getChildWithName(branch.name);
}

// The new child is added before it is returned, so whatever is stored below it goes into an object
// that is already part of the tree. With several children of that name, the one getChildWithName
// finds is used.
xcptref<SmartObject> SmartObject::getOrCreateChild(char const* name)
{
  xcptref<SmartObject> child = getChildWithName(name);
  if (!child) {
    child = createDefaultChild(name);
    addChild(name, child);
  }
  return child;
}

// The name is not looked at: a step missing from a path becomes a plain SmartObject.
SmartObject* SmartObject::createDefaultChild(char const*)
{
  return new SmartObject();
}

// A node put in its own place stays as it is: handing its children to itself would lose them.
void SmartObject::setChildNode(char const* name, xcptref<SmartObject>& node)
{
  xcptref<SmartObject> const existing = getChildWithName(name);
  if (!existing) {
    addChild(name, node);
    return;
  }
  if (existing == node)
    return;
  // The old child's children pass to node while the old child is still a member; only then is its
  // membership removed and node added. Other members of the same name are not touched.
  modify(existing)->bequeathChildren(node);
  removeFirstMemberNamed(name);
  addChild(name, node);
}

void SmartObject::setChildValue(char const* name, SmartData const& value)
{
  // The class descriptor gets the first chance to store the value, as it does in get; a null name,
  // another kind of class or a refusal leads to the ordinary children.
  if (name)
    if (auto const* descriptor = dynamic_cast<SmartClassDescriptor const*>(cls))
      if (descriptor->setChildValue(this, name, value))
        return;
  setAbstractChildValue(name, value);
}

void SmartObject::setAbstractChildValue(char const* name, SmartData const& value)
{
  xcptref<SmartObject> const existing = getChildWithName(name);
  if (!existing) {
    addChild(name, SmartValue::CreateValue(value));
    return;
  }
  if (existing->isDerivedFrom(SmartValue::GetType())) {
    SmartData current;
    existing->get(nullptr, current);
    // A value of the same type is changed in place, which keeps the child object, its children and
    // its memberships. A Sint32 child given another Sint32 is updated here; given a Double it is
    // replaced below.
    if (current.getType() == value.getType()) {
      modify(existing)->setValue(nullptr, value);
      return;
    }
  }
  // Storing None in a plain object changes nothing, since such an object already has no value. An
  // object of a derived class does not match and is replaced.
  if (value.getType() == SmartData::None && existing->isOfType(GetType()))
    return;
  // The replacement is created before anything is taken out, so a failure to create it leaves the
  // old child in place. It then inherits the old child's children, so a change of type does not
  // lose what lies below.
  xcptref<SmartObject> replacement = SmartValue::CreateValue(value);
  modify(existing)->bequeathChildren(replacement);
  removeFirstMemberNamed(name);
  addChild(name, replacement);
}

void SmartObject::removeFirstMemberNamed(char const* name)
{
  // An object may have no set at all, and a name without a member is no error: either way there is
  // nothing to remove.
  if (!mChildren)
    return;
  ref<set_member> const member = mChildren->find(name);
  if (member)
    modify(mChildren)->remove(member);
}

void SmartObject::LoadValuesOf(std::span<NamedChild const> children)
{
  // From a child: its set of children, the set's pages, their members, the value objects and
  // the texts that those keep in objects of their own.
  constexpr unsigned kValueLevels = 5;
  std::vector<object_handle*> handles;
  handles.reserve(children.size());
  for (NamedChild const& named : children) {
    if (named.child)
      handles.push_back(named.child.getHandle());
  }
  // Held from the check to the end, so that looking for the stretches, loading them and noting
  // them happen as one step for other threads that take this lock.
  monitor_section const locked(object_monitor::global_cs);
  // A list filled again finds its stretches as the last fill left them.
  if (SmartResidentStretches::Holds(handles))
    return;
  // Read before the load, so that Add receives the count as it stood then and objects leaving the
  // cache during the load are not hidden in it.
  uint64_t const departures = object_cache::departures();
  obj_storage::load_referenced(handles, kValueLevels);
  SmartResidentStretches::Add(handles, departures);
}
