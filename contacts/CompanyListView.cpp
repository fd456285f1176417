/*
 * Fills the cells of found offices, treating one column specially.
 */
#include "contacts/CompanyListView.h"

#include "objects/model/SmartObject.h"
#include "officedata/contacts/Office.h"

#include <cstring>

CompanyListView::CompanyListView(QWidget* parent, char const* name) : AddressListView(parent, name) {}

CompanyListView::~CompanyListView() = default;

XString CompanyListView::getValue(xcptref<SmartObject> office, char const* column) const
{
  // The company's name is stored under its own key, so this title cannot serve as the key.
  if (std::strcmp(column, "Name") == 0)
    return office->getXString(Office::kCompanyName, "");
  return AddressListView::getValue(office, column);
}
