/*
 * Lets a member change the inbox options and, for an administrator of the account, the list of
 * allowed address masks. The options are read and stored directly in the database, while the masks
 * are fetched and sent through the outbox, with the answers arriving in event(). Until the masks
 * have arrived the list is disabled and is not saved. OK first waits for an address still being
 * edited, then saves; if an update was sent, the dialog stays open until the centre confirms it.
 */
#include "workflow/requests/TreloSettingsDlg.h"

#include "controls/LegacyItemRef.h"
#include "workflow/inbox/TaskInboxPanel.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/requests/IPaddressMessages.h"

#include "controls/LegacyItemRef.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "utility/Buffer.h"
#include "utility/IPmask.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

char const* const TreloSettingsDlg::kHelpPage = "vedureraZeraruvSettings.html";

namespace {

// The object must not be null. Names are kept as UTF-8, which is also how a typed address is
// stored in its row's object.
QString nameOf(xcptref<SmartObject> const& object)
{
  Buffer name;
  object->getName(name);
  return QString::fromUtf8(name.getConst());
}

} // namespace

TreloSettingsDlg::TreloSettingsDlg(SmartManager& db, char const* member, TaskInboxPanel& inbox, QWidget* parent,
                                   char const* name, bool modal, Qt::WindowFlags flags)
  : TreloSettingsDlgBase(parent, name, modal, flags), db(db), member(member ? member : ""), inbox(inbox)
{
  initialize();
}

TreloSettingsDlg::~TreloSettingsDlg()
{
  // Both names are cancelled first, so that no answer is still awaited for a dialog that is going
  // away.
  cancelRequest(fetchRequest);
  cancelRequest(updateRequest);
  // The rows refer to children of the fetched collection, so they go before it does. The guard
  // removes the collection when its scope ends, right after it is made.
  mAddresses->clear();
  if (fetched)
    SmartHammer const removal(fetched);
}

void TreloSettingsDlg::initialize()
{
  loadSettings();
}

// Takes the stored name by reference and leaves it empty, which elsewhere means that no request is
// under way. An empty name is skipped.
void TreloSettingsDlg::cancelRequest(XString& name)
{
  if (!name.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(name);
  name = "";
}

// ---- Options ----

void TreloSettingsDlg::loadSettings()
{
  // Without account data the member is treated as no administrator.
  xcptref<AccountInfo> const account = VedureraZeraruvInbox::Get().getAccountInfo();
  administrator = account && account->isAdmin();
  if (administrator) {
    // The controls stay off until loadIPaddresses turns them on; the row added below is only a
    // status text.
    for (QWidget* widget : {static_cast<QWidget*>(mAddresses), static_cast<QWidget*>(mAddAddressButton),
                            static_cast<QWidget*>(mRemoveAddressButton)})
      widget->setEnabled(false);
    mAddresses->clear();
    (new LegacyListViewItem(mAddresses))->setText(0, tr(ServerComm::kSyncingWithServer));
    xcptref<GetIPaddressesMessage> request;
    {
      SmartTransaction making(db);
      request = new GetIPaddressesMessage(this, kAddressesEvent);
      modify(request)->setRecipient(member);
      modify(request)->setSender(member);
    }
    // The returned name is kept because it is what cancelRequest needs to call the message back.
    fetchRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  } else {
    mIPaddressGroup->hide();
  }
  mPlayInboxSound->setChecked(
    VedureraZeraruv::GetBooleanOption(db, member, VedureraZeraruv::kOptionPlaySoundInbox, false, nullptr));
  mPlayGroupInboxSound->setChecked(
    VedureraZeraruv::GetBooleanOption(db, member, VedureraZeraruv::kOptionPlaySoundGroupInbox, false, nullptr));
  mShowQuickTaskPane->setChecked(
    VedureraZeraruv::GetBooleanOption(db, member, VedureraZeraruv::kOptionShowQuickTaskArea, false, nullptr));
  // Kept unsigned for the range check: a huge stored value such as 4294967295 fails it instead of
  // turning into index -1.
  uint32_t const mode =
    VedureraZeraruv::GetUint32Option(db, member, VedureraZeraruv::kOptionTaskHiliting, kDefaultHiliting, nullptr);
  // A stored mode the dialog does not know shows the default.
  mTaskHiliteMode->setCurrentIndex(mode < uint32_t(mTaskHiliteMode->count()) ? int(mode) : int(kDefaultHiliting));
}

void TreloSettingsDlg::saveSettings()
{
  auto const flag = [](QCheckBox* box) { return uint32_t(box->isChecked() ? 1 : 0); };
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kOptionPlaySoundGroupInbox, flag(mPlayGroupInboxSound),
                             nullptr);
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kOptionPlaySoundInbox, flag(mPlayInboxSound), nullptr);
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kOptionShowQuickTaskArea, flag(mShowQuickTaskPane),
                             nullptr);
  VedureraZeraruv::SetOption(db, member, VedureraZeraruv::kOptionTaskHiliting,
                             uint32_t(mTaskHiliteMode->currentIndex()), nullptr);
  // Only a list that arrived is sent: the status row must never replace the account's masks.
  if (administrator && addressesLoaded)
    saveIPaddresses();
  // Called without waiting for the centre's answer to the address update.
  inbox.showOrHideQuickTask();
}

