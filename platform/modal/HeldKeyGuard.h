#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

// Keeps a key held down since before a window came from answering it, while the guard lives: a Return
// or an Escape held since the window before it (the Enter that ended the login box) would press its
// default button or close it before the member has seen it. Its repeats are not his presses; nor is
// the first of them the window takes, which the X server sends as a press of a key already down. A
// key he presses in the window once it is up reaches it, held down too (lines added to a text in it).
class HeldKeyGuard : public QObject
{
public:
  explicit HeldKeyGuard(QWidget& window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> const window;
  // The keys (the window system's codes) down since before the window, until their release.
  QSet<quint32> downFromBefore;
  // The keys pressed in the window and not released yet.
  QSet<int> pressedHere;
};
