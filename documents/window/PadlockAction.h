#pragma once
// PadlockAction: a toggle action standing for one padlock in a menu or tool bar; one slot of its
// receiver serves every padlock, since the action tells which of them toggled.
#include <QAction>
#include <QIcon>
#include <QKeySequence>

class PadlockAction : public QAction
{
  Q_OBJECT

public:
  PadlockAction(QObject* parent, char const* name, bool toggle);
  // These two report their own toggles through padlockActionToggled.
  PadlockAction(QString const& text, QIcon const& icon, QString const& menuText, QKeySequence const& accel,
                QObject* parent, char const* name, bool toggle);
  PadlockAction(QString const& text, QString const& menuText, QKeySequence const& accel, QObject* parent,
                char const* name, bool toggle);
  ~PadlockAction() override;

public slots:
  void onToggled(bool on);

signals:
  void padlockActionToggled(PadlockAction* action, bool on);
};
