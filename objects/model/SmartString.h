#pragma once
#include "platform/odb/btree.h"
#include "platform/odb/persistent_string.h"
#include "platform/odb/ref.h"

#include <cstdint>

#include "utility/BufferName.h"
class SmartData;

// The text member of persistent classes: a handle to a persistent String that lives in the
// database beside the object holding it. Copies share the String; only copyFrom copies the
// text. A String that must grow is replaced by a larger one under the same identity, so every
// copy still reaches the text. Writing the String does not enter it into the transaction cache:
// it is stored with the transaction of the object that holds it.
class SmartString
{
public:
  SmartString() = default;
  // Null for a null text.
  explicit SmartString(char const* text);

  bool isNull() const { return string.is_nil(); }
  // A null text clears.
  void set(char const* text);
  // A null or empty text changes nothing.
  void append(char const* text);
  // Lets go of the String (which is not deleted); the string becomes null.
  void clear() { string = nullptr; }

  // -1, 0 or 1 against a text; a null string equals a null or empty text and sorts before any
  // other. Without case, the difference of the first differing upper-case bytes.
  int8_t compare(char const* text, bool caseSensitive) const;
  // A null string sorts before every other, the empty text included.
  int8_t compare(SmartString const& other, bool caseSensitive) const;

  // A copy of other's text in a String of this string's own.
  void copyFrom(SmartString other);
  // The text with its terminator; a null string empties out.
  void copyTo(Buffer& out) const;
  // Appends lead and then the text to out's text, when the text is not empty (a null string is
  // empty); returns whether it did. Nothing is copied on the way.
  bool appendTo(Buffer& out, char const* lead = "") const;
  // A String datum of the text (the empty text for a null string).
  void copyTo(SmartData& out) const;

  // Throw SmartException 0 when the text is no real number, or no integer.
  static void VerifyFloat(char const* text);
  static void VerifyInteger(char const* text);

private:
  friend class SmartStringList;
  explicit SmartString(ref<String> const& shared) : string(shared) {}

  // Writes text at `keep` bytes into the String (growing it first when needed).
  void store(char const* text, size_t keep);

  ref<String> string;
};

// A persistent map from keys to strings, on a B-tree made at the first insertion. Equal keys
// are kept side by side.
class SmartStringList
{
public:
  SmartStringList() = default;
  virtual ~SmartStringList();

  uint32_t getCount() const;
  void insert(char const* key, SmartString value);
  // Calls fn once per member, in key order, with a string that shares the member's String.
  void iterateChildren(void (*fn)(SmartString, void const*), void const* data) const;

  // A new tree of a list with tree's keys in their order, each with a copy of its text (null for
  // a list that has none). Copies of a list share nothing with it.
  static ref<B_tree> CopyOf(ref<B_tree> const& tree);

private:
  friend class GOODSinOut;
  ref<B_tree> tree;
};
