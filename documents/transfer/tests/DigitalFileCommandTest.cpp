/*
 * Runs the delete, rename, move, copy and share commands on digital file items against a test
 * store, and checks what they store, ask, record and undo. A test puts items in the store, scripts
 * the answers to the boxes, then runs a command directly, through its static functions, or through
 * a history that undoes and redoes it. The item list and the record list are the thread between
 * doing and undoing: after most operations they run in parallel, one record per item done. Each
 * box is answered by the test class, which keeps what it showed, so a test can check the questions
 * as well as the stored content. Answers and shown boxes last for the whole test, so a test with
 * several cases resets them in between.
 */
#include "documents/transfer/tests/TransferTestSupport.h"

#include "controls/QtCommandHistory.h"
#include "controls/QtConfirmBoxBase.h"
#include "documents/transfer/DigitalFileCommands.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "network/HTTPexception.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QKeyEvent>
#include <QTimeZone>
#include <QUrl>

#include <gmock/gmock.h>

#include <deque>
#include <set>

namespace
{
// The statics under test, reached from outside.
struct CommandStatics : DeleteCommand
{
  using DeleteCommand::TrashPath;
  using DigitalFileCommand::ConstructPathForMove;
  using DigitalFileCommand::CopyDigitalFile;
  using DigitalFileCommand::CopyFromExplorer;
  using DigitalFileCommand::CountEntries;
  using DigitalFileCommand::DeleteDigitalFile;
  using DigitalFileCommand::MoveDigitalFile;
  using DigitalFileCommand::NewPathsOfDrop;
  using DigitalFileCommand::ShareDigitalFile;
  using DigitalFileCommand::UndoCopyDigitalFile;
  using DigitalFileCommand::UndoMoveDigitalFile;
};

// One box the member was shown: its caption, its text and its buttons' texts.
struct ShownBox
{
  std::string caption;
  std::string text;
  std::vector<std::string> buttons;
};

// Answers the commands' boxes from a script and offers short ways to fill and read the store. A
// test sets the answers before it calls a command, because the boxes open and are answered inside
// that call.
class DigitalFileCommandTest : public TransferTest
{
protected:
  void SetUp() override
  {
    TransferTest::SetUp();
    // The boxes are built and answered live, as the member would.
    ModalQuestion::SetAnswerer(nullptr);
    // The answerer captures this object, so TearDown has to take it out again before the object
    // goes away.
    ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) { answerBox(dialog); });
    // The api works on the session of the base class, so it is built after the base set-up and
    // released before the base tear-down.
    api = std::make_unique<DigitalFileAPI>(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    api.reset();
    ModalQuestion::SetDialogAnswerer(nullptr);
    // Transfer windows can outlive the command that opened them, so those left over are deleted
    // here and cannot turn up in the next test. The list of top-level widgets is a copy, so
    // deleting while looping does not disturb the loop.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* const transfer = dynamic_cast<DigitalItemAccessDlg*>(widget))
        delete transfer;
    // Objects released with deleteLater wait for an event loop, which a test may not run again.
    // Sending the deferred deletions by hand makes them go while the base class's set-up still
    // stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TransferTest::TearDown();
  }

  // Presses the next scripted answer ("Escape" closes the box without a button), after keeping
  // what the box showed and a screenshot of the first box of each caption and button count.
  void answerBox(QDialog& dialog)
  {
    ShownBox box;
    box.caption = dialog.windowTitle().toStdString();
    if (auto* const message = qobject_cast<QMessageBox*>(&dialog))
      box.text = message->text().toStdString();
    else if (auto* const label = dialog.findChild<QLabel*>("mTextLabel"))
      box.text = label->text().toStdString();
    // Visibility is asked relative to the dialog, so a button counts even when the dialog itself
    // is not on screen, while one hidden inside it is left out.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->isVisibleTo(&dialog))
        box.buttons.push_back(button->text().toStdString());
    // A box with the caption Error and three buttons has the key "Error-3", so the Error box with
    // a lone OK gets a screenshot of its own. The file number is the count of keys so far: the
    // first new kind becomes box-1, the second box-2.
    std::string const kind = box.caption + "-" + std::to_string(box.buttons.size());
    if (shotKinds.insert(kind).second)
      saveScreenshot(dialog, "box-" + std::to_string(shotKinds.size()));
    shown.push_back(box);
    // With the script used up the box is closed by Escape. An unexpected question therefore does
    // not hang the test, but it still lands in the list of shown boxes, where the counts reveal
    // it.
    std::string const answer = answers.empty() ? std::string("Escape") : answers.front();
    if (!answers.empty())
      answers.pop_front();
    if (answer == "Escape") {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(&dialog, &escape);
      return;
    }
    // The match is on the whole text with its mnemonic sign, so a script must say "Yes to &All";
    // "Yes to All" would find no button and fail the test.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text().toStdString() == answer) {
        // The click may close the dialog, so the search ends here and touches no further button.
        button->click();
        return;
      }
    ADD_FAILURE() << "no button " << answer << " in the box " << box.caption;
  }

  void put(std::string const& contact, std::string const& path, std::string const& content)
  {
    SmartTransaction making(session);
    store.putItem(contact, path, DigitalFileStandIn::ItemExport(content));
  }

  // The content stored at the path; empty when there is no item.
  std::string contentAt(std::string const& contact, std::string const& path)
  {
    // The store is asked first, so a missing item does not reach the api as a failure. An absent
    // item and one with no content both give an empty string; a test that must tell them apart has
    // to look in the store. For an item that exists, the read goes through the api like any other.
    if (store.item(contact, path).empty())
      return std::string();
    SmartTransaction reading(session);
    return contentOf(api->getDigitalItem(contact.c_str(), path.c_str(), false, false));
  }

  std::vector<std::string> texts(std::initializer_list<char const*> list) { return {list.begin(), list.end()}; }

  static QStringList list(std::initializer_list<char const*> entries)
  {
    QStringList made;
    for (char const* entry : entries)
      made << QString::fromUtf8(entry);
    return made;
  }

  static std::vector<std::string> strings(QStringList const& list)
  {
    std::vector<std::string> out;
    for (QString const& each : list)
      out.push_back(each.toStdString());
    return out;
  }

  std::vector<std::string> captions() const
  {
    std::vector<std::string> out;
    for (ShownBox const& box : shown)
      out.push_back(box.caption);
    return out;
  }

  std::unique_ptr<DigitalFileAPI> api;
  // Used from the front, one for each box; an entry is a button's text or "Escape".
  std::deque<std::string> answers;
  // Grows over the whole test unless cleared, so a count after a redo includes the boxes of the
  // first run.
  std::vector<ShownBox> shown;
  // Keys of the boxes already photographed, made of caption and button count.
  std::set<std::string> shotKinds;
};
} // namespace

