/*
 * Creates, re-masters or copies the key file on a removable volume, depending on the state given
 * to the dialog. Creating and re-mastering share one path: the five answers become an
 * EncryptionKey record, whose exported text is scrambled and written to the volume. A new key is
 * then kept if its answers could be stored with the default contact, a re-mastered one if its
 * answers match that stored copy; otherwise the file is deleted again. Copying reads a valid key
 * file into memory on the first press of the button and writes it on the second. The static
 * methods look for a key on the volumes.
 */
#include "contacts/EncryptionKeyDlg.h"

#include "contacts/DeviceDetector.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/transfer/MemberIdentity.h"
#include "network/HTMLcontent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/EncryptionKey.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

#include <cstring>
#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

void keyBox(QMessageBox::Icon icon, char const* caption, char const* text)
{
  ModalQuestion::Box(icon, nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
}

bool askKeyQuestion(char const* caption, char const* text)
{
  // "Yes" is the first button, so the result 0 means consent and another result declines.
  return ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromUtf8(caption), QString::fromUtf8(text),
                            QStringLiteral("&Yes"), QStringLiteral("&No"), QString(), 0, 1) == 0;
}

// Tells "no such item" from real failures; a failure without a code is not taken for it.
bool isNotFoundAnswer(HTTPexception const& failure)
{
  char const* const code = failure.getHTTPerrorCode();
  return code && !std::strcmp(code, PConnection::k404notFound);
}

// FAT keeps the key file out of listings by its hidden attribute; other file systems have none.
void hideOnFat(char const* path)
{
  // A failure in this function is passed over: the key file then stays visible but is complete.
  if (QStorageInfo(QString::fromUtf8(path)).fileSystemType() != "vfat")
    return;
  int const descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
  if (descriptor < 0)
    return;
  uint32_t attributes = 0;
  if (::ioctl(descriptor, FAT_IOCTL_GET_ATTRIBUTES, &attributes) == 0) {
    // The attributes are read first and the hidden bit is added, so the others survive: archive
    // (0x20) becomes 0x22.
    attributes |= ATTR_HIDDEN;
    ::ioctl(descriptor, FAT_IOCTL_SET_ATTRIBUTES, &attributes);
  }
  ::close(descriptor);
}

// Sets the member's key and puts the one before back unless kept.
class KeyInTrial
{
public:
  // The initialiser saves the present key before the body replaces it; the other way round the old
  // key would be lost.
  explicit KeyInTrial(XString const& key) : mPrevious(DigitalItem::GetEncryptionKey())
  {
    DigitalItem::SetEncryptionKey(key.getConst());
  }
  ~KeyInTrial()
  {
    // Runs on each way out of the scope, exceptions included, until keep() has been called. An
    // empty former key is put back as null, meaning no key.
    if (!mKept)
      DigitalItem::SetEncryptionKey(mPrevious.isEmpty() ? nullptr : mPrevious.getConst());
  }
  // A copy would restore the former key a second time, possibly after the original was told to
  // keep the new one.
  KeyInTrial(KeyInTrial const&) = delete;
  KeyInTrial& operator=(KeyInTrial const&) = delete;
  void keep() { mKept = true; }

private:
  XString mPrevious;
  bool mKept = false;
};

} // namespace

EncryptionKeyDlg::EncryptionKeyDlg(EncryptionKeyDlgState state, QWidget* parent, char const* name, bool modal,
                                   Qt::WindowFlags fl)
  : EncryptionKeyDlgBase(parent, name, modal, fl), mState(state)
{
  initialize();
}

EncryptionKeyDlg::~EncryptionKeyDlg() = default;

