/*
 * Exercises modal questions with nobody at the screen. A question is answered by an answerer that
 * gets its data, by a dialog answerer that works the live dialog, or, with neither set, by its
 * default. Both answerers are static state of ModalQuestion, so the fixture clears them after each
 * test. answerDialogs wraps a test's action with a count and a screenshot; the test then calls
 * Ask, Box, RichBox or Run, the action runs inside that call, and the returned button, index or
 * result code is compared with what the action did.
 */
#include "platform/modal/ModalQuestion.h"

#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

class ModalQuestions : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }

  void TearDown() override
  {
    // The lambdas set by the tests capture the fixture or locals by reference; left installed,
    // they would be called in the next test with those objects gone.
    ModalQuestion::SetAnswerer(nullptr);
    ModalQuestion::SetDialogAnswerer(nullptr);
  }

  // Answers every dialog with `act` on the live dialog, after saving its screenshot.
  void answerDialogs(std::string const& name, std::function<void(QDialog&)> act)
  {
    // `name` and `act` are copied into the answerer, because it outlives this call; a later call
    // replaces the action while `shown` goes on counting.
    ModalQuestion::SetDialogAnswerer([this, name, act](QDialog& dialog) {
      ++shown;
      // The screenshot comes first: the action may close the dialog, and then there is nothing
      // left to draw.
      saveScreenshot(dialog, name);
      act(dialog);
    });
  }

  static QPushButton* buttonWithText(QDialog& dialog, QString const& text)
  {
    // The comparison is exact, mnemonic included: a button labelled "&Yes" is not found by "Yes".
    // With no match the result is null.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->text() == text)
        return button;
    return nullptr;
  }

  // Dialogs that reached the answerer in this test, so that a test can tell a box that was shown
  // from one answered without it.
  int shown = 0;
};

// A dialog of the caller's: a label and OK / Cancel.
class SmallDialog : public QDialog
{
public:
  SmallDialog()
  {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Send the file?"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The button box merely emits signals; without these two connections a click on OK or Cancel
    // would leave the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
  }
};

// The default is No, so a test that gets Yes knows that the answer came from its answerer and not
// from the fallback.
ModalQuestion exitQuestion()
{
  ModalQuestion question;
  question.icon = QMessageBox::Question;
  question.caption = "Exit";
  question.text = "Quit the agent?";
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = QMessageBox::No;
  return question;
}

// The toolkit's informational messages while it lives.
class InfoMessages
{
public:
  // Installing a handler returns the one in use before, which the destructor puts back; instances
  // must therefore end in the reverse order of their creation.
  InfoMessages() { previous = qInstallMessageHandler(&InfoMessages::keep); }
  ~InfoMessages() { qInstallMessageHandler(previous); }
  // Static because the toolkit takes a plain function as its handler, which has no object to write
  // to. The list also survives the instance, so it can be read after the handler is restored.
  static inline QStringList kept;

private:
  static void keep(QtMsgType type, QMessageLogContext const&, QString const& text)
  {
    // Messages of other types are dropped while this handler is installed.
    if (type == QtInfoMsg)
      kept.append(text);
  }
  QtMessageHandler previous = nullptr;
};

TEST_F(ModalQuestions, AnsweredByTheTestOrByTheDefault)
{
  ModalQuestion const question = exitQuestion();
  // The list is shared by the whole program, so what an earlier use kept has to go first.
  InfoMessages::kept.clear();
  {
    InfoMessages messages;
    EXPECT_EQ(ModalQuestion::Ask(question).button, QMessageBox::No) << "headless: the default";
    EXPECT_TRUE(InfoMessages::kept.isEmpty()) << "no note unless the program asks for it";
    // The switch is on for the second Ask alone, so the single message expected below can come
    // from that call only. It is set back because it is static and would carry over to other
    // tests.
    ModalQuestion::SetUnseenBoxesNoted(true);
    EXPECT_EQ(ModalQuestion::Ask(question).button, QMessageBox::No);
    ModalQuestion::SetUnseenBoxesNoted(false);
  }
  // Unseen, the box still leaves its text in the log.
  EXPECT_EQ(InfoMessages::kept, QStringList{"A box that no one can see took its default answer: \"Exit\": Quit the agent?"});

  ModalQuestion::SetAnswerer([](ModalQuestion const& asked) {
    ModalQuestion::Answer answer;
    // Yes differs from the question's default No, and Cancel would show that the text did not
    // reach the answerer.
    answer.button = asked.text.contains("Quit") ? QMessageBox::Yes : QMessageBox::Cancel;
    return answer;
  });
  EXPECT_EQ(ModalQuestion::Ask(question).button, QMessageBox::Yes);
}

