#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProcess;

// The one QApplication of the test process (offscreen unless the environment chooses a platform),
// made on first use.
void ensureApplication();

// Runs `check` in a new copy of this test program that runs only the current test, so that it sees
// no application object (the one an earlier test made lives until the process ends); the test fails
// when `check` fails there.
void expectInNewProcess(std::function<void()> const& check);

// Tests of the registry start from an empty one: the process has one store, which the tests before
// have written to.
class FreshRegistry : public ::testing::Test
{
protected:
  void SetUp() override;
};

// The test helper program, started with the given arguments and the test's environment.
class HelperProcess
{
public:
  explicit HelperProcess(std::vector<std::string> const& arguments);
  ~HelperProcess();

  // The next line the helper writes to its standard output, without the line end; empty when it
  // ends first.
  std::string readLine();
  // Writes a line to the helper's standard input.
  void writeLine(std::string const& line);
  // Closes the helper's standard input, which tells a waiting helper to end.
  void closeInput();
  // Ends the helper at once (SIGKILL), as a crash would.
  void kill();
  // Waits for the helper to end and gives its exit code (-1 when it crashed or could not start).
  // With serving, this process's event loop runs meanwhile, so the helper can talk to it.
  int wait(bool serving = false);

private:
  std::unique_ptr<QProcess> m_process;
};