void EncryptionKeyDlg::initialize()
{
  if (mState == kCreateKey) {
    setWindowTitle(tr("Create Vesk Key"));
    mInstructions->setText(tr("To create an Vesk key, plug your USB storage device into the USB port of this "
                              "computer.\nThen, answer the questions below. The answers to these questions will be "
                              "used to create your key.\nIt is recommended that you print a copy of your answers."));
    mCopyKey->hide();
  } else if (mState == kRebuildKey) {
    setWindowTitle(tr("Re-master Vesk Key"));
    mInstructions->setText(tr("To re-master an Vesk key, plug your USB storage device into the USB port of this "
                              "computer.\nThen, answer the questions below with the same answers as when you "
                              "originally created your Vesk key.\nThe answers must be exactly the same as your "
                              "originals, in order to re-master the key."));
    mCopyKey->hide();
  } else {
    setWindowTitle(tr("Copy Vesk Key"));
    mInstructions->setText(
      tr("To make a copy of your Vesk key, plug the key into your computer and press the \"Copy\" button."));
    // The copy state needs no answers and at first no target drive. copyKeyClicked brings the
    // drive box back once a key has been read.
    for (QWidget* const hidden :
         std::initializer_list<QWidget*>{mAnswer1Text, mAnswer1, mAnswer2Text, mAnswer2, mAnswer3Text, mAnswer3,
                                         mAnswer4Text, mAnswer4, mAnswer5Text, mAnswer5, mSelectDriveText,
                                         mSelectDrive, mPrintAnswers, mOKPushButton})
      hidden->hide();
    mCopyKey->setDefault(true);
    // The height is taken after the fields are hidden, so the dialog shrinks to what remains.
    resize(width(), minimumSizeHint().height());
  }
  loadDriveCombo();
}

void EncryptionKeyDlg::loadDriveCombo()
{
  mSelectDrive->clear();
  QStringList const volumes = DeviceDetector::RemovableVolumes();
  mSelectDrive->addItems(volumes);
  // Preselects the last volume in path order: of "/media/a" and "/media/b" it is the second, index
  // 1. With no volume the box stays empty, which buildPathForKey tests.
  if (!volumes.isEmpty())
    mSelectDrive->setCurrentIndex(int(volumes.size()) - 1);
}

// Answers come in two forms: as typed for the printed page, trimmed for the key and the stored
// copy. " Rex " is printed with its spaces but enters the key as "Rex".
QStringList EncryptionKeyDlg::answers(bool asTyped) const
{
  QStringList all;
  for (QLineEdit const* const field : {mAnswer1, mAnswer2, mAnswer3, mAnswer4, mAnswer5})
    all.append(asTyped ? field->text() : field->text().trimmed());
  return all;
}

bool EncryptionKeyDlg::haveAllQuestionsBeenAnswered()
{
  // Works on trimmed answers, so a field holding just spaces counts as empty. The first such field
  // ends the check, which gives one message however many are missing.
  for (QString const& answer : answers(false))
    if (answer.isEmpty()) {
      keyBox(QMessageBox::Warning, "Not all questions have been answered", "You must first answer ALL Vesk Key questions.");
      return false;
    }
  return true;
}

QString EncryptionKeyDlg::answersPage() const
{
  QString page = QStringLiteral("<FONT SIZE = \"+1\"><B>Vesk Questions/Answers</B></FONT><BR><BR>");
  // Must list the questions in the order in which answers() lists the fields, since the loop pairs
  // them by index.
  QLabel const* const questions[] = {mAnswer1Text, mAnswer2Text, mAnswer3Text, mAnswer4Text, mAnswer5Text};
  QStringList const typed = answers(true);
  for (int i = 0; i < 5; ++i) {
    // Closes the bold type of the previous answer before the next question; the last answer is
    // closed after the loop.
    if (i > 0)
      page += QStringLiteral("</B><BR>");
    // Questions and answers are escaped, so that an answer such as "a<b" is printed as typed and
    // not read as a tag.
    page += questions[i]->text().toHtmlEscaped() + QStringLiteral(" <B>") + typed[i].toHtmlEscaped();
  }
  page += QStringLiteral("</B><BR><BR><BR><B>PLACE THIS DOCUMENT IN A VERY SAFE PLACE, SUCH AS A SAFE DEPOSIT BOX OR "
                         "COMPANY SAFE.  The information in this document will be required if you ever need to "
                         "re-master your Vesk encryption key.</B>");
  return page;
}

