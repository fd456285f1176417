#pragma once
// BudgetInfo: one expense line of a project's budget, in the project's "Budget" collection or in
// a folder below it.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

class BudgetInfo : public SmartObject
{
  SMART_CLASS(BudgetInfo, SmartObject)

public:
  static char const* const kActualCost;
  static char const* const kExpense;
  static char const* const kEstimatedCost;

  double getEstimatedCost() const { return estimatedCost; }
  double getActualCost() const { return actualCost; }
  // Estimated cost minus actual cost; never stored.
  double getVariance() const { return estimatedCost - actualCost; }
  XString getExpense() const;

  void setExpense(char const* text);
  void setEstimatedCost(double cost) { estimatedCost = cost; }
  void setActualCost(double cost) { actualCost = cost; }

private:
  double actualCost = 0.0;
  SmartString expense;
  double estimatedCost = 0.0;
};
