#include "network/HTMLcontent.h"

#include "network/Log.h"
#include "network/SecretsHidden.h"
#include "platform/modal/ModalQuestion.h"

#include "platform/odb/osfile.h"
#include "utility/AsciiCase.h"
#include "utility/FileFP.h"
#include "utility/SpawnSetup.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <strings.h>
#include <thread>
#include <vector>

namespace {

// Results of opening a page, in the platform's sense: above 32 is success.
constexpr intptr_t kOpened = 33;
constexpr intptr_t kOpenerNotFound = 2;

std::mutex entityLock;
std::unique_ptr<XString2XStringMap> entities;

// Whether the text begins with s, letters compared without case.
bool startsWithNoCase(char const* text, char const* s)
{
  return AsciiCase::startsWith(text, s);
}

// Writes each line the opener prints to the log, until it and whatever it started let go of the output.
void logOpenerOutput(int fd, std::string const& opener)
{
  std::string pending;
  char chunk[1024];
  for (;;) {
    ssize_t const n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    pending.append(chunk, size_t(n));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
      Log() << opener.c_str() << ": " << SecretsHidden::In(std::string_view(pending).substr(0, end)).c_str();
  }
  if (!pending.empty())
    Log() << opener.c_str() << ": " << SecretsHidden::In(pending).c_str();
  ::close(fd);
}

// Tells the member, in one box on the program's main thread, that the page did not open; the
// log keeps it too. Neither shows the session or password the address carries.
void reportPageNotOpened(std::string_view address, std::string const& reason)
{
  std::string const page = SecretsHidden::In(address);
  Log() << "The page " << page.c_str() << " could not be opened in a browser: " << reason.c_str();
  QCoreApplication* const application = QCoreApplication::instance();
  if (!application)
    return;
  QString const text = QStringLiteral("The page\n\n%1\n\ncould not be opened in a web browser. %2")
                         .arg(QString::fromStdString(page), QString::fromStdString(reason));
  QMetaObject::invokeMethod(
    application, [text] { ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Page not opened"), text); },
    Qt::QueuedConnection);
}

// A mail address as the mail program gets it: the recipients and only the subject and body fields
// of its query. Any other field ("attach", "cc", headers of the mail program's own) is dropped, as
// a link from a page or a message may name a file of the member to attach.
std::string mailAddressToOpen(std::string_view address)
{
  size_t const query = address.find('?');
  std::string opened(address.substr(0, query));
  if (query == std::string_view::npos)
    return opened;
  char separator = '?';
  std::string_view fields = address.substr(query + 1);
  while (!fields.empty()) {
    size_t const end = fields.find('&');
    std::string_view const field = fields.substr(0, end);
    fields = end == std::string_view::npos ? std::string_view() : fields.substr(end + 1);
    size_t const equals = field.find('=');
    std::string const name(field.substr(0, equals));
    bool const kept = AsciiCase::equal(name, "subject") || AsciiCase::equal(name, "body");
    if (equals == std::string_view::npos || !kept)
      continue;
    opened += separator;
    opened += field;
    separator = '&';
  }
  return opened;
}

// Whether the first size bytes of data hold s, letters compared without case.
bool holdsNoCase(char const* data, size_t size, char const* s)
{
  return AsciiCase::find(std::string_view(data, size), s) != std::string_view::npos;
}

} // namespace

char const* const HTMLcontent::kHTMLtag = "<HTML>";
char const* const HTMLcontent::kTitleTag = "<TITLE>";
char const* const HTMLcontent::kTextHTML = "text/html";
char const* const HTMLcontent::kTextPlain = "text/plain";

XString HTMLcontent::MbrowserOpener("xdg-open");

HTMLcontent::HTMLcontent() = default;

HTMLcontent::HTMLcontent(HTMLcontent const& other) = default;

HTMLcontent& HTMLcontent::operator=(char const* text)
{
  XString::operator=(text);
  return *this;
}

HTMLcontent& HTMLcontent::operator=(HTMLcontent const& other)
{
  XString::operator=(other);
  return *this;
}

HTMLcontent::~HTMLcontent() = default;

bool HTMLcontent::LooksLikeHTML(Buffer& data)
{
  uint32_t const size = data.getCapacity();
  uint32_t const zeros = data.count(0);
  if (zeros >= 2 || (zeros == 1 && data.getAt(size - 1) != 0))
    return false;
  for (char const* tag : {"<HTML>", "<HEAD>", "<BODY ", "<P>", "<BR>", "<HR>", "<IMG "})
    if (holdsNoCase(data.getConst(), size, tag))
      return true;
  return false;
}

void HTMLcontent::ReplaceHTMLtokens(XString& text)
{
  std::lock_guard<std::mutex> guard(entityLock);
  if (!entities) {
    entities = std::make_unique<XString2XStringMap>(127);
    entities->setAt("&copy;", "(c)");
    entities->setAt("&lt;", "<");
    entities->setAt("&gt;", ">");
    entities->setAt("&nbsp;", " ");
  }
  Stringer::Replace(text, *entities);
  // Last, so that an escaped entity stays an entity's text.
  Stringer::Replace(text, "&amp;", "&");
}

void HTMLcontent::StripHTMLtags(XString& text)
{
  std::string plain;
  char const* at = text.getConst();
  while (char const* open = strchr(at, '<')) {
    plain.append(at, static_cast<size_t>(open - at));
    char const* close = strchr(open, '>');
    at = close ? close + 1 : "";
  }
  plain += at;
  text = plain.c_str();
}

void HTMLcontent::StripHTMLheader(XString& text)
{
  while (!text.isEmpty() && text.getAt(0) == '<' && !startsWithNoCase(text.getConst(), kHTMLtag)) {
    int32_t const close = text.find('>');
    if (close < 0)
      text.empty();
    else
      text.trimLeft(static_cast<uint32_t>(close + 1));
  }
}

void HTMLcontent::GetIndexWordsFrom(XString& text, XString2XStringMap& words)
{
  if (LooksLikeHTML(text)) {
    ReplaceHTMLtokens(text);
    StripHTMLtags(text);
  }
  words.getIndexWordsFrom(static_cast<Buffer const&>(text));
}

HTMLcontent HTMLcontent::getTagAt(unsigned long position) const
{
  HTMLcontent tag;
  uint32_t const length = getLength();
  if (position >= length)
    return tag;
  char const* text = getConst();
  size_t open = position + 1;
  while (open > 0 && text[open - 1] != '<' && text[open - 1] != '>')
    --open;
  if (open == 0 || text[open - 1] == '>')
    return tag;
  --open;
  char const* close = strchr(text + position, '>');
  if (!close)
    return tag;
  tag.copyString(text + open, static_cast<uint32_t>(close + 1 - (text + open)));
  return tag;
}

bool HTMLcontent::refersToURL(char const* address) const
{
  if (!address || !*address)
    return false;
  char const* text = getConst();
  for (char const* found = Stringer::FindNonCaseSubstring(text, address); found;
       found = Stringer::FindNonCaseSubstring(found + 1, address)) {
    HTMLcontent const tag = getTagAt(static_cast<unsigned long>(found - text));
    for (char const* kind : {"<IMG", "<BODY", "<FRAME"})
      if (startsWithNoCase(tag.getConst(), kind))
        return true;
  }
  return false;
}

bool HTMLcontent::DoesFileExist(char const* path)
{
  os_file file(path);
  return path && file.open(os_file::fa_read, os_file::fo_shared) == os_file::ok;
}

uint64_t HTMLcontent::GetFileSize(char const* path)
{
  os_file file(path);
  os_file::fposi_t size = 0;
  if (!path || file.open(os_file::fa_read, os_file::fo_shared) != os_file::ok ||
      file.get_size(size) != os_file::ok)
    throw XException("Error reading \"") << (path ? path : "") << "\".";
  return static_cast<uint64_t>(size);
}

long HTMLcontent::GetNextFileIndex(XString& path)
{
  for (int32_t index = 1;; ++index) {
    FileFP::SetFilenameIndex(path, index);
    if (!DoesFileExist(path))
      return index;
  }
}

long HTMLcontent::RenameUniqueFile(char const* oldPath, XString& newPath)
{
  long const index = GetNextFileIndex(newPath);
  return rename(oldPath ? oldPath : "", newPath.getConst()) == 0 ? index : -1;
}

void* HTMLcontent::OpenPageInBrowser(char const* address)
{
  char const* page = address ? address : "";
  if (!IsOpenableAddress(page))
    throw XException() << "Refused to open \"" << SecretsHidden::In(page).c_str()
                       << "\" in the browser: only web pages (http, https) and mail addresses (mailto) are opened.";
  if (MbrowserOpener.isEmpty()) {
    reportPageNotOpened(page, "No program is set to open web pages.");
    return reinterpret_cast<void*>(kOpenerNotFound);
  }
  std::string const opened = startsWithNoCase(page, "mailto:") ? mailAddressToOpen(page) : std::string(page);
  // What the opener prints goes to the program's log, not to the terminal that started the program.
  int output[2];
  pid_t child = -1;
  if (pipe2(output, O_CLOEXEC) == 0) {
    SpawnSetup setup(SpawnSetup::Detach::none);
    setup.redirectOutputTo(output[1], true);
    // The address goes to the opener as one argument; being a checked address, it cannot look like an option.
    child = setup.spawn(std::vector<std::string>{MbrowserOpener.getConst(), opened});
    ::close(output[1]);
    if (child < 0)
      ::close(output[0]);
  }
  if (child < 0) {
    reportPageNotOpened(page, std::string("The program ") + MbrowserOpener.getConst() + " could not be started.");
    return reinterpret_cast<void*>(kOpenerNotFound);
  }
  // The opener hands the page to the browser and ends; its end is awaited aside, and an end with an
  // error is reported then.
  std::thread([child, fd = output[0], page = std::string(page), opener = std::string(MbrowserOpener.getConst())] {
    logOpenerOutput(fd, opener);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      return;
    std::string reason = opener + (WIFEXITED(status) ? " ended with the error status " + std::to_string(WEXITSTATUS(status))
                                                     : std::string(" was stopped"));
    reportPageNotOpened(page, reason + "; what it said is in the program's log.");
  }).detach();
  return reinterpret_cast<void*>(kOpened);
}

bool HTMLcontent::IsOpenableAddress(char const* address)
{
  if (!address)
    return false;
  // No blanks or control characters, which no address holds and openers may read apart.
  for (char const* at = address; *at; ++at)
    if (static_cast<unsigned char>(*at) <= ' ' || *at == 0x7F)
      return false;
  for (char const* web : {"http://", "https://"}) {
    if (!startsWithNoCase(address, web))
      continue;
    // A host must follow: "http:///etc/passwd" names a local file to some browsers.
    char const host = address[strlen(web)];
    return host && host != '/' && host != '\\' && host != '?' && host != '#';
  }
  return startsWithNoCase(address, "mailto:") && address[strlen("mailto:")];
}

void HTMLcontent::CleanupCache()
{
  std::lock_guard<std::mutex> guard(entityLock);
  entities.reset();
}
