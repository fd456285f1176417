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
#include <sys/socket.h>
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

} // namespace

HiddenWindow::HiddenWindow(std::string className, std::string title)
  : m_className(std::move(className)), m_title(std::move(title)), m_server(new QLocalServer(this))
{
  std::string folder = WindowMarker::folder();
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  std::string socketPath = folder + "/" + WindowMarker::newName() + ".socket";
  if (!folder.empty() && m_server->listen(QString::fromStdString(socketPath))) {
    connect(m_server, &QLocalServer::newConnection, this, &HiddenWindow::acceptConnections);
    m_marker = std::make_unique<WindowMarker>(m_className, m_title, socketPath);
  }
  allWindows().push_back(this);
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