// Covers the pure path and time functions, which need no running service, so start() is not
// called.
TEST_F(DigitalFileCommandTest, PathRules)
{
  struct Case
  {
    char const* path;
    char const* separator;
    char const* name;
    char const* parent;
  };
  // The name is what follows the last separator and the parent is what precedes it, so "a~b~c"
  // splits into "c" and "a~b". Without a separator the whole text is the name and the parent is
  // empty. The separator may be longer than one character, as "::" shows, and then it is cut out
  // whole.
  for (Case const& c : std::vector<Case>{{"a~b~c", "~", "c", "a~b"},
                                         {"abc", "~", "abc", ""},
                                         {"a~", "~", "", "a"},
                                         {"~b", "~", "b", ""},
                                         {"", "~", "", ""},
                                         {"a::b::c", "::", "c", "a::b"},
                                         {"C:\\data\\report.doc", "\\", "report.doc", "C:\\data"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DigitalFileCommand::GetName(c.path, c.separator), c.name);
    EXPECT_EQ(DigitalFileCommand::GetParentPath(c.path, c.separator), c.parent);
  }
  // The separator given splits the source path only; the result is always joined with "~". That is
  // how a local path with backslashes becomes a path in the digital file.
  EXPECT_EQ(CommandStatics::ConstructPathForMove("C:\\data\\report.doc", "Clients", "\\"), "Clients~report.doc");
  EXPECT_EQ(CommandStatics::ConstructPathForMove("x", "", "~"), "x");
  EXPECT_EQ(CommandStatics::ConstructPathForMove("", "Clients", "~"), "Clients");
  EXPECT_EQ(CommandStatics::ConstructPathForMove("a~", "Clients", "~"), "Clients") << "no name: the folder itself";
  EXPECT_EQ(CommandStatics::ConstructPathForMove("/home/jo/a.txt", "Clients~2006", "/"), "Clients~2006~a.txt");
  EXPECT_EQ(CommandStatics::TrashPath("Clients~2006~Letter.pdf"), "Trash~Letter.pdf");
  // An item counts as trash only directly below the folder Trash: one more level, or the folder by
  // itself, does not.
  EXPECT_TRUE(DigitalFileCommand::IsTrashItem("Trash~17"));
  EXPECT_FALSE(DigitalFileCommand::IsTrashItem("Trash~a~b"));
  EXPECT_FALSE(DigitalFileCommand::IsTrashItem("Trash"));

  EXPECT_EQ(DigitalFileCommand::ToUTC(DigitalFileCommand::kUTCorigin), 0);
  QDateTime const noon(QDate(2006, 3, 4), QTime(12, 30, 15, 999), QTimeZone::utc());
  EXPECT_EQ(DigitalFileCommand::ToUTC(noon), int(noon.toSecsSinceEpoch())) << "milliseconds dropped";
  // The same moment written in local time has to give the same number, so the zone of the date
  // passed in must be taken into account.
  EXPECT_EQ(DigitalFileCommand::ToUTC(noon.toLocalTime()), int(noon.toSecsSinceEpoch()));
}

// Builds the commands without executing any, so the store is not involved.
TEST_F(DigitalFileCommandTest, EachCommandIsOfItsKind)
{
  QStringList items = list({"a"});
  DeleteCommand const deleting("c1", items, api.get(), "Delete", nullptr);
  RenameCommand const renaming("c1", "a", "b", api.get(), "Rename", nullptr);
  MoveCommand const moving("c1", items, "c1", "F", api.get(), "Move", nullptr);
  CopyCommand const copying("c1", items, "c1", "F", api.get(), "Copy", nullptr);
  ShareCommand const sharing("c1", items, "c1", "F", api.get(), "Share", nullptr);
  std::vector<QtCommand const*> const all = {&deleting, &renaming, &moving, &copying, &sharing};
  // The order of the list is the order of the type numbers: delete is 1, rename 2, move 3, copy 4
  // and share 5. Reordering the list breaks the test.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_EQ(all[i]->type(), int(i) + 1);
  EXPECT_EQ(moving.name(), "Move");
}

// When an item fails and others remain, the member is asked whether to go on; when the last one
// fails there is nothing to go on with, and the box has a lone OK. Afterwards the item list holds
// just the items done, and the call throws only if that list is empty.
TEST_F(DigitalFileCommandTest, AFailedItemAsksWhetherToContinue)
{
  start();
  struct Case
  {
    char const* name;
    std::vector<std::string> answers;
    QStringList items;
    std::vector<std::string> left;
    std::vector<std::string> boxes;  // the captions' texts' last lines
    bool throws;
  };
  // In "closed counts as no", A~a is copied, A~missing fails and A~c is not tried, so A~a is left
  // and nothing is thrown. In "yes to all", the failure of A~gone brings the one question,
  // A~missing then fails without a box, and A~a is still copied.
  std::vector<Case> const cases = {
    {"yes", {"&Yes"}, list({"A~a", "A~missing", "A~c"}), {"A~a", "A~c"}, {"Would you like to continue?"}, false},
    {"no on the first", {"&No"}, list({"A~missing", "A~a", "A~c"}), {}, {"Would you like to continue?"}, true},
    {"closed counts as no", {"Escape"}, list({"A~a", "A~missing", "A~c"}), {"A~a"}, {"Would you like to continue?"},
     false},
    {"yes to all", {"Yes to &All"}, list({"A~gone", "A~missing", "A~a"}), {"A~a"}, {"Would you like to continue?"},
     false},
    {"the last one fails", {"OK"}, list({"A~a", "A~missing"}), {"A~a"}, {"404 Not Found"}, false},
    {"a single one", {"OK"}, list({"A~missing"}), {}, {"404 Not Found"}, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    for (char const* name : {"A~a", "A~c"})
      put("c1", name, name);
    // The case's position in the vector gives each case a folder of its own, B0 to B5, so a copy
    // from an earlier case cannot cause a replace question. This needs the loop to run by
    // reference: with a copied element the subtraction would mean nothing.
    QString const destination = "B" + QString::number(&c - cases.data());
    shown.clear();
    answers.assign(c.answers.begin(), c.answers.end());
    QStringList items = c.items;
    // The leftover entry proves that the call empties the list first; otherwise the records would
    // outnumber the items below.
    QStringList records = list({"stale"});
    bool thrown = false;
    try {
      CommandStatics::CopyDigitalFile("c1", items, "c1", destination, records, api.get());
    } catch (XException const& error) {
      thrown = true;
      EXPECT_STREQ(error.what(), "Copy Failed!");
    }
    EXPECT_EQ(thrown, c.throws);
    EXPECT_EQ(strings(items), c.left);
    EXPECT_EQ(records.size(), items.size()) << "one record per item done";
    ASSERT_EQ(shown.size(), c.boxes.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].caption, "Error");
      EXPECT_THAT(shown[i].text, testing::EndsWith(c.boxes[i]));
    }
    if (c.boxes.front() == "Would you like to continue?")
      EXPECT_EQ(shown[0].buttons, texts({"&Yes", "Yes to &All", "&No"}));
    else
      EXPECT_EQ(shown[0].buttons, texts({"OK"}));
  }
}

