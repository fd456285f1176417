/*
 * Handles text held in a stored String, where a null reference is distinct from an empty text, and
 * lists of such texts in a B_tree. set and append write through store into the existing String, so
 * SmartStrings that refer to the same one see the change; copyFrom is the way to a separate text.
 * Reading code holds a read_guard while it uses the text pointer, or copies the text out first.
 * The tree of a list is made on the first insert.
 */
#include "objects/model/SmartString.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "utility/AsciiChar.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// strcmp may return any int, and a bare cast to int8_t could lose the sign: 256 would become 0.
int8_t signOf(int difference)
{
  return static_cast<int8_t>(difference < 0 ? -1 : difference > 0 ? 1 : 0);
}

// Letters compared as upper case (C locale), bytes as unsigned.
int compareWithoutCase(char const* a, char const* b)
{
  for (;; ++a, ++b) {
    auto const x = static_cast<unsigned char>(AsciiChar::toUpper(*a));
    auto const y = static_cast<unsigned char>(AsciiChar::toUpper(*b));
    // Testing x for the end is enough, since both bytes are equal when the first test fails. A
    // shorter text meets a letter with its 0 and sorts first.
    if (x != y || x == 0)
      return int(x) - int(y);
  }
}

[[noreturn]] void throwBadNumber(char const* text, char const* rest)
{
  SmartException failure("The specified value \"", 0);
  failure << text << "\"" << rest;
  throw failure;
}

} // namespace

SmartString::SmartString(char const* text)
{
  // A null text leaves the reference null, while "" creates an empty String.
  if (text)
    string = String::create(text);
}

void SmartString::set(char const* text)
{
  if (!text)
    clear();
  else if (isNull())
    string = String::create(text);
  else
    store(text, 0);
}

void SmartString::append(char const* text)
{
  // Appending nothing leaves a null string null.
  if (!text || !*text)
    return;
  if (isNull()) {
    string = String::create(text);
    return;
  }
  size_t const used = string->length();
  // The length counts the terminating null, and the new text starts on top of it. "abc" has length
  // 4, so 3 bytes are kept, and adding "de" needs 3 + 2 + 1 = 6.
  store(text, used > 0 ? used - 1 : 0);
}

// Keeps the first keep bytes and writes source with its null behind them.
void SmartString::store(char const* source, size_t keep)
{
  std::string const text(source); // it may lie in the String's own bytes, which may move
  size_t const needed = keep + text.size() + 1;
  write_guard<String> access = modify(string);
  String* image = access.get();
  // Holds the replaced image after `become` until this function is done with it.
  ref<String> replaced;
  size_t const capacity = image->capacity();
  if (capacity < needed) {
    // Asking for at least double the capacity spares repeated appends a new image each time: with
    // capacity 4 and 6 bytes needed it asks for 8.
    replaced = String::create(nullptr, std::max(2 * capacity, needed));
    auto* larger = static_cast<String*>(replaced.get_handle()->obj);
    std::memcpy(larger->body(), image->body(), image->length());
    larger->set_length(image->length());
    // Only after the copy above, which still needs these bytes.
    std::memset(image->body(), 0, capacity);
    larger->mop = image->mop;
    image->become(larger);
    // From here on the write has to go to the larger image, as the old one has been replaced.
    image = larger;
  }
  std::memcpy(image->body() + keep, text.c_str(), text.size() + 1);
  image->set_length(needed);
}

// Null and empty both equal a missing text here. With case the result is -1, 0 or 1; without it,
// it is a clamped byte difference, so callers should use only the sign. Byte 0xFF against 'A'
// differs by 190 and gives 127, where a bare cast would give -66.
int8_t SmartString::compare(char const* text, bool caseSensitive) const
{
  bool const noText = !text || !*text;
  if (isNull())
    return noText ? 0 : -1;
  read_guard<String> access(string.get_handle());
  char const* mine = access->get_text();
  if (noText)
    return *mine ? 1 : 0;
  if (caseSensitive)
    return signOf(std::strcmp(mine, text));
  // The difference of the upper-case bytes, kept within the result's range with its sign.
  return static_cast<int8_t>(std::clamp(compareWithoutCase(mine, text), -128, 127));
}

