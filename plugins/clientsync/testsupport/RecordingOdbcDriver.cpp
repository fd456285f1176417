// An ODBC driver of the tests' own, loaded by unixODBC as any driver is: it takes the connection
// string that reaches it, reads its attributes as the ODBC drivers of the servers do (a value in
// braces may hold ";", "=" and "{", and "}}" in it stands for "}"), and writes to the file named by
// RECORDING_ODBC_DRIVER_FILE the string as it came, then its attributes, one "key=value" a line.
// What it does then is the data source's attribute "Failure" in odbc.ini:
// - none: it refuses the connection with a reason that holds markup characters;
// - "execution": it connects, and every statement fails as it is executed, as on a server that went
//   away ("08S01", with the driver's text);
// - "silent": the same with a state code and no text;
// - "lost": it connects, and then no statement can be made: the connection is dead, and the one
//   diagnostic record, on the connection, has a state code and no text.
// It never gives a row. Only the entry points that Qt's ODBC driver and the driver manager reach
// on these ways exist.
#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

char const* const kReason = "<refused> by the recording driver & \"kept\" <b>as recorded</b>";
char const* const kLost = "Lost connection to the server during query";

struct Handle
{
  SQLSMALLINT type = 0;
  // A statement's connection.
  Handle* connection = nullptr;
  // A connection's data source's "Failure".
  std::string failure;
  // The one diagnostic record of the last call that failed.
  bool failed = false;
  std::string state;
  std::string message;

  SQLRETURN fail(char const* stateCode, char const* text)
  {
    failed = true;
    state = stateCode;
    message = text;
    return SQL_ERROR;
  }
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

void copyOut(std::string const& text, SQLCHAR* out, SQLSMALLINT capacity, SQLSMALLINT* length)
{
  if (length)
    *length = SQLSMALLINT(text.size());
  if (out && capacity > 0) {
    size_t const copied = std::min(text.size(), size_t(capacity - 1));
    std::memcpy(out, text.data(), copied);
    out[copied] = '\0';
  }
}

Handle* handleOf(SQLHANDLE handle)
{
  return static_cast<Handle*>(handle);
}

} // namespace

#define RECORDING_ENTRY extern "C" __attribute__((visibility("default"))) SQLRETURN SQL_API

