#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

// Gathers the files of a folder tree that have one extension.
class FileCollector
{
public:
  FileCollector() = default;
  FileCollector(FileCollector const&) = delete;
  FileCollector& operator=(FileCollector const&) = delete;
  virtual ~FileCollector();

  // True when the file's extension equals the collector's (case-sensitive).
  virtual bool accept(char const* fileName);

  // A pattern "*.dep" sets the extension "dep".
  void setPattern(char const* pattern);
  // Appends to out the paths (folder + file name) of the accepted files of the folder, in name
  // order, then, when recursive, those of each subfolder in turn, depth first.
  void collect(char const* folder, XStringList& out, bool recursive);

private:
  static void CollectFile(char const* fileName, void const* collector);
  static void CollectFolder(char const* folderName, void const* collector);
  void collectIn(bool recursive);

  XString currentFolder;
  XStringList found;
  XString extension;
};
