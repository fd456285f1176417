#pragma once
// QtAction: a menu action that carries a name and announces itself when activated, so that one
// slot serves a whole list of actions made at run time (a menu of templates, say).
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>

class QtAction : public QAction
{
  Q_OBJECT

public:
  // A plain action: activating it announces nothing.
  QtAction(QObject* parent, char const* name, bool toggle);
  // Activating it announces it.
  QtAction(QString const& text, QIcon const& icon, QString const& menuText, QKeySequence accel, QObject* parent,
           char const* name, bool toggle);
  QtAction(QString const& text, QString const& menuText, QKeySequence accel, QObject* parent, char const* name,
           bool toggle);
  ~QtAction() override;

public slots:
  // Emits the name first, then the action itself.
  void onActivated();

signals:
  void actionActivated(QString const& name);
  void actionActivated(QtAction* action);

private:
  void setUp(QString const& text, QString const& menuText, QKeySequence const& accel, char const* name, bool toggle);
};
