#pragma once
#include "utility/Buffer.h"
#include "utility/XString.h"

// A path whose file is deleted with the object.
class TempFile
{
public:
  TempFile() = default;
  explicit TempFile(char const* path);
  TempFile(TempFile const&) = delete;
  TempFile& operator=(TempFile const&) = delete;
  // Deletes the file when a path is set; errors are ignored.
  virtual ~TempFile();

  // Replaces the path; the former file is not deleted.
  TempFile& operator=(char const* path);
  char const* getPath() const { return path.getConst(); }
  bool hasPath() const { return !path.isEmpty(); }
  // A null or empty path clears it.
  void setPath(char const* newPath);

private:
  XString path;
};

// A folder below the temporary folder, emptied when it is made and when it is destroyed.
class TempDir
{
public:
  // The folder is the temporary folder + name; keep makes the destructor leave it there, empty.
  TempDir(char const* name, bool keep);
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;
  virtual ~TempDir();

  // Removes the folder with everything in it and, with recreate, makes it again, empty.
  // Never throws.
  void emptyDirectory(bool recreate);
  XString getPath() const { return path; }

private:
  bool keep;
  XString path;
};

// Makes the working directory of its construction current again when it goes out of scope.
class CWDsaver
{
public:
  CWDsaver();
  CWDsaver(CWDsaver const&) = delete;
  CWDsaver& operator=(CWDsaver const&) = delete;
  virtual ~CWDsaver();

private:
  Buffer saved;
};
