// The Vesk key dialog on removable volumes that a temporary folder stands for, against the
// digital-file store's stand-in: creating a key (the answers printed or asked for once, a key that
// already exists, any other failure), re-mastering (answers matching in any case, not matching,
// the key of the file just written), copying and pasting between two volumes, the search for the
// key over the volumes and the files that hold none, and the drive watcher's announcements.
#include "contacts/DeviceDetector.h"
#include "contacts/EncryptionKeyDlg.h"

#include "documents/contactdialogs/tests/ContactListTestSupport.h"

#include "network/ServerComm.h"
#include "network/tests/RecordingBrowser.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/EncryptionKey.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "tests/support/DigitalFileStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/PInOut.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Answers = std::array<char const*, 5>;
// The first answer has a letter outside ASCII, so keys, storage and the comparison in any case are
// also tried on UTF-8 text. The other set differs in all five answers.
Answers const kAnswers = {"Brontë", "Plaid", "Ines Varrow", "Duck", "Halloween"};
Answers const kOtherAnswers = {"Lee", "Blue", "Dorian Falk", "Summer", "Christmas"};
char const* const kAccount = "V1";

std::string readBytes(std::string const& path)
{
  // Binary mode keeps the bytes as they are, since key files are scrambled and compared byte by
  // byte.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void writeBytes(std::string const& path, std::string const& bytes)
{
  // The stream is a temporary, so the file is closed and complete at the end of this statement and
  // can be read at once.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The answers text kept on the server: each answer followed by a line feed.
std::string answersText(Answers const& answers)
{
  std::string text;
  for (char const* answer : answers)
    text += std::string(answer) + "\n";
  return text;
}

} // namespace

// The dialog works on state shared by the whole process: the mount roots, the printer's output
// file, the key in use and the answerer of questions. The fixture points these at temporary
// folders and its own members, and a test then looks at the files, the store and the captions of
// the boxes.
class EncryptionKeyDlgTest : public ContactListTest
{
protected:
  void SetUp() override
  {
    ContactListTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    // The account is part of what the key is made from, so expected keys are computed for the same
    // account. One test empties this option to see the dialog refuse.
    VedureraZeraruv::SetOption(session, "jo", "WfCid", kAccount, "AccountInfo");
    media = TestFolder::make("media");
    // The real roots are kept before they are replaced, so that TearDown() can put them back for
    // the tests that follow.
    savedRoots = DeviceDetector::MmountRoots;
    DeviceDetector::MmountRoots = {QString::fromStdString(media)};
    DeviceDetector::MfoldersAreVolumes = true;
    printed = TestFolder::make("printer") + "/answers.pdf";
    MshtmlLibrary::MdefaultOutputFile = printed.c_str();
    // The key in use is static and could be left from an earlier test, so every test starts
    // without one.
    DigitalItem::SetEncryptionKey(nullptr);
    // No box waits for a user: each question is recorded as "caption: text" and answered at once.
    // The button index is 0 unless the test has put another one into choices under that caption.
    ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
      std::string const caption = question.caption.toStdString();
      asked.push_back(caption + ": " + question.text.toStdString());
      auto const chosen = choices.find(caption);
      return ModalQuestion::Answer{QMessageBox::Ok, chosen == choices.end() ? 0 : chosen->second, {}};
    });
  }

  void TearDown() override
  {
    DigitalItem::SetEncryptionKey(nullptr);
    MshtmlLibrary::MdefaultOutputFile = "";
    DeviceDetector::MfoldersAreVolumes = false;
    DeviceDetector::MmountRoots = savedRoots;
    ContactListTest::TearDown();
  }

  std::string volume(char const* name)
  {
    // Creating a folder that is already there is no error, so a test can ask for the same volume
    // twice.
    std::string const path = media + "/" + name;
    fs::create_directories(path);
    return path;
  }

  static std::string keyFile(std::string const& volume) { return volume + "/" + EncryptionKey::kEncryptionKeyFileName; }

  // The key that the answers give for the account, and the export text of its record.
  std::string keyRecord(Answers const& answers, char const* account, std::string* key = nullptr)
  {
    // Expected keys come from the same record class that the dialog uses, so no key is written
    // into the tests. The same answers and account give the same key again, which many checks
    // below depend on.
    SmartTransaction making(session);
    xcptref<EncryptionKey> const record(new EncryptionKey());
    modify(record)->setWorkflowAccountID(account);
    modify(record)->createKey(answers[0], answers[1], answers[2], answers[3], answers[4]);
    if (key)
      *key = record->getXString(EncryptionKey::kKey, "").getConst();
    std::string const text = exported(xcptref<SmartObject>(record));
    // The record was needed just for its key and its text, so it is discarded after both have been
    // read.
    modify(record)->shatter();
    return text;
  }

  static std::string scrambled(std::string text)
  {
    // The text was passed by value and is changed in place, so the caller's copy stays readable.
    // PInOut::Elucidate reverses this.
    PInOut::Obfuscate(text.data(), 0);
    return text;
  }

  // A key file of the answers on the volume; returns its key.
  std::string putKeyFile(std::string const& volume, Answers const& answers, char const* account = kAccount)
  {
    std::string key;
    // This writes the same form as the dialog does, an export that is scrambled as a whole, so a
    // file made here counts as a valid key.
    writeBytes(keyFile(volume), scrambled(keyRecord(answers, account, &key)));
    return key;
  }

  // The answers copy on the server: text encrypted with the key of the answers given.
  void putStoredAnswers(Answers const& keyAnswers, std::string const& text)
  {
    std::string key;
    keyRecord(keyAnswers, kAccount, &key);
    // The item is encrypted with the key in use and takes none as an argument, so the wanted key
    // is set for this block and cleared afterwards. A test that needs a key in use must therefore
    // set it after this call, not before.
    DigitalItem::SetEncryptionKey(key.c_str());
    {
      SmartTransaction making(session);
      xcptref<DigitalItem> const item(new DigitalItem());
      Buffer bytes;
      bytes.copyFrom(text.data(), uint32_t(text.size()));
      modify(item)->setItem(bytes, true, 0);
      store.putItem("DefaultContact", "EncryptionKey", exported(xcptref<SmartObject>(item)));
      modify(item)->shatter();
    }
    DigitalItem::SetEncryptionKey(nullptr);
  }

  // The answers copy on the server, read with the current key; "<unreadable>" when it does not decrypt.
  std::string storedAnswers()
  {
    // Reading goes through the real interface as jo with the password from SetUp(). The result
    // depends on the key in use at that moment, so it also shows whether that key fits the stored
    // answers.
    DigitalFileAPI files(session, "jo", "s3cret");
    xcptref<SmartObject> const item = files.getDigitalItem("DefaultContact", "EncryptionKey", false, false);
    SmartTransaction reading(session);
    Buffer content;
    if (!xcptref<DigitalItem>(item)->getItem(content, 0))
      return "<unreadable>";
    // The length is taken from the buffer and not from a terminator, so surplus bytes would show
    // up in the comparison.
    return std::string(content.getConst(), content.getCapacity());
  }

  static void answer(EncryptionKeyDlg& dialog, Answers const& answers)
  {
    QLineEdit* const fields[] = {dialog.mAnswer1, dialog.mAnswer2, dialog.mAnswer3, dialog.mAnswer4, dialog.mAnswer5};
    // Field and answer are paired by position, and the text is decoded as UTF-8 so that the
    // accented letter survives.
    for (int i = 0; i < 5; ++i)
      fields[i]->setText(QString::fromUtf8(answers[size_t(i)]));
  }

  static std::vector<std::string> comboItems(QComboBox* combo)
  {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
      items.push_back(combo->itemText(i).toStdString());
    return items;
  }

  std::string captions() const
  {
    std::string all;
    for (std::string const& question : asked)
      all += question.substr(0, question.find(": ")) + "|";
    return all;
  }

  DigitalFileStandIn store{postOffice.service()};
  std::string media;
  std::string printed;
  QStringList savedRoots;
  std::map<std::string, int> choices;
};

