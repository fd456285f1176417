#pragma once
// Why a call of Qt's ODBC driver failed, in words that are never empty. Qt gives the driver's own
// text when it has one, but leaves out the SQLSTATE, and where no statement can even be made (as
// on a connection that the server dropped) it records no error at all; then the driver's handles
// are asked themselves.
#include <QString>

class QSqlDatabase;
class QSqlError;
class QSqlResult;

class OdbcReason
{
public:
  // The reason of an error of the connection, or of the statement of result when one is given.
  static QString Of(QSqlError const& error, QSqlDatabase const& database, QSqlResult const* result = nullptr);
};