TEST_F(ModalQuestions, AStandardBoxAnsweredOnTheLiveBox)
{
  answerDialogs("exit", [](QDialog& dialog) {
    // The cast is unchecked: it relies on Ask building a QMessageBox for a question with standard
    // buttons.
    auto& box = static_cast<QMessageBox&>(dialog);
    EXPECT_EQ(box.windowTitle(), "Exit");
    EXPECT_EQ(box.text(), "Quit the agent?");
    EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
    // The click ends the box's loop, so Ask returns with Yes although the default is No.
    QTest::mouseClick(box.button(QMessageBox::Yes), Qt::LeftButton);
  });
  EXPECT_EQ(ModalQuestion::Ask(exitQuestion()).button, QMessageBox::Yes);
  EXPECT_EQ(shown, 1);
}

TEST_F(ModalQuestions, ABoxShowsItsTextAsWrittenUnlessTheCallerBuiltRichText)
{
  // A name quoted in a box, with an image that names a FIFO (entities and all, as a name carries it).
  UntouchedFiles untouched;
  std::string const fifo = TestFolder::make("box") + "/wait";
  untouched.makeFifo(fifo);
  // The slashes are written as entities, so "/tmp/a" becomes "&#47;tmp&#47;a". An HTML parser
  // turns them back into a real path, so the image would be looked for if the text were taken as
  // rich.
  QString const name = QStringLiteral("<img src=%1>Smith").arg(QString::fromStdString(fifo).replace("/", "&#47;"));
  QString const quoted = QStringLiteral("Cannot open \"%1\".").arg(name);
  QString shownText;
  Qt::TextFormat shownFormat = Qt::AutoText;
  answerDialogs("quoted-name", [&](QDialog& dialog) {
    auto& box = static_cast<QMessageBox&>(dialog);
    shownText = box.text();
    shownFormat = box.textFormat();
    // Drawing the box forces its text to be laid out, which is when an image named in it would be
    // loaded. The action presses nothing; the answer does not matter here.
    box.grab();
  });
  ModalQuestion question = exitQuestion();
  question.text = quoted;
  ModalQuestion::Ask(question);
  EXPECT_EQ(shownText, quoted);
  EXPECT_EQ(shownFormat, Qt::PlainText);
  ModalQuestion::Box(QMessageBox::Warning, nullptr, "Error", quoted);
  EXPECT_EQ(shownFormat, Qt::PlainText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});

  // Escaping turns the name's "<" into "&lt;" and its "&" into "&amp;", so inside real bold markup
  // the image tag is still plain characters and names no file.
  ModalQuestion::RichBox(QMessageBox::Warning, nullptr, "Error", "<b>" + name.toHtmlEscaped() + "</b> is in use.");
  EXPECT_EQ(shownFormat, Qt::RichText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
  // One box each from Ask, Box and RichBox.
  EXPECT_EQ(shown, 3);
}

