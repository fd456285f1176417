/*
 * Keeps a start alive while the service is slow or silent. CheckLogin alternates between waitFor,
 * which runs one check on a second thread, and pauseAfter, which counts down to the next, until a
 * check gives an answer or the member gives up. Both run their event loop through runUntil, which
 * handles the window's delayed showing and its ticking text. The flag ended, set by reject, is
 * never cleared, so one Cancel ends the whole sequence.
 */
#include "agent/StartWaitDlg.h"

#include "controls/OutsideText.h"
#include "network/Log.h"
#include "network/ServerComm.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

std::chrono::milliseconds StartWaitDlg::MshowAfter{500};
std::chrono::milliseconds StartWaitDlg::MaskAgainAfter{5000};

namespace
{
// Whole seconds, rounded up, so that a count-down never shows 0 before it ends.
long long secondsIn(std::chrono::steady_clock::duration span)
{
  // 4.2 s left reads as 5, and exactly 4 s as 4.
  return std::chrono::ceil<std::chrono::seconds>(span).count();
}
} // namespace

StartWaitDlg::StartWaitDlg(QString const& member, QString const& service) : member(member), service(service)
{
  setObjectName(QStringLiteral("StartWaitDlg"));
  setWindowTitle(QStringLiteral("Veskoffice"));
  text = new QLabel(this);
  text->setObjectName(QStringLiteral("mWaitText"));
  text->setWordWrap(true);
  text->setMinimumWidth(440);
  cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("mCancel"));
  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cancel);
  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &StartWaitDlg::reject);
}

// The base version is not called, so the window is not hidden here; it goes when CheckLogin
// returns. endLoop is empty while no loop runs, hence the test.
void StartWaitDlg::reject()
{
  ended = true;
  if (endLoop)
    endLoop();
}

std::optional<Authenticator::LoginCheck> StartWaitDlg::CheckLogin(SmartManager& db, XString const& member,
                                                                  XString const& password, XString& why)
{
  // One window serves all the attempts, so once shown it stays up between them.
  StartWaitDlg window(QString::fromUtf8(member.getConst()), QString::fromUtf8(ServerComm::GetServerPort()));
  for (;;) {
    std::optional<Authenticator::LoginCheck> const check = window.waitFor(
      [&](XString& failure) { return Authenticator::CheckLogin(db, member, password, failure); }, why);
    // An empty result means that the start was ended; any verdict but unanswered is final and goes
    // to the caller.
    if (!check || *check != Authenticator::LoginCheck::unanswered)
      return check;
    Log() << "The service did not answer the check of the log-in; it is asked again: " << why.getConst();
    if (!window.pauseAfter(why))
      return std::nullopt;
  }
}

std::optional<Authenticator::LoginCheck>
StartWaitDlg::waitFor(std::function<Authenticator::LoginCheck(XString& why)> const& check, XString& why)
{
  // Taken anew for each check, so the seconds shown count this attempt only.
  auto const began = std::chrono::steady_clock::now();
  auto const tell = [&] {
    OutsideText::Show(text, tr("Veskoffice is starting: it waits for the service at %1 to answer the check of %2's "
                               "log-in (%3 s so far).")
                              .arg(service, member)
                              .arg(secondsIn(std::chrono::steady_clock::now() - began)));
  };
  QEventLoop loop;
  bool finished = false;
  // Only a starting value: it is returned solely after the check has replaced it, as a thrown
  // exception or an ended wait leaves earlier.
  Authenticator::LoginCheck result = Authenticator::LoginCheck::accepted;
  XString failure;
  std::exception_ptr thrown;
  // The exchange runs here in place (off the event loop's thread), holding no window of the
  // program, while this thread runs the window's events.
  std::thread checking([&] {
    // An exception leaving a thread's function would terminate the program, so it is carried over
    // to the waiting thread.
    try {
      result = check(failure);
    } catch (...) {
      thrown = std::current_exception();
    }
    // Queued to the loop's own thread, so finished is touched by that thread alone. A check that
    // ends before the loop starts loses nothing, as the call waits in the queue.
    QMetaObject::invokeMethod(
      &loop,
      [&] {
        finished = true;
        loop.quit();
      },
      Qt::QueuedConnection);
  });
  bool const answered = runUntil(loop, finished, tell, isVisible() ? std::chrono::milliseconds(0) : MshowAfter);
  // An end that does not wait for the service: the exchange under way fails at once.
  if (!answered)
    ServerComm::AbandonExchanges(std::chrono::milliseconds(0));
  // Needed on every path: the thread uses this function's locals by reference, and destroying an
  // unjoined std::thread terminates the program. After it, result, failure and thrown can be read
  // without a lock.
  checking.join();
  if (!answered)
    return std::nullopt;
  if (thrown)
    std::rethrow_exception(thrown);
  why = failure;
  return result;
}

bool StartWaitDlg::pauseAfter(XString const& why)
{
  auto const until = std::chrono::steady_clock::now() + MaskAgainAfter;
  auto const tell = [&] {
    // The reason quotes what the connection met: shown as written.
    OutsideText::Show(text, tr("Veskoffice is starting, but the service at %1 cannot be reached: %2\n\nIt is asked "
                               "again in %3 s. Cancel ends the program.")
                              .arg(service, QString::fromUtf8(why.getConst()))
                              .arg(secondsIn(until - std::chrono::steady_clock::now())));
  };
  QEventLoop loop;
  bool finished = false;
  // The loop is the timer's context object, so after a Cancel its destruction drops the pending
  // call, which would otherwise touch dead locals.
  QTimer::singleShot(MaskAgainAfter, &loop, [&] {
    finished = true;
    loop.quit();
  });
  return runUntil(loop, finished, tell, std::chrono::milliseconds(0));
}

bool StartWaitDlg::runUntil(QEventLoop& loop, bool const& finished, std::function<void()> const& tell,
                            std::chrono::milliseconds showAfter)
{
  // Sets the text before the window can show, so it never appears blank.
  tell();
  QTimer showing;
  showing.setSingleShot(true);
  connect(&showing, &QTimer::timeout, this, [this] {
    show();
    raise();
    activateWindow();
  });
  // The timer is local: if the loop ends sooner, it is destroyed unfired and the window stays
  // hidden.
  showing.start(showAfter);
  QTimer ticking;
  connect(&ticking, &QTimer::timeout, this, tell);
  ticking.start(std::chrono::seconds(1));
  endLoop = [&loop] { loop.quit(); };
  // A stop signal ends every loop of the thread (QCoreApplication::exit), this one too.
  if (!ended)
    loop.exec();
  endLoop = nullptr;
  // Cancel wins even if the answer arrived as well; a loop ended from outside leaves finished
  // false and counts as ended too.
  return finished && !ended;
}
