// An ODBC driver of the tests' own, loaded by unixODBC as any driver is: it takes the connection
// string that reaches it, reads its attributes as the ODBC drivers of the servers do (a value in
// braces may hold ";", "=" and "{", and "}}" in it stands for "}"), writes them to the file named by
// RECORDING_ODBC_DRIVER_FILE, one "key=value" a line, and refuses the connection with a reason that
// holds markup characters. Only the entry points that a refused connection reaches exist; the ODBC
// types are declared here by their fixed sizes, so that no ODBC headers are needed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using SQLRETURN = short;
using SQLSMALLINT = short;
using SQLINTEGER = int;
using SQLCHAR = unsigned char;
using SQLHANDLE = void*;
using SQLPOINTER = void*;

constexpr SQLRETURN kSuccess = 0;
constexpr SQLRETURN kError = -1;
constexpr SQLRETURN kNoData = 100;
constexpr SQLSMALLINT kNullTerminated = -3;

char const* const kReason = "<refused> by the recording driver & \"kept\" <b>as recorded</b>";

struct Handle
{
  bool refused = false;
};

// The attributes of a connection string, in their order, braces removed.
std::vector<std::pair<std::string, std::string>> attributesOf(std::string const& text)
{
  std::vector<std::pair<std::string, std::string>> attributes;
  size_t at = 0;
  while (at < text.size()) {
    size_t const equals = text.find('=', at);
    if (equals == std::string::npos)
      break;
    std::string const key = text.substr(at, equals - at);
    std::string value;
    at = equals + 1;
    if (at < text.size() && text[at] == '{') {
      for (++at; at < text.size(); ++at) {
        if (text[at] == '}') {
          if (at + 1 < text.size() && text[at + 1] == '}') {
            value += '}';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        value += text[at];
      }
    } else {
      size_t const end = std::min(text.find(';', at), text.size());
      value = text.substr(at, end - at);
      at = end;
    }
    attributes.emplace_back(key, value);
    if (at < text.size() && text[at] == ';')
      ++at;
  }
  return attributes;
}

void copyOut(char const* text, SQLCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length)
{
  size_t const size = std::strlen(text);
  if (length)
    *length = SQLSMALLINT(size);
  if (out && capacity > 0) {
    size_t const copied = std::min(size, size_t(capacity - 1));
    std::memcpy(out, text, copied);
    out[copied] = '\0';
  }
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) SQLRETURN SQLAllocHandle(SQLSMALLINT, SQLHANDLE, SQLHANDLE* output)
{
  *output = new Handle;
  return kSuccess;
}

__attribute__((visibility("default"))) SQLRETURN SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
  delete static_cast<Handle*>(handle);
  return kSuccess;
}

__attribute__((visibility("default"))) SQLRETURN SQLSetEnvAttr(SQLHANDLE, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
  return kSuccess;
}

__attribute__((visibility("default"))) SQLRETURN SQLSetConnectAttr(SQLHANDLE, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
  return kSuccess;
}

__attribute__((visibility("default"))) SQLRETURN SQLDriverConnect(SQLHANDLE connection, SQLHANDLE, SQLCHAR* in,
                                                                 SQLSMALLINT inLength, SQLCHAR*, SQLSMALLINT,
                                                                 SQLSMALLINT*, unsigned short)
{
  std::string text = inLength == kNullTerminated ? std::string(reinterpret_cast<char const*>(in))
                                                 : std::string(reinterpret_cast<char const*>(in), size_t(inLength));
  // The driver manager may count the terminating NUL in the length.
  text.resize(std::min(text.find('\0'), text.size()));
  if (char const* const file = std::getenv("RECORDING_ODBC_DRIVER_FILE")) {
    std::ofstream record(file);
    for (auto const& [key, value] : attributesOf(text))
      record << key << "=" << value << "\n";
  }
  static_cast<Handle*>(connection)->refused = true;
  return kError;
}

__attribute__((visibility("default"))) SQLRETURN SQLDisconnect(SQLHANDLE)
{
  return kSuccess;
}

__attribute__((visibility("default"))) SQLRETURN SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record,
                                                              SQLCHAR* state, SQLINTEGER* nativeError, SQLCHAR* message,
                                                              SQLSMALLINT capacity, SQLSMALLINT* length)
{
  if (record != 1 || !handle || !static_cast<Handle*>(handle)->refused)
    return kNoData;
  copyOut("28000", state, 6, nullptr);
  if (nativeError)
    *nativeError = 0;
  copyOut(kReason, message, capacity, length);
  return kSuccess;
}

} // extern "C"
