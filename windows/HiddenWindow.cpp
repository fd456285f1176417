#include "windows/HiddenWindow.h"

#include "windows/CopyDataEvent.h"
#include "windows/DataMessageFrame.h"
#include "windows/WindowMarker.h"
#include "utility/PrivateFolder.h"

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

// A short folder of the user's own for sockets whose path in the runtime folder would be too long
// (a deep XDG_RUNTIME_DIR): "vesk-<uid>" below the base, or the private folder beside it when
// another user (or a link, or a file) has taken that name. Empty, with why, when none can be had.
std::string shortSocketFolder(std::string& why)
{
  return PrivateFolder::At(HiddenWindow::MshortFolderBase + "/vesk-" + std::to_string(::getuid()), why);
}

// Where the socket of a new window goes: in the runtime folder's window folder, unless that path is
// too long for a local socket; why not, when it cannot go anywhere.
std::string socketPathFor(std::string const& folder, std::string const& name, std::string& why)
{
  std::string path = folder + "/" + name + ".socket";
  if (path.size() <= kSocketPathLimit)
    return path;
  std::string const shorter = shortSocketFolder(why);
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
