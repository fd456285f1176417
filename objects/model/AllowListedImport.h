#pragma once
// AllowListedImport: the reading of an export file that comes from outside (a file another member
// wrote, one the desktop opens) into a new tree, linked nowhere, allowing only the classes that
// kind of file holds, within limits of size, depth and count. The text is looked at line by line,
// as the export reader cuts and unscrambles it, before any object is made of it, so that no other
// class is ever constructed; the tree made is checked again. Anything else is refused whole with
// SmartException 15 ("Bad export file detected.  Aborting import.") and nothing of it is kept.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class SmartManager;
class SmartObject;

class AllowListedImport
{
public:
  struct Limits
  {
    int64_t maxFileBytes;
    int maxDepth;
    size_t maxNodes;
  };

  // nodeClasses: the object classes the file may hold besides the value classes; the top object
  // is one of them.
  AllowListedImport(std::initializer_list<char const*> nodeClasses, Limits limits);

  // A new tree read from the file into db, and as name the name the file gives it. SmartException
  // 17 for a missing file or one that is no regular file; 15 for a damaged, oversized or refused
  // one.
  xcptref<SmartObject> read(SmartManager& db, char const* path, XString& name) const;
  // Whether a tree holds only the allowed classes, within the limits.
  bool isAllowed(xcptref<SmartObject> const& tree) const;

private:
  bool isNodeClass(char const* type) const;
  bool isAllowedClass(char const* type) const;
  // Refuses a text with a line nested deeper than an allowed tree can be, or one that begins with
  // a class that is not allowed.
  void scan(std::string const& text) const;
  bool allowedBelow(xcptref<SmartObject> const& node, int depth, size_t& nodes) const;

  std::vector<std::string> nodeClasses;
  Limits limits;
};
