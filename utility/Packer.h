#pragma once
#include "utility/FileFP.h"
#include "utility/FileHeader.h"
#include "utility/XString.h"

#include <cstdint>

class XString2FileHeaderPtrMap;
class XStringList;

// An archive of packed files behind a "head" (typically a self-extracting program):
//   the head's bytes, which contain the marker once themselves;
//   the marker "BmP105NrlUjNk" and a NUL byte;
//   the head entry: its name (NUL-terminated), length, access time, modification time;
//   one entry per file to the end of the archive: name (NUL-terminated, as added), the stored
//   length, access time, modification time, then the content compressed by Buffer::compress.
// Numbers are 32-bit little-endian; times are seconds since 1970. A "\" in an entry name reads
// back as "/".
//
// Extraction keeps every file below the folder it is extracted to: an entry whose name is
// absolute or has a ".." step is refused. A file is written under a temporary name and takes
// its own name only when complete. A damaged archive gives an XException.
class Packer
{
public:
  static constexpr char kMarker[] = "BmP105NrlUjNk";
  // The marker with its NUL byte.
  static constexpr uint32_t kMarkerSize = sizeof(kMarker);
  static constexpr char kDefaultHeadName[] = "head.exe";

  explicit Packer(bool verbose);
  Packer(Packer const&) = delete;
  Packer& operator=(Packer const&) = delete;
  // Closes the archive.
  virtual ~Packer();

  // A new packer with the head file; the files (relative ones below baseFolder) are added in
  // order.
  static void CreateArchive(XString const& archivePath, XString const& headFile, XStringList const& files,
                            char const* baseFolder);

  // Opens for appending entries or for reading. A missing or empty archive opened for writing
  // gets the head first. Throws XException when the file cannot be opened.
  void openArchive(char const* path, bool forWriting);
  // The head's bytes (not copied; they must outlive the packer's writing); clears a head file.
  void setHead(unsigned char const* bytes, uint32_t size);
  void setHeadFile(char const* path);
  // Appends the file baseFolder + name (name alone when absolute) under the name as given.
  // The index of the entries read so far is not refreshed.
  void addFile(char const* name, char const* baseFolder);

  // Extracts every file below the folder. Entries whose names would lead outside it are
  // skipped; the others are all extracted, and then an XException names the first one skipped.
  void extractTo(char const* folder);
  // The named entry to the given path; false when the archive has no entry of that name.
  bool extractFile(char const* name, char const* destinationPath);
  // The head's bytes to folder + the head's name, which is given back; false when the head
  // entry cannot be read or its name would lead outside the folder.
  bool extractHeadFile(char const* folder, XString& headName);
  bool hasFile(char const* name);
  // Where the entry's data begins (0 for the head); -1 when there is no such entry.
  int64_t getFilePosition(char const* name);

protected:
  // After each extracted file: "." on the standard output when verbose.
  virtual void showProgress();

  // The index of every entry by name, the head entry included.
  void buildFileMap();
  // The offset just after the second marker, where the head entry begins.
  int64_t seekHeadHeader();
  // The entry header at the current position; an invalid one at the end of the archive.
  FileHeader readFileHeader();
  void writeFileHeader(FileHeader const& header);
  // The entry's data, at the current position, to the path.
  bool extractFile(FileHeader const& header, char const* destinationPath);
  // The next entry below the folder; false at the end, and for a name that would lead outside
  // the folder (its data is skipped).
  bool extractFile(char const* folder);

private:
  enum class Step
  {
    extracted,
    end,
    refused
  };

  // The open stream; throws XException when no archive is open.
  FILE* stream();
  Step extractNext(char const* folder, FileHeader& header);
  void writeHead();
  // Writes the bytes; false on a short write.
  bool write(void const* bytes, size_t size);
  bool readNumber(uint32_t& value);
  void seek(int64_t position);
  // Throws the corruption error unless the entry's data lies within the archive.
  void checkDataFits(FileHeader const& header);
  [[noreturn]] void throwCorrupt(char const* whileReading, char const* name);

  XString2FileHeaderPtrMap* fileMap = nullptr;
  FileFP archive;
  unsigned char const* headBytes = nullptr;
  XString headFile;
  uint32_t headSize = 0;
  bool verbose;
};
