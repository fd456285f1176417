#pragma once
// The client's own code talks to a service on 127.0.0.1 over plain HTTP, as
// "-s 127.0.0.1:<port> --nossl" makes the program do; a test opens the way in SetUp and closes it
// in TearDown.
#include "network/HTTPexception.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/socket.h"
#include "services/ExportText.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace plainconnection
{
// The member's name and password that every request below carries after its own query, as
// the program sends them ("&login=...&password=..."); empty: none.
inline std::string& identity()
{
  static std::string given;
  return given;
}

inline void pointAt(unsigned short port)
{
  ServerComm::OverrideRemoteServerPort(("127.0.0.1:" + std::to_string(port)).c_str());
}

inline void open(unsigned short port)
{
  socket_t::connect_delay_unit_ms = 0;
  ServerComm::ShutdownKeepAliveConnection();
  SSLswitch::SwitchOff();
  pointAt(port);
}

inline void close()
{
  identity().clear();
  ServerComm::ShutdownKeepAliveConnection();
  ServerComm::MremoteServerPort = "";
  SSLswitch::SwitchOn();
}
inline std::string urlSafe(std::string const& text)
{
  XString value(text.c_str());
  Stringer::MakeURLsafe(value);
  return value.getConst();
}

inline void identify(std::string const& member, std::string const& password)
{
  identity() = "&login=" + urlSafe(member) + "&password=" + urlSafe(password);
}

// The address of an expert's function with the query and the identity.
inline XString address(XString const& query, char const* expert)
{
  XString withIdentity(query);
  withIdentity << identity().c_str();
  return ServerComm::BuildURL(withIdentity.getConst(), expert, "Tormix", ServerComm::kFlashSession);
}

// The answer of an expert's function; the error's text for an HTTP error.
inline std::string ask(char const* expert, std::string const& query)
{
  XString answer;
  try {
    ServerComm::RetrieveContent(address(query.c_str(), expert), answer, true);
  } catch (HTTPexception const& error) {
    return error.what();
  }
  return answer.getConst();
}

// The answer of an expert's function that the body is sent to; the error's text for an HTTP error.
inline std::string putBody(char const* expert, std::string const& query, std::string const& body)
{
  XString answer;
  try {
    ServerComm::PutContent(address(query.c_str(), expert), body.c_str(), body.size(), answer, true);
  } catch (HTTPexception const& error) {
    return error.what();
  }
  return answer.getConst();
}

// The answer of an expert's function that the object's export is sent to; the object goes.
inline std::string put(char const* expert, std::string const& query, xcptref<SmartObject> const& sent)
{
  std::string const body = services::exportText(sent);
  modify(sent)->shatter();
  return putBody(expert, query, body);
}

// The answer to a path of the service, with its query.
inline std::string get(std::string const& pathAndQuery)
{
  XString address = ServerComm::GetRemoteURLprefix();
  address << pathAndQuery.c_str();
  if (!identity().empty())
    address << (pathAndQuery.find('?') == std::string::npos ? "?" : "") << identity().c_str();
  XString answer;
  ServerComm::RetrieveContent(address, answer, false);
  return answer.getConst();
}

// A bare connection to the service on 127.0.0.1, for a request written by hand; -1 when it cannot
// connect.
inline int connectTo(unsigned short port)
{
  int const connection = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connection >= 0 && ::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
    return connection;
  if (connection >= 0)
    ::close(connection);
  return -1;
}
} // namespace plainconnection
