/*
 * Keeps a path as one text with "~" between the branch names and does its work by scanning for
 * that separator. Changes to the text end in setText, in setCapacity(0) for the empty path, or in
 * trade with a path built aside. setText copies its source first, so a source inside the path's
 * own bytes is fine. Names given to addBranch are checked, while setText and appendPath take any
 * text, so a path may hold empty branches. Lookups by index strip a copy and leave the path alone.
 */
#include "objects/model/SmartPath.h"

#include "objects/model/SmartException.h"
#include "utility/XStringList.h"

#include <cstring>
#include <string>

SmartPath::SmartPath()
{
  setCapacity(0);
}

SmartPath::SmartPath(SmartPath const& other) : XString()
{
  setText(other.getConst(), other.textSize());
}

SmartPath::SmartPath(char const* text) : XString()
{
  setText(text);
}

// b1 goes to addBranch even when it is null, which then throws. From b2 on a null is skipped, but
// an empty string still throws.
SmartPath::SmartPath(char const* path, char const* b1, char const* b2, char const* b3,
                     char const* b4, char const* b5, char const* b6, char const* b7,
                     char const* b8, char const* b9)
  : XString()
{
  setText(path);
  addBranch(b1);
  for (char const* branch : {b2, b3, b4, b5, b6, b7, b8, b9})
    if (branch)
      addBranch(branch);
}

SmartPath::~SmartPath() = default;

SmartPath& SmartPath::operator=(char const* text)
{
  setText(text);
  return *this;
}

SmartPath& SmartPath::operator=(SmartPath const& other)
{
  setText(other.getConst(), other.textSize());
  return *this;
}

void SmartPath::setText(char const* p, uint32_t n)
{
  if (!p || n == 0) {
    setCapacity(0);
    return;
  }
  std::string const copy(p, n); // p may lie in the bytes that setCapacity replaces
  setCapacity(n + 1);
  std::memcpy(get(), copy.data(), n);
  get()[n] = 0;
}

void SmartPath::setText(char const* text)
{
  setText(text, text ? static_cast<uint32_t>(std::strlen(text)) : 0);
}

// The cast keeps the low 16 bits, so the edits here work with the 32-bit textSize() instead.
uint16_t SmartPath::getLength() const
{
  return static_cast<uint16_t>(textSize());
}

uint16_t SmartPath::getDepth() const
{
  // Without this test the empty path would count as one branch, since the count starts at 1: A~B~C
  // has two separators and depth 3.
  if (isEmptyPath())
    return 0;
  uint16_t depth = 1;
  for (char const* p = getConst(); *p; ++p)
    if (*p == GetSeparator())
      ++depth;
  return depth;
}

// Steps past i separators, then measures up to the next one: for Profiler~Settings and i = 1 that
// is 8. An empty branch also gives 0, so 0 does not prove that branch i is missing.
uint16_t SmartPath::getBranchNameLen(uint16_t i) const
{
  char const* p = getConst();
  for (uint16_t skipped = 0; skipped < i; ++skipped) {
    p = std::strchr(p, GetSeparator());
    if (!p)
      return 0;
    ++p;
  }
  if (!*p)
    return 0;
  char const* end = std::strchr(p, GetSeparator());
  return static_cast<uint16_t>(end ? end - p : std::strlen(p));
}

void SmartPath::getFirstBranch(SmartPath& out) const
{
  char const* text = getConst();
  char const* end = std::strchr(text, GetSeparator());
  out.setText(text, end ? static_cast<uint32_t>(end - text) : textSize());
}

void SmartPath::getLastBranch(SmartPath& out) const
{
  char const* text = getConst();
  char const* last = std::strrchr(text, GetSeparator());
  if (!last) {
    out.setText(text, textSize());
    return;
  }
  out.setText(last + 1);
}

// On A~B~C, i = 1 strips one branch from the front and takes the first of B~C, while i = -2 strips
// one from the end and takes the last of A~B. Both give B.
void SmartPath::getBranch(int i, SmartPath& out) const
{
  SmartPath rest(*this);
  if (i >= 0) {
    rest.removeBranches(i);
    rest.getFirstBranch(out);
  } else {
    rest.removeBranches(i + 1);
    rest.getLastBranch(out);
  }
}

SmartPath SmartPath::getBranch(int i) const
{
  SmartPath branch;
  getBranch(i, branch);
  return branch;
}

bool SmartPath::hasFirstBranch(char const* name) const
{
  if (!name || !*name || isEmptyPath())
    return false;
  size_t const n = std::strlen(name);
  // The separator must follow directly, so "A" fits A~B but neither AB~C nor the path A itself.
  return std::strncmp(getConst(), name, n) == 0 && getConst()[n] == GetSeparator();
}

bool SmartPath::isAncestorOf(char const* text) const
{
  if (!text)
    return isEmptyPath();
  uint32_t const n = textSize();
  // text[n] is read only after n equal bytes, so it is at most the terminating null of text. A~B
  // is an ancestor of A~B~C, but not of A~BC or of itself.
  return std::strncmp(text, getConst(), n) == 0 && text[n] == GetSeparator();
}

