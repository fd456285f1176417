#pragma once
// The resource tree: the member's departments with their groups and members under "Your
// Departments", the office-wide groups with their members under "Office Wide Groups", rebuilt
// from the resource cache keeping which rows were open and selected. Members of departments and
// groups of departments drag out as resource lists; resource and task lists drop in where the
// rules allow, and a drag that rests on a closed row opens it. What a drop means is the window's
// business: the tree only announces it.
#include "objectwidgets/SmartListView.h"
#include "resources/ResourceTreeViewItem.h"

#include "controls/LegacyItemRef.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Contact;
class QTimer;
class QtResourceDrag;
class ResourceCentreAPI;
class SmartObject;

class ResourceTreeView : public SmartListView
{
  Q_OBJECT

public:
  static char const* const kYourDepartments;
  static char const* const kOfficeWideGroups;
  // How long a drag rests on a closed row before it opens, in milliseconds.
  static constexpr int mAutoOpenTime = 150;

  enum ClipboardType
  {
    kCut = 0,
    kCopy = 1,
    kCopyAsShared = 2
  };

  explicit ResourceTreeView(QWidget* parent = nullptr, char const* name = nullptr);
  ~ResourceTreeView() override;

  void setResourceServer(ResourceCentreAPI* server) { mResourceServer = server; }
  ResourceCentreAPI* getResourceServer() const { return mResourceServer; }

  // Rebuilds the tree from the resource cache, keeping open and selected rows by path.
  void updateTreeView();
  // Records for each shown row, by path, whether it is open and whether it is selected.
  void snapshot();
  // Opens and selects the row as the snapshot found it; a row out of the view is selected once it
  // joins the view (addBranch).
  void restoreItemStatus(ResourceTreeViewItem* item);
  void addYoursDepartments(xcptref<SmartObject> yours);
  void addDepartments(xcptref<SmartObject> yours, ResourceTreeViewItem* parent);
  void addGroups(xcptref<SmartObject> groups, ResourceTreeViewItem* parent);
  void addResources(xcptref<SmartObject> resources, ResourceTreeViewItem* parent);
  void addOfficeWideGroups(xcptref<SmartObject> groups);

  ResourceTreeViewItem* getYourDepartmentsItem() const;
  ResourceTreeViewItem* getOfficeWideGroupsItem() const;

  // A member of a department onto a department or a group; a group of a department onto
  // "Office Wide Groups". Nothing else.
  bool canPaste(ResourceTreeViewItem* target, QStringList const& entries) const;
  // The resource list of a member of a department or of a group of a department (the caller
  // owns it); null for any other row.
  QtResourceDrag* createResourceDrag(ResourceTreeViewItem* item, ClipboardType kind) const;

signals:
  void dropped(ResourceTreeViewItem* iItem, QStringList const& iSrcList, bool IsTasks);

public slots:
  virtual void openFolder();

protected:
  void contentsMousePressEvent(QMouseEvent* e) override;
  void contentsMouseReleaseEvent(QMouseEvent* e) override;
  void contentsMouseMoveEvent(QMouseEvent* e) override;
  void contentsDragEnterEvent(QDragEnterEvent* e) override;
  void contentsDragMoveEvent(QDragMoveEvent* e) override;
  void contentsDragLeaveEvent(QDragLeaveEvent* e) override;
  void contentsDropEvent(QDropEvent* e) override;
  bool viewportEvent(QEvent* e) override;

private:
  // Puts the rows that fill() makes under root into the view together with root.
  void addBranch(ResourceTreeViewItem* root, std::function<void()> const& fill);
  ResourceTreeViewItem* topItemNamed(char const* text) const;
  ResourceTreeViewItem* treeItemAt(QPoint const& contentsPoint) const;
  // The entries of a drag the tree takes, and whether they may land on the item.
  bool acceptable(QMimeData const* data, ResourceTreeViewItem* item, QStringList& entries) const;
  void forgetDropItem();
  // A member's shown name and contact, kept while the contact and the name format stay: members
  // stand in several rows, and a rebuild of an unchanged office formats no name again.
  struct Member
  {
    QString name;
    xcptref<Contact> contact;
    // Department name to whether the member is also in one of its groups or an office-wide one.
    QHash<QString, bool> sharedIn;
  };
  Member& memberFor(XString const& identifier);

  ResourceCentreAPI* mResourceServer = nullptr;
  QMap<QString, QString> mItemStatus;
  // Rows that restoreItemStatus found selected while they were out of the view.
  std::vector<ResourceTreeViewItem*> mSelectedOnJoining;
  QTimer* mAutoOpenTimer = nullptr;
  LegacyItemRef mEntryItem;
  LegacyItemRef mDropItem;
  QPoint mPressPosition;
  bool mPressed = false;
  QHash<QByteArray, Member> mMembers;
  XString mNameFormat;
};
