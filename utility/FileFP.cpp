#include "utility/FileFP.h"
#include "utility/PrivateFolder.h"

#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <dirent.h>
#include <fcntl.h>
#include <glob.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

// The bytes written to a memory stream, and where the next write goes: a stream that seeks back
// (to rewrite a header) overwrites what is there. The buffer's size is the room; `length` bytes
// of it are written.
struct FileMemory
{
  Buffer bytes;
  size_t length = 0;
  size_t position = 0;
  // More was written than a text can hold; takeWritten() refuses it.
  bool tooLong = false;

  // Room for `end` bytes and the terminator that takeWritten() adds, at least; only the written
  // bytes move.
  void makeRoom(uint64_t end)
  {
    if (end < bytes.getCapacity())
      return;
    bytes.setCapacity(uint32_t(length));
    bytes.setCapacity(uint32_t(std::min<uint64_t>(end + 1, UINT32_MAX)));
  }
};

namespace
{
constexpr uint32_t kStreamBlockSize = 65536;

ssize_t writeMemory(void* cookie, char const* data, size_t length)
{
  auto* const memory = static_cast<FileMemory*>(cookie);
  size_t const end = memory->position + length;
  // The text needs one byte more, for the terminator that takeWritten() adds.
  if (memory->tooLong || end >= UINT32_MAX)
  {
    memory->tooLong = true;
    return ssize_t(length);
  }
  Buffer& bytes = memory->bytes;
  // Grown by doubling: a text is written in many blocks.
  if (end >= bytes.getCapacity())
    memory->makeRoom(std::max<uint64_t>(end, 2 * uint64_t(memory->length)));
  if (memory->position > memory->length)
    std::memset(bytes.get() + memory->length, 0, memory->position - memory->length);
  std::memcpy(bytes.get() + memory->position, data, length);
  memory->position = end;
  memory->length = std::max(memory->length, end);
  return ssize_t(length);
}

int seekMemory(void* cookie, off64_t* offset, int whence)
{
  auto* const memory = static_cast<FileMemory*>(cookie);
  off64_t const base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? off64_t(memory->position)
                                            : off64_t(memory->length);
  if (*offset < -base)
    return -1;
  *offset += base;
  memory->position = size_t(*offset);
  return 0;
}

// A path as the system takes it: "\" is a separator like "/".
std::string nativePath(char const* path)
{
  std::string result(path ? path : "");
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

bool isWriteMode(char const* mode)
{
  return std::strpbrk(mode, "wa+") != nullptr;
}

// fopen's mode with "e" added, so no program that we start inherits the descriptor.
std::string closeOnExec(char const* mode)
{
  return std::string(mode) + "e";
}

// The permission bits a newly created file gets (0666 less the umask), read without changing
// the umask, which other threads may be using.
mode_t newFileMode()
{
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0)
      return mode_t(0666 & ~std::strtoul(line.c_str() + 6, nullptr, 8));
  return 0644;
}

// The names in a folder ("." and ".." left out), sorted byte by byte; empty when it cannot be read.
std::vector<std::string> sortedEntries(std::string const& folder)
{
  std::vector<std::string> names;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir)
    return names;
  while (dirent const* entry = readdir(dir))
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string joined(std::string const& folder, std::string const& name)
{
  if (folder.empty())
    return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// folder + name with a separator between them unless the folder is null.
std::string joinedWithParent(char const* name, void const* parentFolder)
{
  std::string const bare = nativePath(name);
  return parentFolder ? joined(nativePath(static_cast<char const*>(parentFolder)), bare) : bare;
}

// Removes the entry and, for a real folder, everything below it; links are removed themselves.
void removeTree(std::string const& path)
{
  struct stat status;
  if (lstat(path.c_str(), &status) != 0)
    return;
  if (S_ISDIR(status.st_mode))
  {
    // A read-only folder could be neither listed nor emptied.
    chmod(path.c_str(), (status.st_mode & 07777) | S_IRWXU);
    for (std::string const& name : sortedEntries(path))
      removeTree(joined(path, name));
    rmdir(path.c_str());
  }
  else
    unlink(path.c_str());
}

void iterateOver(char const* folder, bool folders, FileFP::FileCallback callback, void const* data)
{
  std::string const base = nativePath(folder);
  for (std::string const& name : sortedEntries(base))
  {
    struct stat status;
    bool const isFolder = stat(joined(base, name).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    if (isFolder == folders)
      callback(name.c_str(), data);
  }
}

[[noreturn]] void throwStatError(char const* path, char const* what)
{
  int const error = errno;
  throw XException() << "Failed to stat file '" << path << "' to retrieve \nthe " << what
                     << ". errno: " << int32_t(error) << "\n";
}

void setTimes(char const* path, int64_t access, int64_t modification, char const* what)
{
  struct timespec const times[2] = {{time_t(access), 0}, {time_t(modification), 0}};
  if (utimensat(AT_FDCWD, nativePath(path).c_str(), times, 0) != 0)
  {
    int const error = errno;
    throw XException() << "Failed to utime file '" << path << "' to set \nthe " << what
                       << ". errno: " << int32_t(error) << "\n";
  }
}

[[noreturn]] void throwWriteError(char const* path)
{
  throw XException() << "Error while writing to \"" << path << "\".";
}

// Renames without replacing an existing file; false with EEXIST when the name is taken.
bool renameNoReplace(std::string const& from, std::string const& to)
{
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if (errno != EINVAL)
    return false;
  // A file system without the flag: a hard link fails on a taken name as well.
  if (link(from.c_str(), to.c_str()) != 0)
    return false;
  unlink(from.c_str());
  return true;
}

// The temporary folder's name for this user, below the system temporary folder.
std::string userTempFolder()
{
  char const* system = std::getenv("TMPDIR");
  std::string base = system && *system ? system : "/tmp";
  while (base.size() > 1 && base.back() == '/')
    base.pop_back();
  return base + "/vesk-" + std::to_string(geteuid());
}
}

FileFP::FileFP() = default;

FileFP::~FileFP()
{
  if (terminator && file)
  {
    discard();
    return;
  }
  try
  {
    close();
  }
  catch (XException const&)
  {
    // A destructor cannot report; close() has already put the former file back.
  }
}

FILE* FileFP::open(char const* name, char const* mode, bool discardUnlessClosed)
{
  if (file)
    close();
  terminator = discardUnlessClosed;
  memory.reset();
  path.copyString(name);
  if (!name || !mode)
    return nullptr;
  writing = isWriteMode(mode);
  std::string const target = nativePath(name);
  if (mode[0] == 'w')
  {
    // Write beside the file and move over it at close(). A symbolic link keeps pointing at the
    // new content; special files (devices, pipes) are written in place.
    std::string resolved = target;
    if (char* real = realpath(target.c_str(), nullptr))
    {
      resolved = real;
      std::free(real);
    }
    struct stat status;
    bool const exists = stat(resolved.c_str(), &status) == 0;
    if (!exists || S_ISREG(status.st_mode))
    {
      size_t const slash = resolved.rfind('/');
      std::string const folder = slash == std::string::npos ? std::string() : resolved.substr(0, slash + 1);
      std::string pattern = folder + "." + resolved.substr(slash + 1) + ".XXXXXX";
      int const descriptor = mkostemp(pattern.data(), O_CLOEXEC);
      if (descriptor >= 0)
      {
        fchmod(descriptor, exists ? status.st_mode & 07777 : newFileMode());
        file = fdopen(descriptor, mode);
        if (!file)
        {
          ::close(descriptor);
          unlink(pattern.c_str());
          return nullptr;
        }
        replacement = pattern.c_str();
        replaced = resolved.c_str();
        return file;
      }
      // A folder that takes no new files may still let the file itself be rewritten.
    }
  }
  file = fopen(target.c_str(), closeOnExec(mode).c_str());
  return file;
}

FILE* FileFP::openTemp(bool discardUnlessClosed)
{
  if (file)
    close();
  terminator = discardUnlessClosed;
  memory.reset();
  path.setCapacity(0);
  writing = true;
  file = OpenTempFile(&path);
  return file;
}

FILE* FileFP::openMemoryForWrite()
{
  if (file)
    close();
  terminator = false;
  path.setCapacity(0);
  writing = true;
  memory = std::make_unique<FileMemory>();
  file = fopencookie(memory.get(), "wb", {nullptr, &writeMemory, &seekMemory, nullptr});
  return file;
}

void FileFP::reserve(uint64_t more)
{
  if (!memory || !file)
    return;
  off64_t const at = ftello64(file);
  if (at >= 0 && uint64_t(at) + more < UINT32_MAX)
    memory->makeRoom(uint64_t(at) + more);
}

void FileFP::takeWritten(XString& text)
{
  if (!memory)
    throw XException() << "No stream wrote to memory.";
  if (memory->tooLong)
    throw XException() << "The text written to memory is too long.";
  // The written bytes become the text as they lie: writing left room for the terminator.
  Buffer& bytes = memory->bytes;
  uint32_t const length = uint32_t(memory->length);
  bytes.setCapacity(length + 1);
  bytes.get()[length] = 0;
  text.setCapacity(0);
  text.trade(bytes);
  memory.reset();
}

void FileFP::close()
{
  if (!file)
  {
    path.setCapacity(0);
    return;
  }
  FILE* const stream = file;
  file = nullptr;
  XString const name(path);
  path.setCapacity(0);
  if (replacement.isEmpty())
  {
    bool const failed = ferror(stream) != 0;
    // Buffered data reaches the file only now; errors of a reading stream change nothing.
    if ((fclose(stream) != 0 || failed) && writing)
      throwWriteError(name);
    return;
  }
  XString const from(replacement);
  XString const to(replaced);
  replacement.empty();
  replaced.empty();
  bool const complete = fflush(stream) == 0 && ferror(stream) == 0 && fsync(fileno(stream)) == 0;
  bool const closed = fclose(stream) == 0;
  if (!complete || !closed || rename(from, to) != 0)
  {
    unlink(from);
    throwWriteError(name);
  }
}

void FileFP::discard()
{
  FILE* const stream = file;
  file = nullptr;
  fclose(stream);
  if (!replacement.isEmpty())
    unlink(replacement);
  else
    remove(nativePath(path.getConst()).c_str());
  replacement.empty();
  replaced.empty();
  path.setCapacity(0);
}

int64_t FileFP::getLength()
{
  if (!file)
    return -1;
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode))
    return -1;
  off_t const position = ftello(file);
  if (position < 0 || fseeko(file, 0, SEEK_END) != 0)
    return -1;
  off_t const length = ftello(file);
  fseeko(file, position, SEEK_SET);
  return length;
}

