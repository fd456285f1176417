#include "workflowdata/model/BudgetInfo.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(BudgetInfo)

char const* const BudgetInfo::kActualCost = "ActualCost";
char const* const BudgetInfo::kExpense = "Expense";
char const* const BudgetInfo::kEstimatedCost = "EstimatedCost";

bool BudgetInfo::write(char const*, GOODSinOut& out)
{
  return out.write(kActualCost, actualCost) && out.write(kExpense, expense) &&
         out.write(kEstimatedCost, estimatedCost);
}

XString BudgetInfo::getExpense() const
{
  XString text;
  expense.copyTo(text);
  return text;
}

void BudgetInfo::setExpense(char const* text)
{
  expense.set(text);
}
