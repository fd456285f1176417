#pragma once
#include "utility/XString.h"

#include <cstdint>

class ProgressReporter;
class XStringList;

// A path with editing helpers. "\", "/" and ":" separate its components; helpers that add a separator
// add "/".
class FilePath : public XString
{
public:
  FilePath();
  FilePath(FilePath const& other);
  ~FilePath() override;
  FilePath& operator=(char const* text);
  FilePath& operator=(XString const& text);

  // A separator unless the text is empty or ends with one, then the name.
  void AddFilename(char const* name);
  // Removes the last component, keeping the separator before it; false (no change) when it is empty.
  bool RemoveFilename();
  // A text operation: drops a final separator, then the last component and the separator before it.
  bool RemoveDirectoryA();
  // Cuts the text at its last "."; false (no change) when there is none.
  bool RemoveExtension();
  void SetExtension(XString const& extension);
  void GetExtension(XString& out);
  // Compared without regard to case.
  bool HasExtension(char const* extension);
  void GetFilename(XString& out);
  int32_t GetFilenameLength();
  void EncloseInQuotes();
  // Makes the folder the text names (its parent must exist); throws XException when that fails.
  void CreateDiskDirectory();
  // True when the text names a file (not a folder) that can be opened for reading.
  bool CanOpen();
  // The path of the running program.
  void SetToAppPath();
  // The folder where the system keeps its settings files: the user's configuration folder.
  void SetToWindowsDir();
  // Appends the names of the folder's entries that are not folders, sorted by name; false when the
  // folder cannot be read.
  bool GetSubFiles(XStringList& out);
  // The path becomes basePath's folder with name, stripped of the characters that do not belong in a
  // file name, as its file name, and extension when given.
  void MakeSafePath(char const* name, char const* basePath, char const* extension);
  // Lets the user choose a folder (through ModalQuestion); true and the text set when one was chosen.
  bool BrowseForDirectory(char const* title);

  // No file dialog is shown: the list is empty.
  static XStringList GetFileSelection(bool save, char const* title, char const* filter, char const* folder,
                                      char const* fileName, char const* extension, bool mustExist,
                                      char const* initialFilter, bool multiple, FilePath* path);
  bool BrowseForFile(bool save, char const* title, char const* filter, char const* folder, char const* fileName,
                     char const* extension, bool mustExist, char const* initialFilter);
  bool BrowseForFile(bool save, char const* title, char const* filter);
  XStringList BrowseForFiles(bool save, char const* title, char const* filter, char const* folder,
                             char const* fileName, char const* extension, bool mustExist, char const* initialFilter);

  // Registers a file type in the registry store (the extension's key, the type's key with its open and
  // print commands, the MIME database entry when that key exists) and for the desktop (a shared MIME-info
  // package and a desktop entry in the user's data folder). The command is a program and its arguments,
  // each in double quotes where it holds blanks; the file comes after them. True when every step worked.
  static bool RegisterFileType(char const* extension, char const* type, char const* description, char const* command,
                               char const* mime, char const* printCommand);
  // Writes the DDE commands below the verb's key of the type ("<type>\Shell\<verb>\ddeexec"), which must
  // exist already.
  static bool RegisterDDE(char const* type, char const* verb, char const* message, char const* application,
                          char const* topic);

  // Waits until the file can be opened, up to seconds; false on time-out or when the progress window is
  // cancelled.
  bool Watch(int32_t seconds, ProgressReporter* progress);

protected:
  int32_t GetCountAfterChar(char c);
};
