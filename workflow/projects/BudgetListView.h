#pragma once
// BudgetListView: a project's or template's budget, a tree of budget folders and their expenses
// with estimated and actual cost and the variance, in the project details editor.
#include "objectwidgets/SmartListView.h"

class BudgetListView : public SmartListView
{
public:
  explicit BudgetListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~BudgetListView() override;
};
