#include "windows/HiddenWindow.h"

#include "windows/CopyDataEvent.h"
#include "windows/DataMessageFrame.h"
#include "windows/WindowMarker.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

std::vector<HiddenWindow*>& allWindows()
{
  static std::vector<HiddenWindow*> windows;
  return windows;
}

// Only processes of our own user may hand us data.
bool peerIsSameUser(QLocalSocket* socket)
{
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return ::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == ::getuid();
}

// The longest path a local socket may have: its address's room less the closing zero and the
// leading one that Qt's local server keeps room for on Linux, where an address may be abstract.
constexpr size_t kSocketPathLimit = sizeof(sockaddr_un{}.sun_path) - 2;

std::string& lastFailure()
{
  static std::string failure;
  return failure;
}

// The file in the window folder that names the private short folder, when one was made.
char const kRememberedShortFolder[] = "short-socket-folder";

// Whether the folder is the user's own and private, made so (0700) when it is his own of another
// mode; why not, when it is not.
bool isOwnPrivateFolder(std::string const& folder, std::string& why)
{
  struct stat status{};
  if (::lstat(folder.c_str(), &status) != 0)
    why = std::strerror(errno);
  else if (S_ISLNK(status.st_mode))
    why = "it is a link";
  else if (!S_ISDIR(status.st_mode))
    why = "it is no folder";
  else if (status.st_uid != ::getuid())
    why = "another user made it";
  else if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    why = std::string("it is open to others and cannot be made private: ") + std::strerror(errno);
  else
    return true;
  return false;
}

std::string rememberedShortFolder(std::string const& windowFolder)
{
  int const fd = ::open((windowFolder + "/" + kRememberedShortFolder).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return {};
  char name[PATH_MAX];
  ssize_t const got = ::read(fd, name, sizeof name - 1);
  ::close(fd);
  return got > 0 ? std::string(name, size_t(got)) : std::string();
}

void rememberShortFolder(std::string const& windowFolder, std::string const& folder)
{
  // Written aside and renamed: a window of another process reads the old name or the new one.
  std::string const aside = windowFolder + "/.new-" + kRememberedShortFolder + "-" + std::to_string(::getpid());
  int const fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return;
  bool const written = ::write(fd, folder.data(), folder.size()) == ssize_t(folder.size());
  if (::close(fd) == 0 && written && ::rename(aside.c_str(), (windowFolder + "/" + kRememberedShortFolder).c_str()) == 0)
    return;
  ::unlink(aside.c_str());
}

// A short folder of the user's own for sockets whose path in the runtime folder would be too long
// (a deep XDG_RUNTIME_DIR): "vesk-<uid>" below the base; when another user (or a link, or a file)
// has taken that name, the private folder this user made in its place, or a new one. Empty, with
// why: which folder, and why it cannot be had.
std::string shortSocketFolder(std::string const& windowFolder, std::string& why)
{
  std::string const folder = HiddenWindow::MshortFolderBase + "/vesk-" + std::to_string(::getuid());
  std::string taken;
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    taken = std::strerror(errno);
  else if (isOwnPrivateFolder(folder, taken))
    return folder;
  std::string const remembered = rememberedShortFolder(windowFolder);
  std::string unused;
  if (remembered.rfind(folder + "-", 0) == 0 && isOwnPrivateFolder(remembered, unused))
    return remembered;
  std::string made = folder + "-XXXXXX";
  if (::mkdtemp(made.data())) {
    rememberShortFolder(windowFolder, made);
    return made;
  }
  why = "the folder \"" + folder + "\" cannot hold it (" + taken + "), nor can a private folder be made beside it: " +
        std::strerror(errno);
  return {};
}

// Where the socket of a new window goes: in the runtime folder's window folder, unless that path is
// too long for a local socket; why not, when it cannot go anywhere.
std::string socketPathFor(std::string const& folder, std::string const& name, std::string& why)
{
  std::string path = folder + "/" + name + ".socket";
  if (path.size() <= kSocketPathLimit)
    return path;
  std::string const shorter = shortSocketFolder(folder, why);
  return shorter.empty() ? path : shorter + "/" + name + ".socket";
}

} // namespace