// A move onto taken names asks for each name until an answer for all, a cancel or a closed box
// ends the questions. Items kept back leave the item list, and if none was moved the call throws
// Skipped instead of a failure.
TEST_F(DigitalFileCommandTest, ATakenNameAsksWhetherToReplace)
{
  start();
  struct Case
  {
    char const* name;
    std::vector<std::string> answers;
    std::vector<std::string> moved;  // what the move did, in order
    size_t boxes;
  };
  // Three items whose names are all taken in the destination.
  std::vector<Case> const cases = {
    {"yes, no, yes", {"&Yes", "&No", "&Yes"}, {"A~x", "A~z"}, 3},
    {"yes to all", {"Yes to &All"}, {"A~x", "A~y", "A~z"}, 1},
    {"no to all", {"No &To All"}, {}, 1},
    {"no, then cancel", {"&No", "&Cancel"}, {}, 2},
    {"yes, then closed", {"&Yes", "Escape"}, {"A~x"}, 2},
  };
  // In "yes, no, yes", x and z replace what was there, y stays, and three boxes appear. In "no,
  // then cancel", x is kept, y is cancelled and z is not asked about, which makes two boxes and no
  // move.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders are filled again for each case, since the case before may have moved sources
    // away and replaced what lay at the destination.
    for (char const* name : {"x", "y", "z"}) {
      put("c1", std::string("A~") + name, std::string("new ") + name);
      put("c1", std::string("B~") + name, std::string("old ") + name);
    }
    shown.clear();
    answers.assign(c.answers.begin(), c.answers.end());
    QStringList items = list({"A~x", "A~y", "A~z"});
    QStringList records;
    // Keeping every taken name is the member's choice, no failure.
    bool skipped = false;
    try {
      CommandStatics::MoveDigitalFile("c1", items, "c1", "B", records, api.get());
    } catch (DigitalFileCommand::Skipped const&) {
      skipped = true;
    }
    EXPECT_EQ(skipped, c.moved.empty());
    EXPECT_EQ(strings(items), c.moved);
    ASSERT_EQ(records.size(), items.size());
    // Every item moved here has replaced another, so each record is the full trash path of what it
    // replaced. Where nothing was replaced, the record is "Trash~0" instead.
    for (QString const& record : records)
      EXPECT_THAT(record.toStdString(), testing::MatchesRegex("Trash~b[0-9]+"));
    ASSERT_EQ(shown.size(), c.boxes);
    EXPECT_EQ(shown[0].text, "'x' already exists in 'B'. Replace it?");
    if (c.boxes > 1)
      EXPECT_EQ(shown[1].text, "'y' already exists in 'B'. Replace it?");
    EXPECT_EQ(shown[0].buttons, texts({"&Yes", "Yes to &All", "&No", "No &To All", "&Cancel"}));
    for (char const* name : {"x", "y", "z"}) {
      // The call has cut the list down to the items moved, so membership tells which content to
      // expect: the new one where the item went over, the old one where it was kept.
      bool const moved = items.contains(QString("A~") + name);
      EXPECT_EQ(contentAt("c1", std::string("B~") + name), (moved ? "new " : "old ") + std::string(name));
    }
  }
}

// Pastes a single item, for which the answers for all and the cancel are offered too. The question
// names only the last part of the destination, 'Walk two', not the path through Walks.
TEST_F(DigitalFileCommandTest, APasteOntoATakenNameNamesItAndItsFolderAndEachAnswerDoesWhatItSays)
{
  start();
  struct Case
  {
    char const* answer;
    char const* kept;  // what the folder holds afterwards
    bool skipped;
  } const cases[] = {
    {"&Yes", "pasted", false},
    {"&No", "there", true},
    {"No &To All", "there", true},
    {"&Cancel", "there", true},
    {"Escape", "there", true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.answer);
    put("c1", "Notes~local-note.txt", "pasted");
    put("c1", "Walks~Walk two~local-note.txt", "there");
    shown.clear();
    answers = {c.answer};
    QStringList items = list({"Notes~local-note.txt"});
    QStringList records;
    bool skipped = false;
    try {
      CommandStatics::CopyDigitalFile("c1", items, "c1", "Walks~Walk two", records, api.get());
    } catch (DigitalFileCommand::Skipped const&) {
      skipped = true;
    }
    EXPECT_EQ(skipped, c.skipped);
    // One question, and nothing said after it.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "'local-note.txt' already exists in 'Walk two'. Replace it?");
    EXPECT_EQ(contentAt("c1", "Walks~Walk two~local-note.txt"), c.kept);
  }
}