TEST_F(EncryptionKeyDlgTest, TheThreeStatesShowTheirOwnCaptionInstructionsAndWidgets)
{
  // The volumes are made before the dialogs because the drive box is filled when a dialog is
  // built; later changes need loadDriveCombo().
  std::string const first = volume("STICK A");
  std::string const second = volume("stick-b");
  struct Case
  {
    EncryptionKeyDlg::EncryptionKeyDlgState state;
    char const* caption;
    char const* instructionsStart;
    bool questions;
    bool copy;
    char const* shot;
  };
  Case const cases[] = {
    {EncryptionKeyDlg::kCreateKey, "Create Vesk Key", "To create an Vesk key", true, false, "create"},
    {EncryptionKeyDlg::kRebuildKey, "Re-master Vesk Key", "To re-master an Vesk key", true, false, "remaster"},
    {EncryptionKeyDlg::kCopyKey, "Copy Vesk Key", "To make a copy of your Vesk key", false, true, "copy"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.caption);
    EncryptionKeyDlg dialog(c.state);
    // A child widget counts as visible only once its window is shown, so without this the checks
    // for visible widgets would fail.
    dialog.show();
    EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // beginning of the text.
    EXPECT_EQ(dialog.mInstructions->text().toStdString().rfind(c.instructionsStart, 0), 0u);
    for (QWidget* const question : std::initializer_list<QWidget*>{dialog.mAnswer1, dialog.mAnswer5Text,
                                                                   dialog.mSelectDrive, dialog.mPrintAnswers,
                                                                   dialog.mOKPushButton})
      EXPECT_EQ(question->isVisible(), c.questions);
    EXPECT_EQ(dialog.mCopyKey->isVisible(), c.copy);
    EXPECT_TRUE(dialog.mCancelPushButton->isVisible() && dialog.mHelpPushButton->isVisible());
    EXPECT_EQ(comboItems(dialog.mSelectDrive), (std::vector<std::string>{first, second}));
    // The last volume in the list is preselected. Other tests rely on this when they name their
    // volumes.
    EXPECT_EQ(dialog.mSelectDrive->currentText().toStdString(), second);
    if (c.questions)
      EXPECT_GE(dialog.height(), 342);
    else
      EXPECT_LT(dialog.height(), 200);
    EXPECT_GE(dialog.width(), 424);
    saveScreenshot(dialog, c.shot);
  }
  // The value 7 is none of the three states, and the dialog then falls back to the copy state.
  EncryptionKeyDlg mixed(EncryptionKeyDlg::EncryptionKeyDlgState(7));
  EXPECT_EQ(mixed.windowTitle(), "Copy Vesk Key");
  EXPECT_TRUE(mixed.mAnswer3->whatsThis().contains("<b>Ines Varrow</b>"));
}

