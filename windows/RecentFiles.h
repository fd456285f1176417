#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

// A most-recent-first list of documents, each a display name and a path, kept in one section of an ini
// file (IniFile). A numbered list keys each entry by its position, ".", and its name; otherwise the name
// is the key. The list has no limit of its own.
class RecentFiles
{
public:
  RecentFiles(char const* iniFile, char const* section, bool numbered);
  virtual ~RecentFiles();

  // Appends the entries of the section in the file's order, with verify only those whose file can be
  // opened; 0, or -1 when the file cannot be read.
  int initialize(bool verify);
  // Puts the entry in front after removing those it replaces; with save, the result of save().
  int add(char const* name, char const* path, bool save);
  // Removes every matching entry: numbered, those whose path contains path (letters compared without
  // regard to case); otherwise those with that exact name or that exact path. 0 when one was removed.
  int remove(char const* name, char const* path);
  // Renames the first entry of that name in its place and saves; -1 when there is none.
  int rename(char const* oldName, char const* newName);
  int getPath(char const* name, XString& out);
  void getNames(XStringList& out);
  void getPaths(XStringList& out);
  bool isEmpty();

protected:
  // Rewrites the section in one atomic write of the file; 0, or -1 when it cannot be written.
  int save();
  int verifyFile(char* path);

private:
  bool matches(uint32_t index, char const* name, char const* path) const;

  bool m_numbered;
  XString m_iniFile;
  XString m_section;
  XStringList m_names;
  XStringList m_paths;
};
