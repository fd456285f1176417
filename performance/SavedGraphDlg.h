#pragma once
#include "performance/PerformanceManagerDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "performance/SavedGraphFile.h"
#endif

#include <QStringList>

class SmartObject;

// A saved performance graph file, imported into the local database: the saved tree beside the
// chart of the selected graph, drawn from the saved data without asking the server. Drill-down
// stays within the saved tree; report nodes show the report text saved with them. Save As and
// Report are disabled. It deletes itself when closed, and removes the imported graph from the
// database.
class SavedGraphDlg : public PerformanceManagerDlgBase
{
  Q_OBJECT

public:
  // The saved file's branches: the graph tree, and the data of its graphs by title.
  static constexpr char const* kGraphData = SavedGraphFile::kGraphData;
  // A report node's saved report text.
  static constexpr char const* kReportData = "ReportData";

  // root: the imported file, with the branches "MetaGraphs" and "Data"; the window owns it.
  SavedGraphDlg(xcptref<SmartObject> root, QWidget* parent, char const* name, Qt::WindowFlags flags);
  ~SavedGraphDlg() override;

public slots:
  void getDrillDownGraph(QString iWedgeName, QString iCoreName);
  void selectionChanged(LegacyListViewItem* item) override;
  void onOpenActivated() override;
  void onWhatsThisActivated() override;
  void onHelpActivated() override;

protected:
  void displayTreeList();
  void displayReport(xcptref<SmartObject> node);

  xcptref<SmartObject> currentGraph;
  xcptref<SmartObject> graphTree;
  xcptref<SmartObject> graphData;
  QStringList chartLabels;

private:
  xcptref<SmartObject> importedRoot;
};
