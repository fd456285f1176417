#pragma once
// A row of the resource tree: a department, a group, a member or one of the two top rows, bound
// to its object of the resource cache (a member's row to the member's contact).
#include "objectwidgets/SmartListViewItem.h"

#include <QPixmap>
#include <QString>

class ResourceTreeView;

class ResourceTreeViewItem : public SmartListViewItem
{
public:
  enum Type
  {
    kDepartmentMember = 0,
    kGroupMember = 1,
    kOfficeWideGroupMember = 2,
    kGroup = 3,
    kOfficeWideGroup = 4,
    kDepartment = 5,
    kYourDepartmentsRoot = 6,
    kOfficeWideGroupsRoot = 7
  };

  explicit ResourceTreeViewItem(ResourceTreeViewItem* parent);
  explicit ResourceTreeViewItem(ResourceTreeView* view);
  ResourceTreeViewItem(ResourceTreeView* view, ResourceTreeViewItem* after);
  ~ResourceTreeViewItem() override;

  Type getType() const { return mType; }
  void setType(Type type) { mType = type; }
  bool isShared() const { return mShared; }
  void setShared(bool shared) { mShared = shared; }

  // The picture of the kind; null for a number out of range.
  static QPixmap ItemIcon(int type);
  // The kind's picture on column 0, marked shared when the row is.
  void setItemPixmap();

  // Rows of a higher kind sort first (groups before members, "Office Wide Groups" before "Your
  // Departments"); rows of one kind by text.
  int compare(LegacyListViewItem* other, int column, bool ascending) const override;
  // The column-0 texts from the top row down to this one, joined by "~".
  QString getSmartPath() const;
  // The column's text when the last rename started; null before any.
  QString getPreviousName() const { return mPreviousName; }
  void startRename(int column) override;
  // The text, made unique among the siblings by " (2)", " (3)", ...
  void setUniqueText(int column, QString const& text);
  // Members and groups receive tasks; departments and the top rows do not.
  bool taskTransferable() const;

private:
  void initialise();

  QString mPreviousName;
  bool mShared = false;
  Type mType = kDepartmentMember;
};
