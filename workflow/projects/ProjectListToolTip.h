#pragma once
// ProjectListToolTip: over a project row's "Security" column, the project's padlocks with their
// labels under the six rights that every one of them grants the member. A padlock the member holds
// no rights entry for grants nothing. Pictures go into the tip's text as data: URIs and labels are
// escaped, so that they show as text.
#include "controls/QtToolTip.h"

#include <QString>

class CompiledPadlocksCollection;
class LegacyListViewItem;
class ProjectListView;

class ProjectListToolTip : public QtToolTip
{
public:
  // On the list's viewport; neither the list nor the rights are owned.
  ProjectListToolTip(QWidget* viewport, ProjectListView* list, CompiledPadlocksCollection* rights);
  ~ProjectListToolTip() override;

  void setCompiledPadlocks(CompiledPadlocksCollection* rights);
  void maybeTip(QPoint const& position) override;
  // The tip of a row; empty when none of its padlocks can be shown.
  QString tipFor(LegacyListViewItem* row) const;

private:
  ProjectListView* mList;
  CompiledPadlocksCollection* mRights;
};
