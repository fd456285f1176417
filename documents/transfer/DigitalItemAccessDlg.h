#pragma once
// The small modeless window of one transfer between the PC and a contact's digital file: it
// queues the request that does the work (a fetch to open an item, an upload of local files),
// queues each step's answer again, shows how far the transfer is, asks about taken names, and at
// the end opens what was fetched in the way its kind asks for. It deletes itself when it closes.
//
// The requests reach the dialog only through events posted to it and never read it from the
// worker: whether the transfer is still wanted they learn from TransferWanted, and the request
// queued last is cancelled in the outbox when the dialog goes, so that no answer reaches it.
#include "documents/transfer/DigitalItemAccessDlgBase.h"
#include "documents/transfer/ImportsUnderWay.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"
#endif

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ContactNote;
class ContactOperation;
class DigitalFileAPI;
class DigitalFileTreeView;
class DigitalMessage;
class ImportItemsMessage;
class SmartObject;

class DigitalItemAccessDlg : public DigitalItemAccessDlgBase
{
  Q_OBJECT

public:
  enum ItemRetrievalMessages
  {
    kOpenItem = 1001,
    kImportItems = 1003
  };
  enum Events
  {
    kErrorEvent = 1000,
    kItemEvent = 1001,
    kOperationEvent = 1002,
    kImportEvent = 1003,
    kDeletedEvent = 1004,
    kAppendedEvent = 1005
  };

  // What the contact note editor is opened with; readOnly when another member edits the note.
  struct NoteOpening
  {
    XString contactID;
    xcptref<SmartObject> contact;
    QString* result;
    XString baseFolder;
    xcptref<ContactNote> note;
    DigitalFileTreeView* treeView;
    QWidget* owner;
    bool readOnly;
  };
  // The message reader and the contact note editor; each runs until its window has been shown
  // (the editor modally) and throws XException on failure. The library offers both when it loads;
  // null: none.
  using MessageOpener = std::function<void(xcptref<DigitalMessage> const& message)>;
  using NoteOpener = std::function<void(NoteOpening const& opening)>;
  static void SetMessageOpener(MessageOpener opener);
  // Asked with the fetched document's bytes before anything of it opens (empty bytes for a form,
  // a message or a note, which open from elsewhere); false: nothing opens and the dialog closes,
  // the check having told the member why.
  using ContentCheck = std::function<bool(std::string_view bytes)>;
  static void SetNoteOpener(NoteOpener opener);
  // Runs the note editor; throws XException when none is built in.
  static void OpenContactNote(NoteOpening const& opening);

  DigitalItemAccessDlg(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path, QString& result,
                       bool isForm, bool writable, char const* parameter, DigitalFileTreeView* treeView,
                       char const* projectID, QWidget* parent);
  // The result string is handed over: allocated by the caller, deleted by the dialog after the open.
  DigitalItemAccessDlg(QWidget* owner, xcptref<ContactOperation> operation, QString& result, QWidget* parent,
                       char const* name, bool modal, unsigned int flags);
  DigitalItemAccessDlg(DigitalFilePath const& path, char const* text, bool flag, QString& result, QWidget* parent);
  DigitalItemAccessDlg(DigitalFilePath const& path, char const* files, QString& result, QWidget* parent);
  ~DigitalItemAccessDlg() override;

  static void OpenFile(QWidget* owner, xcptref<SmartObject> item, DigitalFilePath& path, QString& result,
                       DigitalFileTreeView* treeView, bool isForm, bool writable, char const* parameter,
                       char const* projectID, ContentCheck check = {});
  // baseFolder (may be null) ends with "/": the tree below it is rebuilt under the destination.
  static void ImportFiles(DigitalFilePath const& destination, QStringList& files, char const* baseFolder);
  static void ShowInsertFilesDlg(QWidget* parent, DigitalFilePath const& destination, QStringList* chosen);
  // Takes up the uploads that the end of an earlier run cut short (ImportsUnderWay), each in a
  // dialog of its own; the current file starts over, replacing the part stored of it, or, when its
  // add was under way, with that add asked again under its key (answered as the first time, so the
  // item it made goes on). A current file that can no longer be read is dropped, what was stored of
  // it removed, and the member told.
  static void ResumeImportsUnderWay();
  // Asked before the program ends: the transfers under way are told to the member, who waits for
  // them (true: the program goes on) or stops them, an import's half-sent item being removed, or,
  // when an import is among them, leaves the imports for the next start to finish.
  static bool TransfersVetoExit();
  // The program ends: a request of a transfer stopped or left for the exit is not waited for, should
  // the service not answer it (what may have reached the service is removed at the next start).
  static void AbandonTransfersStoppedForExit();
  // The program ends without the member having stopped the imports under way (he waited, or it
  // was ended from outside): their records stay for the next start, which takes them up, however
  // their windows go.
  static void KeepImportsForNextStart();

