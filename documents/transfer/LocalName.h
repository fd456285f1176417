#pragma once
// Names that the digital file store gives its items and folders become local paths only through
// here. The store is outside input: a name such as "..", "a/../../b" or "/etc/x" must never let a
// transfer write outside the folder that the member chose, and a symbolic link planted in that
// folder must never be followed by what the transfer creates.
#include "utility/XString.h"

#include <functional>
#include <string_view>

class LocalName
{
public:
  // Throws XException naming the name when it cannot be one element of a local path: empty, "."
  // or "..", holding "/" or "\", or a NUL or other control character (which also rules out an
  // absolute path).
  static void Check(std::string_view name);
  // The folder joined with the checked name. Throws as Check, and when the joined path would not
  // lie directly below the folder.
  static XString Join(char const* folder, std::string_view name);
  // The path lies below the folder once "." and ".." steps are resolved as text; both separators
  // count.
  static bool IsBelow(char const* folder, char const* path);
  // A name that Check accepts, made from any name: separators and control characters become "_",
  // and an empty name, "." or ".." gets "_" in front.
  static XString Safe(std::string_view name);

  // Makes the folder at path unless it exists, for the member alone when ownerOnly (0700), else as
  // the umask says. Throws XException when the folder cannot be made, or when something else
  // stands there, a symbolic link included (a link is never followed).
  static void CreateFolder(char const* path, bool ownerOnly = false);
  // Writes a file at path: write fills the file whose path it is given, a new one in a private
  // scratch folder beside path, which then takes path's place. A symbolic link at path is replaced,
  // never followed. With ownerOnly the file is readable and writable by the user alone; otherwise
  // it keeps the mode that write gave it. Throws XException when the file cannot be written or put
  // in place, and passes on what write throws (a text naming the scratch file names path
  // instead); either way nothing is left behind and path is as it was.
  static void WriteFile(char const* path, bool ownerOnly, std::function<void(char const* scratchPath)> const& write);
};
