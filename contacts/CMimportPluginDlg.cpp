/*
 * Drives the plug-in chooser on top of the form built by its base class. The list is filled once,
 * in the constructor; after that each selection change passes through updateCmdUI to the OK
 * button. OK and a double click meet in onListViewDoubleClicked, which runs the import and then
 * closes the dialog.
 */
#include "contacts/CMimportPluginDlg.h"

#include "contacts/CMimportPlugin.h"
#include "contacts/CMimportPlugins.h"
#include "controls/LegacyListViewItem.h"
#include "documents/contactdialogs/RuzizorEdezivuHelp.h"
#include "objectwidgets/SmartListView.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QPixmap>
#include <QPushButton>

CMimportPluginDlg::CMimportPluginDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : CMimportPluginDlgBase(parent, name, modal, flags)
{
  // Runs after the base constructor, which sets the object name and a first size.
  Positioner::Restore(this);
  mImportPluginListView->copyFromToList(CMimportPlugin::Mmanager->getPlugins(), QPixmap());
  updateCmdUI();
}

CMimportPluginDlg::~CMimportPluginDlg()
{
  Positioner::Save(this);
}

void CMimportPluginDlg::updateCmdUI()
{
  mOKButton->setEnabled(mImportPluginListView->selectedItem() != nullptr);
}

void CMimportPluginDlg::onListViewSelectionChanged(LegacyListViewItem*)
{
  updateCmdUI();
}

void CMimportPluginDlg::onListViewDoubleClicked(LegacyListViewItem* item)
{
  if (!item || importChosen)
    return;
  // Set before execute, because a plug-in that shows its own window could let a second double
  // click in while it runs.
  importChosen = true;
  if (CMimportPlugin* const plugin = CMimportPlugin::Mmanager->getPluginWithName(item->text(0).toUtf8().constData()))
    plugin->execute();
  accept();
}

void CMimportPluginDlg::onOKButtonClicked()
{
  // Choosing the plug-in closes the chooser, once.
  if (LegacyListViewItem* const row = mImportPluginListView->selectedItem())
    onListViewDoubleClicked(row);
  else
    accept();
}

void CMimportPluginDlg::onCancelButtonClicked()
{
  reject();
}

void CMimportPluginDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(RuzizorEdezivuHelp::kSkillSetVendor, RuzizorEdezivuHelp::kSkillSetName,
                             "digitalFile.html");
}
