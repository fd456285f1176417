#pragma once
#include "utility/XString.h"

#include <cstdint>

class XStringList;

// The names of the branches that lead from a starting object (usually the database root) to an
// object, top first, joined by "~": the child "Settings" of the child "Profiler" of the root is
// Profiler~Settings. The empty path is the starting object itself and holds no storage at all.
// Branch names are stored as they are; only names added one by one are checked.
class SmartPath : public XString
{
public:
  SmartPath();
  SmartPath(SmartPath const& other);
  // The text taken as a whole path, unchecked.
  SmartPath(char const* text);
  // path as a whole path, then b1 added as a branch (always), then each of b2 to b9 that is set.
  SmartPath(char const* path, char const* b1, char const* b2 = nullptr, char const* b3 = nullptr,
            char const* b4 = nullptr, char const* b5 = nullptr, char const* b6 = nullptr,
            char const* b7 = nullptr, char const* b8 = nullptr, char const* b9 = nullptr);
  ~SmartPath() override;

  SmartPath& operator=(char const* text);
  SmartPath& operator=(SmartPath const& other);

  static char GetSeparator() { return '~'; }

  // Lengths and counts are 16-bit, as stored paths are at most 65,535 bytes long.
  uint16_t getLength() const;
  uint16_t getDepth() const;
  // The length of branch i (from 0); 0 when the path has no branch i.
  uint16_t getBranchNameLen(uint16_t i) const;
  void getFirstBranch(SmartPath& out) const;
  void getLastBranch(SmartPath& out) const;
  // i from 0 counts from the top, i below 0 from the bottom (-1 is the last branch); an index
  // beyond the depth gives the empty path.
  void getBranch(int i, SmartPath& out) const;
  SmartPath getBranch(int i) const;
  // True when the path begins with name (which may hold several branches) and goes on below it.
  bool hasFirstBranch(char const* name) const;
  // True when text names a strict descendant of this path; a null text: this path is empty.
  bool isAncestorOf(char const* text) const;

  // The branch-wise order: a path sorts directly before its descendants, and they before any
  // sibling whose name extends its name (A, A~B, A~C, AB).
  int compare(char const* text) const;
  bool operator<(char const* text) const { return compare(text) < 0; }
  bool operator>(char const* text) const { return compare(text) > 0; }
  bool operator<=(char const* text) const { return compare(text) <= 0; }
  bool operator>=(char const* text) const { return compare(text) >= 0; }
  bool operator==(char const* text) const { return compare(text) == 0; }
  bool operator!=(char const* text) const { return compare(text) != 0; }

  // Throws SmartException 8, and leaves the path unchanged, for an empty name or one that
  // holds the separator.
  void addBranch(char const* name);
  SmartPath& operator<<(char const* name);
  // Appends every branch of other, unchecked.
  void appendPath(SmartPath const& other);
  SmartPath& operator+=(SmartPath const& other);
  void buildPathFromList(XStringList& names);
  void prependBranch(char const* name);
  SmartPath subBranch(char const* name) const;
  // `removed`, when given, first receives the branch that goes.
  void removeFirstBranch(SmartPath* removed);
  void removeLastBranch(SmartPath* removed);
  // n > 0 removes n first branches, n < 0 the last -n.
  void removeBranches(int n);
  void removeBranchAt(uint16_t i);
  // The first branch becomes name, unchecked (an empty name leaves just the rest).
  void replaceFirstBranch(char const* name);
  void replaceLastBranch(char const* name);

private:
  uint32_t textSize() const { return XString::getLength(); }
  bool isEmptyPath() const { return textSize() == 0; }
  // The path becomes the n bytes at p (which may lie in the path itself); no bytes, no storage.
  void setText(char const* p, uint32_t n);
  void setText(char const* text);
};