TEST_F(EncryptionKeyDlgTest, CreatingAsksOnceToPrintWritesTheKeyAndKeepsTheAnswersEncrypted)
{
  std::string const stick = volume("stick");
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kCreateKey);
  // With all fields empty the click ends at the first check, before printing, writing or any
  // request to the server.
  dialog.mOKPushButton->click();
  EXPECT_EQ(captions(), "Not all questions have been answered|");
  answer(dialog, kAnswers);
  // The spaces around this answer must not count for the key, while the markup inside it must be
  // kept literally and not be stripped.
  dialog.mAnswer2->setText(QStringLiteral("  Plaid <i>&</i> "));
  dialog.mOKPushButton->click();
  // The list was not cleared, so the first caption is from the earlier click. The second click
  // adds two: the offer to print and the success.
  EXPECT_EQ(captions(), "Not all questions have been answered|Print Answers?|Creation Successful!|");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_GT(fs::file_size(printed), 0u);

  Answers typed = kAnswers;
  typed[1] = "Plaid <i>&</i>";
  std::string key;
  keyRecord(typed, kAccount, &key);
  std::string fileText = readBytes(keyFile(stick));
  // The search runs before the text is restored, so it proves that the key cannot be read directly
  // from the bytes on the volume.
  EXPECT_EQ(fileText.find(key), std::string::npos) << "the key file is scrambled";
  PInOut::Elucidate(fileText.data(), 0);
  EXPECT_EQ(EncryptionKeyDlg::GetEncryptionKeyFromExport(fileText.c_str()).getConst(), key);
  EXPECT_EQ(DigitalItem::GetEncryptionKey().getConst(), key);
  // The stored copy opens with the key that has just become the one in use, and it holds the
  // trimmed answers, the same ones the key was made from.
  EXPECT_EQ(storedAnswers(), answersText(typed));

  // The answers printed first: no question; a key on the server already: none is made.
  std::string const other = volume("tw");
  EncryptionKeyDlg again(EncryptionKeyDlg::kCreateKey);
  again.mSelectDrive->setCurrentText(QString::fromStdString(other));
  answer(again, kOtherAnswers);
  asked.clear();
  // Printing first satisfies the dialog, so OK goes on without the question. The one caption
  // expected below proves this too.
  again.mPrintAnswers->click();
  again.mOKPushButton->click();
  EXPECT_EQ(captions(), "Key Already Exists!|");
  EXPECT_FALSE(fs::exists(keyFile(other)));
  // The refused attempt used other answers, so a key replaced by mistake would differ from the
  // first one here.
  EXPECT_EQ(DigitalItem::GetEncryptionKey().getConst(), key);
  EXPECT_EQ(again.result(), QDialog::Rejected);
  // The dialog must not keep the item locked when it stops early, or later access to the stored
  // answers would be blocked.
  EXPECT_EQ(store.lockOwner("DefaultContact", "EncryptionKey"), "");
}