void EncryptionKeyDlg::printAnswersClicked()
{
  if (!haveAllQuestionsBeenAnswered())
    return;
  XString page(answersPage().toUtf8().constData());
  XString const failure = MshtmlLibrary::PrintHtml(page, false, nullptr, nullptr, nullptr);
  // An empty result means success. A cancelled print passes silently and leaves the flag unset, so
  // the OK button still offers to print.
  if (failure.isEmpty())
    mAnswersPrinted = true;
  else if (failure != MshtmlLibrary::kCancelled)
    keyBox(QMessageBox::Critical, "Error", failure.getConst());
}

// Returns true when the place was free or the user agreed to delete the file there. The path is
// filled in before that question, so callers must go by the result and not by the path.
bool EncryptionKeyDlg::buildPathForKey(XString& path)
{
  if (mSelectDrive->currentText().isEmpty()) {
    keyBox(QMessageBox::Warning, "No removable disk",
        "No removable disk is plugged in.\n\nPlug in your USB storage device, select it in the list and try again.");
    return false;
  }
  XString built(mSelectDrive->currentText().toUtf8().constData());
  FileFP::AddFilename(built, EncryptionKey::kEncryptionKeyFileName);
  path = built;
  if (!FileFP::DoesFileExist(path))
    return true;
  if (!askKeyQuestion("Vesk Key Already Exists?", "An Vesk key already exists on the selected disk drive.\n\nOverwriting "
                                            "it will create a new key. Do you wish to continue?"))
    return false;
  FileFP::DeleteDiskFile(path);
  return true;
}

void EncryptionKeyDlg::WriteKeyFile(char const* path, XString const& scrambledText)
{
  FileFP::WriteToFile(path, scrambledText, false);
  // Comes after writing because the attribute belongs to an existing file. A write error leaves as
  // an exception before this point.
  hideOnFat(path);
}

// Tells the user of a missing disk, a missing account or a failed write itself, so a caller that
// gets false just stops. The path is handed out on success alone.
bool EncryptionKeyDlg::saveEncryptionKeyToFile(char const* answer1, char const* answer2, char const* answer3,
                                               char const* answer4, char const* answer5, XString* path)
{
  XString keyPath;
  if (!buildPathForKey(keyPath))
    return false;
  MemberIdentity const me;
  XString const account = GetAccountID(me.db, me.member.getConst(), me.password.getConst());
  // The record is tied to the account, and the search for a key accepts none without an account,
  // so an empty one ends the attempt here.
  if (account.isEmpty()) {
    keyBox(QMessageBox::Warning, "Cannot retrieve account information",
        "The information for your DadavediVurara account cannot be retrieved.\n\nEither there is a problem with "
        "your account, or you are not an administrator.");
    return false;
  }
  XString text;
  {
    // The record lives just long enough to be exported: the text is what goes on, so it is
    // shattered within the same transaction.
    SmartTransaction making(me.db);
    xcptref<EncryptionKey> const record(new EncryptionKey());
    modify(record)->setWorkflowAccountID(account.getConst());
    modify(record)->createKey(answer1, answer2, answer3, answer4, answer5);
    record->exportTo(text);
    modify(record)->shatter();
  }
  // Scrambles the text in place, after the export and before the write. KeyFromFile undoes this
  // before it imports the text.
  PInOut::Obfuscate(text.get(), 0);
  try {
    WriteKeyFile(keyPath.getConst(), text);
  } catch (XException const&) {
    keyBox(QMessageBox::Warning, "Error while attempting to create key",
        "The Vesk Key cannot be copied to the specified disk.\n\nMake sure the disk is inserted, and that you have "
        "rights to write to the root directory of the selected drive.");
    return false;
  }
  if (path)
    *path = keyPath;
  return true;
}

