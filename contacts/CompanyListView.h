#pragma once
// The offices a company search found: the "Name" column shows the company's name, the others as
// every address list does.
#include "contacts/AddressListView.h"

class CompanyListView : public AddressListView
{
public:
  CompanyListView(QWidget* parent, char const* name);
  ~CompanyListView() override;

protected:
  XString getValue(xcptref<SmartObject> office, char const* column) const override;
};