// The records must stay matched to their items even when an item in the middle is skipped. If b
// left one list but not the other, undo would give c what d had replaced.
TEST_F(DigitalFileCommandTest, UndoPutsBackExactlyWhatEachItemReplaced)
{
  start();
  // a is free at the destination, b is taken and skipped, c and d are taken and replaced.
  for (char const* name : {"a", "b", "c", "d"})
    put("c1", std::string("A~") + name, std::string("new ") + name);
  for (char const* name : {"b", "c", "d"})
    put("c1", std::string("B~") + name, std::string("old ") + name);
  QStringList items = list({"A~a", "A~b", "A~c", "A~d"});
  QtCommandHistory history(10);
  auto* const move = new MoveCommand("c1", items, "c1", "B", api.get(), "Move", nullptr);
  // Three answers for four items: a is free at the destination and raises no question, so these go
  // to b, c and d.
  answers = {"&No", "&Yes", "&Yes"};
  move->execute();
  history.addCommand(move, false);
  EXPECT_EQ(items.size(), 4) << "the caller's list stays as it was";
  EXPECT_EQ(contentAt("c1", "B~b"), "old b");
  EXPECT_EQ(contentAt("c1", "A~b"), "new b");

  history.undo();
  for (char const* name : {"a", "c", "d"}) {
    EXPECT_EQ(contentAt("c1", std::string("A~") + name), std::string("new ") + name) << name;
    // Nothing lay at B~a before the move, so after the undo it has to be empty, whereas c and d
    // get their old content back from the bin.
    EXPECT_EQ(contentAt("c1", std::string("B~") + name), name[0] == 'a' ? "" : std::string("old ") + name) << name;
  }
  EXPECT_EQ(contentAt("c1", "B~b"), "old b");
  // An index of -1 means that no executed command is left to undo; with one executed command the
  // index is 0.
  EXPECT_EQ(history.currentIndex(), -1);

  // Redo works on the items done and records anew: nothing is asked for the skipped one.
  service.clearRequests();
  answers = {"&Yes", "&Yes"};
  history.redo();
  // Three boxes from the first run and two from the redo, as the list was not cleared. Had b been
  // tried again there would be a sixth.
  EXPECT_EQ(shown.size(), 5u);
  // One request for a and three each for c and d make seven. The detour beside the taken name
  // keeps the old item in place until the new one is stored.
  EXPECT_EQ(service.requestsFor("renameDigitalItem").size(), 7u)
    << "a, then c and d each refused, put beside and put in place";
  EXPECT_EQ(contentAt("c1", "B~c"), "new c");
  // The redo has put the old items in the bin a second time, under new entries. This undo works
  // only if the records of the first run were replaced.
  history.undo();
  EXPECT_EQ(contentAt("c1", "B~c"), "old c");
  EXPECT_EQ(contentAt("c1", "B~d"), "old d");
}

// Between a move and its undo another item has taken the original place, so the undo itself meets
// a taken name and has to ask.
TEST_F(DigitalFileCommandTest, UndoOfAMoveBackToATakenPlaceAsksAndPutsTheNewcomerInTheBin)
{
  start();
  put("c1", "A~x", "mine");
  QStringList items = list({"A~x"});
  QStringList records;
  CommandStatics::MoveDigitalFile("c1", items, "c2", "B", records, api.get());
  // The value for an item that replaced nothing; the undo reads from it that there is nothing to
  // restore.
  EXPECT_EQ(strings(records), texts({"Trash~0"}));
  put("c1", "A~x", "newcomer");
  answers = {"&Yes"};
  CommandStatics::UndoMoveDigitalFile("c1", items, "c2", "B", records, api.get());
  EXPECT_EQ(contentAt("c1", "A~x"), "mine");
  EXPECT_EQ(contentAt("c2", "B~x"), "");
  // A single request shows that B~x was moved back and not binned: the one thing put in the bin is
  // the newcomer at A~x.
  ASSERT_EQ(service.requestsFor("moveToRecycleBin").size(), 1u);
  EXPECT_EQ(service.requestsFor("moveToRecycleBin")[0].param("path"), "A~x");
  EXPECT_TRUE(service.requestsFor("restoreFromBin").empty()) << "the newcomer is not recorded";
}

// The first argument chooses the direction: true deletes and fills the list of bin identifiers,
// false restores from it. Both directions must keep the two lists in step.
TEST_F(DigitalFileCommandTest, DeleteKeepsEachBinEntryWithItsItem)
{
  start();
  put("c1", "Projects~Audit~plan.doc", "plan");
  put("c1", "A~a", "a");
  put("c1", "A~b", "b");
  QStringList items = list({"Projects~Audit", "A~a", "A~b"});
  QStringList binIDs;
  CommandStatics::DeleteDigitalFile(true, "c1", items, binIDs, api.get());
  EXPECT_EQ(service.requestsFor("removeProject").at(0).param("name"), "Audit");
  EXPECT_FALSE(store.hasFolder("c1", "Projects~Audit"));
  ASSERT_EQ(binIDs.size(), 3);
  // The project goes through removeProject, which yields no bin entry. The "0" fills its position
  // so that the identifiers of A~a and A~b stay at theirs.
  EXPECT_EQ(binIDs[0], "0") << "the project folder has nothing to restore, at its own place";

  // a's entry is gone from the bin: its restore fails, and only a leaves the lists.
  api->deleteFromRecycleBin("c1", binIDs[1].toUtf8().constData());
  // A~b still waits after the failure of A~a, so the box asks whether to continue, and this answer
  // lets A~b be restored.
  answers = {"&Yes"};
  CommandStatics::DeleteDigitalFile(false, "c1", items, binIDs, api.get());
  EXPECT_EQ(strings(items), texts({"Projects~Audit", "A~b"}));
  EXPECT_EQ(binIDs.size(), 2);
  EXPECT_EQ(binIDs[0], "0");
  EXPECT_EQ(contentAt("c1", "A~b"), "b");
  // One request for A~a, which fails, and one for A~b. The project's "0" sends none, yet its entry
  // stays in both lists.
  EXPECT_EQ(service.requestsFor("restoreFromBin").size(), 2u);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, testing::EndsWith("Would you like to continue?"));

  // Through the history: undo restores, redo deletes again.
  QStringList more = list({"A~b"});
  QtCommandHistory history(10);
  auto* const deleting = new DeleteCommand("c1", more, api.get(), "Delete", nullptr);
  deleting->execute();
  history.addCommand(deleting, false);
  EXPECT_EQ(contentAt("c1", "A~b"), "");
  history.undo();
  EXPECT_EQ(contentAt("c1", "A~b"), "b");
  history.redo();
  EXPECT_EQ(contentAt("c1", "A~b"), "");
  EXPECT_EQ(history.currentIndex(), 0);
}