int64_t FileFP::getLength(int descriptor)
{
  struct stat status;
  return fstat(descriptor, &status) == 0 ? int64_t(status.st_size) : -1;
}

int64_t FileFP::getLength(char const* name)
{
  FileFP measured;
  if (!measured.open(name, "rb", false))
    return -1;
  return measured.getLength();
}

int64_t FileFP::getAccessTime()
{
  return GetAccessTime(getFileName());
}

int64_t FileFP::getModTime()
{
  return GetModTime(getFileName());
}

bool FileFP::readInto(Buffer& out, bool terminate)
{
  int64_t const length = getLength();
  // A Buffer holds at most 4 GiB - 1 bytes.
  if (length < 0 || uint64_t(length) + (terminate ? 1 : 0) > UINT32_MAX)
    return false;
  uint32_t const size = uint32_t(length);
  out.setCapacity(size + (terminate ? 1 : 0));
  size_t const got = size ? fread(out.get(), 1, size, file) : 0;
  if (terminate)
    out.setAt(size, 0);
  return got == size;
}

bool FileFP::readStreamInto(Buffer& out, bool terminate)
{
  if (!file)
    return false;
  ReadFrom(file, out, terminate);
  return ferror(file) == 0;
}

void FileFP::copyInto(FileFP& destination, uint32_t blockSize)
{
  if (!file)
    return;
  if (!destination.file)
    throwWriteError(destination.getFileName());
  std::vector<unsigned char> block(blockSize ? blockSize : kStreamBlockSize);
  for (;;)
  {
    size_t const got = fread(block.data(), 1, block.size(), file);
    if (got && fwrite(block.data(), 1, got, destination.file) != got)
      throwWriteError(destination.getFileName());
    if (got < block.size())
      break;
  }
  if (ferror(file))
    throw XException() << "Error while reading the file \"" << getFileName() << "\".";
}

