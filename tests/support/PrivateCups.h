#pragma once
// A CUPS scheduler of the test's own: its configuration, spool and socket in a folder of the test,
// one queue "Vesk_Digital_File" (the default) whose backend hands each job whole to a spool
// folder, as cups-pdf does. The machine's own scheduler is never asked: CUPS_SERVER names our
// socket while it runs. Whoever runs the test administers it, root or an ordinary user.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>

class PrivateCups
{
public:
  explicit PrivateCups(std::string folder);
  // Ends the scheduler and forgets its socket.
  ~PrivateCups();
  PrivateCups(PrivateCups const&) = delete;
  PrivateCups& operator=(PrivateCups const&) = delete;

  // False when no scheduler could be started here.
  bool start(std::string const& spoolFolder);
  // What the scheduler reported, for a failure's message.
  std::string errorLog() const;
  // The program's exit code; -1 when it did not end normally within a minute.
  static int run(QString const& program, QStringList const& arguments);

  // The scheduler's tools by their full paths: /usr/sbin is on no ordinary user's PATH.
  static constexpr char const* kLpadmin = "/usr/sbin/lpadmin";
  static constexpr char const* kLpstat = "/usr/bin/lpstat";
  static constexpr char const* kLp = "/usr/bin/lp";

private:
  std::string folder;
  QProcess scheduler;
};
