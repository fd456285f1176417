#pragma once
// CCHdbTimerHost: the schedule of the practice-database plug-in on the GUI thread. Its timer
// launches an export on a worker thread of its own, never while one runs, and shows the boxes
// that the exports hand over. The operations that the exports queue answer nobody, so nothing
// ties them to the host: a queue of any length costs nothing here.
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
