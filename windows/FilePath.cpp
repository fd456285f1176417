#include "windows/FilePath.h"

#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/XStringList.h"
#include "windows/DesktopFolders.h"
#include "windows/ProgressReporter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int32_t kWatchPauseMs = 100;
constexpr size_t kSafeNameLimit = 255;

bool endsWithSlash(XString const& text)
{
  uint32_t length = text.getLength();
  return length > 0 && (text.getAt(length - 1) == '\\' || text.getAt(length - 1) == '/');
}

// The characters that do not belong in a safe file name. Backslashes go too: the path helpers read them
// as separators, so a name that keeps one would reach into another folder.
bool isUnsafeNameCharacter(char c)
{
  return c == '\t' || c == '\\' || std::strchr(" &/-()'.,#<>!@^%+={}[]`\"?$*:;", c) != nullptr;
}

// Cuts UTF-8 text to at most limit bytes without splitting a character.
void cutUtf8(std::string& text, size_t limit)
{
  if (text.size() <= limit)
    return;
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  text.resize(end);
}

// A pause during which the GUI thread keeps handling events, so a progress window can be cancelled.
void pause(int32_t milliseconds, bool handleEvents)
{
  QCoreApplication* application = QCoreApplication::instance();
  if (handleEvents && application && QThread::currentThread() == application->thread()) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

} // namespace

FilePath::FilePath() = default;

FilePath::FilePath(FilePath const& other) = default;

FilePath::~FilePath() = default;

FilePath& FilePath::operator=(char const* text)
{
  XString::operator=(text);
  return *this;
}

FilePath& FilePath::operator=(XString const& text)
{
  XString::operator=(text);
  return *this;
}

void FilePath::AddFilename(char const* name)
{
  FileFP::AddFilename(*this, name);
}

bool FilePath::RemoveFilename()
{
  std::string text = getConst();
  size_t separator = text.find_last_of("\\/:");
  size_t componentStart = separator == std::string::npos ? 0 : separator + 1;
  if (componentStart == text.size())
    return false;
  truncateAt(static_cast<uint32_t>(componentStart));
  return true;
}

bool FilePath::RemoveDirectoryA()
{
  if (endsWithSlash(*this))
    truncateAt(getLength() - 1);
  bool removed = RemoveFilename();
  if (removed && endsWithSlash(*this))
    truncateAt(getLength() - 1);
  return removed;
}

bool FilePath::RemoveExtension()
{
  int32_t dot = findLast(".");
  if (dot < 0)
    return false;
  truncateAt(static_cast<uint32_t>(dot));
  return true;
}

void FilePath::SetExtension(XString const& extension)
{
  RemoveExtension();
  *this << "." << extension.getConst();
}

void FilePath::GetExtension(XString& out)
{
  out = FileFP::FindExtension(getConst());
}

bool FilePath::HasExtension(char const* extension)
{
  XString own, other(extension);
  GetExtension(own);
  return own.toUpper() == other.toUpper().getConst();
}

void FilePath::GetFilename(XString& out)
{
  FileFP::GetFilename(XString(*this), out);
}

int32_t FilePath::GetFilenameLength()
{
  return FileFP::GetFilenameLength(XString(*this));
}

int32_t FilePath::GetCountAfterChar(char c)
{
  return FileFP::GetCountAfterChar(c, XString(*this));
}

void FilePath::EncloseInQuotes()
{
  XString quoted("\"");
  quoted << getConst() << "\"";
  XString::operator=(quoted);
}

void FilePath::CreateDiskDirectory()
{
  FileFP::CreateDiskDirectory(getConst(), false);
}

bool FilePath::CanOpen()
{
  if (isEmpty())
    return false;
  int fd = ::open(getConst(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  struct stat status{};
  bool isFile = ::fstat(fd, &status) == 0 && !S_ISDIR(status.st_mode);
  ::close(fd);
  return isFile;
}

void FilePath::SetToAppPath()
{
  XString::operator=(FileFP::GetAppPath());
}

void FilePath::SetToWindowsDir()
{
  XString::operator=(DesktopFolders::configHome().c_str());
}

bool FilePath::GetSubFiles(XStringList& out)
{
  std::string folder = getConst();
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir)
    return false;
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    struct stat status{};
    if (name != "." && name != ".." && ::fstatat(::dirfd(dir), name.c_str(), &status, 0) == 0 && !S_ISDIR(status.st_mode))
      names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (std::string const& name : names)
    out.addLast(name.c_str());
  return true;
}

void FilePath::MakeSafePath(char const* name, char const* basePath, char const* extension)
{
  std::string safe;
  for (char const* at = name ? name : ""; *at; ++at)
    if (!isUnsafeNameCharacter(*at))
      safe.push_back(*at);
  cutUtf8(safe, kSafeNameLimit);
  empty();
  if (basePath) {
    XString::operator=(basePath);
    RemoveFilename();
  }
  AddFilename(safe.c_str());
  if (extension)
    SetExtension(extension);
}

bool FilePath::BrowseForDirectory(char const* title)
{
  ModalQuestion question;
  question.kind = ModalQuestion::Folder;
  question.caption = QString::fromUtf8(title ? title : "");
  QString folder = ModalQuestion::Ask(question).folder;
  if (folder.isEmpty())
    return false;
  XString::operator=(folder.toUtf8().constData());
  return true;
}

XStringList FilePath::GetFileSelection(bool, char const*, char const*, char const*, char const*, char const*, bool,
                                       char const*, bool, FilePath*)
{
  return XStringList();
}

bool FilePath::BrowseForFile(bool save, char const* title, char const* filter, char const* folder, char const* fileName,
                             char const* extension, bool mustExist, char const* initialFilter)
{
  XStringList chosen = GetFileSelection(save, title, filter, folder, fileName, extension, mustExist, initialFilter, false, this);
  if (chosen.isEmpty())
    return false;
  XString::operator=(chosen.getFirst());
  return true;
}

bool FilePath::BrowseForFile(bool save, char const* title, char const* filter)
{
  return BrowseForFile(save, title, filter, nullptr, nullptr, nullptr, false, nullptr);
}

XStringList FilePath::BrowseForFiles(bool save, char const* title, char const* filter, char const* folder,
                                     char const* fileName, char const* extension, bool mustExist,
                                     char const* initialFilter)
{
  return GetFileSelection(save, title, filter, folder, fileName, extension, mustExist, initialFilter, true, this);
}

bool FilePath::Watch(int32_t seconds, ProgressReporter* progress)
{
  int64_t limit = int64_t(seconds) * 1000;
  if (limit < 1)
    return false;
  int64_t waited = 0;
  while (!CanOpen()) {
    pause(kWatchPauseMs, progress != nullptr);
    if (progress && progress->cancelPressed())
      return false;
    waited += kWatchPauseMs;
    if (waited >= limit)
      return false;
  }
  return true;
}
