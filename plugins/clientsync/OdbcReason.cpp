#include "plugins/clientsync/OdbcReason.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

namespace {

// The driver's handle that Qt's ODBC driver gives as its own, null for another driver or none.
SQLHANDLE handleOf(QVariant const& handle)
{
  return handle.metaType() == QMetaType::fromType<SQLHANDLE>() ? handle.value<SQLHANDLE>() : SQL_NULL_HANDLE;
}

// The first diagnostic record of the handle: its text, or its state code when the text is empty.
QString diagnosticOf(SQLSMALLINT type, SQLHANDLE handle)
{
  if (!handle)
    return QString();
  SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
  SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
  SQLINTEGER native = 0;
  SQLSMALLINT length = 0;
  SQLRETURN const got = SQLGetDiagRec(type, handle, 1, state, &native, message, SQLSMALLINT(sizeof message), &length);
  if (!SQL_SUCCEEDED(got))
    return QString();
  QString const text = QString::fromUtf8(reinterpret_cast<char const*>(message)).trimmed();
  if (!text.isEmpty())
    return text;
  QString const code = QString::fromLatin1(reinterpret_cast<char const*>(state)).trimmed();
  return code.isEmpty() ? QString() : QStringLiteral("SQLSTATE ") + code;
}

bool isDead(SQLHANDLE connection)
{
  SQLUINTEGER dead = SQL_CD_FALSE;
  return connection && SQL_SUCCEEDED(SQLGetConnectAttr(connection, SQL_ATTR_CONNECTION_DEAD, &dead, 0, nullptr)) &&
         dead == SQL_CD_TRUE;
}

} // namespace

QString OdbcReason::Of(QSqlError const& error, QSqlDatabase const& database, QSqlResult const* result)
{
  QString const said = error.text().trimmed();
  if (!error.databaseText().trimmed().isEmpty())
    return said;
  // A connection that did not open has no handle left to ask.
  SQLHANDLE const connection =
    database.isOpen() && database.driver() ? handleOf(database.driver()->handle()) : SQL_NULL_HANDLE;
  // The records first: asking the connection anything else clears its own.
  QString detail = diagnosticOf(SQL_HANDLE_STMT, result ? handleOf(result->handle()) : SQL_NULL_HANDLE);
  if (detail.isEmpty())
    detail = diagnosticOf(SQL_HANDLE_DBC, connection);
  if (isDead(connection))
    detail = QStringLiteral("the connection to the database was lost") +
             (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
  if (detail.isEmpty())
    return said.isEmpty() ? QStringLiteral("the driver gave no reason") : said;
  return said.isEmpty() ? detail : said + QStringLiteral(": ") + detail;
}
