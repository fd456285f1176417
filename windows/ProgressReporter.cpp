#include "windows/ProgressReporter.h"

#include "utility/XException.h"

#include <QApplication>
#include <QProgressDialog>

ProgressReporter::ProgressReporter() = default;

ProgressReporter::~ProgressReporter()
{
  if (m_dialog)
    close();
}

bool ProgressReporter::windowExists() const
{
  return m_dialog && !m_dialog->wasCanceled();
}

void ProgressReporter::displayDlg(char const*, char const* title, QWidget* parent)
{
  close();
  m_parent = parent;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
    throw XException("Timeout while opening progress dialog; operation canceled.");
  m_done = 0;
  m_dialog = new QProgressDialog(QString::fromUtf8(title ? title : ""), QProgressDialog::tr("Cancel"), 0, 0, parent);
  m_dialog->setWindowTitle(QStringLiteral("Progress ..."));
  m_dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  m_dialog->setAutoClose(false);
  m_dialog->setAutoReset(false);
  m_dialog->setMinimumDuration(0);
  m_dialog->show();
}

bool ProgressReporter::step(int32_t n)
{
  for (int32_t i = 0; i < n; ++i) {
    if (!windowExists())
      return false;
    ++m_done;
    // A window of unknown total shows that it is busy rather than a count.
    if (m_dialog->maximum() > 0)
      m_dialog->setValue(std::min(m_done, m_dialog->maximum()));
    else
      QCoreApplication::processEvents();
  }
  return true;
}

bool ProgressReporter::setTotal(int32_t total)
{
  if (!windowExists())
    return false;
  m_dialog->setMaximum(std::max(total, 0));
  if (total > 0)
    m_dialog->setValue(std::min(m_done, total));
  return true;
}

void ProgressReporter::close()
{
  if (!m_dialog)
    return;
  bool wasShown = windowExists();
  QProgressDialog* dialog = m_dialog;
  m_dialog = nullptr;
  dialog->hide();
  dialog->deleteLater();
  if (wasShown && m_parent)
    m_parent->activateWindow();
}

void ProgressReporter::hide(bool hidden)
{
  if (!windowExists())
    return;
  if (hidden)
    m_dialog->hide();
  else
    m_dialog->show();
}

bool ProgressReporter::cancelPressed()
{
  return !windowExists();
}
