#pragma once
// The addresses of links to items of the suite in rich text, which arrive in other members' mail:
// "Vesk://--skillset/<skill set>?--contactID&<contact>&--operation&<operation>&%22<item path>%22"
// for a document of a contact's digital file, "Vesk://--skillset/VedureraZeraruv?--openProject&<path>"
// for a workflow project (the fields made URL-safe). Only these two shapes become commands for the
// skill sets, and the command is written from the fields, never from the address as it came. A
// link, which anyone can write into a mail, only opens what the store holds: an operation that
// reads a file of the reader (Operation::OpensOnlyTheStore) is refused.
#include "utility/XString.h"

class ItemLink
{
public:
  static char const* const kScheme;

  // The command line for the skill-set manager that the address names; false, and command left
  // empty, for any other address or for a field that could pass a switch of its own.
  static bool ToCommand(char const* address, XString& command);

protected:
  ItemLink() = default;
};
