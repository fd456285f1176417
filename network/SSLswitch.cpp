#include "network/SSLswitch.h"

#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/SSLsocket.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"

#include <cstring>
#include <memory>

namespace {

constexpr size_t kMaxProxyAnswer = 8192;

// The host of "host:port" or "[v6]:port".
std::string hostOf(char const* address)
{
  std::string host(address);
  size_t const colon = host.rfind(':');
  if (colon != std::string::npos)
    host.resize(colon);
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return host;
}

// Asks the proxy on transport for a tunnel to address and reads its answer header.
void openTunnel(socket_t& transport, char const* address, char const* proxy)
{
  std::string const request = std::string("CONNECT ") + address + " HTTP/1.1\r\nHost: " + address + "\r\n\r\n";
  std::string answer;
  bool complete = transport.write(request.data(), request.size());
  // Byte by byte: what follows the header belongs to the TLS layer.
  char byte;
  while (complete && answer.size() < kMaxProxyAnswer && answer.find("\r\n\r\n") == std::string::npos)
    complete = transport.read(&byte, 1, 1, 0) == 1 && (answer += byte, true);
  std::string const statusLine = answer.substr(0, answer.find("\r\n"));
  if (!complete || answer.find("\r\n\r\n") == std::string::npos ||
      PConnection::GetHTTPstatusCodeOfStatusLine(statusLine.c_str()) != PConnection::k200ok)
    throw XException(ServerComm::RefusedThroughProxy(address, proxy, statusLine.empty() ? "no answer" : statusLine.c_str()));
}

} // namespace

std::string SSLswitch::MtrustedCertificates;

void SSLswitch::ProcessCommandLine(XStringList const& arguments)
{
  if (XCommandLineInfo::IsParameterExist(arguments, "--nossl"))
    SwitchOff();
}

void SSLswitch::SwitchOn()
{
  ServerComm::MconnectOverride = Connect;
  ServerComm::MprotocolChangedCBs.execute();
}

void SSLswitch::SwitchOff()
{
  if (ServerComm::MconnectOverride == Connect)
    ServerComm::MconnectOverride = nullptr;
  ServerComm::MprotocolChangedCBs.execute();
}

bool SSLswitch::IsOn()
{
  return ServerComm::MconnectOverride == Connect;
}

void SSLswitch::ConnectSecurely(PSocket& socket, char const* address, char const* proxy, unsigned long timeout)
{
  socket.close();
  if (!address || !*address || strpbrk(address, "\r\n "))
    throw XException(PSocket::kNoCnxnToServer) << (address ? address : "") << "\".";
  bool const tunnelled = proxy && *proxy;
  std::unique_ptr<socket_t> transport(PSocket::Connect(tunnelled ? proxy : address, 0, timeout));
  try {
    if (tunnelled)
      openTunnel(*transport, address, proxy);
    auto secure = std::make_unique<SSLsocket>(transport.release());
    secure->handshake(hostOf(address).c_str(), MtrustedCertificates);
    socket = secure.release();
  } catch (XException const& refusal) {
    // A proxy that will not carry the connection, a certificate not trusted: the member can mend
    // them, and is told.
    ServerComm::ConnectionRefused(refusal.what());
    throw;
  }
}

void SSLswitch::Connect(PSocket& socket, char const*)
{
  XString const server(ServerComm::GetServerPort());
  XString const proxy = ServerComm::ProxyFor(server);
  ConnectSecurely(socket, server, proxy);
}