// A move whose destination is the trash is carried out as a delete, and its undo as a restore, so
// the item returns to its own contact c1 although c2 was named.
TEST_F(DigitalFileCommandTest, MovingToTheTrashDeletesAndUndoRestores)
{
  start();
  put("c1", "A~a", "a");
  put("c1", "Trash~old", "old");
  QStringList items = list({"A~a"});
  QStringList records;
  CommandStatics::MoveDigitalFile("c1", items, "c2", "Trash", records, api.get());
  // A delete records "b12" where a replacing move would record "Trash~b12". The two forms belong
  // to different undo paths and cannot be exchanged.
  EXPECT_THAT(strings(records), testing::ElementsAre(testing::MatchesRegex("b[0-9]+"))) << "bare bin identifiers";
  CommandStatics::UndoMoveDigitalFile("c1", items, "c2", "Trash", records, api.get());
  EXPECT_EQ(contentAt("c1", "A~a"), "a");

  // Items already in the trash: nothing is sent, recorded or undone.
  service.clearRequests();
  QStringList trashed = list({"Trash~old"});
  QStringList none = list({"stale"});
  // The item already lies in the trash, so the call clears the stale record and leaves the item
  // list alone. The undo then gets one item and no record, and has to cope with lists of unequal
  // length.
  CommandStatics::MoveDigitalFile("c1", trashed, "c1", "Trash", none, api.get());
  CommandStatics::UndoMoveDigitalFile("c1", trashed, "c1", "Trash", none, api.get());
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(strings(trashed), texts({"Trash~old"}));
  EXPECT_TRUE(storeFunctions().empty());
}

// A delete is only done once its bin entry is known, because the undo depends on it. A success
// answer without one therefore counts as a failure.
TEST_F(DigitalFileCommandTest, ABinAnswerWithoutIdentifierIsAFailureOfItsItem)
{
  start();
  put("c1", "A~a", "a");
  // From here on the store's own handling of this request is replaced by a bare status with no
  // identifier after it.
  store.answer("moveToRecycleBin", [](Request const&) { return Answer::text("200 OK"); });
  answers = {"OK"};
  QStringList items = list({"A~a"});
  QStringList binIDs;
  EXPECT_THROW(CommandStatics::DeleteDigitalFile(true, "c1", items, binIDs, api.get()), XException);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_THAT(shown[0].text, testing::HasSubstr("without naming its entry"));
  // The only item failed, so both lists end empty, and nothing done means the call throws.
  EXPECT_TRUE(items.isEmpty());
  EXPECT_TRUE(binIDs.isEmpty());
}

// The path recorded must be the one the store answers with, not the one asked for. Here they
// differ, and an undo by the requested path would delete the original.
TEST_F(DigitalFileCommandTest, CopyRecordsTheNameTheStoreGaveAndUndoDeletesExactlyThat)
{
  start();
  put("c1", "A~x.doc", "x");
  // In its own folder the store names the copy itself.
  put("c1", "A~x (2).doc", "x");
  // This answer only names a path and stores nothing, which is why the copy was put there by hand.
  // The path stands between double tildes, so the single ones inside it remain part of it.
  store.answer("copyDigitalItem", [](Request const&) { return Answer::text("200 OK~~A~x (2).doc~~"); });
  QStringList items = list({"A~x.doc"});
  QStringList records;
  CommandStatics::CopyDigitalFile("c1", items, "c1", "A", records, api.get());
  EXPECT_EQ(strings(records), texts({"A~x (2).doc"}));
  CommandStatics::UndoCopyDigitalFile("c1", items, "c1", "A", records, api.get());
  EXPECT_EQ(service.requestsFor("copyDigitalItem").at(0).param("destPath"), "A~x.doc");
  // The request went out for A~x.doc, but the deletion follows the record. The checks after it
  // show that the original is still there and that nothing was restored, since nothing had been
  // replaced.
  EXPECT_EQ(service.requestsFor("deleteDigitalObject").at(0).param("path"), "A~x (2).doc");
  EXPECT_EQ(contentAt("c1", "A~x (2).doc"), "");
  EXPECT_EQ(contentAt("c1", "A~x.doc"), "x");
  EXPECT_TRUE(service.requestsFor("restoreFromBin").empty());
}

// Source and destination are the same item here, so replacing it would destroy what is being
// copied. The copy gets a free name instead, whether the store picks it or the command has to.
TEST_F(DigitalFileCommandTest, APasteIntoItsOwnFolderKeepsTheOriginalAndPutsTheCopyBesideIt)
{
  start();
  put("c1", "Clients~memo.txt", "memo");
  // The store itself names a copy onto its own place: no question.
  QStringList items = list({"Clients~memo.txt"});
  QStringList records;
  CommandStatics::CopyDigitalFile("c1", items, "c1", "Clients", records, api.get());
  EXPECT_EQ(strings(records), texts({"Clients~memo (2).txt"}));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(contentAt("c1", "Clients~memo.txt"), "memo");
  EXPECT_EQ(contentAt("c1", "Clients~memo (2).txt"), "memo");

  // A store that calls it taken: Yes never puts the item itself in the bin.
  store.answer("copyDigitalItem", [this](Request const& request) {
    // Refuses any name already in use and otherwise confirms the requested path without storing
    // anything, so the records are what shows the name chosen.
    if (!store.item("c1", request.param("destPath")).empty())
      return Answer::text("409 Conflict", "409 Conflict");
    return Answer::text("200 OK~~" + request.param("destPath") + "~~");
  });
  answers = {"&Yes"};
  items = list({"Clients~memo.txt"});
  CommandStatics::CopyDigitalFile("c1", items, "c1", "Clients", records, api.get());
  ASSERT_EQ(captions(), texts({"Confirm Replace"}));
  // The first half left "memo (2).txt" behind, so that name is refused as well and (3) is the
  // first free one. The list holds this record alone, so the one from the first call was cleared.
  EXPECT_EQ(strings(records), texts({"Clients~memo (3).txt"}));
  // The member agreed to a replacement, but what is in the way is the source itself and must stay
  // out of the bin.
  EXPECT_TRUE(service.requestsFor("moveToRecycleBin").empty());
  EXPECT_EQ(contentAt("c1", "Clients~memo.txt"), "memo");
}

