#pragma once
// VAZerazavDlg: the PDF binder's window. It binds one document at a time in two halves. The intake
// takes a file of an organizer's "in" folder: a PDF is moved into "Originals" below the "out" folder,
// split into page files in its work folder, uploaded to the member's cache folder and sent to the
// organizer. The assembly takes the organizer's instructions: it turns pages, prints placeholder
// pages for empty sections, orders, filters and bookmarks the pages and saves the bound PDF in the
// "out" folder, then removes the work folder and the cache pages. Progress goes to the log.
//
// A binding that fails at any step logs why, removes its work folder and frees the window for the
// next file; the source stays in "Originals". GUI thread only.
#include "binder/window/VAZerazavDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#endif

#include <functional>

class AxObject;
class PDFcreator;
class PDFprogressPopup;
class SmartObject;

class VAZerazavDlg : public VAZerazavDlgBase
{
  Q_OBJECT

public:
  // The event that carries the assembly instructions, and the organize request's own number.
  static constexpr int kAssemblyEvent = 1001;
  static constexpr int kOrganizeEvent = 1002;
  static constexpr int kErrorEvent = 1000;
  // The organizer asked when no configuration is current.
  static constexpr char const* kDefaultOrganizer = "1040 Organizer";
  static constexpr char const* kCacheFolder = "VAZerazavCache";
  static constexpr char const* kOriginalsFolder = "Originals";

  explicit VAZerazavDlg(QWidget* parent = nullptr, char const* name = nullptr);
  ~VAZerazavDlg() override;

  // Intake. The file-iteration callback over an "in" folder (window: this window).
  static void InFileCB(char const* fileName, void const* window);
  void processInFile(char const* fileName);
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

public slots:
  // The upload dialog has gone: a successful upload is sent to the organizer.
  void importComplete();

protected:
  bool event(QEvent* event) override;
  // Appends one line to the log as it stands, markup included.
  void log(QString const& line);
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

  // A file of the "in" folder that is no readable PDF goes on to the "out" folder untouched.
  void passOnUnreadable(XString const& storedPath, char const* fileName);

  // The source of the current binding was opened: what fails from then on is no fault of the file.
  bool mSourceOpened = false;
  // The page names in the order the sort left them.
  XStringList mSortedPages;
  // The upload dialog reported success.
  bool mUploadSucceeded = false;
  // A print handler of ours waits for its job.
  bool mAwaitingPrint = false;
};
