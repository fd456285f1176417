#include "windows/tests/GorstanTestSupport.h"

#include <QApplication>
#include <QEventLoop>
#include <QProcess>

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