XString FileFP::copyIntoTempFile(uint32_t blockSize)
{
  FileFP copy;
  try
  {
    copy.openTemp(true);
  }
  catch (XException const&)
  {
  }
  if (!copy.get())
    throw XException("Failed to open temp. file as a copy destination.");
  copyInto(copy, blockSize);
  XString const name(copy.getFileName());
  if (fflush(copy.get()) != 0)
    throwWriteError(name);
  copy.assignTerminator(false);
  copy.close();
  return name;
}

bool FileFP::DoesFileExist(char const* name)
{
  return GetFileLength(name) >= 0;
}

int64_t FileFP::GetFileLength(char const* name)
{
  return getLength(name);
}

int64_t FileFP::GetFileLengthFromDirEntry(char const* name)
{
  std::string const pattern = nativePath(name);
  glob_t matches;
  if (glob(pattern.c_str(), 0, nullptr, &matches) != 0)
  {
    globfree(&matches);
    return -1;
  }
  int64_t length = -1;
  struct stat status;
  if (matches.gl_pathc > 0 && stat(matches.gl_pathv[0], &status) == 0)
    length = S_ISDIR(status.st_mode) ? 0 : int64_t(status.st_size);
  globfree(&matches);
  return length;
}

bool FileFP::IsLocked(char const* name)
{
  if (!DoesFileExist(name))
    return false;
  int const descriptor = ::open(nativePath(name).c_str(), O_WRONLY | O_CLOEXEC);
  if (descriptor >= 0)
  {
    ::close(descriptor);
    return false;
  }
  // Access denied, by permissions, by a file attribute, or because the program is running.
  return errno == EACCES || errno == EPERM || errno == ETXTBSY;
}