RECORDING_ENTRY SQLAllocHandle(SQLSMALLINT type, SQLHANDLE input, SQLHANDLE* output)
{
  *output = SQL_NULL_HANDLE;
  if (type == SQL_HANDLE_STMT && handleOf(input)->failure == "lost")
    return handleOf(input)->fail("08S01", "");
  Handle* const made = new Handle;
  made->type = type;
  if (type == SQL_HANDLE_STMT)
    made->connection = handleOf(input);
  *output = made;
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLFreeHandle(SQLSMALLINT, SQLHANDLE handle)
{
  delete handleOf(handle);
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLFreeStmt(SQLHSTMT, SQLUSMALLINT)
{
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLSetEnvAttr(SQLHENV, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLSetConnectAttr(SQLHDBC, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLGetConnectAttr(SQLHDBC connection, SQLINTEGER attribute, SQLPOINTER value, SQLINTEGER,
                                  SQLINTEGER*)
{
  if (attribute != SQL_ATTR_CONNECTION_DEAD || !value)
    return handleOf(connection)->fail("HY092", "Attribute not recorded");
  *static_cast<SQLUINTEGER*>(value) = handleOf(connection)->failure == "lost" ? SQL_CD_TRUE : SQL_CD_FALSE;
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLDriverConnect(SQLHDBC connection, SQLHWND, SQLCHAR* in, SQLSMALLINT inLength, SQLCHAR* out,
                                 SQLSMALLINT outCapacity, SQLSMALLINT* outLength, SQLUSMALLINT)
{
  std::string text = inLength == SQL_NTS ? std::string(reinterpret_cast<char const*>(in))
                                         : std::string(reinterpret_cast<char const*>(in), size_t(inLength));
  // The driver manager may count the terminating NUL in the length.
  text.resize(std::min(text.find('\0'), text.size()));
  std::vector<std::pair<std::string, std::string>> const attributes = attributesOf(text);
  if (char const* const file = std::getenv("RECORDING_ODBC_DRIVER_FILE")) {
    std::ofstream record(file);
    record << text << "\n";
    for (auto const& [key, value] : attributes)
      record << key << "=" << value << "\n";
  }
  std::string source;
  for (auto const& [key, value] : attributes)
    if (key == "DSN")
      source = value;
  char failure[32] = "";
  SQLGetPrivateProfileString(source.c_str(), "Failure", "", failure, sizeof failure, "odbc.ini");
  handleOf(connection)->failure = failure;
  if (handleOf(connection)->failure.empty())
    return handleOf(connection)->fail("28000", kReason);
  // The connection string completed: nothing to add.
  copyOut(text, out, outCapacity, outLength);
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLDisconnect(SQLHDBC)
{
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLGetInfo(SQLHDBC connection, SQLUSMALLINT type, SQLPOINTER value, SQLSMALLINT capacity,
                           SQLSMALLINT* length)
{
  if (type == SQL_DRIVER_ODBC_VER || type == SQL_DBMS_NAME) {
    copyOut(type == SQL_DRIVER_ODBC_VER ? "03.00" : "Recorder", static_cast<SQLCHAR*>(value), capacity, length);
    return SQL_SUCCESS;
  }
  return handleOf(connection)->fail("HY096", "Information not recorded");
}

RECORDING_ENTRY SQLSetStmtAttr(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER)
{
  return SQL_SUCCESS;
}

RECORDING_ENTRY SQLGetStmtAttr(SQLHSTMT statement, SQLINTEGER, SQLPOINTER, SQLINTEGER, SQLINTEGER*)
{
  return handleOf(statement)->fail("HY092", "Attribute not recorded");
}

RECORDING_ENTRY SQLExecDirect(SQLHSTMT statement, SQLCHAR*, SQLINTEGER)
{
  Handle* const executing = handleOf(statement);
  if (executing->connection->failure == "silent")
    return executing->fail("40001", "");
  return executing->fail("08S01", kLost);
}

// Declared for the driver manager, which asks for them; never reached without a result.
RECORDING_ENTRY SQLNumResultCols(SQLHSTMT statement, SQLSMALLINT*)
{
  return handleOf(statement)->fail("HY010", "No result");
}

RECORDING_ENTRY SQLRowCount(SQLHSTMT statement, SQLLEN*)
{
  return handleOf(statement)->fail("HY010", "No result");
}

RECORDING_ENTRY SQLFetch(SQLHSTMT statement)
{
  return handleOf(statement)->fail("HY010", "No result");
}

// There, so that Qt's driver does not warn of a driver without scrollable results.
RECORDING_ENTRY SQLFetchScroll(SQLHSTMT statement, SQLSMALLINT, SQLLEN)
{
  return handleOf(statement)->fail("HY010", "No result");
}

RECORDING_ENTRY SQLDescribeCol(SQLHSTMT statement, SQLUSMALLINT, SQLCHAR*, SQLSMALLINT, SQLSMALLINT*, SQLSMALLINT*,
                               SQLULEN*, SQLSMALLINT*, SQLSMALLINT*)
{
  return handleOf(statement)->fail("HY010", "No result");
}

RECORDING_ENTRY SQLGetData(SQLHSTMT statement, SQLUSMALLINT, SQLSMALLINT, SQLPOINTER, SQLLEN, SQLLEN*)
{
  return handleOf(statement)->fail("HY010", "No result");
}

RECORDING_ENTRY SQLColumns(SQLHSTMT statement, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                           SQLCHAR*, SQLSMALLINT)
{
  return handleOf(statement)->fail("IM001", "Not recorded");
}

RECORDING_ENTRY SQLTables(SQLHSTMT statement, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT, SQLCHAR*, SQLSMALLINT,
                          SQLCHAR*, SQLSMALLINT)
{
  return handleOf(statement)->fail("IM001", "Not recorded");
}

RECORDING_ENTRY SQLGetDiagRec(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLCHAR* state,
                              SQLINTEGER* nativeError, SQLCHAR* message, SQLSMALLINT capacity, SQLSMALLINT* length)
{
  Handle const* const diagnosed = handleOf(handle);
  if (record != 1 || !diagnosed || !diagnosed->failed)
    return SQL_NO_DATA;
  copyOut(diagnosed->state, state, 6, nullptr);
  if (nativeError)
    *nativeError = 0;
  copyOut(diagnosed->message, message, capacity, length);
  return SQL_SUCCESS;
}

// The driver manager counts the records with it before it reads them.
RECORDING_ENTRY SQLGetDiagField(SQLSMALLINT, SQLHANDLE handle, SQLSMALLINT record, SQLSMALLINT field,
                                SQLPOINTER value, SQLSMALLINT capacity, SQLSMALLINT* length)
{
  Handle const* const diagnosed = handleOf(handle);
  bool const failed = diagnosed && diagnosed->failed;
  if (field == SQL_DIAG_NUMBER) {
    *static_cast<SQLINTEGER*>(value) = failed ? 1 : 0;
    return SQL_SUCCESS;
  }
  if (record != 1 || !failed)
    return SQL_NO_DATA;
  switch (field) {
  case SQL_DIAG_SQLSTATE:
    copyOut(diagnosed->state, static_cast<SQLCHAR*>(value), capacity, length);
    return SQL_SUCCESS;
  case SQL_DIAG_MESSAGE_TEXT:
    copyOut(diagnosed->message, static_cast<SQLCHAR*>(value), capacity, length);
    return SQL_SUCCESS;
  case SQL_DIAG_NATIVE:
    *static_cast<SQLINTEGER*>(value) = 0;
    return SQL_SUCCESS;
  default:
    return SQL_NO_DATA;
  }
}
