#pragma once
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <cstdint>
#include <cstdio>
#include <memory>

class PTime;
class XStringList;
class XString2XStringMap;
struct FileMemory;

// The file handle of the system and its library of path and file operations.
//
// Paths: both "/" and "\" are accepted as separators on input (a "\" is taken for "/" whenever a
// path reaches the system); the operations that add a separator write "/". There are no drive
// letters. Temporary files live in a folder of the user's own below the system temporary folder
// (GetTempDirName). Folder listings come sorted by name.
//
// Replacing files: a mode that creates or truncates ("w...") writes to a new file beside the path
// that close() moves over it, so the path holds either its former content or the whole new one,
// never a half-written file. With the terminator set, a file destroyed while open is discarded.
class FileFP
{
public:
  using FileCallback = void (*)(char const* name, void const* data);

  FileFP();
  FileFP(FileFP const&) = delete;
  FileFP& operator=(FileFP const&) = delete;
  // With the terminator set and a file open, discards the file; otherwise close() (whose errors
  // are swallowed here).
  virtual ~FileFP();

  // fopen of the path (null on failure); the terminator marks the file "discard unless closed".
  FILE* open(char const* path, char const* mode, bool terminator);
  // A new temporary file (OpenTempFile); throws as that does.
  FILE* openTemp(bool terminator);
  // A stream over memory instead of a file, writing into bytes of this FileFP's own, which
  // takeWritten() hands out after close(). Null on failure.
  FILE* openMemoryForWrite();
  // A memory stream that writes makes room for `more` bytes past where it stands, so that it
  // need not grow while they come; other streams are left as they are.
  void reserve(uint64_t more);
  // The bytes that the last memory stream wrote, as a text; they leave this FileFP.
  void takeWritten(XString& text);
  // Closes the stream and forgets the path. Throws XException "Error while writing to "path"."
  // when written data cannot be completed or a replacing file cannot be moved in place (the
  // former file then stays as it was).
  void close();
  FILE* get() { return file; }
  char const* getFileName() const { return path.getConst(); }
  void assignTerminator(bool on) { terminator = on; }

  // The open file's size; -1 when nothing (or a folder) is open.
  int64_t getLength();
  static int64_t getLength(int descriptor);
  // The size of the file at the path, -1 when it cannot be opened for reading.
  static int64_t getLength(char const* path);
  int64_t getAccessTime();
  int64_t getModTime();
  // The whole open file in one read; the buffer's size becomes the length (plus a NUL byte when
  // terminate). False when fewer bytes arrive or the length cannot be measured.
  bool readInto(Buffer& out, bool terminate);
  // The rest of the stream in 64 KiB blocks; false when the stream reports an error.
  bool readStreamInto(Buffer& out, bool terminate);
  // The rest of this file appended to destination; throws XException on a short write (and on a
  // read error of this file).
  void copyInto(FileFP& destination, uint32_t blockSize);
  // The rest of this file copied into a new temporary file, whose path is returned.
  XString copyIntoTempFile(uint32_t blockSize);

  // Path texts, changed in place.
  static void AddPathSeparator(Buffer& path);
  static void AddFilename(Buffer& path, char const* name);
  // Appends the path with "\" turned into "/" and one leading separator dropped.
  static void AddPath(Buffer& path, char const* more);
  // Keeps the folder with its final separator; a bare name becomes empty.
  static void RemoveFilename(Buffer& path);
  static void RemovePathSeparator(Buffer& path);
  static char* FindFilename(char* path);
  static char const* FindFilename(char const* path);
  // The text after the file name's last "."; an empty text at the end when there is none.
  static char const* FindExtension(char const* path);
  static bool RemoveExtension(Buffer& path);
  // A null ext only removes; "dll" and ".dll" give the same.
  static void SetExtension(Buffer& path, char const* ext);
  static void GetFilename(XString const& path, XString& out);
  static int32_t GetFilenameLength(XString const& path);
  // Characters after the last c; the length + 1 when there is none.
  static int32_t GetCountAfterChar(char c, XString const& text);
  // The folder part; the separator stays when it is the root.
  static XString GetDirPath(XString const& path);
  // Without the extension and without a final "(n)" group.
  static XString GetFileBasePath(XString const& path);
  // n of a final "(n)" in the name; 1 when there is none.
  static int32_t GetFilenameIndex(char const* path);
  // "Plan (3).doc" with 4 gives "Plan (4).doc"; index 1 has no group.
  static void SetFilenameIndex(XString& path, int32_t n);
  static void ReplaceInvalidPathCharacters(XString& text, char const* replacement);
  static bool IsRelativePath(char const* path);
  static bool IsBinary(char const* mimeType);
  // The first folder of PATH that holds the name, joined with it; empty when none does.
  static XString FindFileInvEnvPath(char const* name);
  static void GetEnvironmentPaths(XStringList& folders);
  static void MapFilenamesToPaths(XStringList const& paths, XString2XStringMap& map);