std::string HiddenWindow::MshortFolderBase = "/tmp";

HiddenWindow::HiddenWindow(std::string className, std::string title)
  : m_className(std::move(className)), m_title(std::move(title)), m_server(new QLocalServer(this))
{
  std::string folder = WindowMarker::folder();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  std::string whyNoShortFolder;
  std::string socketPath = socketPathFor(folder, WindowMarker::newName(), whyNoShortFolder);
  if (folder.empty()) {
    lastFailure() = "there is no runtime folder of the user's (XDG_RUNTIME_DIR) to hold its socket";
  } else if (socketPath.size() > kSocketPathLimit) {
    lastFailure() = "its socket's path \"" + socketPath + "\" has " + std::to_string(socketPath.size()) +
                    " bytes, more than the " + std::to_string(kSocketPathLimit) + " a local socket's path may have" +
                    (whyNoShortFolder.empty() ? std::string() : ", and " + whyNoShortFolder);
  } else if (!m_server->listen(QString::fromStdString(socketPath))) {
    lastFailure() = "it cannot listen on \"" + socketPath + "\": " + m_server->errorString().toStdString();
  } else {
    connect(m_server, &QLocalServer::newConnection, this, &HiddenWindow::acceptConnections);
    m_marker = std::make_unique<WindowMarker>(m_className, m_title, socketPath);
    if (!m_marker->isPublished())
      lastFailure() = "its marker cannot be written in \"" + folder + "\"";
  }
  allWindows().push_back(this);
}

std::string const& HiddenWindow::LastFailure()
{
  return lastFailure();
}

HiddenWindow::~HiddenWindow()
{
  std::erase(allWindows(), this);
}

bool HiddenWindow::isValid() const
{
  return m_server->isListening() && m_marker && m_marker->isPublished();
}

void HiddenWindow::setTitle(std::string title)
{
  m_title = std::move(title);
  if (m_marker)
    m_marker->setTitle(m_title);
}

std::string const& HiddenWindow::markerId() const
{
  static std::string const none;
  return m_marker ? m_marker->id() : none;
}

std::string HiddenWindow::server() const
{
  return m_server->fullServerName().toStdString();
}

std::vector<HiddenWindow*> const& HiddenWindow::All()
{
  return allWindows();
}

bool HiddenWindow::event(QEvent* event)
{
  if (event->type() != CopyDataEvent::Type())
    return QObject::event(event);
  auto* data = static_cast<CopyDataEvent*>(event);
  emit dataReceived(data->tag(), data->data(), QString::fromStdString(data->from().markerId()));
  return true;
}

void HiddenWindow::acceptConnections()
{
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    if (!peerIsSameUser(socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
    readFrom(socket);
  }
}

void HiddenWindow::readFrom(QLocalSocket* socket)
{
  // The receiver of a message may destroy this window, and the socket with it.
  QPointer<QLocalSocket> alive(socket);
  QByteArray pending = socket->property("pending").toByteArray() + socket->readAll();
  DataMessageFrame frame;
  int64_t used;
  while ((used = DataMessageFrame::decode(pending, frame)) > 0) {
    pending.remove(0, static_cast<qsizetype>(used));
    WindowHandle from = frame.fromId.empty() ? WindowHandle() : WindowHandle(frame.fromId, frame.fromServer, {});
    CopyDataEvent event(from, frame.tag, frame.data);
    QCoreApplication::sendEvent(this, &event);
    if (!alive)
      return;
    socket->write(&DataMessageFrame::kHandled, 1);
    socket->flush();
  }
  if (used < 0) {
    // Not a sender of ours: drop the connection and whatever it sent.
    socket->abort();
    socket->deleteLater();
    return;
  }
  socket->setProperty("pending", pending);
}
