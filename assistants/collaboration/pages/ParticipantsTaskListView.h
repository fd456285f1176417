#pragma once
// The task list of the participants task page: one row per task item, showing the task's name and
// its participants ("First Last, ..." sorted by last and first name, "None" without any).
#include "objectwidgets/SmartListView.h"

class ParticipantsTaskListView : public SmartListView
{
public:
  static char const* const kColumnTaskName;
  static char const* const kColumnParticipants;
  // The text of a row without participants.
  static char const* const kNoParticipants;

  explicit ParticipantsTaskListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~ParticipantsTaskListView() override;

  // A new row bound to the item, the picture in the column shown first.
  SmartListViewItem* addToList(xcptref<SmartObject> const& item, QPixmap const& pixmap);
  // The cell text of the item under the column title without blanks and "/".
  XString getValue(xcptref<SmartObject> const& item, XString const& columnTitle) const;

private:
  static XString participantsOf(xcptref<SmartObject> const& item);
};