  // Files and folders.
  // A file that exists and can be opened for reading.
  static bool DoesFileExist(char const* path);
  static int64_t GetFileLength(char const* path);
  // The size of the first entry that matches the path (wildcards * and ? allowed); -1 for none.
  static int64_t GetFileLengthFromDirEntry(char const* path);
  // The file exists and the system refuses to open it for writing.
  static bool IsLocked(char const* path);
  // Seconds since 1970; throw XException when the file cannot be examined or changed.
  static int64_t GetAccessTime(char const* path);
  static int64_t GetModTime(char const* path);
  static void SetAccessTime(char const* path, int64_t access);
  static void SetModTime(char const* path, int64_t modification);
  static void SetAccessAndModTime(char const* path, int64_t access, int64_t modification);
  static PTime GetLastModified(char const* path);
  // The running program's file.
  static XString GetAppPath();
  // The user's own temporary folder (mode 0700) below $TMPDIR or /tmp, ending with "/"; made
  // when missing. Throws XException when a folder of that name is not the user's own.
  static XString GetTempDirName();
  // The temporary folder + "tmp_" + the current time in seconds; no file is made.
  static XString GetTempFileNameA();
  // A new file "VSK_" + six unique characters in the temporary folder, open for writing.
  static FILE* OpenTempFile(Buffer* pathOut);
  // The files of the temporary folder that OpenTempFile made.
  static void FindTempFiles(XStringList& paths);
  static void AppendIfTempFile(char const* name, void const* list);
  // The data in a new temporary file; returns its path.
  static Buffer WriteToTempFile(Buffer const& data, bool raw);
  // Replaces the file with the data (raw: every byte; otherwise the text up to its NUL); a null
  // path writes to the standard output.
  static void WriteToFile(char const* path, Buffer const& data, bool raw);
  static void ReadFromFile(char const* path, Buffer& out, bool terminate);
  static void ReadFromStream(char const* path, Buffer& out, bool terminate);
  static void ReadFrom(FILE* stream, Buffer& out, bool terminate);
  static void Copy(char const* source, char const* destination, uint32_t blockSize);
  // Nothing when the path exists; recursive creates the missing folders above it too.
  static void CreateDiskDirectory(char const* path, bool recursive);
  // Removes the folder parentFolder + name with everything in it; failures are ignored. Links are
  // removed, never followed.
  static void DeleteDirectory(char const* name, void const* parentFolder);
  static void DeleteDirectoryFile(char const* name, void const* folder);
  static void DeleteDiskDirectory(char const* path);
  static int DeleteDiskFile(char const* path);
  static int RenameFile(char const* from, char const* to);
  // Renames the file to carry the extension, numbering the name when that one is taken; path
  // becomes the new name (and stays as it was when the file cannot be renamed).
  static void SetTempFileExtension(XString& path, char const* ext);
  // The bare names of the entries that are not folders (or, below, that are), sorted by name.
  static void IterateOverFilesIn(char const* folder, FileCallback callback, void const* data);
  static void IterateOverDirsIn(char const* folder, FileCallback callback, void const* data);
  static void SetToHomeDirectory(XString& path);
  // The user's documents folder (XDG_DOCUMENTS_DIR, else the home folder + "Documents").
  static void SetToMyDocDirectory(XString& path);

private:
  // Closes the stream without completing a replacement, and deletes what it wrote.
  void discard();
  // ReadFromFile and ReadFromStream: kind ("file", "stream") names the source in the messages.
  static void readWhole(char const* name, Buffer& out, bool terminate, bool (FileFP::*read)(Buffer&, bool),
                        char const* kind);

  bool terminator = false;
  Buffer path;
  FILE* file = nullptr;
  // The stream writes, so failing to complete it at close() is an error.
  bool writing = false;
  // The file that close() moves over the path; empty when the stream writes the path itself.
  XString replacement;
  // The path that the replacement takes (symbolic links resolved).
  XString replaced;
  // The bytes of a memory stream that writes; null for any other stream.
  std::unique_ptr<FileMemory> memory;
};

// folder and name simply joined name a file that can be opened for reading.
bool le_locate_file(char const* folder, char const* name);
