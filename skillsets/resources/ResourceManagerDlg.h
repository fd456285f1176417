#pragma once
// The resource manager tab: the resource tree beside a stack of the group panel (departments,
// groups and the two top rows) and the member panel (members). It keeps the tree and the shown
// panel's task lists in step with the resource cache and the resource task retriever, lets only
// managers and administrators in, greys its lists while the service is not connected, and carries
// the editing commands (ResourceManagerDlgCommands.cpp).
//
// The callbacks run on the threads that report the changes and only post the events below to
// the window; the credentials refresh also sets the new name and password on the window's
// resource server first, on the window's thread, through its event.
#include "resources/ResourceManagerDlgBase.h"
#include "resources/ResourceTreeView.h"

#include "objects/model/xcptref.h"

#include <QColor>
#include <QStringList>

class FindDlg;
class GroupPanel;
class IndividualPanel;
class QClipboard;
class QMenu;
class QStackedWidget;
class ResourceCentreAPI;
class SkillSet;
class SmartObject;
class TransferableTaskListView;

class ResourceManagerDlg : public ResourceManagerDlgBase
{
  Q_OBJECT

public:
  enum EventType
  {
    kDateFormatChanged = 1020,
    kNameFormatChanged = 1021,
    kResourcesChanged = 1022,
    kAssignedTasksUpdated = 1023,
    kAvailableTasksUpdated = 1024,
    kConnectionChanged = 1025,
    // The credentials changed: the window's resource server takes the new ones, then 1022.
    kCredentialsChanged = 1026
  };
  static char const* const kDisabledText;

  ResourceManagerDlg(SkillSet* skillSet, QWidget* parent);
  ~ResourceManagerDlg() override;

  bool event(QEvent* e) override;
  void updateToolbar();
  void refreshTree();
  void showSelectedItem();
  void syncSelectedItemTasks();
  void showItemDetails();
  void updateActions();
  void copySelectionToClipboard(ResourceTreeView::ClipboardType kind);

  bool isAccessAllowed() const { return mAccessAllowed; }
  bool isNewItemPending() const { return mNewItemPending; }
  GroupPanel* getGroupPanel() const { return mGroupPanel; }
  IndividualPanel* getIndividualPanel() const { return mIndividualPanel; }
  QStackedWidget* getWidgetStack() const { return mWidgetStack; }
  QMenu* getContextMenu() const { return mContextMenu; }
  ResourceCentreAPI* getResourceServer() const { return mResourceServer; }

public slots:
  void onNewDepartmentActivated() override;
  void onNewGroupActivated() override;
  void onNewResourceActivated() override;
  void onCutActivated() override;
  void onCopyActivated() override;
  void onPasteActivated() override;
  void onCopyAsSharedActivated() override;
  void onDeleteActivated() override;
  void onWhatsThisActivated() override;
  void onHelpActivated() override;
  void onResourceTreeViewSelectionChanged() override;
  void onResourceTreeViewItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void onResourceTreeViewContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column) override;
  void onPromoteToManagerActivated() override;

  virtual void onDropped(ResourceTreeViewItem* target, QStringList const& entries, bool isTasks);
  virtual void onIndividualTabWidgetCurrentChanged(QWidget* page);
  virtual void onMembersSelected(QStringList const& members);
  virtual void saveContactGeneralInfo();
  void disenableGUI(bool enable);
  void handleFind(FindDlg* dialog);

protected:
  void keyPressEvent(QKeyEvent* e) override;

  // The callbacks (any thread): each posts its event.
  void postDateFormatChanged(void const*);
  void postNameFormatChanged(void const*);
  void postResourcesChanged(void const*);
  void postAssignedTasksUpdated(void const* items);
  void postAvailableTasksUpdated(void const*);
  void refreshCredentials(void const*);

private:
  void checkAccess();
  void applyCredentials();
  void fillAssignedTasks(QEvent* e);
  void fillAvailableTasks();
  bool hasTaskLists() const;
  ResourceTreeViewItem* selectedItem() const;
  // The member panel for members, else the group panel.
  TransferableTaskListView* assignedListFor(ResourceTreeViewItem* item) const;
  TransferableTaskListView* availableListFor(ResourceTreeViewItem* item) const;
  static bool isMember(ResourceTreeViewItem const* item);
  static QString memberOf(ResourceTreeViewItem const* item);
  // A new department or group row under the selected row, waiting for its name.
  void startNewItem(ResourceTreeViewItem::Type type, QString const& text);
  void removeOrDelete(ResourceTreeViewItem* item);
  void dropResources(ResourceTreeViewItem* target, QStringList const& entries);
  void dropTasks(ResourceTreeViewItem* target, QStringList const& entries);
  void showError(QString const& text);

  // A command that keeps rows of the tree across a service call or a box holds the tree as it
  // is until it ends: the service call and the box run events, and a change reported meanwhile
  // would rebuild the tree under the command. The held changes are posted again at its end.
  class TreeHold
  {
  public:
    explicit TreeHold(ResourceManagerDlg& window);
    ~TreeHold();
    TreeHold(TreeHold const&) = delete;
    TreeHold& operator=(TreeHold const&) = delete;

  private:
    ResourceManagerDlg& mWindow;
  };
  int mTreeHolds = 0;
  QList<int> mHeldChanges;

  SkillSet* mSkillSet;
  ResourceCentreAPI* mResourceServer = nullptr;
  QClipboard* mClipboard = nullptr;
  GroupPanel* mGroupPanel = nullptr;
  IndividualPanel* mIndividualPanel = nullptr;
  QStackedWidget* mWidgetStack = nullptr;
  QMenu* mContextMenu = nullptr;
  QColor mTreeBackground;
  bool mNewItemPending = false;
  // Denied until the first access check: the tab shows nothing before it knows.
  bool mAccessAllowed = false;
  bool mAccessKnown = false;
  bool mBuilt = false;
  LegacyItemRef mLastSelected;
  QWidget* mIndividualTab = nullptr;
  xcptref<SmartObject> mAvailableTasks;
};