int64_t FileFP::GetAccessTime(char const* name)
{
  struct stat status;
  if (stat(nativePath(name).c_str(), &status) != 0)
    throwStatError(name, "access time");
  return int64_t(status.st_atim.tv_sec);
}

int64_t FileFP::GetModTime(char const* name)
{
  struct stat status;
  if (stat(nativePath(name).c_str(), &status) != 0)
    throwStatError(name, "mod time");
  return int64_t(status.st_mtim.tv_sec);
}

void FileFP::SetAccessTime(char const* name, int64_t access)
{
  setTimes(name, access, GetModTime(name), "access time");
}

void FileFP::SetModTime(char const* name, int64_t modification)
{
  setTimes(name, GetAccessTime(name), modification, "mod time");
}

void FileFP::SetAccessAndModTime(char const* name, int64_t access, int64_t modification)
{
  setTimes(name, access, modification, "access and mod times");
}

PTime FileFP::GetLastModified(char const* name)
{
  PTime result;
  result.setUTC(GetModTime(name));
  return result;
}

XString FileFP::GetAppPath()
{
  std::vector<char> text(65536, '\0');
  ssize_t const length = readlink("/proc/self/exe", text.data(), text.size() - 1);
  return XString(length > 0 ? text.data() : "");
}

XString FileFP::GetTempDirName()
{
  // Another user could have made the folder first, to read or replace what we put there: the
  // temporary files then go to a private folder beside it.
  std::string why;
  std::string const folder = PrivateFolder::At(userTempFolder(), why);
  if (folder.empty())
    throw XException() << "No temporary folder of this user's own can be had: " << why.c_str();
  return XString((folder + "/").c_str());
}

