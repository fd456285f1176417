#include "windows/tests/GorstanTestSupport.h"

#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>

#include <cstdlib>
#include <iostream>

void ensureApplication()
{
  if (QCoreApplication::instance())
    return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "GorstanTests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down among the other static objects at exit can crash.
  new QApplication(argc, argv);
}

namespace
{

// Runs `check` and ends the process: with code 0, or with 1 and its failures on the error output,
// which is all of the new copy that the test sees.
[[noreturn]] void runAndExit(std::function<void()> const& check)
{
  check();
  ::testing::TestResult const& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  for (int i = 0; i < result.total_part_count(); ++i)
    if (result.GetTestPartResult(i).failed())
      std::cerr << result.GetTestPartResult(i) << '\n';
  std::exit(::testing::Test::HasFailure() ? 1 : 0);
}

} // namespace

void expectInNewProcess(std::function<void()> const& check)
{
  // "threadsafe" starts the program anew; the default "fast" forks this process with its objects.
  std::string const style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runAndExit(check), ::testing::ExitedWithCode(0), "");
  GTEST_FLAG_SET(death_test_style, style);
}

void FreshRegistry::SetUp()
{
  RegistryStore& store = RegistryStore::instance();
  for (RegistryRoot root : kAllRegistryRoots) {
    std::vector<std::string> keys;
    ASSERT_TRUE(store.subKeyNames(root, "", keys));
    for (std::string const& key : keys)
      ASSERT_TRUE(store.deleteTree(root, key)) << key;
    std::vector<RegistryNamedValue> values;
    ASSERT_TRUE(store.values(root, "", values));
    for (RegistryNamedValue const& value : values)
      ASSERT_TRUE(store.deleteValue(root, "", value.name)) << value.name;
  }
}

HelperProcess::HelperProcess(std::vector<std::string> const& arguments)
  : m_process((ensureApplication(), std::make_unique<QProcess>()))
{
  QStringList list;
  for (std::string const& argument : arguments)
    list << QString::fromStdString(argument);
  m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process->start(QStringLiteral(GORSTAN_TEST_HELPER), list);
  m_process->waitForStarted();
}

HelperProcess::~HelperProcess()
{
  if (m_process->state() != QProcess::NotRunning) {
    m_process->kill();
    m_process->waitForFinished();
  }
}

std::string HelperProcess::readLine()
{
  while (!m_process->canReadLine() && m_process->state() == QProcess::Running)
    m_process->waitForReadyRead(30000);
  return m_process->readLine().trimmed().toStdString();
}

void HelperProcess::writeLine(std::string const& line)
{
  m_process->write(QByteArray::fromStdString(line + "\n"));
  m_process->waitForBytesWritten();
}

void HelperProcess::closeInput()
{
  m_process->closeWriteChannel();
}

void HelperProcess::kill()
{
  m_process->kill();
  m_process->waitForFinished();
}

int HelperProcess::wait(bool serving)
{
  if (serving && m_process->state() != QProcess::NotRunning) {
    QEventLoop loop;
    QObject::connect(m_process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  m_process->waitForFinished(60000);
  if (m_process->exitStatus() != QProcess::NormalExit || m_process->state() != QProcess::NotRunning)
    return -1;
  return m_process->exitCode();
}