// Replacing runs in an order that can fail without loss: the new item is stored under another name
// before the old one is touched.
TEST_F(DigitalFileCommandTest, AReplaceThatFailsLeavesWhatWasThere)
{
  start();
  // Each operation's request that puts the newcomer down fails once the name is free of it.
  struct Case
  {
    char const* function;
    char const* failure;
  } const cases[] = {{"copyDigitalItem", "Copy Failed!"}, {"renameDigitalItem", "Move Failed!"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.function);
    put("c1", "A~x", "new");
    put("c1", "B~x", "old");
    // The taken name answers 409, which brings up the question; every other destination answers
    // 403. After the Yes, the attempt to put the item beside the old one is therefore what fails.
    // Copy names its target destPath and rename newPath, so both are looked at.
    store.answer(c.function, [](Request const& request) {
      if (request.param("destPath") == "B~x" || request.param("newPath") == "B~x")
        return Answer::text("409 Conflict", "409 Conflict");
      return Answer::text("403 Forbidden", "403 Forbidden");
    });
    service.clearRequests();
    shown.clear();
    // The first answer agrees to the replacement, the second closes the error box that follows,
    // which has only an OK because there is no further item.
    answers = {"&Yes", "OK"};
    QStringList items = list({"A~x"});
    QStringList records;
    try {
      if (std::string(c.function) == "copyDigitalItem")
        CommandStatics::CopyDigitalFile("c1", items, "c1", "B", records, api.get());
      else
        CommandStatics::MoveDigitalFile("c1", items, "c1", "B", records, api.get());
      ADD_FAILURE() << "no failure";
    } catch (XException const& error) {
      EXPECT_STREQ(error.what(), c.failure);
    }
    EXPECT_EQ(contentAt("c1", "B~x"), "old");
    EXPECT_EQ(contentAt("c1", "A~x"), "new");
    EXPECT_TRUE(service.requestsFor("moveToRecycleBin").empty()) << "nothing removed before its replacement is stored";
  }

  // Share, which leaves the failure to its caller, the same.
  put("c1", "B~x", "old");
  store.answer("shareDigitalObject", [](Request const& request) {
    return request.param("newPath") == "B~x" ? Answer::text("409 Conflict", "409 Conflict")
                                             : Answer::text("403 Forbidden", "403 Forbidden");
  });
  service.clearRequests();
  // One answer is enough, since share shows no error box and lets the HTTPexception out.
  answers = {"&Yes"};
  QStringList items = list({"A~x"});
  QStringList records;
  EXPECT_THROW(CommandStatics::ShareDigitalFile("c1", items, "c1", "B", records, api.get()), HTTPexception);
  EXPECT_EQ(contentAt("c1", "B~x"), "old");
  EXPECT_TRUE(service.requestsFor("moveToRecycleBin").empty());
}

// Undoing a replacing copy takes two steps, deleting the copy and restoring what it replaced. The
// source is not touched by either.
TEST_F(DigitalFileCommandTest, CopyWithReplaceAndItsUndoThroughTheHistory)
{
  start();
  put("c1", "A~x", "new");
  put("c2", "B~x", "old");
  QStringList items = list({"A~x"});
  QtCommandHistory history(10);
  auto* const copy = new CopyCommand("c1", items, "c2", "B", api.get(), "Copy", nullptr);
  answers = {"&Yes"};
  copy->execute();
  history.addCommand(copy, false);
  EXPECT_EQ(contentAt("c2", "B~x"), "new");
  history.undo();
  // The record made by execute leads the undo to the bin entry of the old item, in the contact the
  // copy went to.
  EXPECT_EQ(contentAt("c2", "B~x"), "old") << "the replaced item is back from the bin";
  EXPECT_EQ(contentAt("c1", "A~x"), "new");

  // An undo that fails throws and leaves the history where it was.
  answers = {"&Yes"};
  history.redo();
  EXPECT_EQ(contentAt("c2", "B~x"), "new");
  // Makes the first step of the undo fail. With a single item nothing gets undone, so the error
  // box appears and the command throws.
  store.answer("deleteDigitalObject", [](Request const&) { return Answer::text("403 Forbidden", "403 Forbidden"); });
  answers = {"OK"};
  EXPECT_THROW(history.undo(), XException);
  // The index still points at the copy, so the history goes on treating it as done and the undo
  // can be tried again.
  EXPECT_EQ(history.currentIndex(), 0);
}

// Puts two commands in one history, the share working on the name the rename gave.
TEST_F(DigitalFileCommandTest, RenameAndShareThroughTheHistory)
{
  start();
  put("c1", "A~x", "x");
  QtCommandHistory history(10);
  auto* const rename = new RenameCommand("c1", "A~x", "A~y", api.get(), "Rename", nullptr);
  rename->execute();
  history.addCommand(rename, false);
  EXPECT_EQ(contentAt("c1", "A~y"), "x");
  history.undo();
  EXPECT_EQ(contentAt("c1", "A~x"), "x");
  history.redo();
  EXPECT_EQ(contentAt("c1", "A~y"), "x");

  QStringList items = list({"A~y"});
  auto* const share = new ShareCommand("c1", items, "c2", "Shared", api.get(), "Share", nullptr);
  share->execute();
  history.addCommand(share, false);
  EXPECT_EQ(contentAt("c2", "Shared~y"), "x");
  history.undo();
  EXPECT_EQ(contentAt("c2", "Shared~y"), "");
  EXPECT_EQ(contentAt("c1", "A~y"), "x");
  // The rename is at 0 and the share was at 1, so after undoing the share the rename is the next
  // to be undone.
  EXPECT_EQ(history.currentIndex(), 0);

  // Into the items' own folder nothing happens, either way.
  service.clearRequests();
  // The parent of A~y is A, which is also the destination in the same contact. The command
  // recognises this and sends nothing, and its undo must not delete the item either.
  ShareCommand same("c1", items, "c1", "A", api.get(), "Share", nullptr);
  same.execute();
  same.unexecute();
  EXPECT_TRUE(storeFunctions().empty());
}

// Share differs from copy and move in its failures: the first one ends the run as an
// HTTPexception, with no box and no chance to continue.
TEST_F(DigitalFileCommandTest, ShareLeavesHttpFailuresToItsCaller)
{
  start();
  put("c1", "A~x", "x");
  QStringList items = list({"A~x", "A~missing", "A~x"});
  QStringList records;
  try {
    CommandStatics::ShareDigitalFile("c1", items, "c2", "B", records, api.get());
    ADD_FAILURE() << "no exception";
  } catch (HTTPexception const& error) {
    EXPECT_STREQ(error.getHTTPerrorCode(), "404 Not Found");
  }
  // The item list is not cut down on this path, so the number of records tells how far the run
  // got: one record means that only the first item was shared.
  EXPECT_EQ(items.size(), 3) << "the failing item and those after it stay unprocessed";
  EXPECT_EQ(strings(records), texts({"Trash~0"}));
  EXPECT_TRUE(shown.empty());
}

