#pragma once
// What the installers' tests share: trees made in a temporary folder, the programs run as the
// system runs them (an argument vector, a private registry store and data folder), and runs under
// an unprivileged user, where the kernel refuses what root would be allowed.
#include "tests/support/TestFolder.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct ProgramRun
{
  int exitCode = -1000;
  std::string errors;
};

// The program's end: its exit code (as the shell sees it: -1 reads 255) and its standard error.
inline ProgramRun runProgram(std::string const& program, std::vector<std::string> const& arguments,
                             QStringList const& environment = {}, std::string const& folder = {})
{
  QProcess process;
  QStringList list;
  for (std::string const& argument : arguments)
    list << QString::fromStdString(argument);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (QString const& entry : environment)
    env.insert(entry.section('=', 0, 0), entry.section('=', 1));
  process.setProcessEnvironment(env);
  if (!folder.empty())
    process.setWorkingDirectory(QString::fromStdString(folder));
  process.start(QString::fromStdString(program), list);
  EXPECT_TRUE(process.waitForStarted(-1));
  EXPECT_TRUE(process.waitForFinished(-1));
  ProgramRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1000;
  run.errors = process.readAllStandardError().toStdString();
  return run;
}

inline void makeFolder(std::string const& path, mode_t mode = 0755)
{
  ASSERT_EQ(::mkdir(path.c_str(), mode), 0) << path;
}

inline void makeScript(std::string const& path, std::string const& body)
{
  TestFolder::writeFile(path, "#!/bin/sh\n" + body);
  ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
}

// Runs `check` in a process of an unprivileged user that owns `tree` (the process itself when it
// is not root); true when `check` returned true there.
inline bool asUnprivilegedOwnerOf(std::string const& tree, std::function<bool()> const& check)
{
  if (::geteuid() != 0)
    return check();
  uid_t const nobody = 65534;
  pid_t const child = ::fork();
  if (child == 0) {
    // The user reaches the tree through the folders above it.
    for (std::string above = tree; above.rfind('/') > 0;) {
      above.erase(above.rfind('/'));
      struct stat status{};
      if (::stat(above.c_str(), &status) == 0)
        ::chmod(above.c_str(), (status.st_mode & 07777) | S_IXOTH);
    }
    std::string const command = "chown -R 65534:65534 '" + tree + "'";
    bool const ok = std::system(command.c_str()) == 0 && ::setgid(nobody) == 0 && ::setuid(nobody) == 0 && check();
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
