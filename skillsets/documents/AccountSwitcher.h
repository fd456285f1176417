#pragma once
// AccountSwitcher: "&Open Account" (one checkable entry "<workflow-centre id>:<member>" per member
// account known on this computer, the one in use checked) and "&New Account..." at the top of the
// main window's first menu, made once when account information has first been stored. Choosing
// another account stores its member name and restarts the program under it.
#include "utility/XObject.h"

#include <QList>
#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

class AccountSwitcher : public QObject, public XObject
{
  Q_OBJECT

public:
  // The main window's restart event.
  static constexpr int kRestartEvent = 1003;

  AccountSwitcher();
  // Leaves the inbox's list; the actions go with the switcher.
  ~AccountSwitcher() override;

  // Joins the inbox's announcement that account information has been stored.
  void watchAccountInfo();

  // The new-account page of the service.
  static QString NewAccountAddress();

public slots:
  virtual void newAccount();
  virtual void openAccountActivated();

protected:
  // On the announcement (GUI thread): builds the menu entries, once.
  void onAccountInfoStored(void const*);
  void rebuildAccountActions();
  void clearAccountActions();

private:
  QActionGroup* mActionGroup = nullptr;
  QList<QAction*> mAccountActions;
  QMenu* mOpenAccountMenu = nullptr;
  bool mWatching = false;
};