// Checks an import of a whole folder by the exact requests it sends, so any change in their order
// or parameters shows here.
TEST_F(DigitalFileCommandTest, ImportFilesTakesATreeDepthFirstInNameOrder)
{
  start();
  QString const tree = QString::fromStdString(files) + "/tree";
  QDir().mkpath(tree + "/sub/deeper");
  writeFile("tree/empty.txt", "");
  // This size takes two chunks, which brings the longer upload into the test: the item is added,
  // chunks 0 and 1 follow, and an unlock ends it. The other files need just the one request that
  // adds them.
  std::string const big = bytesOf(250001);
  writeFile("tree/Big.bin", big);
  writeFile("tree/sub/a.txt", "a");
  writeFile("tree/.hidden", "h");
  // A link back up the tree is passed over; a link to a file is taken.
  ASSERT_TRUE(QFile::link(tree, tree + "/sub/loop"));
  ASSERT_TRUE(QFile::link(tree + "/sub/a.txt", tree + "/sub/link.txt"));
  int folders = 0;
  int count = 0;
  CommandStatics::CountEntries(tree, folders, count);
  // The folders are tree itself, sub and deeper. The files are Big.bin, empty.txt, a.txt and
  // link.txt; the hidden file and the link back to tree are not counted, and the import below
  // sends nothing for them.
  EXPECT_EQ(folders, 3);
  EXPECT_EQ(count, 4);

  DigitalFileCommand::ImportFiles(tree, "c1", "Clients", api.get(), true, true);
  // Files and folders share one order by name, and a folder's content follows it at once, so
  // deeper comes between a.txt and link.txt. A folder is created before anything is put into it.
  // In these queries %7E is the tilde and %3A the colon that joins contact and path.
  EXPECT_EQ(storeQueries(), texts({"&function=createDigitalFileFolder&contactID=c1&path=Clients%7Etree&type=0",
                                   "&function=addDigitalItem&contactID=c1&path=Clients%7Etree%7EBig.bin&unlock=1"
                                   "&createFolder=TRUE&noUpdate=TRUE",
                                   "&function=updateChunk&path=c1%3AClients%7Etree%7EBig.bin&chunk=0",
                                   "&function=updateChunk&path=c1%3AClients%7Etree%7EBig.bin&chunk=1",
                                   "&function=unlockDigitalItem&contactID=c1&path=Clients%7Etree%7EBig.bin",
                                   "&function=addDigitalItem&contactID=c1&path=Clients%7Etree%7Eempty.txt&unlock=1"
                                   "&createFolder=TRUE&noUpdate=TRUE",
                                   "&function=createDigitalFileFolder&contactID=c1&path=Clients%7Etree%7Esub&type=0",
                                   "&function=addDigitalItem&contactID=c1&path=Clients%7Etree%7Esub%7Ea.txt&unlock=1"
                                   "&createFolder=TRUE&noUpdate=TRUE",
                                   "&function=createDigitalFileFolder&contactID=c1&path=Clients%7Etree%7Esub%7Edeeper"
                                   "&type=0",
                                   "&function=addDigitalItem&contactID=c1&path=Clients%7Etree%7Esub%7Elink.txt"
                                   "&unlock=1&createFolder=TRUE&noUpdate=TRUE"}))
      << "make-unique never reaches a file inside the tree";

  SmartTransaction reading(session);
  xcptref<DigitalItem> const empty(api->getDigitalItem("c1", "Clients~tree~empty.txt", false, false));
  EXPECT_EQ(empty->getItemSize(), 0u);
  EXPECT_EQ(empty->getNumChunks(), 0u) << "uploaded without data";
  xcptref<DigitalItem> const large(api->getDigitalItem("c1", "Clients~tree~Big.bin", false, false));
  EXPECT_EQ(large->getItemSize(), 250001u);
  EXPECT_EQ(contentOf(large), big);
  xcptref<DigitalItem> const text(api->getDigitalItem("c1", "Clients~tree~sub~a.txt", false, false));
  EXPECT_EQ(text->getMIMEtype(), "text/plain");
  QFileInfo const local(tree + "/sub/a.txt");
  // Not every file system records when a file was created, so the expected time falls back to the
  // last change.
  QDateTime const created = local.birthTime().isValid() ? local.birthTime() : local.lastModified();
  EXPECT_EQ(text->getUint32(DigitalItem::kCreated, 0), uint32_t(created.toSecsSinceEpoch()));
}

