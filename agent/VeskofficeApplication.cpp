/*
 * Keeps the program running when an event handler throws, and lets a restarted copy take over the
 * single-instance guard. Events pass through notify, which turns an exception into a message box
 * or a log line, while event watches for the take-over timer's ticks until the guard is obtained.
 */
#include "agent/VeskofficeApplication.h"

#include "network/RichHTTPexception.h"
#include "platform/odb/odb_error.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "windows/Zerored.h"

#include <QTimerEvent>
#include <QtGlobal>

#include <exception>

int VeskofficeApplication::MtakeOverIntervalMs = 1000;
int VeskofficeApplication::MargumentCount = 0;

// The count is stored before the base constructor receives it by reference, so the base reduces
// the static copy as it removes its own options.
VeskofficeApplication::VeskofficeApplication(int argc, char** argv)
  : QApplication((MargumentCount = argc), argv)
{
}

VeskofficeApplication::~VeskofficeApplication() = default;

void VeskofficeApplication::startTakeOverTimer()
{
  // 0 stands for no timer, so a second call starts no second one.
  if (takeOverTimer == 0)
    takeOverTimer = startTimer(MtakeOverIntervalMs);
}

// Returning true after a failure reports the event as handled. The specific types must be caught
// before std::exception, or their boxes could be lost to the log.
bool VeskofficeApplication::notify(QObject* receiver, QEvent* e)
{
  try {
    return QApplication::notify(receiver, e);
  } catch (RichHTTPexception const& failure) {
    ModalQuestion::RichBox(QMessageBox::Critical, nullptr, QStringLiteral("Operation failed"),
                           QString::fromUtf8(failure.what()));
    return true;
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Operation failed"),
                       QString::fromUtf8(failure.what()));
    return true;
  } catch (odb_full_error const&) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Operation failed"), NoRoomText());
    return true;
  } catch (std::exception const& failure) {
    // A fault of the program rather than of the member's work: the handler ends, the rest goes on.
    qCritical("An event handler of %s failed: %s", receiver ? receiver->metaObject()->className() : "?",
              failure.what());
    return true;
  } catch (...) {
    qCritical("An event handler of %s failed", receiver ? receiver->metaObject()->className() : "?");
    return true;
  }
}

QString VeskofficeApplication::NoRoomText()
{
  return QStringLiteral("There is no room left on the disk for the local database; nothing was changed. "
                        "Make room on the disk of the data folder and try again.");
}

bool VeskofficeApplication::event(QEvent* e)
{
  // The guard is asked for last, so other events and other timers never try to take it.
  if (e->type() == QEvent::Timer && takeOverTimer != 0 &&
      static_cast<QTimerEvent*>(e)->timerId() == takeOverTimer && Zerored::Uniquify("Vesk")) {
    killTimer(takeOverTimer);
    takeOverTimer = 0;
  }
  return QApplication::event(e);
}
