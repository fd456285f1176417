#pragma once
// Watches one program that the open-file manager started on the local copy of a digital item, and
// carries the member's changes back to the digital-file store: a timer on the GUI thread looks at
// the file every kTimerInterval milliseconds; a save while the program runs keeps the edit lock,
// the final save once the program has ended and let go of the file releases the lock and removes
// the copy. A failed final save keeps both, and is tried again at the next tick.
//
// The statics are the save-back and release of a local copy, also used without a watch.
// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#endif

#include <QDateTime>
#include <QObject>
#include <QString>

class DigitalFileAPI;
class DigitalFilePath;
class QProcess;
class QTimer;

class QtProcess : public QObject
{
  Q_OBJECT

public:
  // Milliseconds between two looks at the file; a setting, so that tests shorten it.
  static int kTimerInterval;

  QtProcess(QProcess* process, QString fileName, bool isMaster, bool readOnly, QString const& contactID,
            QString const& digitalPath, DigitalFileAPI* api, QObject* parent, char const* name);
  ~QtProcess() override;

  // Starts the program; starts the timer unless the checked-out documents window exists. On
  // failure the box "Process couldn't start" and false.
  bool start();
  bool saveFile(bool isFinal);
  bool isMonitoring(DigitalFilePath const& path) const;

  QString getExecutable() const { return executable; }
  QString getFileName() const { return fileName; }
  QDateTime getLastModified() const { return lastModified; }
  QProcess* getProcess() const { return process; }
  QTimer* getTimer() const { return timer; }
  bool isMaster() const { return master; }
  void setFileName(QString name) { fileName = name; }
  void setLastModified(QDateTime time) { lastModified = time; }
  void setProcess(QProcess* started);
  void setTimer(QTimer* made) { timer = made; }

  // CRC-32 of the file's bytes; throws XException when it cannot be read.
  static uint32_t ComputeCRC(char const* file);
  static bool SaveFiles(QString const& contactID, SmartPath digitalPath, QString const& fileName, bool isMaster,
                        QDateTime const& lastModified, bool isFinal, DigitalFileAPI* api);
  static bool SaveFile(QString const& contactID, SmartPath digitalPath, QString const& fileName,
                       QDateTime const& lastModified, bool isFinal, DigitalFileAPI* api);
  static void UnlockFiles(QString const& contactID, SmartPath digitalPath, QString const& fileName, bool isMaster,
                          DigitalFileAPI* api);
  // Releases the lock (errors ignored), and removes the copy and its CRC entry when a file is named.
  static void UnlockFile(QString const& contactID, SmartPath digitalPath, QString const& fileName,
                         DigitalFileAPI* api);

public slots:
  virtual void checkFileStatus();
  virtual void onProcessExited();
  virtual void startTimer();
  virtual void stopTimer();

signals:
  void fileModified(const QString& iFileName, const QDateTime& iLastModified, QtProcess* process);
  void processExited(QtProcess* process);

private:
  int unlockedTicks = 0;
  int ticksNeeded = 2;
  QString contactID;
  DigitalFileAPI* api = nullptr;
  QString executable;
  QString fileName;
  bool master = false;
  bool readOnly = false;
  QDateTime lastModified;
  QProcess* process = nullptr;
  bool exited = false;
  bool noPeriodicSave = false;
  // The box about a failed final save shows once per watch.
  bool finalSaveFailureShown = false;
  QString digitalPath;
  QTimer* timer = nullptr;
};