TEST_F(ModalQuestions, BoxesWithTheCallersTextsAnswerTheButtonsNumber)
{
  // Indexes count from 0 in the order of `texts`. An `escapeIndex` of -1 means that no button
  // stands for Escape, and an expected -1 that the box was left without a button.
  struct Case
  {
    char const* name;
    QStringList texts;
    int defaultIndex;
    int escapeIndex;
    std::function<void(QDialog&)> act;
    int expected;
  };
  // These helpers build the action for one row. The captured pointer is to a string literal, so it
  // stays valid until the box shows.
  auto press = [](char const* text) {
    return [text](QDialog& dialog) { QTest::mouseClick(buttonWithText(dialog, text), Qt::LeftButton); };
  };
  auto key = [](Qt::Key key) { return [key](QDialog& dialog) { QTest::keyClick(&dialog, key); }; };
  auto closeBox = [](QDialog& dialog) { dialog.close(); };
  // The Return row has its default at 1, so a box that gave the first button regardless would fail
  // it. In the single-button row Escape gives -1 and not 0, although OK is the one choice there
  // is.
  Case const cases[] = {
    {"second button", {"Save", "Discard", "Cancel"}, 0, 2, press("Discard"), 1},
    {"third button", {"Save", "Discard", "Cancel"}, 0, 2, press("Cancel"), 2},
    {"Return gives the default", {"Save", "Discard", "Cancel"}, 1, 2, key(Qt::Key_Return), 1},
    {"Escape gives the escape button", {"Save", "Discard", "Cancel"}, 0, 2, key(Qt::Key_Escape), 2},
    {"the title bar gives the escape button", {"Save", "Discard", "Cancel"}, 0, 2, closeBox, 2},
    {"Escape without escape button", {"Yes", "No"}, 0, -1, key(Qt::Key_Escape), -1},
    {"the title bar without escape button", {"Yes", "No"}, 0, -1, closeBox, -1},
    {"one button: Escape is not the button", {"OK"}, 0, -1, key(Qt::Key_Escape), -1},
    {"one button pressed", {"OK"}, 0, -1, press("OK"), 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    answerDialogs(c.name, [&](QDialog& dialog) {
      // The toolkit must not add a button of its own, which would shift what the numbers mean.
      EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), c.texts.size());
      c.act(dialog);
    });
    ModalQuestion question;
    question.icon = QMessageBox::Warning;
    question.caption = "Unsaved changes";
    question.text = "The letter has changed.";
    question.buttonTexts = c.texts;
    question.defaultIndex = c.defaultIndex;
    question.escapeIndex = c.escapeIndex;
    EXPECT_EQ(ModalQuestion::Ask(question).index, c.expected);
  }
}

TEST_F(ModalQuestions, QtThreeBoxForms)
{
  // Headless, without answerers: the default button's number, or the escape answer when the default
  // names no button.
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Critical, nullptr, "Error", "Disk full"), 0);
  // The last two numbers are the default and the escape index. Here default 1 names "No", so the
  // result is 1 and the escape index 0 is not used.
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Question, nullptr, "Q", "Go on?", "Yes", "No", QString(), 1, 0), 1);
  // Default -1 names no button, so the escape index 1 is the answer.
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Question, nullptr, "Q", "Go on?", "Yes", "No", QString(), -1, 1), 1);
  // Default 5 is past the two buttons and counts as none; the escape index is -1, so the result is
  // -1.
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Question, nullptr, "Q", "Go on?", "Yes", "No", QString(), 5, -1), -1);

  // An empty first text gives one OK button; an empty second text ends the buttons.
  QStringList seen;
  answerDialogs("error", [&](QDialog& dialog) {
    // The texts are gathered before Return is sent, while the buttons still exist.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      seen << button->text();
    QTest::keyClick(&dialog, Qt::Key_Return);
  });
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Critical, nullptr, "Error", "Disk full"), 0);
  EXPECT_EQ(seen, QStringList{"OK"});
  seen.clear();
  // The empty second text ends the list, so "Never" gets no button although it is not empty.
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Information, nullptr, "Info", "Done", "Fine", QString(), "Never"), 0);
  EXPECT_EQ(seen, QStringList{"Fine"});
}