TEST_F(EncryptionKeyDlgTest, ThePrintedPageHoldsTheQuestionsAndTheEscapedAnswersAndAFailureIsShown)
{
  volume("stick");
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kCreateKey);
  answer(dialog, kAnswers);
  // On the page the angle brackets are escaped, so the answer is printed as typed and not taken as
  // bold text. Here the outer spaces stay, unlike in the key.
  dialog.mAnswer1->setText(QStringLiteral(" <b>Brontë</b> "));
  EXPECT_EQ(dialog.answersPage().toStdString(),
            "<FONT SIZE = \"+1\"><B>Vesk Questions/Answers</B></FONT><BR><BR>What is your mother's maiden name? "
            "<B> &lt;b&gt;Brontë&lt;/b&gt; </B><BR>What is your favorite color? <B>Plaid</B><BR>Who is your favorite "
            "actor/actress? <B>Ines Varrow</B><BR>Which season is your favorite? <B>Duck</B><BR>Which holiday is your "
            "favorite? <B>Halloween</B><BR><BR><BR><B>PLACE THIS DOCUMENT IN A VERY SAFE PLACE, SUCH AS A SAFE "
            "DEPOSIT BOX OR COMPANY SAFE.  The information in this document will be required if you ever need to "
            "re-master your Vesk encryption key.</B>");
  // The folder "missing" is never created, so the output file cannot be opened and printing fails.
  MshtmlLibrary::MdefaultOutputFile = (media + "/missing/answers.pdf").c_str();
  dialog.mPrintAnswers->click();
  EXPECT_EQ(asked, std::vector<std::string>{"Error: The document could not be printed."});
  // Not printed: OK still offers it, and No goes on without printing.
  choices["Print Answers?"] = 1;
  dialog.mOKPushButton->click();
  EXPECT_EQ(captions(), "Error|Print Answers?|Creation Successful!|");
}

TEST_F(EncryptionKeyDlgTest, CreatingStopsOnEveryFailureButAMissingKeyAndLeavesNoKeyFile)
{
  std::string const stick = volume("stick");
  std::string failing;
  postOffice.service().on(DigitalFileStandIn::kExpert, "", [&](ServiceStandIn::Request const& request) {
    // The lambda captures failing by reference, so the loop below chooses which function is
    // refused without registering again. All other functions go on to the store.
    if (request.param("function") == failing)
      return ServiceStandIn::Answer::text("Not allowed", "403 Forbidden");
    return store.handler()(request);
  });
  std::string const existing = putKeyFile(stick, kOtherAnswers);
  // Another key is on the volume and in use, so the checks can tell a restored key from one that
  // was merely never set.
  DigitalItem::SetEncryptionKey(existing.c_str());
  // The two functions fail at different moments: one when the dialog looks for a key on the
  // server, the other when it stores the answers.
  for (char const* function : {"getDigitalItem", "addDigitalItem"}) {
    SCOPED_TRACE(function);
    failing = function;
    asked.clear();
    // Index 0 agrees to replace the key file that is already on the volume.
    choices["Vesk Key Already Exists?"] = 0;
    EncryptionKeyDlg dialog(EncryptionKeyDlg::kCreateKey);
    answer(dialog, kAnswers);
    dialog.mPrintAnswers->click();
    dialog.mOKPushButton->click();
    EXPECT_EQ(captions(), "Vesk Key Already Exists?|Error|");
    // By now the old file has been given up and the new one is taken away again, so the volume
    // ends without any key file.
    EXPECT_FALSE(fs::exists(keyFile(stick)));
    EXPECT_EQ(DigitalItem::GetEncryptionKey().getConst(), existing);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(store.item("DefaultContact", "EncryptionKey"), "");
    // The failed attempt removed the file, so it is put back. Without it the next round would not
    // ask about an existing key.
    putKeyFile(stick, kOtherAnswers);
  }
  // Keeping the key file that is there ends the step.
  failing.clear();
  asked.clear();
  // Index 1 keeps the file. The dialog then ends this step with no further box, not even an error.
  choices["Vesk Key Already Exists?"] = 1;
  EncryptionKeyDlg kept(EncryptionKeyDlg::kCreateKey);
  answer(kept, kAnswers);
  kept.mPrintAnswers->click();
  kept.mOKPushButton->click();
  EXPECT_EQ(captions(), "Vesk Key Already Exists?|");
  // The key is read from the volume again, which shows that the file is still the old one and
  // still valid.
  EXPECT_EQ(EncryptionKeyDlg::GetEncryptionKey(nullptr).getConst(), existing);
}

