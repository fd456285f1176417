#pragma once
// The PDF binder skill set, the module Lanvier: when it adds its tab it starts the dispatcher, the
// outbox, the workflow inbox and the report overseer, makes the binder window, subscribes it to the
// binder's dispatcher messages, asks the service to keep sending statistics and starts the window's
// in-folder timer. Its menu prints the multi-page cover sheet and opens the binder reports. Loaded
// from "skillsets/VSK/PDF Binder/libskillsetPDFBinder.so" beside the program.
#include "skillsdk/SkillSet.h"
#include "utility/XObject.h"

class QMenu;
class VAZerazavDlg;

class VAZerazavSkill : public SkillSet, public XObject
{
public:
  // The skill set's name and tab label.
  static char const* const kName;
  // The tabs that the binder's tab follows, else those that it goes before.
  static XStringList const& TabsToFollow();
  static XStringList const& TabsToPrecede();

  VAZerazavSkill();

  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override;
  // Null before addTabbedPage; afterwards always the same menu.
  QMenu* createMenu() override;
  void handleEvent(Event event, void const* data) override;
  // Takes no action: they go on to the next skill set.
  bool processAction(Action action, void const* data) override;
  void updateTrayIcon(TrayIcon& icon) override;

  // Null before addTabbedPage.
  VAZerazavDlg* getDlg() const;
  QMenu* getSkillMenu() const { return mSkillMenu; }
  void refreshMenu();
  void refreshTrayIcon() {}
  bool allPagesAdded() const { return mAllPagesAdded; }

protected:
  // Withdraws the dispatcher callbacks first, so that nothing the dispatcher still delivers
  // reaches the window, then ends the dispatcher, the workflow inbox and the overseer.
  ~VAZerazavSkill() override;

private:
  // The binder's menu, a child of the window.
  QMenu* mSkillMenu = nullptr;
  bool mAllPagesAdded = false;
};
