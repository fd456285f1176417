/*
 * Keeps the contact list, its actions and its status note in step with the connection, the
 * selection and the stored search results. A search saves the selection by name, swaps the rows
 * for the syncing row and sends the request; updateContactList later fills the list from the
 * collection, selects the saved names again and clears them. updateCmdUI works out the enabled
 * state afresh on each call from the connection, the list and the wizard switch, so callers pass
 * it nothing. When columns are dragged, onIndexChange moves the row icons so that they stay in the
 * leftmost column.
 */
#include "contacts/ContactListPanel.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/contactdialogs/ContactSummaryRow.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/LegacyHeader.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "objectwidgets/SmartListViewItem.h"
#include "network/ServerComm.h"
#include "objects/model/SmartValue.h"
#include "officedata/contacts/ContactSummaryTable.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "session/Dispatcher.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/VeskmainWindow.h"
#include "skillsdk/VesklistView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QWhatsThis>

#include <optional>

namespace {

// The colour of an active list, taken from the first list that any panel enabled; an inactive
// list is drawn in its panel's background colour.
std::optional<QColor> MactiveListColour;

void setListColour(LegacyListView* list, QColor const& colour)
{
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, colour);
  list->setPalette(palette);
}

bool isConnected()
{
  // IsInitialized is tested first, so Get is not called while there is no dispatcher.
  return Dispatcher::IsInitialized() && Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kConnected;
}

} // namespace

QString const ContactListPanel::kNonResourceMsg =
  QStringLiteral("RuzizorEdezivu is disabled because your contact type is not set to \"Resource: Internal\".");
char const* const ContactListPanel::kCollectionID = "RuzizorEdezivuDlg";

