#include "workflow/projects/BudgetListView.h"

BudgetListView::BudgetListView(QWidget* parent, char const* name)
  : SmartListView(parent, name)
{
}

BudgetListView::~BudgetListView() = default;
