#pragma once
#include <QEvent>
#include <QString>

// An error that a worker reports to a window: posted with QCoreApplication::postEvent, read by the
// window's event() on the GUI thread, where it may show itself. By convention the event number is
// 1000; a window that waits for several answers may give its errors a number of its own.
class QtErrorEvent : public QEvent
{
public:
  // The texts are UTF-8; a null pointer gives a null string.
  QtErrorEvent(char const* text, int eventNumber, char const* title = nullptr);
  QtErrorEvent(QtErrorEvent const& other);
  QtErrorEvent& operator=(QtErrorEvent const& other);
  ~QtErrorEvent() override;
  QtErrorEvent* clone() const override;

  QString getErrorMsg() const;
  // The title as given: null or empty when there was none.
  QString getErrorTitle() const;

  // Shows the error in a critical box (captioned by the title, or "Error" when it is empty) through
  // the modal hook, and returns false once the box is closed, whichever way.
  bool showYourself() const;

private:
  QString m_text;
  QString m_title;
};
