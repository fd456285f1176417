#pragma once
#include "utility/Buffer.h"

#include <cstdint>

// Writes the HTML of a tree-menu applet page: its style, one entry per branch and the links of
// the branches that have an address.
class JavaTree
{
public:
  // The parent index of a top-level branch.
  static constexpr uint16_t kNoParentIndex = 65535;

  JavaTree();
  virtual ~JavaTree();

  // Appends the applet's attributes and its options, fonts and images; backgroundImage may be
  // null.
  void setTreeStyle(char const* name, char const* backgroundColor, char const* textColor,
                    char const* selectedColor, char const* selectedBackgroundColor,
                    char const* mouseOverColor, char const* underlineColor,
                    char const* backgroundImage, char const* width, char const* height);
  // Appends one branch under parent (added before it) and returns its index.
  uint16_t addBranch(char const* text, bool open, char const* address, char const* target,
                     uint16_t parent, char const* sixth, char const* seventh);
  // Appends the applet to out.
  void getHTML(Buffer& out);

  // One entry or link line into out, which must have room for it (up to 8191 characters);
  // empty when the id (or, for a link, the address) is empty.
  static void BuildJavaEntry(char* out, char* id, char* text, char* parent, bool open,
                             char* address, char* sixth, char* seventh);
  static void BuildJavaLink(char* out, char* id, char* address, char* target);

private:
  Buffer entries;
  Buffer links;
  uint16_t nextIndex = 0;
  Buffer style;
};