// The last argument asks for a unique name. The same file imported twice with it set ends up as
// a.txt and "a (2).txt".
TEST_F(DigitalFileCommandTest, ImportFilesMakesUniqueOnlyAtTheTopAndRefusesNamesWithTheSeparator)
{
  start();
  std::string const file = writeFile("a.txt", "a");
  DigitalFileCommand::ImportFiles(QString::fromStdString(file), "c1", "", api.get(), false, true);
  DigitalFileCommand::ImportFiles(QString::fromStdString(file), "c1", "", api.get(), false, true);
  EXPECT_EQ(contentAt("c1", "a (2).txt"), "a");

  service.clearRequests();
  // A tilde inside a name would read as another folder level, so x~y.txt is refused like a file
  // that does not exist. Both are caught before any request, so nothing is left half made in the
  // store.
  for (std::string const& bad : {writeFile("x~y.txt", "x"), files + "/missing.txt"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(DigitalFileCommand::ImportFiles(QString::fromStdString(bad), "c1", "", api.get(), false, false),
                 XException);
  }
  EXPECT_TRUE(storeFunctions().empty());
}

// Names are trimmed at every level of a tree, while blanks inside a name stay. The code that later
// works out the same path, for a drop's undo or for a move, has to trim in the same way or it
// would look for a different item.
TEST_F(DigitalFileCommandTest, AnImportedNameLosesTheBlanksAtItsEndsAndANameOfBlanksAloneIsRefused)
{
  start();
  QDir().mkpath(QString::fromStdString(files) + "/ tree /Sub  ");
  writeFile(" tree /Sub  /trail.txt   ", "t");
  DigitalFileCommand::ImportFiles(QString::fromStdString(files) + "/ tree ", "c1", "Clients", api.get(), false, false);
  EXPECT_EQ(contentAt("c1", "Clients~tree~Sub~trail.txt"), "t");
  {
    SmartTransaction reading(session);
    xcptref<DigitalItem> const text(api->getDigitalItem("c1", "Clients~tree~Sub~trail.txt", false, false));
    EXPECT_EQ(text->getMIMEtype(), "text/plain") << "the type is read from \"txt\", not \"txt   \"";
  }
  // A drop's undo deletes the path the import makes.
  QStringList const dropped = {QUrl::fromLocalFile(QString::fromStdString(writeFile("drop.txt  ", "d")))
                                 .toString(QUrl::FullyEncoded)};
  // The file name ends in two blanks, but the path worked out for the drop has none, just as the
  // import would store it.
  EXPECT_EQ(CommandStatics::NewPathsOfDrop(dropped, "c1", "Clients", *api), QStringList{"Clients~drop.txt"});

  service.clearRequests();
  // Trimming this name would leave nothing, and the path would then point at the folder itself, so
  // it has to be refused.
  std::string const blank = writeFile("   ", "b");
  try {
    DigitalFileCommand::ImportFiles(QString::fromStdString(blank), "c1", "Clients", api.get(), false, false);
    ADD_FAILURE() << "a name of blanks alone was imported";
  } catch (XException const& refusal) {
    EXPECT_EQ(std::string(refusal.what()),
              "The name \"   \" cannot be used in a digital file: it holds blanks alone.");
  }
  EXPECT_TRUE(storeFunctions().empty());
  // The blanks around the name go and the one between its words stays.
  EXPECT_EQ(CommandStatics::ConstructPathForMove("Old~ kept name ", "Archive", "~"), "Archive~kept name");
}

// Follows a drop of local files from the refusal of unusable entries through the question and the
// upload to undo and redo. The upload goes on after execute returns, so its results can only be
// checked once events have run.
TEST_F(DigitalFileCommandTest, ADropIsConfirmedThenUploadedAndItsUndoDeletesWhatItMade)
{
  start();
  QString const drop = QString::fromStdString(files) + "/drop";
  QDir().mkpath(drop + "/Audit Docs/empty/none");
  QDir().mkpath(drop + "/Audit Docs/inner");
  QDir().mkpath(drop + "/Existing");
  writeFile("drop/Audit Docs/a b.txt", "ab");
  writeFile("drop/Audit Docs/inner/c%.txt", "c");
  writeFile("drop/Existing/e.txt", "e");
  writeFile("drop/loose.txt", "l");
  writeFile("drop/bad~name.txt", "b");
  put("c1", "Clients~Existing~kept.txt", "kept");
  // Dropped entries are encoded URLs, so a blank arrives as %20 and has to be decoded before it
  // can name anything.
  auto url = [&](char const* name) { return QUrl::fromLocalFile(drop + "/" + name).toString(QUrl::FullyEncoded); };
  ASSERT_TRUE(url("Audit Docs").contains("%20"));

  // Onto the trash nothing happens.
  QStringList onTrash = {url("loose.txt")};
  // False means that no copy was started; the list is left as it was.
  EXPECT_FALSE(CommandStatics::CopyFromExplorer("c1", onTrash, "Trash"));
  EXPECT_EQ(onTrash, QStringList{url("loose.txt")});
  EXPECT_TRUE(shown.empty());

  // Nothing that can be copied: the refusal alone, no question.
  QStringList nothing = {"", "mailto:jo@example.com"};
  answers = {"OK"};
  EXPECT_FALSE(CommandStatics::CopyFromExplorer("c1", nothing, "Clients"));
  EXPECT_TRUE(nothing.isEmpty());
  EXPECT_EQ(captions(), texts({"Error"}));
  shown.clear();

  // Three of the six can be used: Audit Docs, Existing and loose.txt. The empty entry, the web
  // address and the name with a tilde are sorted out first.
  QStringList entries = {url("Audit Docs"), "", "http://example.com/x.txt", url("bad~name.txt"), url("Existing"),
                         url("loose.txt")};
  QStringList items = entries;
  QtCommandHistory history(10);
  auto* const copy = new CopyCommand("c1", items, "c1", "Clients", api.get(), "Copy", nullptr);
  // The refusals come in one box, closed by OK, and only then is the member asked about the rest.
  answers = {"OK", "&Proceed"};
  copy->execute();
  history.addCommand(copy, false);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_THAT(shown[0].text, testing::HasSubstr("\"http://example.com/x.txt\" is no file or folder of this computer."));
  EXPECT_THAT(shown[0].text, testing::HasSubstr("bad~name.txt"));
  EXPECT_EQ(shown[1].caption, "Copy multiple files & folders");
  // The five folders are Audit Docs, empty, none, inner and Existing; the four files are a b.txt,
  // c%.txt, e.txt and loose.txt. The refused bad~name.txt is not in the count.
  EXPECT_EQ(shown[1].text, "This operation will copy 5 folders and 4 files\n"
                           "to the contact's digital file.  Do you wish to proceed?");
  EXPECT_EQ(shown[1].buttons, texts({"&Proceed", "&Cancel"}));
  // The last entry of the drop is waited for, as its arrival shows that the upload has got to the
  // end of the list.
  ASSERT_TRUE(runEventsUntil([&] { return !store.item("c1", "Clients~loose.txt").empty(); }));
  // The transfer window is released by a deferred deletion, so that is sent by hand on each pass
  // until no such window is left. Only then does the undo start.
  ASSERT_TRUE(runEventsUntil([] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (dynamic_cast<DigitalItemAccessDlg*>(widget))
        return false;
    return true;
  }));
  EXPECT_EQ(contentAt("c1", "Clients~Audit Docs~a b.txt"), "ab");
  EXPECT_EQ(contentAt("c1", "Clients~Audit Docs~inner~c%.txt"), "c");
  EXPECT_EQ(contentAt("c1", "Clients~Existing~e.txt"), "e");

  service.clearRequests();
  history.undo();
  std::vector<std::string> deleted;
  for (Request const& request : service.requestsFor("deleteDigitalObject"))
    deleted.push_back(request.param("path"));
  // Only top-level entries the drop itself made are deleted, and what lies in Audit Docs goes with
  // its folder. Existing was there before the drop, so deleting it would take kept.txt along.
  EXPECT_EQ(deleted, texts({"Clients~Audit Docs", "Clients~loose.txt"})) << "never a local path";
  EXPECT_FALSE(store.hasFolder("c1", "Clients~Audit Docs"));
  EXPECT_EQ(contentAt("c1", "Clients~Existing~kept.txt"), "kept") << "a folder that was there stays";

  // Redo drops the same entries again; cancelled, nothing goes up and undo has nothing to delete.
  shown.clear();
  // The OK is needed again because the command kept the entries as they were dropped, refused ones
  // included.
  answers = {"OK", "&Cancel"};
  history.redo();
  EXPECT_EQ(shown.size(), 2u);
  service.clearRequests();
  history.undo();
  // The cancelled redo must also forget the paths of the first run, or this undo would ask to
  // delete them a second time.
  EXPECT_TRUE(service.requestsFor("deleteDigitalObject").empty());
  EXPECT_EQ(history.currentIndex(), -1);
}