void EncryptionKeyDlg::okPushButtonClicked()
{
  if (!haveAllQuestionsBeenAnswered())
    return;
  QStringList const given = answers(false);
  // Named arrays keep the UTF-8 texts alive, as the pointers taken from them are used in a later
  // statement.
  QByteArray const a[] = {given[0].toUtf8(), given[1].toUtf8(), given[2].toUtf8(), given[3].toUtf8(),
                          given[4].toUtf8()};
  // A rebuild does not offer printing. Declining, cancelling or failing to print does not stop the
  // creation.
  if (mState != kRebuildKey && !mAnswersPrinted &&
      askKeyQuestion("Print Answers?", "It is recommended that you print the answers to your Encryption Key questions.\n\n"
                                 "Would you like to do so now?"))
    printAnswersClicked();
  QString answersText;
  // Each trimmed answer is followed by a line feed: "Rex" and "Oslo" give "Rex\nOslo\n". Creation
  // stores this text and re-mastering compares with it as a whole, so a changed format would no
  // longer match copies already stored.
  for (QString const& answer : given)
    answersText += answer + QLatin1Char('\n');

  XString keyPath;
  if (!saveEncryptionKeyToFile(a[0].constData(), a[1].constData(), a[2].constData(), a[3].constData(),
                               a[4].constData(), &keyPath))
    return;
  if (mState == kCreateKey) {
    if (storeNewKey(keyPath, answersText)) {
      keyBox(QMessageBox::Information, "Creation Successful!", "Your Vesk key has been successfully created.");
      // The inbox's account information is invalidated once the key is stored, and just if there
      // is an inbox.
      if (VedureraZeraruvInbox::IsInitialized())
        VedureraZeraruvInbox::Get().invalidateAccountInfo();
      accept();
    }
    return;
  }
  // The key is read back from the file just written, not taken from the record, so a file that
  // yields no key leads to a refusal. It serves as the member's key during the comparison; a
  // return before keep() puts the former one back.
  KeyInTrial trial(KeyFromFile(keyPath.getConst(), nullptr));
  bool matching = false;
  try {
    matching = answersMatchStoredCopy(DigitalItem::GetEncryptionKey(), answersText);
  } catch (XException const& failure) {
    // The file was written before the check, so it has to be removed on failure and on a mismatch,
    // or the volume would hold an unconfirmed key.
    FileFP::DeleteDiskFile(keyPath);
    keyBox(QMessageBox::Critical, "Error", failure.what());
    return;
  }
  if (!matching) {
    FileFP::DeleteDiskFile(keyPath);
    keyBox(QMessageBox::Information, "Cannot re-master key",
        "The answers you have entered do not match the answers you used when initially creating your Vesk key.\n\n"
        "The key was not re-mastered.");
    return;
  }
  trial.keep();
  keyBox(QMessageBox::Information, "Re-master Successful!", "Your Vesk key has been successfully re-mastered.");
  accept();
}

bool EncryptionKeyDlg::answersMatchStoredCopy(XString const& newKey, QString const& answersText)
{
  // An empty key means that the new file could not be read or is not valid for the account; the
  // server is then not asked.
  if (newKey.isEmpty())
    return false;
  MemberIdentity const me;
  DigitalFileAPI files(me.db, me.member.getConst(), me.password.getConst());
  xcptref<SmartObject> const stored =
    files.getDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey, true, true);
  Buffer content;
  bool read = false;
  try {
    SmartTransaction reading(me.db);
    // The order of the tests matters: null first, then the class, and only then the cast and the
    // reading of the content.
    read = stored && stored->isDerivedFrom(DigitalItem::GetType()) && xcptref<DigitalItem>(stored)->getItem(content, 0);
  } catch (XException const&) {
    // Once the fetch has succeeded the item is unlocked on both ways out, here before the
    // exception goes on and below after a normal read.
    files.unlockDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey);
    throw;
  }
  files.unlockDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey);
  // Case is ignored, so "REX" matches "Rex", but spacing inside an answer counts.
  return read && QString::fromUtf8(content.getConst(), int(content.getCapacity())).toLower() == answersText.toLower();
}

