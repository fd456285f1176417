/*
 * Runs a real CUPS scheduler out of one folder, so that a test can print and find the result as a
 * file. start() lays out the folders, writes both configuration files and a shell script as the
 * backend, launches cupsd, points CUPS_SERVER at its socket and polls with lpstat until it
 * answers; then lpadmin adds the queue. The tools find the scheduler through that variable, which
 * the destructor removes after ending the scheduler.
 */
#include "tests/support/PrivateCups.h"

#include "tests/support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <utility>

namespace
{
// The text as one word of a shell script, whatever blanks or quotes it holds.
std::string shellQuoted(std::string const& text)
{
  // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char const c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}
} // namespace

PrivateCups::PrivateCups(std::string folder) : folder(std::move(folder)) {}

PrivateCups::~PrivateCups()
{
  // Ended here, with half a minute to shut down in order, because the destructor of QProcess would
  // kill it outright. After a start() that failed early there is nothing to end.
  if (scheduler.state() != QProcess::NotRunning) {
    scheduler.terminate();
    if (!scheduler.waitForFinished(30000)) {
      scheduler.kill();
      scheduler.waitForFinished();
    }
  }
  qunsetenv("CUPS_SERVER");
}

bool PrivateCups::start(std::string const& spoolFolder)
{
  if (!QFileInfo::exists(QStringLiteral("/usr/sbin/cupsd")))
    return false;
  // mkpath makes the parents too, so "bin" exists for the link to CUPS's helpers below.
  for (char const* sub : {"root", "bin/backend", "spool", "cache", "state", "log", "jobs"})
    QDir().mkpath(QString::fromStdString(folder + "/" + sub));
  std::string const socket = folder + "/cups.sock";
  // CUPS's default policy lets only its system group administer; the socket lies in the test's own
  // folder, so every client that reaches it is the test's user, who may do everything.
  TestFolder::writeFile(folder + "/root/cupsd.conf", "Listen " + socket +
                                                       "\nLogLevel warn\nBrowsing Off\nWebInterface No\n"
                                                       "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                       "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                       "  </Limit>\n</Policy>\n");
  TestFolder::writeFile(folder + "/root/cups-files.conf",
                        "ServerRoot " + folder + "/root\nServerBin " + folder + "/bin\nDataDir /usr/share/cups\n" +
                          "RequestRoot " + folder + "/spool\nCacheDir " + folder + "/cache\nStateDir " + folder +
                          "/state\nTempDir " + folder + "/spool\nAccessLog " + folder + "/log/access_log\nErrorLog " +
                          folder + "/log/error_log\nPageLog " + folder + "/log/page_log\nSandboxing Relaxed\n");
  // The scheduler starts every backend through its helper "cups-exec".
  QFile::link(QStringLiteral("/usr/lib/cups/daemon"), QString::fromStdString(folder + "/bin/daemon"));
  std::string const backend = folder + "/bin/backend/vesktest";
  // CUPS calls a backend without arguments to ask for its devices, otherwise with the job's ID
  // first and sometimes a file as the sixth; without that file the job comes on standard input.
  // Job 7 is written to jobs/job_7.pdf and only then moved, so that a failed copy leaves no
  // partial file in the spool folder.
  TestFolder::writeFile(backend, "#!/bin/sh\n"
                                 "[ $# -eq 0 ] && { echo 'direct vesktest \"Unknown\" \"Vesk test\"'; exit 0; }\n"
                                 "part=" + shellQuoted(folder + "/jobs/job_") + "\"$1\".pdf\n"
                                 "if [ -n \"$6\" ]; then cat \"$6\"; else cat; fi > \"$part\" || exit 1\n"
                                 "mv \"$part\" " + shellQuoted(spoolFolder + "/") + " || exit 1\n");
  // Run as the scheduler's own user only when no other user may change it.
  QFile::setPermissions(QString::fromStdString(backend), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  scheduler.setProgram(QStringLiteral("/usr/sbin/cupsd"));
  // "-f" keeps cupsd in the foreground; otherwise it would fork away and this QProcess would lose
  // hold of it.
  scheduler.setArguments({"-f", "-c", QString::fromStdString(folder + "/root/cupsd.conf"), "-s",
                          QString::fromStdString(folder + "/root/cups-files.conf")});
  scheduler.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  scheduler.start();
  if (!scheduler.waitForStarted())
    return false;
  // Set before the loop, since lpstat and lpadmin inherit it from this process's environment.
  qputenv("CUPS_SERVER", QByteArray::fromStdString(socket));
  // Up once it answers.
  for (int tries = 0; tries < 600; ++tries) {
    QProcess status;
    // Its answer in English, which the member's locale would translate.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    status.setProcessEnvironment(environment);
    status.start(QString::fromLatin1(kLpstat), {QStringLiteral("-r")});
    status.waitForFinished(60000);
    if (status.readAllStandardOutput().startsWith("scheduler is running"))
      return run(kLpadmin, {"-p", "Vesk_Digital_File", "-D", "Vesk Digital File", "-v", "vesktest:/", "-E"}) == 0 &&
             run(kLpadmin, {"-d", "Vesk_Digital_File"}) == 0;
    if (scheduler.state() == QProcess::NotRunning)
      return false;
    QThread::msleep(50);
  }
  return false;
}

std::string PrivateCups::errorLog() const
{
  return TestFolder::readFile(folder + "/log/error_log");
}

// -1 also stands for a program that could not be started. One still running after the minute is
// killed when `process` goes out of scope.
int PrivateCups::run(QString const& program, QStringList const& arguments)
{
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(60000))
    return -1;
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
