#pragma once
#include "objectwidgets/SmartListView.h"

class SmartListViewItem;

// The tree of the member's performance graphs and reports. It counts as initialized once a graph
// node has been loaded into it; until then the windows ignore its selections.
class GraphListView : public SmartListView
{
public:
  GraphListView(QWidget* parent, char const* name);
  ~GraphListView() override;

  bool isInitialized() const;
  // Adds node under parent (at the top of view without one) and, depth first, the sub-graphs of a
  // graph node, titled for member. Marks this view initialized when node is a graph. A value
  // (such as a graph's title) is no node and adds nothing.
  void loadList(SmartListView* view, SmartListViewItem* parent, xcptref<SmartObject> node, XString member);

private:
  bool initialized = false;
};