// ---- Addresses ----

void TreloSettingsDlg::loadIPaddresses(xcptref<SmartObject> collection)
{
  // The answer is here, so there is nothing left to cancel.
  fetchRequest = "";
  mAddresses->clear();
  if (fetched)
    SmartHammer const removal(fetched);
  // From here on the dialog owns the collection, until the next answer or the destructor removes
  // it.
  fetched = collection;
  for (QWidget* widget : {static_cast<QWidget*>(mAddresses), static_cast<QWidget*>(mAddAddressButton),
                          static_cast<QWidget*>(mRemoveAddressButton)})
    widget->setEnabled(true);
  // Set even when the collection is null: an empty answer is still an answer, and the
  // administrator may start a list from it.
  addressesLoaded = true;
  if (!collection)
    return;
  SmartListViewItem* last = nullptr;
  // next() moves the iterator on. Each row is placed after the one before it, which keeps the
  // collection's order.
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    last = new SmartListViewItem(mAddresses, last);
    last->setText(0, nameOf(child));
    // The object marks the row as holding an accepted address; editAddress and
    // addressesItemRenamed take a row without one as new.
    last->setObjectRef(child);
  }
}

void TreloSettingsDlg::saveIPaddresses()
{
  // The whole list is sent as the rows show it, so a removed address is simply missing from it.
  // okButtonClicked makes sure that no row is still being edited.
  XStringList masks;
  for (LegacyListViewItem* row = mAddresses->firstChild(); row; row = row->itemBelow())
    masks.addLast(row->text(0).toUtf8().constData());
  xcptref<UpdateIPaddressesMessage> request;
  {
    SmartTransaction making(db);
    request = new UpdateIPaddressesMessage(this, kUpdatedEvent);
    xcptref<UpdateIPaddressesMessage>::WriteAccess const write(request);
    write->setRecipient(member);
    write->setSender(member);
    write->setAddresses(SmartObject::CreateCollectionFrom(masks));
  }
  // A second OK replaces an update still waiting.
  cancelRequest(updateRequest);
  updateRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

// Opens the editor on the row's first column. A row without an object has no address to fall back
// on, so cancelling the edit deletes it.
void TreloSettingsDlg::editAddress(SmartListViewItem* row)
{
  row->setRenameEnabled(0, true);
  mAddresses->setCurrentItem(row);
  row->startRename(0);
  if (!row->getObjectRef())
    row->setDeleteOnCancel(0);
}

void TreloSettingsDlg::addAddressButtonClicked()
{
  LegacyListViewItem* const last = mAddresses->lastItem();
  // In an empty list the cast gives null, so there is no row to place the new one after.
  auto* const row = new SmartListViewItem(mAddresses, dynamic_cast<SmartListViewItem*>(last));
  editAddress(row);
}

void TreloSettingsDlg::addressesMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const&, int)
{
  // A left click on the empty part of the list works like the Add button; a disabled list ignores
  // it.
  if (button == Qt::LeftButton && !item && mAddresses->isEnabled())
    addAddressButtonClicked();
}

