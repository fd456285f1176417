#pragma once
// The import plug-in chooser ("Import Contacts"): lists the plug-ins that CMimportPlugin::Mmanager
// held when it was made; OK or a double click runs the chosen plug-in's import once and closes the
// chooser. Its geometry is kept under its object name (the opener's, or "CMimportPluginDlgBase").
#include "contacts/CMimportPluginDlgBase.h"

class CMimportPluginDlg : public CMimportPluginDlgBase
{
  Q_OBJECT

public:
  // Needs CMimportPlugin::Mmanager.
  CMimportPluginDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags flags = {});
  ~CMimportPluginDlg() override;

  // OK is enabled exactly while a plug-in is selected.
  void updateCmdUI();

public slots:
  void onListViewDoubleClicked(LegacyListViewItem* item) override;
  void onOKButtonClicked() override;
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;
  void onListViewSelectionChanged(LegacyListViewItem* item) override;

private:
  // Set once a plug-in was chosen: an import runs once, however often it is asked for while the
  // first runs.
  bool importChosen = false;
};