XString FileFP::GetTempFileNameA()
{
  XString name(GetTempDirName());
  name << "tmp_" << PTime::Now();
  return name;
}

FILE* FileFP::OpenTempFile(Buffer* pathOut)
{
  std::string pattern = std::string(GetTempDirName().getConst()) + "VSK_XXXXXX";
  int const descriptor = mkostemp(pattern.data(), O_CLOEXEC);
  FILE* stream = descriptor >= 0 ? fdopen(descriptor, "wb") : nullptr;
  if (!stream)
  {
    if (descriptor >= 0)
    {
      ::close(descriptor);
      unlink(pattern.c_str());
    }
    throw XException() << "Error while opening temporary file \"" << pattern.c_str() << "\" for writing.";
  }
  if (pathOut)
    pathOut->copyString(pattern.c_str());
  return stream;
}

void FileFP::FindTempFiles(XStringList& paths)
{
  IterateOverFilesIn(GetTempDirName(), AppendIfTempFile, &paths);
}

void FileFP::AppendIfTempFile(char const* name, void const* list)
{
  XString base(name);
  RemoveExtension(base);
  if (base.getLength() != 10 || std::strncmp(base, "VSK_", 4) != 0)
    return;
  XString full(GetTempDirName());
  full << name;
  static_cast<XStringList*>(const_cast<void*>(list))->addLast(full);
}

Buffer FileFP::WriteToTempFile(Buffer const& data, bool raw)
{
  FileFP temp;
  temp.openTemp(true);
  uint32_t const length = raw ? data.getCapacity() : uint32_t(std::strlen(data.getConst()));
  if (length && fwrite(data.getConst(), 1, length, temp.get()) != length)
    throwWriteError(temp.getFileName());
  if (fflush(temp.get()) != 0)
    throwWriteError(temp.getFileName());
  Buffer name;
  name.copyString(temp.getFileName());
  temp.assignTerminator(false);
  temp.close();
  return name;
}

void FileFP::WriteToFile(char const* name, Buffer const& data, bool raw)
{
  uint32_t const length = raw ? data.getCapacity() : uint32_t(std::strlen(data.getConst()));
  if (!name)
  {
    if (length)
      fwrite(data.getConst(), 1, length, stdout);
    fflush(stdout);
    return;
  }
  FileFP out;
  if (!out.open(name, "wb", true))
    throw XException() << "Error while opening file \"" << name << "\" for writing.";
  if (length && fwrite(data.getConst(), 1, length, out.get()) != length)
    throwWriteError(name);
  out.close();
}

void FileFP::ReadFromFile(char const* name, Buffer& out, bool terminate)
{
  readWhole(name, out, terminate, &FileFP::readInto, "file");
}

void FileFP::ReadFromStream(char const* name, Buffer& out, bool terminate)
{
  readWhole(name, out, terminate, &FileFP::readStreamInto, "stream");
}

void FileFP::readWhole(char const* name, Buffer& out, bool terminate, bool (FileFP::*read)(Buffer&, bool),
                       char const* kind)
{
  FileFP in;
  if (!in.open(name, "rb", false))
    throw XException() << "Unable to open the " << kind << " \"" << name << "\" for reading.";
  if (!(in.*read)(out, terminate))
    throw XException() << "Error while reading the " << kind << " \"" << name << "\".";
}

void FileFP::ReadFrom(FILE* stream, Buffer& out, bool terminate)
{
  out.setCapacity(0);
  std::vector<unsigned char> block(kStreamBlockSize);
  while (stream)
  {
    size_t const got = fread(block.data(), 1, block.size(), stream);
    if (got)
      out.append(block.data(), uint32_t(got));
    if (got < block.size())
      break;
  }
  if (terminate)
  {
    unsigned char const zero = 0;
    out.append(&zero, 1);
  }
}

