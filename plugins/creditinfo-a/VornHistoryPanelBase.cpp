/*
 * Builds the window around the credit item table: table, five edit actions and toolbar come from
 * shared helpers, and languageChange then gives them their texts. The constructor connects the
 * actions and the table's click to virtual slots, so a derived panel supplies the behaviour by
 * overriding them, without connecting anything again. The slot bodies here only warn that they are
 * not implemented.
 */
#include "plugins/creditinfo-a/VornHistoryPanelBase.h"

#include "plugins/creditinfo-a/VornHistoryListView.h"
#include "plugins/creditinfo-common/CreditFormParts.h"
#include "plugins/creditinfo-common/CreditHistoryFormParts.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CreditHistoryFormParts;
using CreditFormParts::warnNotImplemented;

namespace
{
// Headings by column number, from 0 "Reported On" to 8 "Action". They must stay in the order of
// the cell editors in VornHistoryListViewItem, or a heading would stand over another field's
// values.
char const* const kVornColumns[] = {"Reported On",  "Resolved On", "Completed", "Bureau", "Account Type",
                                    "Company Name", "Account No.", "Balance",   "Action"};
} // namespace

VornHistoryPanelBase::VornHistoryPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  // The layout comes first because the table is created into it. staticMetaObject is fixed at
  // compile time, so the helpers get the same one when the object is of a derived class.
  VornHistoryPanelBaseLayout =
      setUpPanel(this, staticMetaObject, parent, flags, name, "VornHistoryPanelBaseLayout");
  mHistory = historyTable<VornHistoryListView>(staticMetaObject, VornHistoryPanelBaseLayout, kVornColumns);
  // The helper returns the five actions as one struct. They are also kept singly, since the slots
  // and the derived class's toolbar update refer to them one by one.
  EditActions const edits = editActions(this);
  mEditCutAction = edits.cut;
  mEditCopyAction = edits.copy;
  mEditPasteAction = edits.paste;
  mAddAction = edits.add;
  mDeleteAction = edits.remove;
  mToolBar = toolBar(this, edits);

  // Needs table, actions and toolbar to exist already. As a call from the constructor it does not
  // reach an override in a derived class.
  languageChange();
  // The window opens at 600 x 480 or larger: a minimum hint of 640 x 300 gives 640 x 480.
  resize(minimumSizeHint().expandedTo(QSize(600, 480)));

  // Connecting to the base class's slot still runs the override, because a call through a pointer
  // to a virtual member is dispatched by the object's real type. A derived class that connected
  // the action again would run the command twice.
  connect(mEditCutAction, &QAction::triggered, this, &VornHistoryPanelBase::editCut);
  connect(mEditCopyAction, &QAction::triggered, this, &VornHistoryPanelBase::copyEntries);
  connect(mEditPasteAction, &QAction::triggered, this, &VornHistoryPanelBase::editPaste);
  connect(mAddAction, &QAction::triggered, this, &VornHistoryPanelBase::addEntry);
  connect(mDeleteAction, &QAction::triggered, this, &VornHistoryPanelBase::deleteEntries);
  // clicked is overloaded; this picks the form that carries row, position and column.
  connect(mHistory, qOverload<LegacyListViewItem*, QPoint const&, int>(&SmartListView::clicked), this,
          &VornHistoryPanelBase::historyClicked);
}

VornHistoryPanelBase::~VornHistoryPanelBase() = default;

void VornHistoryPanelBase::languageChange()
{
  setWindowTitle(tr("History"));
  // The same array serves to create the columns and to label them, so their numbers cannot drift
  // apart.
  setColumnTexts(staticMetaObject, mHistory, kVornColumns);
  mHistory->setWhatsThis(
      tr("This is the \"Credit Report Information\" table.  Each row in the table represents a credit entry for a "
         "particular service (EquiFax, Experian or Trans Union) that the customer wishes to dispute.  Edit and/or "
         "delete rows in this table by clicking on them with the mouse and then pressing the appropriate toolbar "
         "button.  Add rows by pressing the \"New Entry\" toolbar button.\n"
         "\n"
         "To quickly toggle the checkmark in the \"Completed\" column, hilite the row(s) and press the Space bar.\n"
         "\n"
         "To edit a cell, click once to hilite the cell's row, wait about one second and click again.\n"
         "\n"
         "While editing a cell, you can use the following to enter data more quickly:\n"
         "- The enter key moves to the next cell in the row.\n"
         "- Holding down the shift key while pressing the enter key moves to the previous cell in the row.\n"
         "- The escape key aborts any changes made to the current cell being edited."));
  // EditActions is filled by position: cut, copy, paste, add, remove. Swapping two would put the
  // wrong text on a button without any error from the compiler, as all are QAction pointers.
  setEditTexts(staticMetaObject, mToolBar,
               EditActions{mEditCutAction, mEditCopyAction, mEditPasteAction, mAddAction, mDeleteAction});
}

// Like the slots below, reached only if the object's class does not override it; VornHistoryPanel
// overrides them all.
void VornHistoryPanelBase::editCut()
{
  warnNotImplemented("VornHistoryPanelBase::editCut()");
}

void VornHistoryPanelBase::addEntry()
{
  warnNotImplemented("VornHistoryPanelBase::addEntry()");
}

void VornHistoryPanelBase::editPaste()
{
  warnNotImplemented("VornHistoryPanelBase::editPaste()");
}

void VornHistoryPanelBase::deleteEntries()
{
  warnNotImplemented("VornHistoryPanelBase::deleteEntries()");
}

void VornHistoryPanelBase::copyEntries()
{
  warnNotImplemented("VornHistoryPanelBase::copyEntries()");
}

// Neither form slot is connected in the constructor, unlike the edit commands, so a call has to
// come from elsewhere.
void VornHistoryPanelBase::printMasterDeleteForm()
{
  warnNotImplemented("VornHistoryPanelBase::printMasterDeleteForm()");
}

void VornHistoryPanelBase::previewMasterDeleteForm()
{
  warnNotImplemented("VornHistoryPanelBase::previewMasterDeleteForm()");
}

void VornHistoryPanelBase::historyClicked(LegacyListViewItem*, QPoint const&, int)
{
  warnNotImplemented("VornHistoryPanelBase::historyClicked(QListViewItem*,const QPoint&,int)");
}
