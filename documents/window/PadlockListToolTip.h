#pragma once
// PadlockListToolTip: over a holder row that is a contact, the padlock list shows the contact as
// the member's contact tool-tip format lays it out. The contact is taken from the resource cache
// when it holds it; otherwise it is fetched from the contact centre, but only with the name and
// password already known: a hover never prompts, and shows no tip where it would have to. The
// contact's values are shown as text, never read as markup.
#include "controls/QtToolTip.h"
#include "objects/model/xcptref.h"

#include <QString>

#include <memory>

class ContactCentreAPI;
class LegacyListViewItem;
class PadlockListView;

class PadlockListToolTip : public QtToolTip
{
public:
  // On the view's viewport.
  explicit PadlockListToolTip(PadlockListView* view);
  ~PadlockListToolTip() override;

  void maybeTip(QPoint const& position) override;
  // The tip of a row: a null string for rows that are no contact, and where the contact cannot
  // be had without asking the member.
  QString tipFor(LegacyListViewItem* row);

private:
  PadlockListView* mView;
  // The member's session with the contact centre, made at the first fetch.
  std::unique_ptr<ContactCentreAPI> mContactCentre;
};
