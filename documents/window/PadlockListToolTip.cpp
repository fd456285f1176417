/*
 * Finds the row under the pointer and shows contact details for it when that row is a holder bound
 * to a contact summary. maybeTip handles position and display, while tipFor decides whether there
 * is a tip and builds its text. A null string from tipFor means no tip, whatever the reason.
 */
#include "documents/window/PadlockListToolTip.h"

#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/PadlockListView.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "workflowdata/client/ResourceCache.h"

#include <QToolTip>

PadlockListToolTip::PadlockListToolTip(PadlockListView* view) : QtToolTip(view->viewport()), mView(view)
{
}

PadlockListToolTip::~PadlockListToolTip() = default;

void PadlockListToolTip::maybeTip(QPoint const& position)
{
  LegacyListViewItem* const row = mView->itemAt(position);
  if (!row)
    return;
  QString const text = tipFor(row);
  if (text.isNull())
    return;
  QRect const rect = mView->itemRect(row);
  QWidget* const viewport = mView->viewport();
  // The rectangle is in viewport coordinates; Qt hides the tip once the pointer leaves it.
  QToolTip::showText(viewport->mapToGlobal(rect.center()), text, viewport, rect);
}

QString PadlockListToolTip::tipFor(LegacyListViewItem* row)
{
  // Depth 0 is a padlock, 1 a key and 2 a holder.
  if (!row || row->depth() != 2)
    return QString();
  auto* const holder = dynamic_cast<SmartListViewItem*>(row);
  xcptref<SmartObject> const object = holder ? holder->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isOfType(ContactSummary::GetType()))
    return QString();
  XString const contactID = xcptref<ContactSummary>(object)->getContactID();

  xcptref<Contact> contact;
  // Tells a contact fetched for this tip from one the cache still holds, which must not be
  // shattered below.
  bool fetched = false;
  if (ResourceCache::IsInitialized())
    contact = ResourceCache::Get().getContactFor(contactID.getConst());
  if (!contact) {
    SmartManager& db = SkillSetManager::GetDB();
    // Stays null while name or password is unknown, so a later hover tries again.
    if (!mContactCentre) {
      XString const member = MemberProfile::GetMemberName(db, false);
      XString const password = member.isEmpty() ? XString() : MemberProfile::GetMemberPassword(db, member.getConst(), false);
      if (password.isEmpty())
        return QString();
      mContactCentre = std::make_unique<ContactCentreAPI>(db, member.getConst(), password.getConst());
    }
    try {
      contact = mContactCentre->getContact(contactID.getConst());
    } catch (XException const&) {
      return QString();
    }
    fetched = true;
  }
  // The text is built before the shatter below, which breaks up the contact it reads.
  QString const shown = StickyLabelEditorDlg::DisplayedText(
    StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kTooltipFormat, true), contact);
  // The fetched contact is a copy made for this tip.
  if (fetched && contact)
    modify(contact)->shatter();
  return shown;
}