bool EncryptionKeyDlg::storeNewKey(XString const& keyPath, QString const& answersText)
{
  MemberIdentity const me;
  DigitalFileAPI files(me.db, me.member.getConst(), me.password.getConst());
  try {
    // Success is the bad case here: a stored item means that the account already has a key, so the
    // new file is deleted. The "404 Not Found" answer is the one that lets the method go on.
    files.getDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey, true, true);
    files.unlockDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey);
    FileFP::DeleteDiskFile(keyPath);
    keyBox(QMessageBox::Information, "Key Already Exists!",
        "An encryption key for this account already exists.\nYou cannot create another one.");
    return false;
  } catch (HTTPexception const& failure) {
    if (!isNotFoundAnswer(failure)) {
      FileFP::DeleteDiskFile(keyPath);
      keyBox(QMessageBox::Critical, "Error", failure.what());
      return false;
    }
  } catch (XException const& failure) {
    FileFP::DeleteDiskFile(keyPath);
    keyBox(QMessageBox::Critical, "Error", failure.what());
    return false;
  }
  // The new key is the member's key while the answers are put into the item and sent. If that
  // fails, the former key returns and the file is deleted, so neither half stays behind.
  KeyInTrial trial(KeyFromFile(keyPath.getConst(), nullptr));
  try {
    xcptref<DigitalItem> item;
    {
      SmartTransaction making(me.db);
      item = xcptref<DigitalItem>(new DigitalItem());
      QByteArray const text = answersText.toUtf8();
      Buffer content;
      content.copyFrom(text.constData(), uint32_t(text.size()));
      // Taken once, so that the created and modified dates are equal.
      uint32_t const now = uint32_t(PTime::Now());
      modify(item)->setItem(content, true, 0);
      modify(item)->setValue(DigitalItem::kMIMEtype, HTMLcontent::kTextPlain);
      modify(item)->setCreatedDate(now);
      modify(item)->setModifiedDate(now);
      modify(item)->setFiler(me.member.getConst());
      modify(item)->setEditor(me.member.getConst());
    }
    files.addDigitalItem(Contact::kDefaultContact, DefaultContact::kEncryptionKey, item, false, false, false);
  } catch (XException const& failure) {
    FileFP::DeleteDiskFile(keyPath);
    keyBox(QMessageBox::Critical, "Error", failure.what());
    return false;
  }
  trial.keep();
  return true;
}

void EncryptionKeyDlg::cancelPushButtonClicked()
{
  reject();
}

void EncryptionKeyDlg::copyKeyClicked()
{
  // The button's label is the dialog's memory of the step it is in. The text compared here and the
  // one set below must stay identical and untranslated, or the second press would read a key again
  // instead of writing it.
  if (mCopyKey->text() != QStringLiteral("Paste")) {
    // Called for the file text; the returned key is not needed. The text is filled in when a key
    // valid for the account is found.
    GetEncryptionKey(&mKeyFileText);
    if (mKeyFileText.isEmpty()) {
      keyBox(QMessageBox::Warning, "No Vesk key to copy",
          "The Vesk key cannot be found or is invalid.\n\n. Make sure that you have inserted your USB storage device, "
          "or floppy disk, which stores the Vesk key, and try again.");
      return;
    }
    // The search hands back readable text, while WriteKeyFile expects it scrambled, so it is
    // scrambled again before it waits for the second press.
    PInOut::Obfuscate(mKeyFileText.get(), 0);
    QPalette blue = mInstructions->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    mInstructions->setPalette(blue);
    mInstructions->setText(tr("Now, remove your original Vesk key and insert a blank key into\na drive or port on your "
                              "computer.\nSelect that drive or port in the box below.\nThen press the \"Paste\" "
                              "button."));
    mCopyKey->setText(QStringLiteral("Paste"));
    mCopyKey->setWhatsThis(
      tr("Click here to paste your Vesk Key onto a removable media (usually a USB key or floppy disk)."));
    mCopyKey->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("paste.png")));
    mSelectDriveText->setText(tr("Select the drive to paste the Vesk key to:"));
    mSelectDriveText->show();
    mSelectDrive->show();
    return;
  }
  XString path;
  // The dialog stays in the paste step with the text still in memory, so the user can pick another
  // drive and press again. The same holds after a failed write.
  if (!buildPathForKey(path))
    return;
  try {
    WriteKeyFile(path.getConst(), mKeyFileText);
  } catch (XException const&) {
    keyBox(QMessageBox::Warning, "Error while attempting to create key",
        "The Vesk key cannot be copied to the specified disk.\n\nMake sure the disk is inserted, and that you have "
        "rights to write to the root directory of the selected drive.");
    return;
  }
  keyBox(QMessageBox::Information, "Copy Successful!", "Your Vesk key has been copied successfully.");
  accept();
}

