/*
 * Turns the ticks of a repeating timer into exports that run one at a time on a worker thread,
 * with the plug-in's sync flag deciding whether a tick starts one.
 */
#include "plugins/clientsync/CCHdbTimerHost.h"

#include "plugins/clientsync/CCHdbSlavePlugin.h"

#include "platform/fidrel/QtThread.h"

#include <QTimer>

CCHdbTimerHost::CCHdbTimerHost(CCHdbSlavePlugin* plugin) : mPlugin(plugin)
{
}

CCHdbTimerHost::~CCHdbTimerHost()
{
  // The timer goes first, so that no further timeout is due while the worker is waited for.
  delete mTimer;
  QtThread::Destroy(mThread);
}

void CCHdbTimerHost::startTimer(unsigned long milliseconds)
{
  delete mTimer;
  mTimer = new QTimer();
  connect(mTimer, &QTimer::timeout, this, &CCHdbTimerHost::launchImport);
  mTimer->start(int(milliseconds));
}

bool CCHdbTimerHost::isExporting() const
{
  return mThread && mThread->running();
}

bool CCHdbTimerHost::beginBox()
{
  if (mBoxOpen)
    return false;
  mBoxOpen = true;
  return true;
}

void CCHdbTimerHost::launchImport()
{
  if (!mPlugin || mPlugin->isSyncInProgress())
    return;
  QtThread::Destroy(mThread);
  // Raised before the worker starts, so that the next timeout already finds it set.
  mPlugin->setSyncInProgress(true);
  mThread = QtThread::Start(this, &CCHdbTimerHost::beginExport, nullptr, nullptr, nullptr, nullptr, true, false);
}

void CCHdbTimerHost::beginExport(void const*)
{
  mPlugin->exportData();
}
