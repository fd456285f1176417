#pragma once
#include "performance/PerformanceManagerDlgBase.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QStringList>

#include <memory>

class GraphListView;
class QtPerformanceGraphWidget;
class SkillSet;
class SmartManager;
class SmartObject;
class VevoruvAPI;

// The performance manager: the member's graph tree from the Overseer beside the 3-D ring chart of
// the selected graph. Its host constructs it, posts kTreeUpdatedEvent when the Overseer's tree
// changed and kDataRetrievedEvent when the current graph's data arrived, and sets importPath
// before posting kImportEvent. Closing hides it; the host deletes it. Exceptions of the object
// model and of the server requests are not caught: they reach the application's error box.
class PerformanceManagerDlg : public PerformanceManagerDlgBase
{
  Q_OBJECT

public:
  static constexpr int kTreeUpdatedEvent = 1000;
  static constexpr int kDataRetrievedEvent = 1001;
  static constexpr int kImportEvent = 1002;
  // The widest ring the chart draws.
  static constexpr int kMaxWedges = 20;

  // Asks for the member's password (the user may be asked) to make the gallery client.
  PerformanceManagerDlg(SkillSet& skillSet, QWidget* parent, char const* member);
  ~PerformanceManagerDlg() override;

  void changeMember(XString member);
  // 0 draws the chart plainly; anything else smooths it.
  void setGraphicsQuality(unsigned short quality);
  bool event(QEvent* e) override;
  // Reloads the tree from the Overseer's meta tree.
  void updateTreeList();
  // Draws the graph of the selected item (the first item without a selection) from the data the
  // Overseer retrieved.
  void updatePerformanceGraph();
  // Has the gallery save the member's performance data as fileName in the digital-folder path.
  void save(char const* path, char const* fileName);
  // Imports an export file as a saved graph and opens it in a window of its own, captioned by the
  // file's name. A file that cannot be read, or a text that is no saved graph or holds a class
  // that no graph tree holds, is shown in an error box and leaves nothing imported.
  void importFromFileCmdLine(QMainWindow* window, char const* path, SmartManager& db);
  // The open dialog on the member's digital folder, or a warning when not connected.
  static void OpenActivated();

  // Chart conversion. The chart status code of a wedge's core quadrant (measure one of the four
  // quadrant names) or, for a null measure, of the wedge itself.
  static int GetGLcolor(xcptref<SmartObject> wedge, char const* measure);
  // Sets the widget's core flag from the ring's first wedge, appends the ring's upper-case labels
  // and tips, fills the code table's columns and returns the number of wedges taken: at most
  // kMaxWedges, the rest are logged and left out. An empty ring fails with the object model's
  // null-reference error.
  static unsigned long GetNamesAndColors(QtPerformanceGraphWidget* widget, xcptref<SmartObject> ring,
                                         QStringList& labels, int (*codes)[kMaxWedges], QStringList& tips);
  // Hands the graph's rings to the widget, its first wedge at the front without a turn, and
  // returns the labels, those of the secondary ring after the primary's. A graph without
  // "Primary" fails with the object model's null-reference error.
  static QStringList CopyToWidget(xcptref<SmartObject> graph, QtPerformanceGraphWidget* widget);

  // The tree's item of the graph that the source graph's wedge (and core quadrant) drills down
  // to, shown; null when it has no such item, and after an information box when the source
  // knows no graph for it.
  static LegacyListViewItem* DrillDownItem(GraphListView* tree, xcptref<SmartObject> source, QString const& wedge,
                                           QString const& core);
  // Marks the item selected without the tree's signals.
  static void SelectSilently(GraphListView* tree, LegacyListViewItem* item);
  // The performance manager's help page.
  static void ShowHelp();

  XString importPath;

public slots:
  void getDrillDownGraph(QString iWedgeName, QString iCoreName);
  void onHelpActivated() override;
  void onOpenActivated() override;
  void onWhatsThisActivated() override;
  void selectionChanged(LegacyListViewItem* item) override;

protected slots:
  void onGenerateReport() override;
  void onSaveActivated() override;

protected:
  // Shows the graph, made for this display only, and destroys it.
  void copyToDlg(xcptref<SmartObject> graph);
  void getDrillDownReport(xcptref<SmartObject> node);
  void setSelection(LegacyListViewItem* item);

private:
  // Lets the tree's clone go, and the Overseer's current graph when it is one of its nodes.
  void releaseTree();

  XString memberName;
  std::unique_ptr<VevoruvAPI> vevoruv;
  SkillSet* skillSet;
  QStringList chartLabels;
  // The clone of the Overseer's meta tree that the tree shows; the window owns it.
  xcptref<SmartObject> graphTree;
};