ContactListPanel::ContactListPanel(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : ContactListPanelBase(parent, name, fl)
{
  connect(mContactListView->header(), &QHeaderView::sectionMoved, this, &ContactListPanel::onIndexChange);
  // New actions start enabled and the base constructor does not call this slot, so without this
  // call they would stay enabled until the first selection change.
  updateCmdUI();
  StartWizardDlg::MwizardEnabled.add(this, static_cast<CallBack::Method>(&ContactListPanel::wizardEnabled), nullptr);
}

ContactListPanel::~ContactListPanel()
{
  // The callback list is static and outlives the panel; an entry left behind would call into a
  // destroyed object.
  StartWizardDlg::MwizardEnabled.removeFor(this);
}

void ContactListPanel::onDocSearch() {}

void ContactListPanel::onHeaderSizeChange(int, int, int) {}

void ContactListPanel::onWhatsThisButtonClicked()
{
  QWhatsThis::enterWhatsThisMode();
}

void ContactListPanel::updateCmdUI()
{
  // The constructor comes through here before anything recolours the list, so the first panel
  // records the untouched colour and not the inactive one.
  if (!MactiveListColour)
    MactiveListColour = mContactListView->palette().color(QPalette::Base);
  // The flags start off, so a lost connection or a syncing list disables everything set below and
  // clears the note. Connected with two rows selected, both groups are on; with none selected, New
  // and Import stay on and Edit goes off.
  bool newOn = false;
  bool selectedOn = false;
  bool wizardOn = false;
  bool listOn = false;
  QString note;
  QColor colour = palette().color(QPalette::Window);
  if (isConnected() && !mContactListView->isSyncingWithServer()) {
    newOn = listOn = true;
    colour = *MactiveListColour;
    wizardOn = StartWizardDlg::MenableWizard;
    int const count = ContactSelectorDlg::CountSelectedRows(mContactListView);
    selectedOn = count > 0;
    note = ContactSelectorDlg::SelectedContactsNote(count);
  }
  SkillSet::ShowStatusNote(note.toUtf8().constData(), true, this);
  mNewAction->setEnabled(newOn);
  mImportAction->setEnabled(newOn);
  mStartWizardAction->setEnabled(wizardOn);
  for (QAction* action : {mEditAction, mDeleteAction, mDigitalFileAction, mEmailAction, mStartProjectAction,
                          mReportAction, mNewContactNoteAction, mPrivateClientSiteAction})
    action->setEnabled(selectedOn);
  mContactListView->setEnabled(listOn);
  setListColour(mContactListView, colour);
}

LegacyListView* ContactListPanel::getContactListView()
{
  return mContactListView;
}

void ContactListPanel::saveSelection()
{
  mSavedCurrentName = mContactListView->getCurrentName();
  // A second search before the refresh keeps the selection the first one saved.
  if (mSavedSelectedNames.isEmpty())
    mContactListView->getSelectedNames(mSavedSelectedNames);
}

void ContactListPanel::showSyncingWithServer()
{
  // The names are read from the rows, so they must be saved before clear removes them.
  saveSelection();
  mContactListView->clear();
  (new SmartListViewItem(mContactListView))->setText(0, QString::fromUtf8(ServerComm::kSyncingWithServer));
}

void ContactListPanel::onSearchClicked()
{
  showSyncingWithServer();
  ContactSelectorDlg::Search(mSearchForLineEdit, mQueryComboBox, kCollectionID);
}

void ContactListPanel::updateContactList(char const* iCollectionID)
{
  // After a search the names are saved already and the rows hold just the syncing text. A refresh
  // without a search has nothing saved, so it takes the selection from the rows it is about to
  // replace.
  if (mSavedCurrentName.isEmpty() && mSavedSelectedNames.isEmpty())
    saveSelection();
  RuzizorEdezivu& data = RuzizorEdezivu::Get();
  std::shared_ptr<ContactSummaryTable const> const summaries = data.getContactSummaryTable(iCollectionID);
  // A collection without a result yet, or with a text result, shows an empty list.
  ContactSummaryRow::ShowIn(*mContactListView, summaries, QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
  mContactListView->selectItemsWithSmartNames(mSavedSelectedNames, false);
  if (!mSavedCurrentName.isEmpty())
    mContactListView->setItemWithSmartNameAsCurrent(mSavedCurrentName.getConst());
  // Emptied so that the next refresh takes a fresh selection instead of restoring this one.
  mSavedCurrentName = "";
  mSavedSelectedNames.clear();
  // Runs after the selection is restored, so the count includes those rows, and before the text
  // result below, whose note it would otherwise overwrite.
  updateCmdUI();
  if (summaries)
    return;
  xcptref<SmartObject> const result = data.getContactSummaries(iCollectionID);
  if (result && result->isOfType(SmartStringValue::GetType())) {
    XString const text = result->getXString(nullptr, "");
    if (!text.isEmpty())
      SkillSet::ShowStatusNote(text.getConst(), true, this);
  }
}

void ContactListPanel::showNonResourceMsg()
{
  setListColour(mContactListView, palette().color(QPalette::Window));
  mContactListView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mContactListView->clear();
  mContactListView->setColumnWidthMode(0, LegacyListView::Maximum);
  (new SmartListViewItem(mContactListView))->setText(0, kNonResourceMsg);
}

void ContactListPanel::onIndexChange(int section, int fromIndex, int toIndex)
{
  // A move that neither leaves nor reaches position 0 keeps the leftmost column, so the icons can
  // stay.
  if (fromIndex != 0 && toIndex != 0)
    return;
  LegacyHeader* const header = mContactListView->header();
  // The header has already moved the section. Dragging section 3 from position 2 to 0 pushes the
  // old first column to position 1, which still has the icons; dragging the first column away
  // leaves them in the moved section itself.
  int const iconColumn = fromIndex == 0 ? section : header->mapToSection(1);
  int const firstColumn = header->mapToSection(0);
  // With equal columns, the loop would set each icon and then erase it.
  if (iconColumn == firstColumn)
    return;
  for (LegacyListViewItem* row = mContactListView->firstChild(); row; row = row->nextSibling()) {
    QPixmap const* const icon = row->pixmap(iconColumn);
    if (!icon || icon->isNull())
      continue;
    // Copied because the pointer refers to the row's own pixmap, which the next two calls replace.
    QPixmap const moved = *icon;
    row->setPixmap(firstColumn, moved);
    row->setPixmap(iconColumn, QPixmap());
  }
}

void ContactListPanel::startWizardClicked()
{
  xcptref<SmartObject> const collection(new SmartObject());
  auto* const chooser = new StartWizardDlg();
  mContactListView->getSelectedCollection(collection, true, false);
  chooser->setObject(collection);
  chooser->show();
}

void ContactListPanel::updateToolbar()
{
  VeskmainWindow::ResizeToolbarButtons(this, Toolbar);
  Toolbar->repaint();
}

void ContactListPanel::wizardEnabled(void const*)
{
  // The argument is not needed: updateCmdUI reads MenableWizard itself.
  updateCmdUI();
}