TEST_F(ModalQuestions, ABoxOutlivesAWindowThatClosesItselfWhileItWaits)
{
  // A progress window that closes and deletes itself when its work ends, as it does while its
  // question is open: the box stays over where it was, and the member's answer is still given.
  struct Case
  {
    char const* name;
    std::function<int(QWidget*)> ask;
    int expected;
  };
  Case const cases[] = {
    {"numbered box",
     [](QWidget* parent) {
       // Default and escape are both 0, so the expected 1 can come from the click on "Stop" alone.
       return ModalQuestion::Box(QMessageBox::Question, parent, "Transfer under way", "Wait or stop?", "Wait",
                                 "Stop", QString(), 0, 0);
     },
     1},
    {"standard box",
     [](QWidget* parent) {
       ModalQuestion question = exitQuestion();
       question.parent = parent;
       return int(ModalQuestion::Ask(question).button);
     },
     int(QMessageBox::Yes)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The pointer turns null when the window is deleted, which is how the action below can tell
    // that it is gone.
    QPointer<QDialog> progress = new SmallDialog;
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setGeometry(420, 260, 480, 300);
    progress->show();
    answerDialogs(c.name, [&](QDialog& box) {
      // The two centres may differ by less than 20 pixels, horizontal and vertical distance added
      // together.
      EXPECT_LT((box.frameGeometry().center() - progress->frameGeometry().center()).manhattanLength(), 20)
        << "the box opens over its window";
      progress->close();
      // Closing only posts the deletion. Delivering it here makes the window vanish while the box
      // is still open, before the checks that follow.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      // A failed ASSERT leaves this lambda and not the whole test, so the call that opened the box
      // still goes on.
      ASSERT_TRUE(progress.isNull());
      ASSERT_TRUE(box.isVisible()) << "the box waits on for its answer";
      // The caller's texts appear as given, while the standard button carries the toolkit's
      // mnemonic, hence "&Yes". The value of QMessageBox::Yes is not 1, so the comparison tells
      // the two rows apart.
      QPushButton* const chosen = buttonWithText(box, c.expected == 1 ? "Stop" : "&Yes");
      ASSERT_NE(chosen, nullptr);
      QTest::mouseClick(chosen, Qt::LeftButton);
    });
    EXPECT_EQ(c.ask(progress), c.expected);
  }
}

TEST_F(ModalQuestions, ADialogRunsAndIsAnsweredOnTheLiveDialog)
{
  SmallDialog dialog;
  answerDialogs("send", [](QDialog& live) {
    EXPECT_TRUE(live.isVisible());
    EXPECT_TRUE(live.isModal());
    // The button is looked up by its role and not by its text, which may be translated.
    QTest::mouseClick(live.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_EQ(ModalQuestion::Run(&dialog), QDialog::Accepted);
  EXPECT_FALSE(dialog.isVisible());

  // An answerer that leaves the dialog open: the dialog is rejected, nothing waits.
  answerDialogs("send-left-open", [](QDialog&) {});
  // The same dialog runs a second time, so the Accepted of the first run must not be left over as
  // its result.
  EXPECT_EQ(ModalQuestion::Run(&dialog), QDialog::Rejected);
  EXPECT_EQ(shown, 2);
}

TEST_F(ModalQuestions, WithNoOneToAskADialogIsRejectedAtOnce)
{
  SmallDialog dialog;
  // Neither Rejected (0) nor Accepted (1), so a `finished` signal that was not emitted would show.
  int finished = -2;
  QObject::connect(&dialog, &QDialog::finished, [&](int result) { finished = result; });
  EXPECT_EQ(ModalQuestion::Run(&dialog), QDialog::Rejected);
  EXPECT_EQ(finished, QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());

  // A dialog that deletes itself on close is gone when the run returns, as after exec.
  QPointer<QDialog> selfDeleting = new SmallDialog;
  selfDeleting->setAttribute(Qt::WA_DeleteOnClose);
  // With no answerer set the run rejects the dialog, which closes and deletes it; the raw pointer
  // handed in must not be used afterwards.
  EXPECT_EQ(ModalQuestion::Run(selfDeleting), QDialog::Rejected);
  EXPECT_TRUE(selfDeleting.isNull());

  // A dialog with its own answer to Escape gives that one.
  struct CancellingDialog : SmallDialog
  {
    // The result 4 can come from this override alone, so it proves that the run rejects through
    // the virtual method and returns the dialog's own result.
    void reject() override { done(4); }
  } cancelling;
  EXPECT_EQ(ModalQuestion::Run(&cancelling), 4);

  // Now the answerer closes the dialog itself, and the result has to be returned although the
  // dialog is deleted.
  answerDialogs("self-deleting", [](QDialog& live) { live.accept(); });
  selfDeleting = new SmallDialog;
  selfDeleting->setAttribute(Qt::WA_DeleteOnClose);
  EXPECT_EQ(ModalQuestion::Run(selfDeleting), QDialog::Accepted);
  EXPECT_TRUE(selfDeleting.isNull());
}

TEST_F(ModalQuestions, AFolderIsChosenOnTheLiveFileDialog)
{
  QString const folder = QDir::tempPath();
  answerDialogs("folder", [&](QDialog& dialog) {
    auto& files = static_cast<QFileDialog&>(dialog);
    EXPECT_EQ(files.windowTitle(), "Choose a folder");
    EXPECT_EQ(files.directory().absolutePath(), QDir::homePath()) << "it starts in the member's home folder";
    files.selectFile(folder);
    // QFileDialog declares accept() protected, while QDialog has it public. The call is virtual,
    // so the file dialog's own version still runs and takes the selected folder.
    static_cast<QDialog&>(files).accept();
  });
  ModalQuestion question;
  question.kind = ModalQuestion::Folder;
  question.caption = "Choose a folder";
  ModalQuestion::Answer const answer = ModalQuestion::Ask(question);
  // Comparing QDir objects and not strings lets two spellings of one folder, such as with a
  // trailing slash, count as equal.
  EXPECT_EQ(QDir(answer.folder), QDir(folder));
  EXPECT_EQ(answer.button, QMessageBox::Ok);

  answerDialogs("folder-cancelled", [](QDialog& dialog) { dialog.reject(); });
  EXPECT_TRUE(ModalQuestion::Ask(question).folder.isEmpty());
}

} // namespace

// A box whose loop ends under it unanswered (taken off the screen by another's doing, as a box
// posted into another box's loop that ends) shows again and waits: its answer is the member's.
TEST_F(ModalQuestions, ABoxTakenOffTheScreenUnansweredShowsAgainUntilItIsAnswered)
{
  bool shownAgain = false;
  answerDialogs("taken-off", [&](QDialog& box) {
    QPointer<QDialog> const live(&box);
    // Hiding a dialog ends its loop without a button having been pressed.
    box.hide();
    // The zero timer fires once an event loop runs again, so it sees the box after it was shown
    // anew. With the box as its context it is dropped if the box is destroyed first.
    QTimer::singleShot(0, &box, [this, live, &shownAgain] {
      ASSERT_TRUE(live);
      shownAgain = live->isVisible();
      auto* const box = qobject_cast<QMessageBox*>(live.data());
      // A standard box is asked by button code, as its label may carry a mnemonic. A box with the
      // caller's texts has no such code, so this is null and the search by text takes over.
      QAbstractButton* const standard = box ? box->button(QMessageBox::No) : nullptr;
      if (QAbstractButton* const no = standard ? standard : buttonWithText(*live, QStringLiteral("No")))
        QTest::mouseClick(no, Qt::LeftButton);
      else
        live->reject();
    });
  });
  ModalQuestion::Answer const answer = ModalQuestion::Ask(exitQuestion());
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(answer.button, QMessageBox::No);

  // The same for a box with the caller's texts.
  shownAgain = false;
  // The answerer set above is still in place. The expected 1 is "No", different from the default 0
  // and the escape index -1.
  int const chosen = ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Connection refused"),
                                        QStringLiteral("The proxy refused."), QStringLiteral("Yes"),
                                        QStringLiteral("No"), QString(), 0, -1);
  EXPECT_TRUE(shownAgain);
  EXPECT_EQ(chosen, 1);
}

// Once the application is told to end (QCoreApplication::exit: every loop of it ends, and one begun
// now ends at once), a later box takes no answer and leaves without waiting, shown again by nobody;
// the application's own loop, begun afterwards, runs again.
TEST_F(ModalQuestions, ABoxLeavesUnansweredWhenTheApplicationIsToldToEnd)
{
  int shownBoxes = 0;
  // Set directly and not through answerDialogs, so the fixture's `shown` stays 0 and a local
  // counter is used.
  ModalQuestion::SetDialogAnswerer([&](QDialog&) {
    ++shownBoxes;
    QCoreApplication::exit(0);
  });
  // NoButton and not the default No: a box cut short by the end of the application must not pass
  // for an answer.
  EXPECT_EQ(ModalQuestion::Ask(exitQuestion()).button, QMessageBox::NoButton);
  EXPECT_EQ(ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Connection refused"),
                               QStringLiteral("The proxy refused."), QStringLiteral("Yes"), QStringLiteral("No"),
                               QString(), 0, -1),
            -1);
  // The second box did not reach the answerer, so the count stays at 1.
  EXPECT_EQ(shownBoxes, 1);
  // The timer fires inside the loop begun on the next line. A result of 3 shows that this loop ran
  // and was not ended by the earlier exit(0).
  QTimer::singleShot(0, [] { QCoreApplication::exit(3); });
  EXPECT_EQ(QCoreApplication::exec(), 3);
}

// A Return or an Escape held down since the window before (the Enter that ended the login box) repeats
// into the box that comes next: the repeats answer nothing, the member's own press does; a key he
// presses in a dialog and holds repeats there as usual.
TEST_F(ModalQuestions, TheRepeatsOfAKeyHeldDownAnswerNoBox)
{
  struct Case
  {
    char const* name;
    Qt::Key held;
    // The button the member then clicks, and the answer it gives.
    QString clicked;
    int answer;
  };
  // The button clicked is the one the held key would not give. The box below has default 0 and
  // escape 1, so Return would give 0 and "No" gives 1, while Escape would give 1 and "Yes" gives
  // 0.
  for (Case const& each : {Case{"Return", Qt::Key_Return, QStringLiteral("No"), 1},
                           Case{"Enter", Qt::Key_Enter, QStringLiteral("No"), 1},
                           Case{"Escape", Qt::Key_Escape, QStringLiteral("Yes"), 0}}) {
    SCOPED_TRACE(each.name);
    bool openAfterTheRepeats = false;
    answerDialogs("held-key", [&](QDialog& box) {
      QPointer<QDialog> const live(&box);
      for (int repeat = 0; repeat < 3 && live; ++repeat) {
        // Keys go to the widget with the focus, or to the box itself when none has it.
        QWidget* const target = box.focusWidget() ? box.focusWidget() : &box;
        // The toolkit offers a key as a ShortcutOverride before the KeyPress, so both are sent, in
        // that order.
        for (QEvent::Type const type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
          // The last argument marks the event as an automatic repeat; without it this would be a
          // fresh press.
          QKeyEvent repeated(type, each.held, Qt::NoModifier, QString(), true);
          QApplication::sendEvent(target, &repeated);
        }
      }
      openAfterTheRepeats = live && live->isVisible();
      // If a repeat had ended the box, nothing is clicked and the check after the call reports it.
      if (live)
        QTest::mouseClick(buttonWithText(box, each.clicked), Qt::LeftButton);
    });
    int const chosen = ModalQuestion::Box(QMessageBox::Question, nullptr, QStringLiteral("Exit"),
                                          QStringLiteral("Quit the agent?"), QStringLiteral("Yes"),
                                          QStringLiteral("No"), QString(), 0, 1);
    EXPECT_TRUE(openAfterTheRepeats);
    EXPECT_EQ(chosen, each.answer);
  }
}

TEST_F(ModalQuestions, AKeyPressedInADialogAndHeldDownRepeatsThere)
{
  QString written;
  answerDialogs("held-in-the-dialog", [&](QDialog& dialog) {
    auto* const text = dialog.findChild<QPlainTextEdit*>();
    ASSERT_TRUE(text);
    text->setFocus();
    // This first event is not a repeat: it makes the dialog the place where the key went down, so
    // the repeats after it belong there.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(text, &press);
    for (int repeat = 0; repeat < 2; ++repeat) {
      QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
      QApplication::sendEvent(text, &repeated);
    }
    written = text->toPlainText();
    dialog.accept();
  });
  SmallDialog dialog;
  // The text field is added here because SmallDialog has none; the dialog owns it.
  dialog.layout()->addWidget(new QPlainTextEdit(&dialog));
  EXPECT_EQ(ModalQuestion::Run(&dialog), QDialog::Accepted);
  // One press and two repeats make three line breaks.
  EXPECT_EQ(written, QStringLiteral("\n\n\n"));
}
