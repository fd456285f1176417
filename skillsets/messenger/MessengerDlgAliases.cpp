// The alias editor of the messenger page: the member's aliases listed, set, changed and deleted.
#include "skillsets/messenger/MessengerDlg.h"
#include "skillsets/messenger/MessengerSkill.h"

#include "controls/LegacyListView.h"
#include "messenger/AddMembersDlg.h"
#include "messenger/MessengerHelp.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Aliases.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWhatsThis>

namespace
{
// Cells are chosen by comparing these with the view's column titles, so a column retitled there
// but not here is left empty.
char const kAliasColumn[] = "Alias";
char const kMembersColumn[] = "Member(s)";
} // namespace

void MessengerDlg::setAliasButtonClicked()
{
  setAlias();
}

void MessengerDlg::aliasNameEditReturnPressed()
{
  setAlias();
}

void MessengerDlg::aliasMembersEditReturnPressed()
{
  setAlias();
}

// Both fields need text. With both empty the warning asks for the name, because the members are
// asked for only once a name is there. The focus goes to the field that is lacking.
bool MessengerDlg::validateAlias(QString const& name, QString const& members)
{
  if (!name.isEmpty() && !members.isEmpty())
    return true;
  QString text = QStringLiteral("You must enter ");
  if (!name.isEmpty()) {
    text += QStringLiteral("at least one member ");
    mAliasMembersEdit->setFocus();
  } else {
    text += QStringLiteral("a name ");
    mAliasNameEdit->setFocus();
  }
  text += QStringLiteral("for the alias before the alias can be set.");
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Incomplete Name or Member(s)"), text);
  return false;
}

void MessengerDlg::setAlias()
{
  QString name = mAliasNameEdit->text();
  QString const members = mAliasMembersEdit->text();
  if (!validateAlias(name, members))
    return;
  // Folding comes before both the check below and the storing, so "Team" and "TEAM" both reach
  // updateAlias as "team".
  name = name.toLower();
  // The member's own name stands for the member in any letter case.
  if (name == QString::fromUtf8(member()).toLower()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Alias Setting Error"),
                       QStringLiteral("Cannot use name of currently logged member:\n\"") + QString::fromUtf8(member()) +
                         QStringLiteral("\"\nas an alias."));
    return;
  }
  xcptref<SmartObject> const aliases = getAliases();
  if (aliases) {
    // Declared before the write access, so the access is released first and the transaction ends
    // after it.
    SmartTransaction storing(database());
    xcptref<Aliases>::WriteAccess const write{xcptref<Aliases>(aliases)};
    write->updateAlias(name.toUtf8().constData(), members.toUtf8().constData());
  }
  aliasesChanged();
}

void MessengerDlg::deleteAliasButtonClicked()
{
  // Without a selected row there is no name to delete by.
  if (!mSelectedAlias)
    return;
  xcptref<SmartObject> const aliases = getAliases();
  if (aliases) {
    SmartTransaction deleting(database());
    xcptref<Aliases>::WriteAccess const write{xcptref<Aliases>(aliases)};
    // The name is read from the row here, while it still exists: aliasesChanged clears the list
    // and sets mSelectedAlias to null.
    write->deleteAlias(mSelectedAlias->text(0).toUtf8().constData());
  }
  aliasesChanged();
  // The selection is gone by now, so this disables the Delete button. Clearing edits that were
  // already empty gives no text change that would do it.
  updateAliasButtons();
}

// The common end of setting and deleting. It runs even when no alias object was found, so the
// edits are emptied in that case too.
void MessengerDlg::aliasesChanged()
{
  refreshAliasList();
  mAliasNameEdit->setFocus();
  refreshQuickToList();
  mSendPanel->updateToList();
}

void MessengerDlg::aliasListSelectionChanged(LegacyListViewItem* row)
{
  // Stored before the edits are filled, so that the button update their text changes bring on
  // already sees the selection. A null row leaves the edits as they are.
  mSelectedAlias = row;
  if (!row)
    return;
  // Read by position, while CreateAliasItem fills the cells by title: the view must keep the names
  // in column 0 and the members in column 1.
  mAliasNameEdit->setText(row->text(0));
  mAliasMembersEdit->setText(row->text(1));
}

void MessengerDlg::aliasMembersMultiLineButtonClicked()
{
  // The dialog starts from the text in the edit, and a cancelled one leaves that text alone. An
  // accepted one only fills the edit; nothing is stored until setAlias runs.
  AddMembersDlg dialog(XString(mAliasMembersEdit->text().toUtf8().constData()), nullptr);
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return;
  mAliasMembersEdit->setText(QString::fromUtf8(dialog.members().getConst()));
  mAliasMembersEdit->setFocus();
}

void MessengerDlg::aliasNameEditTextChanged(QString const&)
{
  updateAliasButtons();
}

void MessengerDlg::aliasMembersEditTextChanged(QString const&)
{
  updateAliasButtons();
}

void MessengerDlg::aliasListClicked(LegacyListViewItem* row)
{
  // A click beside the rows comes with a null row. Selecting the current item again keeps the list
  // from being left without a selection.
  if (!row && mAliasList->currentItem())
    mAliasList->setSelected(mAliasList->currentItem(), true);
}

void MessengerDlg::aliasHelpClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "aliasList.html");
}

void MessengerDlg::aliasWhatsThisClicked()
{
  QWhatsThis::enterWhatsThisMode();
}

void MessengerDlg::refreshAliasList()
{
  // Reset before the rows go, so that the button updates set off by clearing the edits don't count
  // a row that is about to vanish.
  mSelectedAlias = nullptr;
  clearAliasEdits();
  mAliasList->clear();
  FillAliasList(getAliases(), mAliasList);
}

void MessengerDlg::clearAliasEdits()
{
  mAliasNameEdit->setText(QString());
  mAliasMembersEdit->setText(QString());
}

void MessengerDlg::updateAliasButtons()
{
  mSetAliasButton->setEnabled(!mAliasNameEdit->text().isEmpty() && !mAliasMembersEdit->text().isEmpty());
  mDeleteAliasButton->setEnabled(mSelectedAlias != nullptr);
}

xcptref<SmartObject> MessengerDlg::getAliases()
{
  return Aliases::GetAliasesFor(member(), database());
}

void MessengerDlg::FillAliasList(xcptref<SmartObject> aliases, LegacyListView* view)
{
  if (!aliases)
    return;
  // The loop has no step of its own: next() moves on and gives the child's name, which is the
  // alias name.
  for (SmartIterator it = aliases->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    CreateAliasItem(view, name.getConst(), aliases);
  }
}

LegacyListViewItem* MessengerDlg::CreateAliasItem(LegacyListView* view, char const* name, xcptref<SmartObject> aliases)
{
  auto* const item = new LegacyListViewItem(view);
  for (int column = 0; column < view->columns(); ++column) {
    XString const title(view->columnText(column).toUtf8().constData());
    item->setText(column, QString::fromUtf8(GetAliasColumnValue(name, title.getConst(), aliases).getConst()));
  }
  return item;
}

// The members cell reads through aliases without testing it, so a null must be turned away before
// this, as FillAliasList does. An alias without a value gives an empty cell.
XString MessengerDlg::GetAliasColumnValue(char const* name, char const* title, xcptref<SmartObject> aliases)
{
  XString const column(title);
  if (column == kAliasColumn)
    return XString(name);
  if (column == kMembersColumn)
    return aliases->getXString(name, "");
  return XString();
}
