#pragma once
// The window of a start that waits for the service's answer to the check of the member's log-in:
// it says that the program is starting, what it waits for and for how long now, and, when the
// connection was taken but never answered (reset, no answer in time, an answer cut short), that
// the service cannot be reached, why, and when it is asked again; the program comes up by itself
// once an answer comes. Cancel, the window's close button and a stop signal end the start at any
// moment, the exchange under way abandoned. It shows only once the wait lasts MshowAfter, so
// that a quick start shows nothing of it.
#include <QDialog>

// moc reads no further than Qt: the standard library's newer headers are beyond what it parses.
#ifndef Q_MOC_RUN
#include "platform/modal/HeldKeyGuard.h"
#include "skillsdk/Authenticator.h"
#include "utility/XString.h"

#include <chrono>
#include <functional>
#include <optional>
#endif

class QEventLoop;
class QLabel;
class QPushButton;
class SmartManager;

class StartWaitDlg : public QDialog
{
  Q_OBJECT

public:
  // How long a check waits before the window shows, and the pause before a check is asked again.
  static std::chrono::milliseconds MshowAfter;
  static std::chrono::milliseconds MaskAgainAfter;

  // The check of the member's log-in, asked until the service answers it (or the connection is not
  // taken at all); nullopt when the member ended the start. why as Authenticator::CheckLogin's.
  static std::optional<Authenticator::LoginCheck> CheckLogin(SmartManager& db, XString const& member,
                                                             XString const& password, XString& why);

private:
  StartWaitDlg(QString const& member, QString const& service);

  // Runs the check on a thread of its own while the window's events run; nullopt when ended.
  std::optional<Authenticator::LoginCheck> waitFor(std::function<Authenticator::LoginCheck(XString& why)> const& check,
                                                   XString& why);
  // Says why the service cannot be reached and counts the pause down; false when ended.
  bool pauseAfter(XString const& why);
  // Runs the window's events in loop, its text told again every second, until finished is set
  // or the member ends the start; the window shows after showAfter. False when ended.
  bool runUntil(QEventLoop& loop, bool const& finished, std::function<void()> const& tell,
                std::chrono::milliseconds showAfter);
  void reject() override;

  QString const member;
  QString const service;
  QLabel* text = nullptr;
  QPushButton* cancel = nullptr;
  // Set by Cancel, the close button: the loop under way ends the start.
  bool ended = false;
  std::function<void()> endLoop;
  // A Return or an Escape held down since the window before (Cancel is the default) ends no start.
  HeldKeyGuard const heldKeys{*this};
};
