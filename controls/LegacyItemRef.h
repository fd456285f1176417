#pragma once
#include "controls/LegacyListViewItem.h"

#include <memory>

// A reference to a list-view item that turns null when the item is deleted, for whatever keeps an item
// beyond the call that handed it over (queued calls, the current folder of a tree, items to delete),
// and across a question's or a request's event loop, in which a refresh may delete it (its view
// with it).
class LegacyItemRef
{
public:
  LegacyItemRef() = default;
  LegacyItemRef(LegacyListViewItem* item)
  {
    if (!item)
      return;
    if (!item->m_self)
      item->m_self = std::make_shared<LegacyListViewItem*>(item);
    m_item = item->m_self;
  }

  LegacyListViewItem* get() const { return m_item ? *m_item : nullptr; }
  // The item as its own class; null once it is deleted, or when it is of another class.
  template <class Item>
  Item* as() const
  {
    return dynamic_cast<Item*>(get());
  }
  LegacyListViewItem* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(LegacyListViewItem const* item) const { return get() == item; }

private:
  std::shared_ptr<LegacyListViewItem*> m_item;
};
