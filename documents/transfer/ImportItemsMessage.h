#pragma once
// Uploads local files into contacts' digital files, one step per run of the outbox worker: a
// whole small item, or one chunk of 250000 bytes of a large one. After each step the target
// receives a successor (a copy of the message carrying the work still to do: "Items", "Item",
// "Chunk", "Retry") which it may answer about a taken name and queues again until isDone().
// A busy store costs a successor with "Retry" that starts the item over after the wait; a taken
// name ("409 Conflict") a successor in State kDestExists. A failure that says nothing about the
// step (the connection lost or timed out before an answer, the service unavailable) leaves it
// waiting in the outbox, which asks it again under its keys, and tells the target that the service
// has not answered yet (a QtAVevent of the message's number carrying kNotAnswered); any other
// failure ends the import with one QtErrorEvent (1000). The target's transfer is read from
// TransferWanted.
//
// An add carries a key of its own ("AddKey", ServerComm::IdempotencyKey) when its sender gave it
// one (keyNextAdd): the add asked again, after its answer was lost or from the record of the
// upload at the next start, is then answered as the first time instead of storing the file twice.
#include "skillsdk/QtRequestMessage.h"

#include "officedata/documents/DigitalFilePath.h"
#include "utility/XString.h"

#include <cstdint>
#include <utility>
#include <vector>

class DigitalFileAPI;
class DigitalItem;

class ImportItemsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ImportItemsMessage, QtRequestMessage)

public:
  enum Mode : uint8_t { kPromptUser = 0, kAutoRename = 1, kAutoReplace = 2, kNeverReplace = 3 };
  enum State : uint8_t { kOK = 0, kDestExists = 1, kReplaceDest = 2 };

  static char const* const kMode;
  static char const* const kState;
  static char const* const kItems;
  static char const* const kItem;
  static char const* const kChunk;
  static char const* const kRetry;
  static char const* const kPath;
  static char const* const kCanceledError;  // "Import canceled."
  // Set on a message taken up after the program ended mid-upload, when the destination holds the
  // part of the current item that the earlier run stored.
  static char const* const kPartStored;
  static char const* const kAddKey;
  // The value of the event that tells the target that the service has not answered the step yet,
  // and its text.
  static char const* const kNotAnswered;
  static char const* const kNotAnsweredText;

  ImportItemsMessage();
  explicit ImportItemsMessage(class_descriptor& descriptor);
  ImportItemsMessage(QObject* target, int eventNumber);
  ImportItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

  // Appends a file; the same file again keeps one entry with the last destination.
  void add(char const* filePath, DigitalFilePath const& destination);
  void setAutoRenameMode() { mode = kAutoRename; }
  void replaceDestinationAlways() { mode = kAutoReplace; }
  void replaceDestinationNever() { mode = kNeverReplace; }
  void replaceDestination() { state = kReplaceDest; }
  void skipFirstItem();
  void skipAllItems();
  uint8_t getMode() const { return mode; }
  uint8_t getState() const { return state; }
  bool destinationExists() const { return state == kDestExists; }
  void setMode(uint8_t chosen) { mode = chosen; }
  bool isPartStored() const;
  // Whether the next step is the add of the first entry's item, and whether that add replaces
  // what is stored at its path.
  bool isAddNext() const;
  bool addReplaces() const { return state == kReplaceDest || mode == kAutoReplace; }
  // The next step, when it is an add, gets a new key of its own unless it has one; a step answered
  // leaves its successor without one, and a skipped item takes its key with it.
  void keyNextAdd();
  XString getAddKey() const;
  void setAddKey(char const* key);
  // Every entry still to import: its local path and its destination's digital path.
  std::vector<std::pair<XString, XString>> getEntries() const;
  bool isDone() const;
  unsigned long getNumItems() const;
  // The local path of the first entry; empty without one.
  XString getFirstItemsFilePath(DigitalFilePath* destination) const;
  unsigned char getCurrentItemPercentDone() const;
  // Deletes the current item's temporary data file and data.
  void releaseItemData();

  void performRequest() override;

protected:
  ImportItemsMessage(class_descriptor& descriptor, QObject* target, int eventNumber);

  virtual void addDigitalItem(DigitalFileAPI& api, DigitalFilePath& destination, xcptref<DigitalItem> item,
                              bool replace);
  // Sends chunk "Chunk"; true when it was the last, the item then being finished on successor.
  virtual bool importNextChunk(xcptref<DigitalItem> item, DigitalFilePath const& destination, DigitalFileAPI& api,
                               xcptref<ImportItemsMessage> successor);

private:
  xcptref<ImportItemsMessage> importFirstItem();
  // When the store stored the item under another path, the first entry takes it.
  void handleAutoRename(DigitalFilePath const& destination);
  xcptref<SmartObject> firstEntry() const;

  uint8_t mode = kPromptUser;
  uint8_t state = kOK;
};
