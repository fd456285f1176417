#pragma once
// DigitalFileAPI: the member's session with the digital-file store of the hosted service (expert
// "DigitalFile", vendor "Tormix"). Made and deleted by its user, used by one thread at a time;
// every request waits for its answer and either returns or throws. The destructor sends nothing:
// a flash session holds no state at the service.
//
// Every contact identifier and path put into a query is made URL-safe. Paths are the text form
// without contact ("Projects~Audit~a.doc"). Transport failures and every HTTP status but
// "200 OK" throw HTTPexception; an answer without "200 OK" where one is due throws XException
// with the answer's text.
//
// Checks made before anything is sent (a refused call sends nothing):
//   forms folder  a writing call on a path in a project's forms folder ("Projects", project,
//                 "Forms", ...) throws kFormsFolderError;
//   key           add and update into an encrypted folder while the account has a key but none
//                 is plugged in, and a copy across the private client site's border without a
//                 key, throw kNoKeyError;
//   share         a share across the private client site's border throws kPrivateSiteShareError.
//
// Items whose data lie in a temporary file ("DataFile", large documents) are sent without that
// value; after the add, change or update their chunks follow one by one (updateChunk), then the
// unlock when asked (always after an add), then the temporary file is released. Switched off
// with shouldUploadDataChunks(false) by callers that send the chunks themselves. Items in the
// store's answers never keep a "DataFile": only a file this process made for an item is sent.
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "session/VeskserverComm.h"
#include "utility/XString.h"

#include <atomic>
#include <cstdint>

class CustomSort;
class DigitalItem;
class Padlock;
class SmartManager;
class SmartObject;

class DigitalFileAPI : public VeskserverComm
{
public:
  static char const* const kServerSystem;  // "DigitalFile"
  static char const* const kVendor;        // "Tormix"
  static char const* const kPallowServer;  // "Pallow": the private client sites
  // Seconds to wait before an add that found the store busy ("205 Reset Content") is sent again.
  static unsigned long kRetryTimeout;

  static char const* const kFormsFolderError;
  static char const* const kNoKeyError;
  static char const* const kPrivateSiteShareError;
  static char const* const kIllegalSubFoldersCall;

  // Whether the member's account has an encryption key (from the account information); false at
  // start. One flag for the process.
  static void AccountHasEncryptionKey(bool hasKey);
  static bool DoesAccountHaveEncryptionKey();

  DigitalFileAPI(SmartManager& db, char const* member, char const* password);
  ~DigitalFileAPI() override;

  void shouldUploadDataChunks(bool upload) { uploadChunks = upload; }