int SmartPath::compare(char const* text) const
{
  bool const otherEmpty = !text || !*text;
  if (isEmptyPath())
    return otherEmpty ? 0 : -1;
  if (otherEmpty)
    return 1;
  char const* mine = getConst();
  size_t i = 0;
  while (mine[i] && text[i] && mine[i] == text[i])
    ++i;
  if (!mine[i] && !text[i])
    return 0;
  if (!mine[i])
    return -1;
  if (!text[i])
    return 1;
  // The separator has to sort below every other byte. Its own code lies above the letters, so a
  // plain byte comparison would put A~B after AB; here '~' against 'B' gives -1.
  if (mine[i] == GetSeparator())
    return -1;
  if (text[i] == GetSeparator())
    return 1;
  // The bytes differ at this point, so equality cannot occur. They compare as signed, which puts
  // bytes from 0x80 up before the ASCII ones.
  return static_cast<signed char>(mine[i]) >= static_cast<signed char>(text[i]) ? 1 : -1;
}

// Both checks come before the first change, which is what keeps the path intact when one throws.
void SmartPath::addBranch(char const* name)
{
  if (!name || !*name) {
    SmartException failure("An empty branch name cannot be added to a path \"", 8);
    failure << getConst() << "\".";
    throw failure;
  }
  if (std::strchr(name, GetSeparator())) {
    SmartException failure("The string \"", 8);
    failure << name << "\" is not allowed to contain the character \"" << GetSeparator() << "\".";
    throw failure;
  }
  appendPath(SmartPath(name));
}

SmartPath& SmartPath::operator<<(char const* name)
{
  addBranch(name);
  return *this;
}

void SmartPath::appendPath(SmartPath const& other)
{
  if (other.isEmptyPath())
    return;
  if (isEmptyPath()) {
    setText(other.getConst(), other.textSize());
    return;
  }
  // Joined aside before setText runs, so other may be this very path: A appended to itself gives
  // A~A.
  std::string joined(getConst(), textSize());
  joined += GetSeparator();
  joined.append(other.getConst(), other.textSize());
  setText(joined.data(), static_cast<uint32_t>(joined.size()));
}

SmartPath& SmartPath::operator+=(SmartPath const& other)
{
  appendPath(other);
  return *this;
}

// Adds to the branches already there. If a name is refused, the names before it stay in the path.
void SmartPath::buildPathFromList(XStringList& names)
{
  for (uint32_t i = 0; i < names.getLength(); ++i)
    addBranch(names.getAtIndex(i));
}

void SmartPath::prependBranch(char const* name)
{
  SmartPath fresh;
  // A refused name throws here, while only fresh has been touched, so this path stays as it was.
  fresh << name;
  if (!isEmptyPath())
    fresh += *this;
  trade(fresh);
}

SmartPath SmartPath::subBranch(char const* name) const
{
  SmartPath longer(*this);
  longer.addBranch(name);
  return longer;
}

void SmartPath::removeFirstBranch(SmartPath* removed)
{
  // Has to come before the cut, as the branch can no longer be read afterwards. On an empty path
  // removed becomes empty too.
  if (removed)
    getFirstBranch(*removed);
  if (isEmptyPath())
    return;
  char const* separator = std::strchr(getConst(), GetSeparator());
  if (!separator)
    setCapacity(0);
  else
    setText(separator + 1);
}

void SmartPath::removeLastBranch(SmartPath* removed)
{
  if (removed)
    getLastBranch(*removed);
  if (isEmptyPath())
    return;
  char const* separator = std::strrchr(getConst(), GetSeparator());
  if (!separator)
    setCapacity(0);
  else
    setText(getConst(), static_cast<uint32_t>(separator - getConst()));
}

// Stops as soon as the path is empty, so a count beyond the depth just empties it. On A~B~C, n =
// -2 leaves A.
void SmartPath::removeBranches(int n)
{
  for (; n > 0 && !isEmptyPath(); --n)
    removeFirstBranch(nullptr);
  for (; n < 0 && !isEmptyPath(); ++n)
    removeLastBranch(nullptr);
}

// An index at or beyond the depth changes nothing. On A~B~C, i = 1 leaves A~C.
void SmartPath::removeBranchAt(uint16_t i)
{
  uint16_t const depth = getDepth();
  if (i >= depth)
    return;
  if (depth == 1) {
    setCapacity(0);
    return;
  }
  XStringList names;
  names.split(getConst(), GetSeparator());
  names.removeAt(i);
  // Built aside, so that a name that fails the check leaves this path as it was.
  SmartPath rebuilt;
  rebuilt.buildPathFromList(names);
  setText(rebuilt.getConst(), rebuilt.textSize());
}

void SmartPath::replaceFirstBranch(char const* name)
{
  // The rest is saved first because setText overwrites the whole path. A name with several
  // branches is taken as it is: X~Y in place of the A of A~B gives X~Y~B.
  SmartPath rest(*this);
  rest.removeFirstBranch(nullptr);
  setText(name);
  appendPath(rest);
}

void SmartPath::replaceLastBranch(char const* name)
{
  removeLastBranch(nullptr);
  addBranch(name);
}
