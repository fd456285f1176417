#include "officedata/documents/CustomSort.h"

#include "officedata/documents/RecordValue.h"
#include "utility/XStringList.h"

#include <string_view>

SMART_REGISTER_CLASS(CustomSort)

bool CustomSort::write(char const*, GOODSinOut&)
{
  return true;
}

void CustomSort::addItem(char const* name)
{
  if (!name)
    return;
  XString order;
  if (hasChild(kOrder))
    order << RecordValue::Text(*this, kOrder).getConst() << "\n";
  order << name;
  setValue(kOrder, order.getConst());
}

void CustomSort::getItems(XStringList& names) const
{
  if (!hasChild(kOrder))
    return;
  XString const order = RecordValue::Text(*this, kOrder);
  std::string_view rest(order.getConst(), order.getLength());
  for (size_t end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
    names.addLast(rest.data(), uint32_t(end));
    rest.remove_prefix(end + 1);
  }
  names.addLast(rest.data(), uint32_t(rest.size()));
}
