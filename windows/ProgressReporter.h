#pragma once
#include "utility/XProgress.h"

#include <QPointer>

#include <cstdint>

class QProgressDialog;
class QWidget;

// Shows the progress of a long operation in a progress window of this process ("Progress ..."), driven
// step by step. The user cancels by closing the window or pressing its Cancel button; from then on the
// window counts as gone: cancelPressed() is true and step() and setTotal() answer false. Each step lets
// the GUI thread handle its events, so the window stays responsive while the operation runs.
class ProgressReporter : public XProgressReporter
{
public:
  ProgressReporter();
  ~ProgressReporter() override;

  // Closes any window shown before and shows a new one with title as its text; parent is activated again
  // when the window closes. folder is where an outside progress program would be looked for; the window
  // is our own, so it is not used. Throws XException when there is no QApplication to show it in.
  void displayDlg(char const* folder, char const* title, QWidget* parent);
  // n steps done; false at once when the window is gone.
  bool step(int32_t n);
  bool setTotal(int32_t total);
  void close();
  void hide(bool hidden);
  bool cancelPressed();

private:
  bool windowExists() const;

  QPointer<QWidget> m_parent;
  QPointer<QProgressDialog> m_dialog;
  int32_t m_done = 0;
};