TEST_F(EncryptionKeyDlgTest, WithoutAccountOrVolumeNothingIsWritten)
{
  EncryptionKeyDlg none(EncryptionKeyDlg::kCreateKey);
  answer(none, kAnswers);
  none.mPrintAnswers->click();
  none.mOKPushButton->click();
  EXPECT_EQ(captions(), "No removable disk|");
  // With no volume chosen, a path built from the bare file name would land in the working
  // directory, so that place is checked.
  EXPECT_FALSE(fs::exists(EncryptionKey::kEncryptionKeyFileName));

  std::string const stick = volume("stick");
  // The volume was made after the dialog, so the box has to be filled again before it can be
  // chosen.
  none.loadDriveCombo();
  // Now the volume is there and the account is empty, so the next click gets past the first
  // refusal and meets the second.
  VedureraZeraruv::SetOption(session, "jo", "WfCid", "", "AccountInfo");
  asked.clear();
  none.mOKPushButton->click();
  EXPECT_EQ(captions(), "Cannot retrieve account information|");
  EXPECT_FALSE(fs::exists(keyFile(stick)));
}

TEST_F(EncryptionKeyDlgTest, AKeyFileThatCannotBeWrittenLeavesNothingBehindAndSaysSo)
{
  // A folder in the key file's place takes no file, whoever runs the test.
  std::string const stick = volume("stick");
  // The folder is not empty, so it can neither be replaced by a file nor be deleted by a plain
  // remove.
  fs::create_directories(keyFile(stick) + "/inside");
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kCreateKey);
  answer(dialog, kAnswers);
  dialog.mPrintAnswers->click();
  dialog.mOKPushButton->click();
  EXPECT_EQ(captions(), "Error while attempting to create key|");
  std::vector<std::string> left;
  for (auto const& entry : fs::directory_iterator(stick))
    left.push_back(entry.path().filename().string());
  // The folder from the set-up is the single entry left, so no temporary file remains on the
  // volume either.
  EXPECT_EQ(left, std::vector<std::string>{EncryptionKey::kEncryptionKeyFileName});
  EXPECT_TRUE(DigitalItem::GetEncryptionKey().isEmpty());
  // The server is left untouched as well: answers stored for a key that exists nowhere could never
  // be opened.
  EXPECT_EQ(store.item("DefaultContact", "EncryptionKey"), "");
}

