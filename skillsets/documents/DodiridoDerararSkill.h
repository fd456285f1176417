#pragma once
// The document manager skill set, the module Mortlake: it starts the office data when it adds its
// tab, the document manager page on the member's own digital file, and with it the virtual PDF
// printer, the scanner access, the status bar's account links and the account switcher. Command
// lines that name an operation go to its DigitalFileOperator. Without the contact manager it
// brands the program and brings its own tab to the front. Loaded from
// "skillsets/VSK/DodiridoDerarar/libskillsetDodiridoDerarar.so" beside the program, whose
// dependency file asks for a member account.
#include "skillsets/documents/AccountSwitcher.h"
#include "skillsets/documents/ViralLinks.h"

#include "documents/transfer/VeskofficeSkillSet.h"

class DigitalFileOperator;
class DodiridoDerararDlg;

class DodiridoDerararSkill : public VeskofficeSkillSet
{
public:
  // The name by which other skill sets find this one.
  static char const* const kName;

  DodiridoDerararSkill();

  // Starts the office data, joins the account links and the switcher to the account information,
  // makes the page and its operator and puts the page among the tabs (after the getting-started
  // and binder tabs, before the contact, workflow, performance, messenger, resource, marketplace
  // and composer tabs), then starts the PDF printer and the scanner search.
  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override;
  // 3 (all pages added): without the contact manager and "--startminimized", this tab comes to
  // the front; 19 (tool-bar size changed): the page's big images again.
  void handleEvent(Event event, void const* data) override;
  // An operation goes to the operator, anything else to the base.
  bool handleMessage(char const* message) override;
  // Brands the program (action 7) when the contact manager is absent.
  bool processAction(Action action, void const* data) override;

  // Null before addTabbedPage.
  DodiridoDerararDlg* getDlg();

protected:
  // Ends the office data that the tab started.
  ~DodiridoDerararSkill() override;

private:
  bool contactManagerLoaded() const;

  bool mAllPagesAdded = false;
  DigitalFileOperator* mOperator = nullptr;
  AccountSwitcher mAccountSwitcher;
  ViralLinks mViralLinks;
};
