#pragma once
// VAZerazavDlg: the PDF binder's window. It binds one document at a time in two halves. The intake
// takes a file of an organizer's "in" folder: a PDF is moved into "Originals" below the "out" folder,
// split into page files in its work folder, uploaded to the member's cache folder and sent to the
// organizer. The assembly takes the organizer's instructions: it turns pages, prints placeholder
// pages for empty sections, orders, filters and bookmarks the pages and saves the bound PDF in the
// "out" folder, then removes the work folder and the cache pages. Progress goes to the log.
//
// A binding that fails at any step logs why, removes its work folder and frees the window for the
// next file; the source stays in "Originals".
//
// Beside the binding it keeps the folder configurations and options, looks into every "in" folder
// on a timer, shows the organizer's progress notes in a popup over the preview and the service's
// statistics, and prints the multi-page cover sheet. GUI thread only, apart from the three
// dispatcher callbacks, which only post to the window (nothing once it has gone).
#include "binder/window/VAZerazavDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#endif

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AxObject;
class PDFcreator;
class PDFprogressPopup;
class SmartObject;
class VAZerazavSkill;

class VAZerazavDlg : public VAZerazavDlgBase
{
  Q_OBJECT

public:
  // The events the window handles: the assembly instructions, the organizer names, a progress
  // note, the statistics; the organize request's own number, which posts nothing on success; and
  // the errors of the window's requests.
  static constexpr int kAssemblyEvent = 1001;
  static constexpr int kOrganizeEvent = 1002;
  static constexpr int kOrganizerNamesEvent = 1003;
  static constexpr int kProgressEvent = 1004;
  static constexpr int kStatsEvent = 1005;
  static constexpr int kErrorEvent = 1000;
  // The title of the errors of the statistics request, which the window only logs.
  static constexpr char const* kStatsErrorTitle = "Binder statistics";
  // The organizer asked when no configuration is current.
  static constexpr char const* kDefaultOrganizer = "1040 Organizer";
  static constexpr char const* kCacheFolder = "VAZerazavCache";
  static constexpr char const* kOriginalsFolder = "Originals";

  // Asks the service for its organizers, shows the configurations and options and takes the
  // progress notes (RecognitionProgressMsg::MshowProgressCB).
  VAZerazavDlg(VAZerazavSkill* skill, QWidget* parent);
  ~VAZerazavDlg() override;

  // The in-folder timer, every seconds (the default interval for less than one second).
  void startCheckTimer(int seconds);
  int getTimerId() const { return mTimerId; }

  // The dispatcher's callbacks, on its task: each posts its event to the window (the statistics
  // after asking the service for them on the dispatcher's session).
  static void assemblerCB(void const* dispatch);
  static void showProgressCB(void const* dispatch);
  static void binderStatsCB(void const* dispatch);

  // The configurations and options.
  void refreshOrganizers();
  void requestOrganizerNames();
  void updateConfigurationButtons();

  // The handlers of events 1003, 1004 and 1005.
  void handleOrganizerNames(QEvent* event);
  void handleProgress(QEvent* event);
  void handleStats(QEvent* event);

  // Intake. The file-iteration callback over an "in" folder (window: this window).
  static void InFileCB(char const* fileName, void const* window);
  void processInFile(char const* fileName);
  // Whether the "in" folder's file at path is one to take: a regular file of the member, never
  // a link or a FIFO; any other stays where it is, logged once.
  bool isOwnRegularFile(XString const& path, char const* fileName);
  // The file of the current "in" folder has stopped changing: its size and time are those of the
  // last look, and no writer holds it open. Anything else than a regular file of the member's is
  // left to processInFile to judge.
  bool hasSettled(char const* fileName);
  bool checkPDFfile(char const* fileName);
  void separateDocument(char const* sourcePath, char const* workFolder);
  bool savePageImage(int page, XString& path);
  static void AddPageFileCB(char const* fileName, void const* window);

  // Assembly.
  void handleAssembly(QEvent* event);
  void rotateNextPage();
  void handleRotatedPage(void const* printedPath);
  void finishBinding();
  void insertPlaceholderPages(xcptref<SmartObject> assembly);
  void printPlaceholderPage(char const* sectionName, int page);
  void handlePlaceholderPage(void const* printedPath);
  void sortPages(xcptref<SmartObject> assembly);
  void bookmarkPages(xcptref<SmartObject> assembly);
  int bookmarkSection(xcptref<SmartObject> section, XStringList& pages, int index);
  static XString getBookmarkTitle(char const* name);
  void deleteCacheItem();
  void newPDFview();