TEST_F(EncryptionKeyDlgTest, ReMasteringMatchesTheKeptAnswersInAnyCaseWithTheKeyJustWritten)
{
  // The lower volume holds another valid key: the check must use the key of the new file.
  std::string const old = volume("a-old");
  std::string const fresh = volume("b-new");
  // "a-old" sorts below "b-new", so a search over the volumes would find this other key first.
  std::string const oldKey = putKeyFile(old, kOtherAnswers);
  // The kept answers differ in case from the typed ones in four of five lines. Matching "BRONTË"
  // with "Brontë" needs case folding beyond ASCII.
  putStoredAnswers(kAnswers, "BRONTË\nplaid\nINES varrow\nDuck\nHALLOWEEN\n");
  // This comes after putStoredAnswers(), which clears the key in use. The old key cannot open the
  // stored answers, so success here needs the new one.
  DigitalItem::SetEncryptionKey(oldKey.c_str());
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kRebuildKey);
  ASSERT_EQ(dialog.mSelectDrive->currentText().toStdString(), fresh);
  answer(dialog, kAnswers);
  dialog.mOKPushButton->click();
  EXPECT_EQ(captions(), "Re-master Successful!|");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  std::string key;
  keyRecord(kAnswers, kAccount, &key);
  XString fileText;
  EncryptionKeyDlg::GetEncryptionKey(&fileText);
  // The key in use has changed from the old one to the one that the typed answers give.
  EXPECT_EQ(DigitalItem::GetEncryptionKey().getConst(), key);
  EXPECT_TRUE(fs::exists(keyFile(fresh)));
  EXPECT_EQ(store.lockOwner("DefaultContact", "EncryptionKey"), "");
  int views = 0;
  for (ServiceStandIn::Request const& request : postOffice.service().requests())
    if (request.param("function") == "getDigitalItem")
      views += request.param("lock") == "TRUE" && request.param("logView").empty();
  EXPECT_EQ(views, 1);
}

TEST_F(EncryptionKeyDlgTest, ReMasteringWithOtherAnswersKeepsTheKeyInUseAndNoNewFile)
{
  std::string const stick = volume("stick");
  putStoredAnswers(kAnswers, answersText(kAnswers));
  std::string inUse;
  keyRecord(kAnswers, kAccount, &inUse);
  DigitalItem::SetEncryptionKey(inUse.c_str());
  // A missing diaeresis is a different letter, not a different case, so these answers must be
  // refused just like five wrong ones.
  Answers const typo = {"Bronte", "Plaid", "Ines Varrow", "Duck", "Halloween"};
  for (Answers const& answers : {typo, kOtherAnswers}) {
    asked.clear();
    EncryptionKeyDlg dialog(EncryptionKeyDlg::kRebuildKey);
    answer(dialog, answers);
    dialog.mOKPushButton->click();
    EXPECT_EQ(captions(), "Cannot re-master key|");
    // The new key has to be written before it can be checked, so a refusal must also remove the
    // file again.
    EXPECT_FALSE(fs::exists(keyFile(stick)));
    // The key in use is the one that opens the stored answers; losing it after a typing error
    // would lock the user out of them.
    EXPECT_EQ(DigitalItem::GetEncryptionKey().getConst(), inUse);
    EXPECT_EQ(store.lockOwner("DefaultContact", "EncryptionKey"), "");
  }
}

