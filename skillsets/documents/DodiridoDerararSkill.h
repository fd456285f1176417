#pragma once
// The document manager skill set, the module Mortlake: it starts the office data when it adds its
// tab, the document manager page on the member's own digital file. Loaded from
// "skillsets/VSK/DodiridoDerarar/libskillsetDodiridoDerarar.so" beside the program, whose
// dependency file asks for a member account.
#include "documents/transfer/VeskofficeSkillSet.h"

class DodiridoDerararDlg;

class DodiridoDerararSkill : public VeskofficeSkillSet
{
public:
  // The name by which other skill sets find this one.
  static char const* const kName;

  DodiridoDerararSkill();

  // Starts the office data, makes the page and puts it among the tabs (after the getting-started
  // and binder tabs, before the contact, workflow, performance, messenger, resource, marketplace
  // and composer tabs).
  void addTabbedPage(QMainWindow* window, QTabWidget* tabs) override;
  // Null before addTabbedPage.
  DodiridoDerararDlg* getDlg();

protected:
  // Ends the office data that the tab started.
  ~DodiridoDerararSkill() override;
};
