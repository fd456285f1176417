/*
 * Passes parent and name straight through to AddressListView and adds nothing.
 */
#include "contacts/HomeListView.h"

HomeListView::HomeListView(QWidget* parent, char const* name) : AddressListView(parent, name) {}

HomeListView::~HomeListView() = default;