void EncryptionKeyDlg::helpPushButtonClicked()
{
  char const* const page = mState == kCreateKey    ? "encryptionKeyCreate.html"
                           : mState == kRebuildKey ? "encryptionKeyRemaster.html"
                                                   : "encryptionKeyCopyPaste.html";
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName, page);
}

// A file that is missing, too long, unreadable or without a valid key gives an empty result, with
// no message. The caller's text is left untouched in these cases.
XString EncryptionKeyDlg::KeyFromFile(char const* path, XString* keyFileText)
{
  // The length is tested before reading, so a large file of the same name is not loaded; one of
  // exactly the maximum size still is.
  if (!FileFP::DoesFileExist(path) || FileFP::GetFileLength(path) > kMaxKeyFileSize)
    return XString();
  XString text;
  try {
    FileFP::ReadFromFile(path, text, true);
  } catch (XException const&) {
    return XString();
  }
  PInOut::Elucidate(text.get(), 0);
  XString const key = GetEncryptionKeyFromExport(text.getConst());
  if (!key.isEmpty() && keyFileText)
    *keyFileText = text;
  return key;
}

XString EncryptionKeyDlg::GetEncryptionKey(XString* keyFileText)
{
  // Goes through the volumes in path order and stops at the first valid key: with one on
  // "/media/a" and one on "/media/b", the first is used.
  for (QString const& volume : DeviceDetector::RemovableVolumes()) {
    XString path(volume.toUtf8().constData());
    FileFP::AddFilename(path, EncryptionKey::kEncryptionKeyFileName);
    XString const key = KeyFromFile(path.getConst(), keyFileText);
    if (!key.isEmpty())
      return key;
  }
  return XString();
}

XString EncryptionKeyDlg::GetEncryptionKeyFromExport(char const* exportText)
{
  if (!exportText || !*exportText)
    return XString();
  try {
    // The account is all that is needed: no password is asked for while the volumes are searched.
    SmartManager& db = SkillSetManager::GetDB();
    // An empty account does not stop the import but rules out a key in the test below.
    XString const account = GetAccountID(db, MemberProfile::GetMemberName(db, true).getConst(), nullptr);
    xcptref<SmartObject> const imported = db.importFrom(XString(exportText), nullptr, nullptr);
    if (!imported)
      return XString();
    SmartTransaction reading(db);
    XString key;
    // The class is checked before the cast, and the record must be valid for this member's
    // account, so a key of another account counts as none.
    if (!account.isEmpty() && imported->isDerivedFrom(EncryptionKey::GetType()) &&
        xcptref<EncryptionKey>(imported)->isValid(account.getConst()))
      key = imported->getXString(EncryptionKey::kKey, "");
    // Shattered whether or not it held a key, and after the key has been read out of it.
    modify(imported)->shatter();
    return key;
  } catch (XException const&) {
    // Damaged text, like a file of another kind, holds no key.
    return XString();
  }
}

XString EncryptionKeyDlg::GetAccountID(SmartManager& db, char const* member, char const*)
{
  // The default is an empty text, which the callers take as having no account.
  return VedureraZeraruv::GetXStringOption(db, member, AccountInfo::kWfCid, "", VedureraZeraruv::kAccountInfo);
}