  bool initialize(ItemRetrievalMessages kind);
  bool queueDigitalItemOpen();
  bool queueDigitalItemImport();
  void cancelMessage();
  void setDirection(bool toServer);
  void storeDlgInfo();
  void openDigitalItem(xcptref<SmartObject> item);
  void openContactNote(xcptref<ContactNote> note);
  void openDigitalMessage(xcptref<DigitalMessage> message);
  virtual void executeOpen(xcptref<SmartObject> result);
  virtual bool importComplete(xcptref<ImportItemsMessage> last);
  virtual xcptref<SmartObject> newImportItemsMessage();
  QObject* qObject() { return this; }

public slots:
  void cancelPushButtonClicked() override;
  bool event(QEvent* event) override;

signals:
  void importProgress(uint32_t left, uint8_t percent);

protected:
  // A transfer's answer (error, item, operation or import), handed to its handler.
  bool handleAnswer(QEvent* event);
  bool handleOpenEvent(QEvent* event);
  DigitalFilePath getDestPath(char const* file);
  void setStatusText(xcptref<ImportItemsMessage> message);
  bool handleImportEvent(QEvent* event);

  bool mCancelRequested = false;
  XString mActionText;
  DigitalFileTreeView* mTreeView = nullptr;
  xcptref<SmartObject> mItem;
  DigitalFileAPI* mFileAPI = nullptr;
  XString mText;
  bool mIsForm = false;
  bool mImporting = false;
  // A message of this window went through the outbox: its end collects what it left.
  bool mQueuedTransfer = false;
  // The upload's record outlives the window: the next start takes it up.
  bool mKeptForNextStart = false;
  DigitalFilePath mPath;
  bool mLockForEdit = false;
  XString mMessageID;
  QWidget* mOwner = nullptr;
  XString mParameter;
  XString mBaseFolder;
  XString mProjectID;
  QString* mResult = nullptr;
  bool mWritable = false;

private:
  // The dialog outlives a window closed while its item is fetched: from then on nothing of that
  // window (itself, its tree, the string it was given) is touched.
  void forgetOwnerWhenDestroyed();
  void queue(xcptref<SmartObject> message);
  void handleOperationAnswer(QEvent* event);
  void handleError(QEvent* event);
  // The member's answer about a taken name, given to the message.
  void askAboutTakenName(xcptref<ImportItemsMessage> const& message);
  // Deletes the current item of a cancelled upload when this upload made it and it is half sent;
  // answered: the dialog waits for the deletion's answer.
  bool deleteHalfSentItem(xcptref<ImportItemsMessage> const& message, bool answered);
  void queueDeletion(DigitalFilePath const& target, bool answered);
  // The current item of the upload whose next request is message, when it is half sent.
  std::optional<DigitalFilePath> halfSentItemOf(xcptref<ImportItemsMessage> const& message) const;
  // An add with a key of its own, which may reach the service before the upload is stopped: the
  // path it asks for and its key.
  struct KeyedAdd
  {
    DigitalFilePath path;
    XString key;
  };
  // The add of the upload whose next request is message, when that request is a keyed add of a new
  // item.
  std::optional<KeyedAdd> keyedAddOf(xcptref<ImportItemsMessage> const& message) const;
  // Queues the removal of what the add may have stored, which nobody waits for.
  static void QueueAddRemoval(KeyedAdd const& add);
  // The progress text of an upload, progress standing after the current file.
  void showImportStatus(QString const& progress);
  // Whether a request of the dialog's transfer is queued, and what it does, for the member.
  bool isTransferring() const;
  QString transferText() const;
  // Stops the transfer at once: an import's half-sent item, and what its add under way may store,
  // is removed and its record forgotten.
  void stopTransfer();
  void collectTransferLeftovers() const;
  // Queues the next request of the upload, its record kept first.
  void queueImport(xcptref<ImportItemsMessage> const& message);
  // Drops the current file of a resumed upload when the file at its path is no longer the one
  // chosen (gone, replaced, changed, a link), what was stored of it removed and the member told;
  // whether it did.
  bool dropUnchosenFile(xcptref<ImportItemsMessage> const& message, ImportsUnderWay::Entry const& current);
  // Tells the member that a file of an upload cut short is not imported, having gone (or being
  // another one now), and whether the part stored of it was removed.
  static void TellNotFinished(QString const& file, bool partRemoved);
  void showError(char const* text);
  // The bytes the check of an open is asked with.
  std::string documentBytes(xcptref<SmartObject> const& result) const;

  bool mOwnsResult = false;
  ContentCheck mContentCheck;
  // Made by OpenFile: a second open of its item, while this one is shown, waits for it.
  bool mOpensDocument = false;
  // The upload's record in ImportsUnderWay; empty before it is queued.
  QString mRecordID;
  // What the request queued last has half sent (empty: nothing), and whether the request queued
  // is the deletion of such an item.
  std::optional<DigitalFilePath> mHalfSent;
  bool mDeleting = false;
  // The add the request queued last makes, while it is not answered.
  std::optional<KeyedAdd> mAddUnderWay;
  // The upload's current file and how many are left, as shown.
  QString mShownFile;
  unsigned long mShownLeft = 0;
};