  // Adds the item at path; path takes the stored path the answer names (the store may have made
  // the name unique). Missing folders are made by the store.
  void addDigitalItem(DigitalFilePath& path, xcptref<DigitalItem> item, bool noUpdate, bool makeUnique,
                      bool overwrite);
  DigitalFilePath addDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item,
                                 bool noUpdate, bool makeUnique, bool overwrite);
  void changeDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item, bool unlock,
                         bool encryptOnly);
  void updateDigitalItem(char const* contactID, char const* path, xcptref<DigitalItem> item, bool unlock);
  // Returns the copy's path. A copy across the private client site's border queues the
  // re-encryption of the copy.
  XString copyDigitalItem(char const* srcContactID, char const* srcPath, char const* destContactID,
                          char const* destPath, bool noUpdate);
  // Moves or renames; sends nothing when the item stays where it is.
  void renameDigitalItem(char const* oldContactID, char const* oldPath, char const* newContactID,
                         char const* newPath, bool noUpdate);
  void shareDigitalObject(char const* oldContactID, char const* oldPath, char const* newContactID,
                          char const* newPath);
  void createDigitalFileFolder(char const* contactID, char const* path, unsigned long type);
  void deleteDigitalItem(DigitalFilePath const& path);
  void deleteDigitalItem(char const* contactID, char const* path);
  // value0, value1 and binID take the answer's values 0, 1 and 2; binID restores the entry.
  void moveToRecycleBin(char const* contactID, char const* path, XString& value0, XString& value1,
                        XString& binID);
  void restoreFromBin(char const* contactID, char const* binID);
  void deleteFromRecycleBin(char const* contactID, char const* binID);
  void emptyRecycleBin(char const* contactID);
  void removeProject(char const* contactID, char const* name);

  // The folder tree below node: "Digital Files" / "Folders" / one child per folder, recursively.
  xcptref<SmartObject> getDigitalFileSubFolders(char const* contactID, char const* node);
  // The folder's listing: child "DigitalFile" with a summary per item, child "Contacts" with the
  // filers' summaries.
  xcptref<SmartObject> summarizeDigitalFoldersItems(char const* contactID, char const* path, bool customSort);
  // The whole item with all its chunks.
  xcptref<SmartObject> getDigitalItem(char const* contactID, char const* path, bool lock, bool logView);
  xcptref<SmartObject> getItemSummary(DigitalFilePath const& path, bool lockForEdit, bool logView);
  // Fetches the item's next chunk (index getNumChunks()) into its "Data"; nothing when the item
  // has no "NumChunks". An answer that is no text value is refused and the item stays as it was.
  void getNextChunk(DigitalFilePath const& path, xcptref<DigitalItem> item);
  // Sends chunk n of the item's temporary data file, encoded as the item is marked.
  void updateChunk(unsigned long n, DigitalFilePath const& path, xcptref<DigitalItem> item);
  // The body updateChunk sends for a chunk's encoded text: the export of its "Chunk" value.
  static XString ChunkBody(XString const& encoded);
  void unlockDigitalItem(DigitalFilePath const& path);
  void unlockDigitalItem(char const* contactID, char const* path);
  void setMaster(char const* contactID, char const* path, bool isMaster);
  XString getPrivateSiteURL(char const* contactID);
  void updateCustomSortOrder(char const* contactID, char const* folderPath, CustomSort& order);
  // The AccessLogEntry children of the answer; null when the store answered nothing.
  xcptref<SmartObject> getDigitalItemAccessLog(char const* contactID, char const* path);
  void applyPadlockTo(char const* contactID, char const* path, unsigned long padlockID);
  void updateFolderPadlocks(char const* contactID, char const* path, xcptref<SmartObject>& padlocks);
  // A new padlock (not sent): identifier 0, active, owned by the session's member.
  xcptref<Padlock> createPadlock();
  // Sends the padlock with its keys. The store answers "200 OK", and for a padlock it stored
  // anew a line feed and the identifier it gave it. Returns that identifier, or else the
  // padlock's own (0 for a new padlock the store named none).
  uint32_t updatePadlock(xcptref<Padlock>& padlock);
  void deletePadlock(unsigned long padlockID);

  // Brings the item, or every item below the folder, in line with the encryption its folder
  // requires. False at once when the account has no key.
  bool handleDeEncryption(DigitalFilePath const& path);

protected:
  bool shouldEncrypt(DigitalFilePath const& from, DigitalFilePath const& to) const;
  bool shouldDecrypt(DigitalFilePath const& from, DigitalFilePath const& to) const;

private:
  // GET of the query, checked for "200 OK"; the answer's values stay for getParameter.
  void callChecked(XString const& query);
  // The objects of the answer to the query, without any "DataFile" of an item.
  xcptref<SmartObject> retrieveAnswer(XString const& query);
  // PUT of the item's export (without "DataFile"), checked; one more try after a busy answer
  // when retryBusy.
  XString putItem(XString const& query, xcptref<DigitalItem> const& item, bool retryBusy);
  void uploadDataChunks(DigitalFilePath const& path, xcptref<DigitalItem> const& item, bool unlock);
  void checkFormEdit(DigitalFilePath const& path) const;
  void checkKeyToAdd(DigitalFilePath const& path) const;
  void queueEncryptionChange(DigitalFilePath const& path) const;
  void handleItemEncryption(DigitalFilePath const& path);
  void handleFolderEncryption(DigitalFilePath const& folder, xcptref<SmartObject> const& folders);

  bool uploadChunks = true;
};
