/*
 * Builds the Master Delete window: a table, a toolbar, the actions behind its buttons, and their
 * texts. The constructor works in a fixed order: layout and widgets first, then languageChange to
 * put the texts on them, then the size, and last the connections from actions to slots. Those
 * slots are virtual, so a derived class gives a button its work by overriding and needs no
 * connection of its own.
 */
#include "plugins/creditinfo-b/MirefoldHistoryPanelBase.h"

#include "plugins/creditinfo-b/MirefoldHistoryListView.h"
#include "plugins/creditinfo-common/CreditFormParts.h"
#include "plugins/creditinfo-common/CreditHistoryFormParts.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

using namespace CreditHistoryFormParts;
using CreditFormParts::warnNotImplemented;

namespace
{
// Used to create the columns and again to set their texts, so both calls see the same order. A
// title's position is the column number that MirefoldHistoryListViewItem uses: Service is 2, Item
// 3 and Comment / Reason 6.
char const* const kMirefoldColumns[] = {"Reported On",  "Resolved On", "Service",         "Item",
                                        "Company Name", "Account No.", "Comment / Reason"};
} // namespace

MirefoldHistoryPanelBase::MirefoldHistoryPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  MirefoldHistoryPanelBaseLayout =
      setUpPanel(this, staticMetaObject, parent, flags, name, "MirefoldHistoryPanelBaseLayout");
  mHistory = historyTable<MirefoldHistoryListView>(staticMetaObject, MirefoldHistoryPanelBaseLayout, kMirefoldColumns);
  EditActions const edits = editActions(this);
  mEditCutAction = edits.cut;
  mEditCopyAction = edits.copy;
  mEditPasteAction = edits.paste;
  mAddAction = edits.add;
  mDeleteAction = edits.remove;
  mToolBar = toolBar(this, edits);
  // Print and preview are made apart from the five editing actions and stay out of EditActions, so
  // code that updates that group does not touch them.
  mPrintAction = action(this, "mPrintAction", "print.png");
  mPreviewAction = action(this, "mPreviewAction", "printPreview.png");
  mToolBar->addSeparator();
  mToolBar->addAction(mPreviewAction);
  mToolBar->addAction(mPrintAction);

  // Must follow the creation of the table, toolbar and actions, which it uses without a null
  // check, and precede the resize, because the texts can affect the minimum size. Called from a
  // constructor, it runs this class's version even when a derived class overrides it.
  languageChange();
  // A minimum hint of 640 by 300 gives 640 by 480: each side takes the larger value.
  resize(minimumSizeHint().expandedTo(QSize(600, 480)));

  // Naming the base slot is enough: the call is virtual, so a MirefoldHistoryPanel runs its own
  // editCut.
  connect(mEditCutAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::editCut);
  connect(mEditCopyAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::copyEntries);
  connect(mEditPasteAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::editPaste);
  connect(mAddAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::addEntry);
  connect(mDeleteAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::deleteEntries);
  connect(mPreviewAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::previewMasterDeleteForm);
  connect(mPrintAction, &QAction::triggered, this, &MirefoldHistoryPanelBase::printMasterDeleteForm);
}

MirefoldHistoryPanelBase::~MirefoldHistoryPanelBase() = default;

void MirefoldHistoryPanelBase::languageChange()
{
  setWindowTitle(tr("History"));
  setColumnTexts(staticMetaObject, mHistory, kMirefoldColumns);
  mHistory->setWhatsThis(
      tr("This is the \"Master Delete\" information table.  Each row in the table represents a credit entry for a "
         "particular service (EquiFax, Experian or Trans Union) that the customer wishes to dispute.  Edit and/or "
         "delete rows in this table by clicking on them with the mouse and then pressing the appropriate toolbar "
         "button.  Add rows by pressing the \"New Entry\" toolbar button.\n"
         "\n"
         "To edit a cell, click once to hilite the cell's row, wait about one second and click again.\n"
         "\n"
         "While editing a cell, you can use the following to enter data more quickly:\n"
         "- The enter key moves to the next cell in the row.\n"
         "- Holding down the shift key while pressing the enter key moves to the previous cell in the row.\n"
         "- The escape key aborts any changes made to the current cell being edited."));
  // EditActions is filled by position: cut, copy, paste, add, delete. A swap would still compile,
  // as all five are QAction pointers, and would give buttons each other's texts.
  setEditTexts(staticMetaObject, mToolBar,
               EditActions{mEditCutAction, mEditCopyAction, mEditPasteAction, mAddAction, mDeleteAction});
  setActionTexts(staticMetaObject, mPrintAction, "Print Master Delete Form", "Print Master Delete Form",
                 "Click this button to print the \"Master Delete\" forms using your computer's default printer.\n"
                 "\n"
                 "<b>Note:</b> you must have Microsoft Word installed on your computer to preview or print the Master "
                 "Delete form.",
                 nullptr);
  setActionTexts(staticMetaObject, mPreviewAction, "Preview Master Delete Form", "Preview Master Delete Form",
                 "Click this button to preview the \"Master Delete\" forms for this contact in Microsoft Word.\n"
                 "\n"
                 "<b>Note:</b> you must have Microsoft Word installed on your computer to preview or print the Master "
                 "Delete form.",
                 nullptr);
}

void MirefoldHistoryPanelBase::editCut()
{
  // The signature in the message tells which slot was left without an override.
  warnNotImplemented("MirefoldHistoryPanelBase::editCut()");
}

void MirefoldHistoryPanelBase::addEntry()
{
  warnNotImplemented("MirefoldHistoryPanelBase::addEntry()");
}

void MirefoldHistoryPanelBase::editPaste()
{
  warnNotImplemented("MirefoldHistoryPanelBase::editPaste()");
}

void MirefoldHistoryPanelBase::deleteEntries()
{
  warnNotImplemented("MirefoldHistoryPanelBase::deleteEntries()");
}

void MirefoldHistoryPanelBase::copyEntries()
{
  warnNotImplemented("MirefoldHistoryPanelBase::copyEntries()");
}

void MirefoldHistoryPanelBase::printMasterDeleteForm()
{
  warnNotImplemented("MirefoldHistoryPanelBase::printMasterDeleteForm()");
}

void MirefoldHistoryPanelBase::previewMasterDeleteForm()
{
  warnNotImplemented("MirefoldHistoryPanelBase::previewMasterDeleteForm()");
}
