#include "windows/Hermes.h"

#include "windows/CopyDataEvent.h"
#include "windows/DataMessageFrame.h"
#include "windows/HiddenWindow.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QThread>

#include <cstring>

uint32_t Hermes::MreplyTimeoutMs = 30000;

namespace
{

QByteArray bytesOf(char const* data, int32_t length)
{
  return data && length > 0 ? QByteArray(data, length) : QByteArray();
}

QByteArray textWithTerminator(char const* text)
{
  char const* value = text ? text : "";
  return QByteArray(value, static_cast<qsizetype>(std::strlen(value) + 1));
}

// What the receiver learns of the sender: a window it can answer, or nothing.
void describeSender(WindowHandle const& from, DataMessageFrame& frame)
{
  if (HiddenWindow* hidden = from.hiddenWindow()) {
    frame.fromId = hidden->markerId();
    frame.fromServer = hidden->server();
  } else {
    frame.fromId = from.markerId();
    frame.fromServer = from.server();
  }
}

void sendToOtherProcess(std::string const& server, DataMessageFrame const& frame)
{
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString(server));
  int timeout = static_cast<int>(Hermes::MreplyTimeoutMs);
  if (!socket.waitForConnected(timeout))
    return;
  socket.write(frame.encode());
  while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(timeout)) {
  }
  // The receiver answers once its window has handled the message.
  if (socket.bytesAvailable() > 0 || socket.waitForReadyRead(timeout))
    socket.read(1);
  socket.disconnectFromServer();
}

} // namespace

Hermes::Hermes() = default;

Hermes::~Hermes() = default;

void Hermes::PostStringMessage(WindowHandle const& to, WindowHandle const& from, char const* text)
{
  QByteArray bytes = textWithTerminator(text);
  PostDataMessage(to, from, bytes.constData(), static_cast<int32_t>(bytes.size()));
}

void Hermes::PostDataMessage(WindowHandle const& to, WindowHandle const& from, char const* data, int32_t length)
{
  QByteArray bytes = bytesOf(data, length);
  if (QObject* receiver = to.receiver()) {
    auto deliver = [&] {
      CopyDataEvent event(from, kCopyDataTag, bytes);
      QCoreApplication::sendEvent(receiver, &event);
    };
    // Like a sent window message: handled on the receiver's thread while the sender waits.
    if (receiver->thread() == QThread::currentThread())
      deliver();
    else
      QMetaObject::invokeMethod(receiver, deliver, Qt::BlockingQueuedConnection);
    return;
  }
  if (to.server().empty())
    return;
  DataMessageFrame frame;
  frame.tag = kCopyDataTag;
  frame.data = bytes;
  describeSender(from, frame);
  sendToOtherProcess(to.server(), frame);
}

void Hermes::PostThreadStringMessage(QObject* threadReceiver, char const* text)
{
  QByteArray bytes = textWithTerminator(text);
  PostThreadDataMessage(threadReceiver, bytes.constData(), static_cast<int32_t>(bytes.size()));
}

void Hermes::PostThreadDataMessage(QObject* threadReceiver, char const* data, int32_t length)
{
  if (threadReceiver)
    QCoreApplication::postEvent(threadReceiver, new CopyDataEvent(WindowHandle(), 0, bytesOf(data, length)));
}
