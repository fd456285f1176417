/*
 * Makes rows that open on construction and sort by a key joining the bound object's class name and
 * the column's text, which groups rows of one class together.
 */
#include "workflow/templates/TemplateOverviewListViewItem.h"

#include "workflow/templates/TemplateOverviewListView.h"

#include "objects/model/SmartObject.h"
#include "utility/XException.h"

TemplateOverviewListViewItem::TemplateOverviewListViewItem(TemplateOverviewListView* list) : SmartListViewItem(list)
{
  setOpen(true);
}

TemplateOverviewListViewItem::TemplateOverviewListViewItem(TemplateOverviewListViewItem* parent)
  : SmartListViewItem(parent)
{
  setOpen(true);
}

TemplateOverviewListViewItem::~TemplateOverviewListViewItem() = default;

QString TemplateOverviewListViewItem::key(int column, bool ascending) const
{
  xcptref<SmartObject> const object = getObjectRef();
  // Unbound rows, such as "Dependencies", have no class to sort by.
  if (!object)
    return SmartListViewItem::key(column, ascending);
  try {
    return QString::fromUtf8(object->getType()) + text(column);
  } catch (XException const&) {
    return SmartListViewItem::key(column, ascending);
  }
}
