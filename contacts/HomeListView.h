#pragma once
// The homes a home search found, shown as every address list does ("Phone Number" reads the
// home's "PhoneNumber").
#include "contacts/AddressListView.h"

class HomeListView : public AddressListView
{
public:
  HomeListView(QWidget* parent, char const* name);
  ~HomeListView() override;
};
