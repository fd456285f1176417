#pragma once
// The new calendar dialog: asks for the name and the event colours of a new calendar and creates
// it on the calendar centre with a NewCalendarMessage. It closes itself once the centre has
// created the calendar and stays open with a warning when it has not. Cancel, Escape and the close
// button withdraw a request still waiting in the outbox, so a stalled request never holds the
// dialog open.
#include "calendar/dialogs/NewCalendarDlgBase.h"

#include "utility/XString.h"

class CalendarTreeDockWindow;

class NewCalendarDlg : public NewCalendarDlgBase
{
  Q_OBJECT

public:
  static constexpr int kCalendarCreatedEvent = 1009;

  // Modal, without parent, deleted when it closes; the caller shows it and lets go of it.
  explicit NewCalendarDlg(CalendarTreeDockWindow* dock);
  ~NewCalendarDlg() override;

  // The example label's colours as 0xRRGGBB: the colours that are sent.
  unsigned long fontColor() const;
  unsigned long backColor() const;

public slots:
  void backColorClicked() override;
  bool event(QEvent* event) override;
  void fontColorClicked() override;
  void newCalendarAvatarClicked() override;
  void newCalendarCancelClicked() override;
  void newCalendarHelpClicked() override;
  void newCalendarOKclicked() override;

private slots:
  void reject() override;

private:
  void chooseExampleColor(QPalette::ColorRole role);
  // While a request waits everything but Cancel is disabled.
  void setBusy(bool busy);
  void cancelRequest();

  CalendarTreeDockWindow* mDock;
  // The queued request's name while it waits for its answer; empty when idle.
  XString mRequest;
};
