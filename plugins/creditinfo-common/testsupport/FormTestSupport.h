#pragma once
// Helpers of the tests of the credit-repair plug-ins' forms.
#include <QApplication>
#include <QMetaMethod>
#include <QMetaObject>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <vector>

// Everything written through the toolkit's warning output while it lives.
class CapturedWarnings
{
public:
  CapturedWarnings() : previous(qInstallMessageHandler(record)) { active = this; }
  ~CapturedWarnings()
  {
    qInstallMessageHandler(previous);
    active = nullptr;
  }
  CapturedWarnings(CapturedWarnings const&) = delete;
  CapturedWarnings& operator=(CapturedWarnings const&) = delete;

  QStringList lines;

private:
  static void record(QtMsgType type, QMessageLogContext const&, QString const& message)
  {
    if (type == QtWarningMsg && active)
      active->lines << message;
  }

  static inline CapturedWarnings* active = nullptr;
  QtMessageHandler previous;
};

// The signatures of the slots that the class itself declares, in the order of its meta-object.
inline QStringList ownSlots(QMetaObject const& meta)
{
  QStringList signatures;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      signatures << QString::fromLatin1(meta.method(i).methodSignature());
  return signatures;
}

// The members of `chain` that the Tab key reaches one after the other, starting with the focus in
// the first: each step names the member that holds the focus (itself or a widget inside it).
inline std::vector<QWidget*> tabWalk(std::vector<QWidget*> const& chain)
{
  std::vector<QWidget*> reached{chain.front()};
  chain.front()->setFocus(Qt::TabFocusReason);
  for (size_t step = 1; step < chain.size(); ++step)
  {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* holder = nullptr;
    for (QWidget* member : chain)
      if (member == QApplication::focusWidget() || member->isAncestorOf(QApplication::focusWidget()))
        holder = member;
    reached.push_back(holder);
  }
  return reached;
}

// Shows the form and lets its layouts place every widget, as a screenshot should see it.
inline void showLaidOut(QWidget& form)
{
  form.show();
  QApplication::processEvents();
}

// What Ctrl+N, Ctrl+D, Ctrl+X, Ctrl+C and Ctrl+V, pressed one by one with the focus in `focus`,
// noted in `called`: one entry per key that reached a slot.
inline QStringList slotsOfEditShortcuts(QWidget* focus, QStringList& called)
{
  focus->setFocus();
  called.clear();
  for (Qt::Key key : {Qt::Key_N, Qt::Key_D, Qt::Key_X, Qt::Key_C, Qt::Key_V})
    QTest::keyClick(focus, key, Qt::ControlModifier);
  return called;
}
