#pragma once
// EncryptionKeyDlg: creates the member's Vesk key file on a removable volume from the answers to
// five personal questions, re-masters it (a new file from the same answers, checked against the
// copy of the answers kept, encrypted with the key, in the default contact's digital file), or
// copies the key file from one removable volume to another.
//
// The key file is "Veskcrypt.key" in the volume's top folder: the export text of an EncryptionKey
// record scrambled with PInOut::Obfuscate, as every client of the firm reads it. The scrambling
// protects nothing; the key is safe as long as the stick is, which is the member's possession
// factor. The key itself is never shown, logged or printed.
//
// Its statics find the key on the removable volumes plugged in and read a key from a key file's
// text. Every box has no parent window.
#include "contacts/EncryptionKeyDlgBase.h"
#include "utility/XString.h"

class SmartManager;

class EncryptionKeyDlg : public EncryptionKeyDlgBase
{
  Q_OBJECT

public:
  // Any other value behaves as kCopyKey.
  enum EncryptionKeyDlgState : int
  {
    kCreateKey = 0,
    kRebuildKey = 1,
    kCopyKey = 2
  };
  // A key file is a few hundred bytes: anything larger is no key file and is not read.
  static constexpr int64_t kMaxKeyFileSize = 64 * 1024;

  EncryptionKeyDlg(EncryptionKeyDlgState state, QWidget* parent = nullptr, char const* name = nullptr,
                   bool modal = false, Qt::WindowFlags fl = {});
  ~EncryptionKeyDlg() override;

  // Refills the volume list with the removable volumes' mount points; the last becomes current.
  void loadDriveCombo();
  // The page that the Print button prints: the questions with the answers as typed.
  QString answersPage() const;

  // The key of the first removable volume (by path) whose key file holds a valid key of the
  // member's account, or empty; keyFileText (may be null) receives that file's unscrambled text.
  static XString GetEncryptionKey(XString* keyFileText);
  // The key that a key file's unscrambled text holds for the member's account, or empty.
  static XString GetEncryptionKeyFromExport(char const* exportText);
  // The member's workflow account identifier; empty when unknown.
  static XString GetAccountID(SmartManager& db, char const* member, char const* password);

public slots:
  void okPushButtonClicked() override;
  void cancelPushButtonClicked() override;
  void printAnswersClicked() override;
  void copyKeyClicked() override;
  void helpPushButtonClicked() override;

protected:
  void initialize();
  bool haveAllQuestionsBeenAnswered();
  // The key file's path on the chosen volume, free for a new file: an existing one is deleted
  // when the member agrees. False with no volume chosen or when the member keeps the old file.
  bool buildPathForKey(XString& path);
  bool saveEncryptionKeyToFile(char const* answer1, char const* answer2, char const* answer3, char const* answer4,
                               char const* answer5, XString* path);

private:
  // The key held by the key file at path, or empty (a missing, unreadable, oversized or invalid
  // file); keyFileText (may be null) receives the unscrambled text of a file holding a key.
  static XString KeyFromFile(char const* path, XString* keyFileText);
  // Writes the scrambled text beside the path, then moves it there, so that a volume that goes
  // meanwhile keeps no half key file; on FAT the file is hidden. Throws XException.
  static void WriteKeyFile(char const* path, XString const& scrambledText);
  // The five answers, trimmed unless asTyped.
  QStringList answers(bool asTyped) const;
  // The re-master check: the answers kept on the server, read with the key of the file just
  // written, are the answers given, in any case. The stored copy is unlocked again.
  bool answersMatchStoredCopy(XString const& newKey, QString const& answersText);
  // The create steps once the key file is written: true when the dialog may close.
  bool storeNewKey(XString const& keyPath, QString const& answersText);

  EncryptionKeyDlgState mState;
  bool mAnswersPrinted = false;
  XString mKeyFileText;
};
