#pragma once
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;
class WindowMarker;

// A window that is never shown: a message target and a marker that other processes of the user find
// among the top-level windows by its title. It takes data messages (Hermes) from this process as a
// CopyDataEvent and from other processes on a local socket in the user's runtime folder, which only
// processes of the same user may use (one of a short folder below /tmp of the user's own where the
// runtime folder's path is too long for a socket: "vesk-<uid>", made 0700 when it is his own of
// another mode, else a private folder "vesk-<uid>-XXXXXX" of its own, whose name the runtime folder
// remembers for the next windows); each message is announced by dataReceived.
class HiddenWindow : public QObject
{
  Q_OBJECT

public:
  HiddenWindow(std::string className, std::string title);
  ~HiddenWindow() override;

  // False when the socket or the marker could not be made; such a window reaches no other process.
  bool isValid() const;
  std::string const& className() const { return m_className; }
  std::string const& title() const { return m_title; }
  void setTitle(std::string title);
  // The id of the window's marker and the path of its socket.
  std::string const& markerId() const;
  std::string server() const;

  // The hidden windows of this process, oldest first.
  static std::vector<HiddenWindow*> const& All();
  // Why the last window that could not be made is not valid, in words that name the path at fault.
  static std::string const& LastFailure();
  // The folder the short folders are made in; a setting, so that tests hold it apart.
  static std::string MshortFolderBase;

signals:
  // A data message has arrived; from holds the sender's marker id, empty when it has no window.
  void dataReceived(quint32 tag, QByteArray data, QString from);

protected:
  bool event(QEvent* event) override;

private:
  void acceptConnections();
  void readFrom(QLocalSocket* socket);

  std::string m_className;
  std::string m_title;
  QLocalServer* m_server;
  std::unique_ptr<WindowMarker> m_marker;
};
