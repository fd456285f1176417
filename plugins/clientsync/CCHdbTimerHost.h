#pragma once
// CCHdbTimerHost: the schedule of the practice-database plug-in on the GUI thread. Its timer
// launches an export on a worker thread of its own, never while one runs; it is the receiver of
// the answers to the operations the exports queue, and withdraws itself from them when it goes.
#include "objects/model/xcptref.h"
#include "utility/XObject.h"

#include <QObject>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CCHdbSlavePlugin;
class QTimer;
class QtRequestMessage;
class QtThread;

class CCHdbTimerHost : public QObject, public XObject
{
  Q_OBJECT

public:
  explicit CCHdbTimerHost(CCHdbSlavePlugin* plugin);
  // Stops the timer, waits for a running export and withdraws the queued operations' receiver.
  ~CCHdbTimerHost() override;

  // Replaces the timer by one repeating with the period.
  void startTimer(unsigned long milliseconds);
  QTimer* getTimer() const { return mTimer; }
  // Whether an export's worker is still running.
  bool isExporting() const;
  // An export's box is about to show (GUI thread): false while an earlier one is still open.
  bool beginBox();
  // The box that showed has been answered.
  void endBox() { mBoxOpen = false; }
  // Keeps a queued request (any thread), to withdraw this receiver from it later.
  void keepQueued(char const* name, xcptref<QtRequestMessage> request);

public slots:
  // Starts an export on a new worker, unless one runs.
  void launchImport();

protected:
  void beginExport(void const*);

private:
  // Forgets the requests that the outbox no longer holds.
  void dropDelivered();

  QTimer* mTimer = nullptr;
  CCHdbSlavePlugin* mPlugin;
  QtThread* mThread = nullptr;
  // GUI thread only.
  bool mBoxOpen = false;
  std::mutex mQueuedLock;
  std::vector<std::pair<std::string, xcptref<QtRequestMessage>>> mQueued;
};
