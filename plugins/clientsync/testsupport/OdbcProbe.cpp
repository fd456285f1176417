// Opens each ODBC data source named on the command line through Qt's ODBC driver, as the import
// plug-in does, in a process of its own (unixODBC reads its files once a process), and prints
// "<name>: <n> clients" with the rows of its table CLIENT, or "<name>: <reason>".
#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <dlfcn.h>

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  // unixODBC's installer library keeps what it read until the process ends (PracticeDatabase).
  static void* const installer = ::dlopen("libodbcinst.so.2", RTLD_NOW | RTLD_NODELETE);
  (void)installer;
  for (int n = 1; n < argc; ++n) {
    QString const name = QString::fromLocal8Bit(argv[n]);
    QString said;
    {
      QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
      database.setDatabaseName(name);
      if (!database.open()) {
        said = database.lastError().text();
      } else {
        QSqlQuery query(QStringLiteral("select count(*) from CLIENT"), database);
        said = query.next() ? QStringLiteral("%1 clients").arg(query.value(0).toInt()) : query.lastError().text();
      }
    }
    QSqlDatabase::removeDatabase(name);
    std::printf("%s: %s\n", argv[n], said.toUtf8().constData());
    std::fflush(stdout);
  }
  return 0;
}