void TreloSettingsDlg::addressesItemRenamed(LegacyListViewItem* item, int, QString const& text)
{
  auto* const row = dynamic_cast<SmartListViewItem*>(item);
  if (!row)
    return;
  QString const address = text.trimmed();
  // Null for a new row. Only such a row is dropped when left empty; a row that already has an
  // address goes on to the format check.
  xcptref<SmartObject> const bound = row->getObjectRef();
  if (address.isEmpty() && !bound) {
    // A new row left empty (the focus went to OK, Add or Cancel) is no address: it goes quietly.
    SmartListViewItem::RemoveItem(row);
    if (okPending)
      okButtonClicked();
    return;
  }
  if (!IPmask::Validate(address.toUtf8().constData())) {
    // The row is held through a reference because the message box runs its own event loop, during
    // which the row can be deleted.
    LegacyItemRef const held(row);
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Invalid Address"),
                       tr("Address must be entered in the following format: 0.0.0.0/0"));
    // The editor opens on what was typed; the row itself goes back to its last good address (a
    // new row to none), which a cancelled edit leaves. The box's event loop may have taken it.
    if (auto* const still = held.as<SmartListViewItem>()) {
      editAddress(still);
      still->setText(0, bound ? nameOf(bound) : QString());
    }
    return;
  }
  {
    // The row's object names its good address, so that a cancelled edit leaves the row as it is.
    SmartTransaction making(db);
    // A fresh object takes over the row; the fetched collection is not changed by an edit.
    xcptref<SmartObject> const taken(new SmartObject());
    modify(taken)->setName(address.toUtf8().constData());
    row->setObjectRef(taken);
  }
  // Undoes what editAddress set for a new row: the row now has an address, so a later cancelled
  // edit must not delete it.
  row->setDeleteOnCancel(-1);
  // The row shows the trimmed text. Then either the waiting OK goes on, or a new row opens so that
  // several addresses can be typed one after another.
  row->setText(0, address);
  if (okPending)
    okButtonClicked();
  else
    addAddressButtonClicked();
}

void TreloSettingsDlg::removeAddressButtonClicked()
{
  // Changes the list on screen only; the centre learns of it when OK sends the list.
  mAddresses->removeSelectedItems();
}

// ---- Buttons and answers ----

void TreloSettingsDlg::okButtonClicked()
{
  // An address typed in is kept first: also one whose edit the click on OK has just ended.
  if (mAddresses->isRenaming() || mAddresses->isRenameEnding()) {
    // Moving the focus ends the open edit. addressesItemRenamed then checks the address and,
    // finding okPending set, calls this method again.
    okPending = true;
    mOKbutton->setFocus();
    return;
  }
  // Cleared before saving, so that a later edit opens the next row instead of pressing OK again.
  // After saveSettings, updateRequest is filled only if a list was sent; with none sent the dialog
  // closes at once.
  okPending = false;
  saveSettings();
  // The administrator's dialog closes once the centre took the list.
  if (updateRequest.isEmpty())
    accept();
}

void TreloSettingsDlg::cancelButtonClicked()
{
  // Nothing has been stored before OK, so there is nothing to undo; the destructor cancels a
  // request still waiting.
  reject();
}

void TreloSettingsDlg::helpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpPage);
}

bool TreloSettingsDlg::event(QEvent* event)
{
  switch (int(event->type())) {
  case kErrorEvent:
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
      // Both names are emptied since neither request is awaited any longer. The dialog stays open,
      // so OK can be tried again. After a failed fetch the list stays disabled and OK saves the
      // options alone.
      fetchRequest = "";
      updateRequest = "";
      ModalQuestion::Box(QMessageBox::Warning, this, tr("Error"), error->getErrorMsg());
    }
    break;
  case kAddressesEvent:
    if (auto* const answer = dynamic_cast<SmartEvent*>(event))
      loadIPaddresses(answer->getObjectRef());
    break;
  case kUpdatedEvent:
    if (dynamic_cast<QtAVevent*>(event)) {
      // Emptied before closing, so that the destructor does not cancel a request already answered.
      updateRequest = "";
      accept();
    }
    break;
  default:
    break;
  }
  // Handled or not, each event also goes to the base class, whose result is returned.
  return TreloSettingsDlgBase::event(event);
}
