#include "plugins/clientsync/CCHdbTimerHost.h"

#include "plugins/clientsync/CCHdbSlavePlugin.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/fidrel/QtThread.h"
#include "skillsdk/QtRequestMessage.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QTimer>

#include <unordered_set>

CCHdbTimerHost::CCHdbTimerHost(CCHdbSlavePlugin* plugin) : mPlugin(plugin)
{
}

CCHdbTimerHost::~CCHdbTimerHost()
{
  delete mTimer;
  QtThread::Destroy(mThread);
  // The operations still go out; only their answers to this host are withdrawn.
  std::lock_guard<std::mutex> guard(mQueuedLock);
  for (auto const& queued : mQueued) {
    try {
      SmartTransaction withdrawing(SkillSetManager::GetDB());
      modify(queued.second)->cancelRequestsFor(this);
    } catch (XException const&) {
      // Sent and gone meanwhile: it answers nobody either.
    } catch (std::exception const& failure) {
      // A destructor cannot pass it on (a refused commit on a full disk): the rest still goes.
      qCritical("A queued answer could not be withdrawn: %s", failure.what());
    }
  }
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

void CCHdbTimerHost::keepQueued(char const* name, xcptref<QtRequestMessage> request)
{
  std::lock_guard<std::mutex> guard(mQueuedLock);
  mQueued.emplace_back(name ? name : "", request);
}

void CCHdbTimerHost::launchImport()
{
  if (!mPlugin || mPlugin->isSyncInProgress())
    return;
  QtThread::Destroy(mThread);
  dropDelivered();
  mPlugin->setSyncInProgress(true);
  mThread = QtThread::Start(this, &CCHdbTimerHost::beginExport, nullptr, nullptr, nullptr, nullptr, true, false);
}

void CCHdbTimerHost::beginExport(void const*)
{
  mPlugin->exportData();
}

void CCHdbTimerHost::dropDelivered()
{
  std::lock_guard<std::mutex> guard(mQueuedLock);
  if (mQueued.empty() || !Outbox::IsInstantiated())
    return;
  std::unordered_set<std::string> waiting;
  try {
    SmartTransaction reading(SkillSetManager::GetDB());
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i)
      waiting.insert(names.getAtIndex(i));
  } catch (XException const&) {
    return; // kept until the next look
  }
  std::erase_if(mQueued, [&waiting](auto const& queued) { return !waiting.count(queued.first); });
}
