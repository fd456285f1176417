#pragma once
// One row of the checked-out documents window: checks the item's local copies in (through the
// update dialog, with the progress in the row; unchanged copies only end the check-out), cancels the check-out (the lock released through
// the outbox, the copies removed at once), or opens the copy again.
#include "documents/transfer/NowCheckedOutItemBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"
#endif

#include <cstdint>

class DigitalFilePaths;
class NowCheckedOutDlg;

class NowCheckedOutItem : public NowCheckedOutItemBase
{
  Q_OBJECT

public:
  // localPaths: the local copies, one a line (the item's own, or every file of a master item's folder).
  NowCheckedOutItem(NowCheckedOutDlg* window, QWidget* parent, DigitalFilePath const& path, char const* localPaths);
  ~NowCheckedOutItem() override;

  XString getID();
  void setID(char const* identifier);
  XString getContactID();
  bool hasPath(DigitalFilePath const& path) const;
  // Deletes the local copies and the folders they leave empty, up to the base folder of local
  // copies; nothing outside that folder, and no link is followed out of it.
  void removeLocalCopy() const;

public slots:
  void cancelCheckOut() override;
  void checkIn() override;
  void onProgress(uint32_t iNumItems, uint8_t iPercentage);
  bool openLocalCopy() override;

protected:
  // The items the local copies stand for.
  DigitalFilePaths getItemPaths();
  bool event(QEvent* event) override;

private:
  // Every local copy holds the bytes it was fetched with (its CRC is the one recorded then).
  bool isUnchanged() const;

  XString mID;
  DigitalFilePath mPath;
  XString mLocalPaths;
  XString mPendingRequest;
  NowCheckedOutDlg* mWindow;
  // Given to the update dialog, which may fill it in.
  QString mResult;
};
