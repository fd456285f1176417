#pragma once
// The small tool window "Now Checked Out...": the documents opened for editing while it exists
// stay checked out (their edit locks held, their local copies kept) and are listed here, one row
// each, until the member checks the changes in or cancels. The list is stored in the member's
// local profile data, so the rows come back after a restart; a lock the store takes back removes
// its row. The window shows while it lists something; kept on top, it still stays below a modal
// window of the program. One window per process, made by the office skill sets; GUI thread only, except the
// aborted-lock handler, which runs on the dispatcher's task and only posts an event.
#include "documents/transfer/NowCheckedOutDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#endif

class DigitalFilePath;
class NowCheckedOutItem;
class QScrollArea;
class SmartManager;
class SmartObject;
class XString;

class NowCheckedOutDlg : public NowCheckedOutDlgBase
{
  Q_OBJECT

public:
  // Makes the window and its stored rows on the first call; later calls do nothing.
  static void Initialize(QWidget* parent);
  // Null when there is no window.
  static NowCheckedOutDlg* Get();
  static bool IsInitialized();
  static void Destroy();

  // The row of the item, made and stored when there is none yet; localPaths one a line.
  NowCheckedOutItem* addItem(DigitalFilePath const& path, char const* localPaths);
  NowCheckedOutItem* getItem(DigitalFilePath const& path);
  unsigned long getNumItems();
  // Opens the local copy of a listed item; false when it is not listed or could not be opened.
  bool openCheckedOutCopyOf(DigitalFilePath const& path);

  void loadItems();
  // The stored list; null when there is none.
  xcptref<SmartObject> getStoredItems();
  xcptref<SmartObject> getStoredItemsNoFail();
  SmartPath getStoredItemsPath();
  // The member's option "always stay on top" (default on).
  bool isTopLevel();

public slots:
  // The check-out of the item ended: its row, stored record and local copies go.
  void onCompletion(const DigitalFilePath& iPath);
  void onHelp() override;
  void onTopLevelStateChanged(bool iNewState) override;

protected:
  NowCheckedOutItem* addItem(DigitalFilePath const& path, char const* localPaths, char const* identifier);
  Qt::WindowFlags getWFlags();

  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  explicit NowCheckedOutDlg(QWidget* parent);
  ~NowCheckedOutDlg() override;

  void init();
  void fitRowsToView();
  static SmartManager& db();
  static XString member();
  static bool AlwaysOnTop();
  static Qt::WindowFlags FlagsFor(bool onTop);
  // On the dispatcher's task: posts the aborted lock's path to the window.
  static void lockAborted(void const* dispatch);

  bool mFirstPaint = true;
  QScrollArea* mView = nullptr;
  QWidget* mRowsBox = nullptr;
};
