#include "objects/model/SmartMember.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "objects/model/xcptref.h"
#include "platform/odb/www.h"
#include "utility/CLocale.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <utility>

namespace {

[[noreturn]] void throwUnparsable(char const* name, char const* reason)
{
  XException failure("Could not parse the base name and index from \"");
  failure << name << "\" because " << reason;
  throw failure;
}

[[noreturn]] void throwBadAttribute(char const* name, char const* expected)
{
  XException failure("Invalid URL attribute \"");
  failure << name << "\":  expected " << expected;
  throw failure;
}

int sign(int difference)
{
  return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// The whole text as an unsigned 64-bit number; false for a negative number or one beyond 64 bits,
// which strtoull would wrap round or cut to its limit.
bool toUnsigned(char const* text, uint64_t& number)
{
  errno = 0;
  number = std::strtoull(text, nullptr, 10);
  if (errno == ERANGE)
    return false;
  return !(text[0] == '-' && number != 0);
}

// A real number as IsFloat accepts it: thousands separators are dropped before the conversion,
// which would otherwise stop at the first of them.
double toDouble(char const* text)
{
  XString digits(text);
  Stringer::Strip(',', digits);
  return CLocale::ToDouble(digits);
}

template <typename Number>
void initializeUnsigned(Number* out, char const* name, WWWconnection& request, uint64_t max)
{
  if (request.get(name, 0))
    *out = static_cast<Number>(SmartMember::GetUintFrom(name, request, 0, max));
}

XString tokenOf(char const* name)
{
  XString token("#");
  token << name << "#";
  return token;
}

void replaceToken(XString& text, char const* name, char const* replacement)
{
  Stringer::Replace(text, tokenOf(name), replacement);
}

template <typename Number>
void replaceNumber(XString& text, char const* name, Number value, bool fancy)
{
  XString number;
  number.setFancy(fancy);
  number << value;
  replaceToken(text, name, number);
}

// A value object made for one call: named, linked nowhere. A detached name is a member that
// refers back to the object, so the name is dropped afterwards (unless the callback linked the
// object somewhere) and the object goes with the last reference to it.
class TemporaryValue
{
public:
  explicit TemporaryValue(SmartObject* value) : reference(value) {}
  TemporaryValue(TemporaryValue const&) = delete;
  TemporaryValue& operator=(TemporaryValue const&) = delete;
  ~TemporaryValue()
  {
    if (!released) {
      try {
        release();
      } catch (std::exception const&) {
        // Only while another error leaves the call: that error is the one to report.
      }
    }
  }

  xcptref<SmartObject> const& get() const { return reference; }

  // Breaks the cycle of the object and its detached name.
  void release()
  {
    released = true;
    if (!reference->hasParent())
      modify(reference)->makeOrphan();
  }

private:
  xcptref<SmartObject> reference;
  bool released = false;
};

using Callback = SmartObject::ChildCallback;

template <class ValueClass, typename T>
void iterateValue(Callback const& callback, char const* name, T value)
{
  TemporaryValue temporary(new ValueClass());
  {
    xcptref<SmartObject>::WriteAccess written(temporary.get());
    written->setName(name);
    written->setValue(nullptr, value);
  }
  callback(name, temporary.get());
  temporary.release();
}

void iterateString(Callback const& callback, char const* name, SmartString const& value)
{
  TemporaryValue temporary(new SmartStringValue());
  {
    xcptref<SmartObject>::WriteAccess written(temporary.get());
    written->setName(name);
    written->setValue(nullptr, SmartData(value));
  }
  callback(name, temporary.get());
  temporary.release();
}

void iterateChild(Callback const& callback, xcptref<SmartObject> const& child)
{
  XString name;
  child->getName(name);
  callback(name, child);
}

void iterateArray(Callback const& callback, char const* name, double const* values, uint32_t count)
{
  if (count == 0)
    return;
  TemporaryValue temporary(new SmartDoubleValue());
  for (uint32_t i = 0; i < count; ++i) {
    XString const elementName = SmartMember::GetElementName(name, i);
    {
      xcptref<SmartObject>::WriteAccess written(temporary.get());
      written->setName(elementName);
      written->setValue(nullptr, values[i]);
    }
    callback(elementName, temporary.get());
  }
  temporary.release();
}

} // namespace

SmartMember::SmartMember(SmartObject const& object, char const* name, SmartData* out)
  : name(name), object(&object), writableObject(nullptr), value(out), result(out)
{
}

SmartMember::SmartMember(SmartObject* object, char const* name, SmartData const& in)
  : name(name), object(object), writableObject(object), value(&in), result(nullptr)
{
}

SmartMember::~SmartMember() = default;

XString SmartMember::GetElementName(char const* base, uint32_t i)
{
  XString name(base);
  name << "_" << i;
  return name;
}

bool SmartMember::HasElementIndex(char const* name)
{
  return name && std::strchr(name, '_');
}

void SmartMember::FromElementName(char const* name, XString* base, uint32_t* i)
{
  if (!name)
    name = "";
  size_t const length = std::strlen(name);
  size_t at = length;
  while (at > 1 && name[at - 1] != '_')
    --at;
  if (at <= 1)
    throwUnparsable(name, "the separator ('_') is missing.");
  size_t const separator = at - 1;
  if (i) {
    char const* index = name + separator + 1;
    if (!Stringer::IsInteger(index, 2))
      throwUnparsable(name, "the index is not an integer.");
    *i = static_cast<uint32_t>(std::strtoll(index, nullptr, 10));
  }
  if (base) {
    base->copyString(name, static_cast<uint32_t>(separator));
  }
}

int SmartMember::CompareElementNames(char const* a, char const* b)
{
  if (HasElementIndex(a) && HasElementIndex(b)) {
    XString baseA;
    XString baseB;
    uint32_t indexA = 0;
    uint32_t indexB = 0;
    FromElementName(a, &baseA, &indexA);
    FromElementName(b, &baseB, &indexB);
    if (int const byBase = baseA.compare(baseB, false))
      return byBase;
    return indexA < indexB ? -1 : indexA > indexB ? 1 : 0;
  }
  return sign(std::strcmp(a ? a : "", b ? b : ""));
}

uint64_t SmartMember::GetUintFrom(char const* name, WWWconnection& request, uint64_t min, uint64_t max)
{
  char const* const text = request.get(name, 0);
  if (!Stringer::IsInteger(text, 2))
    throwBadAttribute(name, "a positive integer.");
  uint64_t number = 0;
  if (!toUnsigned(text, number) || number < min || number > max) {
    XException failure("Invalid URL attribute \"");
    failure << name << "\":  expected a positive integer in the range [" << min << ".." << max
            << "].";
    throw failure;
  }
  return number;
}

void SmartMember::InitializeFrom(uint8_t* out, char const* name, WWWconnection& request)
{
  initializeUnsigned(out, name, request, UINT8_MAX);
}

void SmartMember::InitializeFrom(uint16_t* out, char const* name, WWWconnection& request)
{
  initializeUnsigned(out, name, request, UINT16_MAX);
}

void SmartMember::InitializeFrom(uint32_t* out, char const* name, WWWconnection& request)
{
  initializeUnsigned(out, name, request, UINT32_MAX);
}

void SmartMember::InitializeFrom(uint64_t* out, char const* name, WWWconnection& request)
{
  initializeUnsigned(out, name, request, UINT64_MAX);
}

void SmartMember::InitializeFrom(SmartString& out, char const* name, WWWconnection& request)
{
  if (char const* const text = request.get(name, 0))
    out.set(text);
}

void SmartMember::InitializeFrom(double* out, char const* name, WWWconnection& request)
{
  char const* const text = request.get(name, 0);
  if (!text)
    return;
  if (!Stringer::IsFloat(text))
    throwBadAttribute(name, "a real number.");
  *out = toDouble(text);
}

void SmartMember::InitializeFrom(double* out, uint32_t count, char const* name,
                                 WWWconnection& request)
{
  for (uint32_t i = 0; i < count; ++i)
    InitializeFrom(&out[i], GetElementName(name, i), request);
}

void SmartMember::InitializeFrom(int16_t* out, uint32_t count, char const* name,
                                 WWWconnection& request)
{
  for (uint32_t i = 0; i < count; ++i) {
    XString const elementName = GetElementName(name, i);
    char const* const text = request.get(elementName, 0);
    if (!text)
      continue;
    if (!Stringer::IsInteger(text, 2))
      throwBadAttribute(elementName, "an integer.");
    out[i] = static_cast<int16_t>(std::strtoll(text, nullptr, 10));
  }
}

#define SMART_MEMBER_ITERATE_VALUE(T, ValueClass)                                                  \
  void SmartMember::IterateValueRef(ChildFn fn, void const* data, char const* name, T value)       \
  {                                                                                                \
    iterateValue<ValueClass>(Callback{fn, nullptr, nullptr, data}, name, value);                   \
  }                                                                                                \
  void SmartMember::IterateValueRef(void* object, ChildMethod fn, void const* data,                \
                                    char const* name, T value)                                     \
  {                                                                                                \
    iterateValue<ValueClass>(Callback{nullptr, object, fn, data}, name, value);                    \
  }

SMART_MEMBER_ITERATE_VALUE(int8_t, SmartSint8Value)
SMART_MEMBER_ITERATE_VALUE(uint8_t, SmartUint8Value)
SMART_MEMBER_ITERATE_VALUE(int16_t, SmartSint16Value)
SMART_MEMBER_ITERATE_VALUE(uint16_t, SmartUint16Value)
SMART_MEMBER_ITERATE_VALUE(int32_t, SmartSint32Value)
SMART_MEMBER_ITERATE_VALUE(uint32_t, SmartUint32Value)
SMART_MEMBER_ITERATE_VALUE(int64_t, SmartSint64Value)
SMART_MEMBER_ITERATE_VALUE(uint64_t, SmartUint64Value)
SMART_MEMBER_ITERATE_VALUE(double, SmartDoubleValue)

#undef SMART_MEMBER_ITERATE_VALUE

void SmartMember::IterateValueRef(ChildFn fn, void const* data, char const* name, SmartString value)
{
  iterateString(Callback{fn, nullptr, nullptr, data}, name, value);
}

void SmartMember::IterateValueRef(void* object, ChildMethod fn, void const* data, char const* name,
                                  SmartString value)
{
  iterateString(Callback{nullptr, object, fn, data}, name, value);
}

void SmartMember::IterateValueRef(ChildFn fn, void const* data, xcptref<SmartObject> child)
{
  iterateChild(Callback{fn, nullptr, nullptr, data}, child);
}

void SmartMember::IterateValueRef(void* object, ChildMethod fn, void const* data,
                                  xcptref<SmartObject> child)
{
  iterateChild(Callback{nullptr, object, fn, data}, child);
}

void SmartMember::IterateArray(ChildFn fn, void const* data, char const* name,
                               double const* values, uint32_t count)
{
  iterateArray(Callback{fn, nullptr, nullptr, data}, name, values, count);
}

void SmartMember::IterateArray(void* object, ChildMethod fn, void const* data, char const* name,
                               double const* values, uint32_t count)
{
  iterateArray(Callback{nullptr, object, fn, data}, name, values, count);
}

void SmartMember::Replace(XString& text, char const* name, bool value, char const* trueText,
                          char const* falseText)
{
  replaceToken(text, name, value ? (trueText ? trueText : "1") : (falseText ? falseText : "0"));
}

void SmartMember::Replace(XString& text, char const* name, uint8_t value)
{
  replaceNumber(text, name, value, false);
}

void SmartMember::Replace(XString& text, char const* name, uint16_t value, bool fancy)
{
  replaceNumber(text, name, value, fancy);
}

void SmartMember::Replace(XString& text, char const* name, uint32_t value, bool fancy)
{
  replaceNumber(text, name, value, fancy);
}

void SmartMember::Replace(XString& text, char const* name, uint64_t value, bool fancy)
{
  replaceNumber(text, name, value, fancy);
}

void SmartMember::Replace(XString& text, char const* name, double value, uint16_t decimals,
                          bool fancy)
{
  XString number;
  number.setFancy(fancy);
  number.fromFloat(value, decimals);
  replaceToken(text, name, number);
}

void SmartMember::Replace(XString& text, char const* name, SmartString value)
{
  XString string;
  value.copyTo(string);
  replaceToken(text, name, string);
}

void SmartMember::ReplaceArray(XString& text, char const* name, double const* values,
                               uint32_t count, uint16_t decimals, bool fancy)
{
  for (uint32_t i = 0; i < count; ++i)
    Replace(text, GetElementName(name, i), values[i], decimals, fancy);
}

void SmartMember::SetElement(char const* elementName, double value, double* values, uint32_t count)
{
  char const* const separator = elementName ? std::strchr(elementName, '_') : nullptr;
  if (!separator) {
    XException failure("Cannot set array element value:  \"");
    failure << (elementName ? elementName : "") << "\" does not contain an array index.";
    throw failure;
  }
  // strtoll keeps an index beyond any width at its limit, which the range test then refuses.
  int64_t const index = std::strtoll(separator + 1, nullptr, 10);
  if (index < 0 || index >= int64_t(count)) {
    XException failure("Cannot set array element value: \"");
    failure << elementName << "\"'s index must be in the range [0 .. " << int64_t(count) - 1 << "]";
    throw failure;
  }
  values[index] = value;
}

void SmartMember::SetValues(xcptref<SmartObject> object, XStringList const& paths,
                            XStringList const& values)
{
  MeatIter pathAt = paths.getFirstHook();
  MeatIter valueAt = values.getFirstHook();
  while (!pathAt.isNull() && !valueAt.isNull()) {
    char const* const path = paths.getNext(pathAt);
    modify(object)->setValue(path, values.getNext(valueAt));
  }
}

bool SmartMember::WillModifyBranch(XStringList const& paths, char const* branch)
{
  if (!branch)
    branch = "";
  size_t const length = std::strlen(branch);
  for (MeatIter at = paths.getFirstHook(); !at.isNull();)
    if (std::strncmp(paths.getNext(at), branch, length) == 0)
      return true;
  return false;
}
