#pragma once
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <string>

class QFileSystemWatcher;
class QTimer;

// The folder into which the system's print queue (CUPS, on the cups-pdf backend) writes the jobs
// that other programs print to the virtual printer. The spool takes a job once its PDF is complete,
// moves it to the printer's spool file (its job file) and announces it (DriverEvents 5 and 12) to the printer's
// message windows. The folder is the member's alone (0700); files that are not regular PDF files
// of the member, empty or still growing files and names with control characters are never handed
// on: each is noted once (a warning) and left where it is. A job waits in the folder while the job
// file still holds an earlier job, or while no window would hear of it.
class PrintSpool : public QObject
{
public:
  // How long a file must stay unchanged before it counts as complete, and the pause between two
  // looks while files wait.
  static int MsettleMs;

  // "~/.local/share/Vesk/print-spool", where the print queue writes, whatever XDG_DATA_HOME says:
  // the queue cannot know it.
  static QString DefaultFolder();

  // Makes the folder (0700) when it is missing; a folder of another user is not watched.
  PrintSpool(QString folder, QObject* parent);
  ~PrintSpool() override;
  PrintSpool(PrintSpool const&) = delete;
  PrintSpool& operator=(PrintSpool const&) = delete;

  bool isWatching() const { return mWatching; }
  QString const& folder() const { return mFolder; }
  void setTarget(QString const& jobFile, std::string const& windowClass);
  // Takes the oldest complete job, if the job file is free; public for the driver's first look.
  void look();

private:
  // What a file looked like at the last look: a file is complete only once unchanged.
  struct Seen
  {
    int64_t size = -1;
    int64_t modified = 0;
    // The note about the file in this state was given.
    bool noted = false;
  };

  // A file that can never be handed on in its present state: its note, else empty.
  QString refusal(QString const& name, std::string const& path) const;
  bool isComplete(std::string const& path) const;
  bool jobFileIsFree() const;
  bool take(std::string const& path);
  void note(Seen& seen, QString const& text);

  QString mFolder;
  QString mJobFile;
  std::string mWindowClass;
  bool mWatching = false;
  QFileSystemWatcher* mWatcher;
  QTimer* mRecheck;
  std::map<std::string, Seen> mSeen;
};
