#include "documents/window/GroupListDlg.h"

#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "documents/window/GroupListView.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListViewItem.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "workflowdata/client/ResourceCache.h"

GroupListDlg::GroupListDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : GroupListDlgBase(parent, name ? name : "GroupListDlg", modal, flags)
{
  Positioner::Restore(this);
  // The skill sets make the cache when they start; without it the list stays empty.
  if (ResourceCache::IsInitialized())
    mTree = ResourceCache::Get().getDepartmentsAndOWGs();
  mListView->copyFromToList(mTree);
}

GroupListDlg::~GroupListDlg()
{
  Positioner::Save(this);
  mListView->clear();
  if (mTree)
    modify(mTree)->shatter();
}

QStringList GroupListDlg::selectedPaths() const
{
  QStringList paths;
  for (LegacyListViewItem* row = mListView->firstChild(); row; row = SmartListViewItem::NextInTree(row))
    // A top row names no holder: the key would read it back as an empty one.
    if (row->isSelected() && row->depth() > 0)
      paths.append(GroupListView::GetFullPath(row));
  return paths;
}

void GroupListDlg::onOKClicked()
{
  QStringList const paths = selectedPaths();
  if (!paths.isEmpty())
    emit groupSelected(paths);
  accept();
  close();
}

void GroupListDlg::onCancelClicked()
{
  reject();
  close();
}

void GroupListDlg::onHelpClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "establishingPadlockPermission.html");
}
