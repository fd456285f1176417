#pragma once
// CsvImportDlg: the CSV import window. It shows the column titles of a comma-separated file beside
// the tree of contact attributes, maps columns onto attributes (automatically by name for the first
// file of the window, by dragging a title onto a row, or by typing it), imports every data row as a
// new contact of the member and undoes the last import. The tree is built once per window: later
// files keep its mappings and custom-data rows. The window is destroyed when it is closed; a close
// asked for while an import or undo runs is carried out when the run ends.
#include "plugins/csvimport/CsvImportDlgBase.h"

#include "documents/contactdialogs/CsvParser.h"
#include "objects/model/xcptref.h"
#include "utility/XStringList.h"

#include <memory>

class ContactCentreAPI;
class SmartObject;

class CsvImportDlg : public CsvImportDlgBase
{
  Q_OBJECT

public:
  static char const* const kHelpTopic;

  CsvImportDlg(char const* fileName, QWidget* parent = nullptr, char const* name = nullptr,
               Qt::WindowFlags fl = Qt::Window);
  ~CsvImportDlg() override;

  // Asks for the file to import ("Select one file to import"); empty when the member cancels.
  static QString AskForFileName();

  void setFile(QString const& fileName);
  void updateTitleListView();
  void updateMapListView();
  // Whether an import or undo run is going on.
  bool isRunning() const { return mRunning; }

public slots:
  void onOpenActionActivated() override;
  void onOnlineHelpActionActivated() override;
  void onContextHelpActionActivated() override;
  void onUnmapActionActivated() override;
  void onDeleteActionActivated() override;
  void onNewActionActivated() override;
  void onImportButtonClicked() override;
  void onUndoButtonClicked() override;
  void onCloseButtonClicked() override;
  void onMapListViewSelectionChanged() override;
  void onMapListViewItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;

protected:
  void addChildren(xcptref<SmartObject> object, LegacyListViewItem* parent);
  LegacyListViewItem* findMatchItem(QString const& key) const;
  void updateCmdUI();

  void closeEvent(QCloseEvent* event) override;

private:
  // Marks a run for its length; a close asked for meanwhile is carried out as it ends.
  class RunScope;

  static void refreshContactLists();

  std::unique_ptr<ContactCentreAPI> mContactCentre;
  XStringList mImportedIDs;
  CsvParser mParser;
  XStringList mTitles;
  bool mRunning = false;
  bool mCloseWhenRunEnds = false;
};