void FileFP::Copy(char const* source, char const* destination, uint32_t blockSize)
{
  FileFP in;
  if (!in.open(source, "rb", false))
    throw XException() << "Cannot open \"" << source << "\" for reading.";
  FileFP out;
  if (!out.open(destination, "wb", true))
    throw XException() << "Cannot open \"" << destination << "\" for writing.";
  in.copyInto(out, blockSize);
  out.close();
}

void FileFP::CreateDiskDirectory(char const* name, bool recursive)
{
  std::string const target = nativePath(name);
  struct stat status;
  if (target.empty() || stat(target.c_str(), &status) == 0)
    return;
  if (recursive)
  {
    size_t const slash = target.rfind('/');
    if (slash != std::string::npos && slash > 0)
      CreateDiskDirectory(target.substr(0, slash).c_str(), true);
    if (slash == target.size() - 1)
      return;
  }
  // Another process may have made it in the meantime.
  if (mkdir(target.c_str(), 0777) != 0 && !(errno == EEXIST && stat(target.c_str(), &status) == 0))
    throw XException() << "Could not create the directory \"" << name << "\": error code " << int32_t(-1);
}

void FileFP::DeleteDirectory(char const* name, void const* parentFolder)
{
  removeTree(joinedWithParent(name, parentFolder));
}

void FileFP::DeleteDirectoryFile(char const* name, void const* folder)
{
  remove(joinedWithParent(name, folder).c_str());
}

void FileFP::DeleteDiskDirectory(char const* name)
{
  DeleteDirectoryFile(name, nullptr);
}

int FileFP::DeleteDiskFile(char const* name)
{
  return remove(nativePath(name).c_str());
}

int FileFP::RenameFile(char const* from, char const* to)
{
  return rename(nativePath(from).c_str(), nativePath(to).c_str());
}

void FileFP::SetTempFileExtension(XString& name, char const* ext)
{
  std::string const from = nativePath(name);
  XString candidate(name);
  SetExtension(candidate, ext);
  XString base(name);
  RemoveExtension(base);
  for (uint32_t number = 0; number < UINT32_MAX; ++number)
  {
    if (renameNoReplace(from, nativePath(candidate)))
    {
      name = candidate;
      return;
    }
    if (errno != EEXIST)
      return;
    candidate = base;
    candidate << number;
    SetExtension(candidate, ext);
  }
}

void FileFP::IterateOverFilesIn(char const* folder, FileCallback callback, void const* data)
{
  iterateOver(folder, false, callback, data);
}

void FileFP::IterateOverDirsIn(char const* folder, FileCallback callback, void const* data)
{
  iterateOver(folder, true, callback, data);
}

void FileFP::SetToHomeDirectory(XString& home)
{
  home.getEnv("HOME");
  if (!home.isEmpty())
    return;
  std::vector<char> text(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &entry, text.data(), text.size(), &found) == 0 && found)
    home = found->pw_dir;
}

void FileFP::SetToMyDocDirectory(XString& documents)
{
  XString home;
  SetToHomeDirectory(home);
  // The documents folder as the user's XDG settings name it: "$HOME/..." or an absolute path.
  XString config;
  config.getEnv("XDG_CONFIG_HOME");
  if (config.isEmpty())
  {
    config = home;
    AddFilename(config, ".config");
  }
  AddFilename(config, "user-dirs.dirs");
  std::ifstream settings(config.getConst());
  std::string line;
  std::string const key = "XDG_DOCUMENTS_DIR=\"";
  while (std::getline(settings, line))
  {
    if (line.rfind(key, 0) != 0 || line.back() != '"')
      continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0)
      value = std::string(home.getConst()) + value.substr(5);
    if (!value.empty() && value[0] == '/')
    {
      documents = value.c_str();
      return;
    }
  }
  documents = home;
  AddFilename(documents, "Documents");
}

bool le_locate_file(char const* folder, char const* name)
{
  std::string const path = std::string(folder ? folder : "") + (name ? name : "");
  return FileFP::GetFileLength(path.c_str()) >= 0;
}
