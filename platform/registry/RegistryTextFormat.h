#pragma once
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryRoot.h"

#include <map>
#include <string>
#include <string_view>

// The root keys that one registry file holds.
using RegistryRootKeys = std::map<RegistryRoot, RegistryKey>;

// The text form of a registry file, made to be read and compared line by line:
//
//   VeskRegistry 1 5f0c2a9e1b3d4c77
//   [HKEY_CURRENT_USER\Software\Vesk]
//   @=sz:the default value
//   Start=dword:1
//   Path=expand_sz:%25HOME%25/bin
//   Window=binary:0a0b0c
//   Odd=hex(7):61000000
//
// The first line names the format, its version and a stamp that changes with every write. Each key is a
// line of its full path in brackets, followed by its values as name=type:data in their order; "@" names
// the default value. Keys with subkeys and no values are implied by their subkeys' lines. Data that the
// named forms do not fit exactly (a text without its terminating NUL, a number of another size, another
// type) is written as hex(type). "%XX" stands for one byte wherever a byte could break a line or its
// reading: '%', control characters, bytes that are not UTF-8, '=' and a leading '[', ';', '#', '@' in
// names, spaces at either end. Blank lines and lines starting with ';' or '#' are ignored.
class RegistryTextFormat
{
public:
  static std::string write(RegistryRootKeys const& roots, std::string_view stamp);

  // Fills `roots`, which holds the file's (empty) root keys, from `text`. On malformed text: false and
  // `error` says which line and what is wrong; `roots` is then partly filled.
  static bool read(std::string_view text, RegistryRootKeys& roots, std::string& error);

  // The stamp of the first line, or "" when there is none.
  static std::string stampOf(std::string_view text);
};