int8_t SmartString::compare(SmartString const& other, bool caseSensitive) const
{
  // Unlike the comparison with plain text, a null string sorts before an empty String here.
  if (isNull() || other.isNull())
    return static_cast<int8_t>(isNull() == other.isNull() ? 0 : isNull() ? -1 : 1);
  // Each text is copied out, so no pointer into one String is held while the other is read.
  std::string const mine(string->get_text());
  std::string const theirs(other.string->get_text());
  return signOf(caseSensitive ? std::strcmp(mine.c_str(), theirs.c_str())
                              : compareWithoutCase(mine.c_str(), theirs.c_str()));
}

void SmartString::copyFrom(SmartString other)
{
  if (other.isNull()) {
    clear();
    return;
  }
  std::string const text(other.string->get_text());
  // Writing through set would change the String both refer to and leave them tied together.
  if (string == other.string)
    string = String::create(text.c_str()); // shared: a String of its own
  else
    set(text.c_str());
}

// The terminating null is copied too: "abc" gives 4 bytes and an empty String 1, while a null
// string leaves no storage.
void SmartString::copyTo(Buffer& out) const
{
  if (isNull()) {
    out.setCapacity(0);
    return;
  }
  read_guard<String> access(string.get_handle());
  char const* text = access->get_text();
  out.copyFrom(text, static_cast<uint32_t>(std::strlen(text) + 1));
}

// The lead is written only together with a text. For a null or empty string out stays untouched
// and the result is false.
bool SmartString::appendTo(Buffer& out, char const* lead) const
{
  if (isNull())
    return false;
  read_guard<String> access(string.get_handle());
  char const* text = access->get_text();
  if (!*text)
    return false;
  out << lead << text;
  return true;
}

void SmartString::copyTo(SmartData& out) const
{
  // A null string is handed over as a null pointer, not as an empty text.
  if (isNull()) {
    out.copyString(nullptr, -1);
    return;
  }
  read_guard<String> access(string.get_handle());
  out.copyString(access->get_text(), -1);
}

// Returns only when the text passes; otherwise the exception quotes the value.
void SmartString::VerifyFloat(char const* text)
{
  if (!Stringer::IsFloat(text))
    throwBadNumber(text, "does not appear to be a real number.  Real numbers only contain the "
                         "characters [`0'..`9',`-',`,',`.'].  Please correct the value and try again.");
}

void SmartString::VerifyInteger(char const* text)
{
  if (!Stringer::IsInteger(text, 1))
    throwBadNumber(text, "does not appear to be an integer.  Integers only contain the characters "
                         "[`0'..`9',`-',`,'].  Please correct the value and try again.");
}

SmartStringList::~SmartStringList() = default;

uint32_t SmartStringList::getCount() const
{
  return tree ? static_cast<uint32_t>(tree->get_number_of_members()) : 0;
}

void SmartStringList::insert(char const* key, SmartString value)
{
  if (!tree)
    tree = B_tree::create(nullptr, 146);
  // The tree receives the reference, so it shares the String with the caller's value.
  modify(tree)->insert(key, value.string);
}

// Null and empty trees both give null. The copy shares no String with the source, because copyFrom
// makes a new one for each value before insert stores it.
ref<B_tree> SmartStringList::CopyOf(ref<B_tree> const& tree)
{
  if (!tree || tree->get_number_of_members() == 0)
    return nullptr;
  SmartStringList copy;
  tree->iterate(
      [](ref<set_member> const& member, void const* argument) {
        auto* into = static_cast<SmartStringList*>(const_cast<void*>(argument));
        // Sized from the member's own key length before the key bytes are copied in.
        std::string key(member->key_length(), '\0');
        member->copyKeyTo(key.data(), key.size());
        SmartString text;
        text.copyFrom(SmartString(ref<String>(member->obj)));
        into->insert(key.c_str(), text);
      },
      &copy);
  return copy.tree;
}

// fn gets a SmartString on the stored String itself, so setting a text through it changes the
// list's value, unless that value is null.
void SmartStringList::iterateChildren(void (*fn)(SmartString, void const*), void const* data) const
{
  if (!tree)
    return;
  // Carries fn and its data through the single argument that iterate passes on.
  struct Visit
  {
    void (*fn)(SmartString, void const*);
    void const* data;
  } const visit{fn, data};
  tree->iterate(
      [](ref<set_member> const& member, void const* argument) {
        auto const* v = static_cast<Visit const*>(argument);
        v->fn(SmartString(ref<String>(member->obj)), v->data);
      },
      &visit);
}
