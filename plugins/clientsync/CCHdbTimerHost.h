#pragma once
// CCHdbTimerHost: the schedule of the practice-database plug-in on the GUI thread. Its timer
// launches an export on a worker thread of its own, never while one runs. It is the receiver of
// the answers to the operations the exports queue, none of which it needs, and it keeps none of
// them: a request forgets its receiver as the receiver is destroyed (AnswerTarget), an answer
// posted before goes with the receiver's posted events, and a request loaded again from the
// outbox answers nobody. So a queue of any length costs nothing here.
#include "utility/XObject.h"

#include <QObject>

class CCHdbSlavePlugin;
class QTimer;
class QtThread;

class CCHdbTimerHost : public QObject, public XObject
{
  Q_OBJECT

public:
  explicit CCHdbTimerHost(CCHdbSlavePlugin* plugin);
  // Stops the timer and waits for a running export.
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

public slots:
  // Starts an export on a new worker, unless one runs.
  void launchImport();

protected:
  void beginExport(void const*);

private:
  QTimer* mTimer = nullptr;
  CCHdbSlavePlugin* mPlugin;
  QtThread* mThread = nullptr;
  // GUI thread only.
  bool mBoxOpen = false;
};