  // The folders and names of the current binding.
  XString getInFolder() const;
  XString getOutFolder() const;
  XString getOriginalsFolder() const;
  XString getWorkFolder() const;
  DigitalFilePath getCachePath() const;
  static XString getPageName(int page, char const* extension);
  // The first of name.ext, name(2).ext, ... in the "out" folder that does not exist.
  XString getOutFile() const;

  // The binding state.
  xcptref<SmartObject> mOrganizer;
  xcptref<SmartObject> mAssembly;
  XString mFileName;
  int mPlaceholderPage = 0;
  XStringList mPageFiles;
  bool mBusy = false;
  PDFcreator* mPDFcreator = nullptr;
  PDFprogressPopup* mProgressPopup = nullptr;

  // The last progress note shown, kept until the next one.
  xcptref<SmartObject> mProgressMsg;

public slots:
  // The upload dialog has gone: a successful upload is sent to the organizer.
  void importComplete();
  void newConfigurationClicked() override;
  void editConfigurationClicked() override;
  void deleteConfigurationClicked() override;
  void organizersListSelectionChanged() override;
  void organizersListDoubleClicked(LegacyListViewItem* item) override;
  // The interval typed, stored and the timer restarted; less than one second or no number is
  // refused and the stored interval shown again.
  void secondsIncrementLostFocus() override;
  void scanFromThisWorkstationClicked() override;
  void filterBlankPagesClicked() override;
  void autoRotatePagesClicked() override;
  void printMultiPageCoverLetter();
  void showReportGeneratorDlg();
  void handleException(int code, QString const& source, QString const& desc, QString const& help);

signals:
  // Declared for the window's connections; never emitted.
  int addBMsignal(int page, QString const& title, QString const& parent, void** bookmark);

protected:
  bool event(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // Appends one line to the log as it stands, markup included.
  void log(QString const& line);
  // A name for the log: shown as written, never read as markup.
  static QString escaped(char const* text);
  // Runs a step of the binding; whatever it throws ends the binding as a failure.
  void runStep(std::function<void()> const& step);
  // Logs the failure, removes the work folder and frees the window; the source stays in "Originals".
  void failBinding(QString const& reason);

private:
  // The next section still waiting for its placeholder page gets it; with none, the binding is completed.
  void insertNextPlaceholderPage();
  // Sort, bookmarks, save and clean-up, once every placeholder page is in.
  void completeBinding();
  // The virtual printer delivers the job just printed; false when it brought no file, the handler
  // then withdrawn.
  bool deliverPrintedJob();
  void deleteProgressPopup();
  // The work folder with everything in it.
  void deleteWorkFolder();

  // An error event of the window's requests.
  void handleError(QEvent* event);
  // Runs the configuration dialog; accepted, the list is shown anew.
  void runConfigurationDialog(bool addNew, char const* organizer);
  // One option box's state stored as 1 or 0.
  static void storeOption(char const* key, bool on);
  // Whether the organizer's "in" folder can be looked into; a problem is logged once, until it
  // changes.
  bool checkInFolder(char const* organizer, XString const& inFolder, bool configured);
  // Logs the problem of what key names (a scan, the statistics), unless it is the one logged for
  // it last; an empty problem says that all is well again. A fault that lasts is logged once,
  // however often the timer or the service meets it.
  void reportOnce(std::string const& key, QString const& problem);

  VAZerazavSkill* mSkill = nullptr;
  int mTimerId = 0;
  // The organizer-names request waits for its answer.
  bool mOrganizerNamesPending = false;
  // The last problem logged for each key of reportOnce.
  std::map<std::string, QString> mProblems;

  // The source of the current binding was opened: what fails from then on is no fault of the file.
  bool mSourceOpened = false;
  // The page names in the order the sort left them.
  XStringList mSortedPages;
  // The upload dialog reported success.
  bool mUploadSucceeded = false;
  // A print handler of ours waits for its job.
  bool mAwaitingPrint = false;
  // The size and modification time of a file of an "in" folder at a look.
  struct Stamp
  {
    int64_t size = 0;
    int64_t modified = 0;  // nanoseconds
    bool operator==(Stamp const&) const = default;
  };
  // By path, the files of the "in" folders as the last look found them, and as this one does.
  std::map<std::string, Stamp> mLastLook;
  std::map<std::string, Stamp> mThisLook;
};
