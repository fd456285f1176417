#pragma once
#include "utility/MeatRack.h"

class XString;

// An ordered list of XStrings that it owns. Texts returned are never null: an absent item reads
// as an empty text.
class XStringList : public MeatRack
{
public:
  XStringList();
  // s1 is always added (an empty string for null); s2 to s10 when they are not null.
  explicit XStringList(char const* s1, char const* s2 = nullptr, char const* s3 = nullptr,
                       char const* s4 = nullptr, char const* s5 = nullptr, char const* s6 = nullptr,
                       char const* s7 = nullptr, char const* s8 = nullptr, char const* s9 = nullptr,
                       char const* s10 = nullptr);
  XStringList(XStringList const& other);
  XStringList& operator=(XStringList const& other);
  ~XStringList() override;
  void copyFrom(XStringList const& other);

  void addFirst(char const* s);
  void addLast(char const* s);
  // A string of at most n characters of s.
  void addFirst(char const* s, uint32_t n);
  void addLast(char const* s, uint32_t n);
  void addFirst(XStringList const& other);
  void addLast(XStringList const& other);
  // Appends s itself; the list owns it from now on.
  void takeAndAddLast(XString* s);
  void insertAfter(char const* s, MeatIter const& it);
  void insertBefore(char const* s, MeatIter const& it);
  void insertAt(char const* s, uint32_t i);
  void setAt(MeatIter const& it, char const* s);

  char const* getAt(MeatIter const& it) const;
  char const* getAtIndex(uint32_t i) const;
  char const* getFirst() const;
  char const* getLast() const;
  char const* getNext(MeatIter& it) const;
  char const* getPrevious(MeatIter& it) const;
  bool isEmpty() const { return getLength() == 0; }

  // The first string equal to s, byte for byte.
  MeatIter find(char const* s) const;
  bool contains(char const* s) const;
  using MeatRack::getIndex;
  int32_t getIndex(char const* s) const;
  // The first string whose first n bytes equal those of s.
  MeatIter find(char const* s, uint32_t n) const;
  // Backwards from position start (from the last string when start is -1).
  MeatIter findLast(char const* s, int32_t start) const;
  MeatIter findLast(char const* s, uint32_t n, int32_t start) const;
  // The text of the first string equal to s, appending s first when there is none.
  char const* getNoFail(char const* s);

  // Deletes the first string equal to s.
  void remove(char const* s);
  // Deletes every string equal to a text of other.
  void remove(XStringList const& other);
  void removeAt(uint32_t i);
  // Deletes the cursor's string and moves the cursor to the next one.
  void removeAt(MeatIter& it);
  void removeFirst();
  void removeLast();
  void clear();
  // Equal texts collapse to one; the order becomes that of a string map's iteration.
  void removeDuplicates();
  void sort();
  void sort(int (*cmp)(XString const**, XString const**));
  void toLower();
  // Reverses the characters of every string; the order of the list stays.
  void reverseStrings();

  // Appends every string to out's text, each followed by sep unless sep is -1.
  void cat(XString& out, int sep) const;
  // Appends the pieces of text between separators; no piece after a trailing separator.
  void split(char const* text, char sep);
  // Appends the items of a separated list whose items may be quoted with double quotes;
  // with doubledQuotes, a pair of double quotes in an item stands for one.
  void parseArguments(char const* text, char sep, bool doubledQuotes);
  // Appends the text broken into lines of at most width characters at white space.
  void wrap(char const* text, uint32_t width);

protected:
  char const* getConst(void* item) const;

private:
  static XString* stringAt(void* item) { return static_cast<XString*>(item); }
  static XString* newString(char const* s);
  template <typename Match>
  MeatIter findFirst(Match match) const;
  template <typename Match>
  MeatIter findLastMatch(int32_t start, Match match) const;
};