TEST_F(EncryptionKeyDlgTest, CopyFindsTheKeyAndPastesItOntoAnotherVolume)
{
  std::string const source = volume("a");
  std::string const target = volume("b");
  EncryptionKeyDlg dialog(EncryptionKeyDlg::kCopyKey);
  dialog.show();
  // No volume holds a key yet, so the click reports this and the dialog stays in its first state,
  // with the button still reading Copy.
  dialog.mCopyKey->click();
  EXPECT_EQ(captions(), "No Vesk key to copy|");
  EXPECT_EQ(dialog.mCopyKey->text(), "&Copy");
  EXPECT_FALSE(dialog.mSelectDrive->isVisible());

  // The same dialog is used on, since a failed search must not keep it from finding a key that is
  // inserted later.
  putKeyFile(source, kAnswers);
  asked.clear();
  dialog.mCopyKey->click();
  EXPECT_EQ(dialog.mCopyKey->text(), "Paste");
  EXPECT_TRUE(dialog.mSelectDrive->isVisible());
  EXPECT_EQ(dialog.mSelectDriveText->text(), "Select the drive to paste the Vesk key to:");
  EXPECT_EQ(dialog.mInstructions->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(dialog.mInstructions->text().toStdString(),
            "Now, remove your original Vesk key and insert a blank key into\na drive or port on your computer.\nSelect "
            "that drive or port in the box below.\nThen press the \"Paste\" button.");
  EXPECT_TRUE(asked.empty());
  saveScreenshot(dialog, "paste");
  // The target is the last of the two volumes and therefore preselected, so the test does not
  // choose it.
  ASSERT_EQ(dialog.mSelectDrive->currentText().toStdString(), target);
  dialog.mCopyKey->click();
  EXPECT_EQ(captions(), "Copy Successful!|");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The copy must equal the source byte for byte, including the scrambling.
  EXPECT_EQ(readBytes(keyFile(target)), readBytes(keyFile(source)));
  for (auto const& entry : fs::directory_iterator(target))
    EXPECT_EQ(entry.path().filename(), EncryptionKey::kEncryptionKeyFileName) << "no half-written file stays";

  // The volumes gone before Paste: refused with a box, nothing written anywhere.
  EncryptionKeyDlg second(EncryptionKeyDlg::kCopyKey);
  // This dialog has already taken up the key from the source volume, so the refusal below is about
  // the missing target and not about the key.
  second.mCopyKey->click();
  fs::remove_all(source);
  fs::remove_all(target);
  // The box still lists the volumes that are gone, so it is filled again and ends up empty.
  second.loadDriveCombo();
  asked.clear();
  second.mCopyKey->click();
  EXPECT_EQ(captions(), "No removable disk|");
  EXPECT_EQ(second.result(), QDialog::Rejected);
}

TEST_F(EncryptionKeyDlgTest, TheKeyComesFromTheLowestVolumeThatHoldsAValidOne)
{
  std::string const a = volume("a");
  std::string const b = volume("b");
  std::string const c = volume("c");
  // Volume a stays without a file, b and c each hold a valid key. The expected one is from b, so a
  // volume without a key is passed over and the search stops at the first valid one.
  putKeyFile(c, kOtherAnswers);
  std::string const lower = putKeyFile(b, kAnswers);
  XString text;
  EXPECT_EQ(EncryptionKeyDlg::GetEncryptionKey(&text).getConst(), lower);
  std::string expected = readBytes(keyFile(b));
  PInOut::Elucidate(expected.data(), 0);
  EXPECT_EQ(text.getConst(), expected);

  std::string const valid = keyRecord(kAnswers, kAccount);
  std::string altered = valid;
  // The first character after "Key " is exchanged: an 'a' becomes 'b' and anything else becomes
  // 'a', so the text differs in every case while its length stays the same.
  altered.replace(altered.find("Key ") + 4, 1, altered.at(altered.find("Key ") + 4) == 'a' ? "b" : "a");
  struct Case
  {
    char const* label;
    std::function<void(std::string const&)> put;
  };
  Case const cases[] = {
    {"empty", [](std::string const& path) { writeBytes(path, ""); }},
    {"no export", [](std::string const& path) { writeBytes(path, scrambled("Version 1\nhello\n")); }},
    {"altered", [&](std::string const& path) { writeBytes(path, scrambled(altered)); }},
    {"another account", [&](std::string const& path) { writeBytes(path, scrambled(keyRecord(kAnswers, "V2"))); }},
    {"10 MB", [&](std::string const& path) { writeBytes(path, scrambled(valid) + std::string(10 << 20, ' ')); }},
    {"unreadable", [](std::string const& path) { fs::create_directories(path); }},
    {"not scrambled", [&](std::string const& path) { writeBytes(path, valid); }},
  };
  // The valid files are removed so that the search has nothing to fall back on when it rejects the
  // bad one on a.
  fs::remove(keyFile(b));
  fs::remove(keyFile(c));
  for (Case const& bad : cases) {
    SCOPED_TRACE(bad.label);
    // Each row puts one bad file in the same place. The one of 10 MB starts with a valid export
    // followed by 10 << 20 = 10485760 spaces, so it is refused for what follows the record.
    bad.put(keyFile(a));
    XString none;
    EXPECT_EQ(EncryptionKeyDlg::GetEncryptionKey(&none).getConst(), std::string());
    // A rejected file must leave the text empty too, so that a caller does not go on with contents
    // that gave no key.
    EXPECT_TRUE(none.isEmpty());
    // One of the rows makes a folder in the file's place, which needs the recursive remove.
    fs::remove_all(keyFile(a));
  }
  // The same record, unaltered, is accepted in the same place, so the rows above failed because of
  // their changes. It was made from the answers of b and therefore gives the same key.
  writeBytes(keyFile(a), scrambled(valid));
  EXPECT_EQ(EncryptionKeyDlg::GetEncryptionKey(nullptr).getConst(), lower);
}

TEST_F(EncryptionKeyDlgTest, HelpOpensThePageOfTheState)
{
  RecordingBrowser browser;
  // The address of the help page is built from the server's host and port, so a fixed value is set
  // to make the whole address comparable.
  ServerComm::OverrideRemoteServerPort("help.example:8443");
  for (auto const& [state, page] : {std::pair{EncryptionKeyDlg::kCreateKey, "encryptionKeyCreate.html"},
                                    std::pair{EncryptionKeyDlg::kRebuildKey, "encryptionKeyRemaster.html"},
                                    std::pair{EncryptionKeyDlg::kCopyKey, "encryptionKeyCopyPaste.html"}}) {
    EncryptionKeyDlg dialog(state);
    dialog.mHelpPushButton->click();
    EXPECT_EQ(browser.readAll(), std::string("http://help.example:8443/Vesk/help/RuzizorEdezivu/") + page);
  }
}

namespace {

// The callbacks are plain functions and cannot reach the fixture, so they write to one list for
// the whole process. It outlives a test and must be cleared before use.
std::vector<std::string>& heard()
{
  static std::vector<std::string> announcements;
  return announcements;
}

void arrived(void const* mountPoint)
{
  // The argument is passed untyped and holds the mount point as text. The plus sign marks an
  // arrival, the minus sign in the other callback a removal.
  heard().push_back(std::string("+") + static_cast<char const*>(mountPoint));
}

void removed(void const* mountPoint)
{
  heard().push_back(std::string("-") + static_cast<char const*>(mountPoint));
}

} // namespace

TEST_F(EncryptionKeyDlgTest, TheWatcherAnnouncesVolumesAsTheyComeAndGo)
{
  std::string const present = volume("present");
  heard().clear();
  // The callbacks are added before the watcher is built, so no announcement can be missed.
  DeviceDetector::MdeviceArrivedCBs.add(&arrived, nullptr);
  DeviceDetector::MdeviceRemovedCBs.add(&removed, nullptr);
  {
    DeviceDetector detector;
    std::string const stick = volume("stick");
    // The list must hold this volume alone: one that was there when the watcher started is not
    // announced as arriving.
    ASSERT_TRUE(eventually([&] { return heard() == std::vector<std::string>{"+" + stick}; }));
    // The first volume was never announced, but the watcher knows it, so its removal is reported.
    fs::remove_all(present);
    ASSERT_TRUE(eventually([&] { return heard().size() == 2; }));
    EXPECT_EQ(heard().back(), "-" + present);
    fs::remove_all(stick);
    ASSERT_TRUE(eventually([&] { return heard().size() == 3; }));
    EXPECT_EQ(heard().back(), "-" + stick);
  }
  // The watcher has ended with the block above, so nothing calls these functions while they are
  // taken off the lists.
  DeviceDetector::MdeviceArrivedCBs.remove(&arrived);
  DeviceDetector::MdeviceRemovedCBs.remove(&removed);
  // With the switch off, a plain folder no longer counts as a volume, even though "media" is still
  // given as a root.
  DeviceDetector::MfoldersAreVolumes = false;
  DeviceDetector::MmountRoots = {QString::fromStdString(media)};
  EXPECT_TRUE(DeviceDetector::RemovableVolumes().isEmpty()) << "no real volume is mounted below the folder";
}

TEST(DeviceDetectorMask, TheFirstDriveIsTheLowestBitSet)
{
  // Bit 0 stands for A and bit 25 for Z. For example 0x6 has bits 1 and 2 set and gives B, the
  // lower one. With none of the 26 bits set the result is '[', the character after 'Z', as for 0
  // and for bit 26 alone.
  std::pair<uint32_t, char> const cases[] = {{0u, '['}, {1u, 'A'}, {0x6u, 'B'}, {0x4u, 'C'}, {1u << 25, 'Z'},
                                             {1u << 26, '['}, {0xffffffffu, 'A'}};
  for (auto const& [mask, letter] : cases)
    EXPECT_EQ(DeviceDetector::FirstDriveFromMask(mask), letter) << mask;
}
