#pragma once
#include <QObject>
#include <QPointer>
#include <QSet>

class QWidget;

// Keeps the repeats of a key held down since before a window came from answering it, while the
// guard lives: a Return or an Escape held since the window before it (the Enter that ended the login
// box) would press its default button or close it before the member has seen it. A key he presses
// in the window reaches it, held down too (lines added to a text in it).
class HeldKeyGuard : public QObject
{
public:
  explicit HeldKeyGuard(QWidget& window);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> const window;
  QSet<int> pressedHere;
};
