#pragma once
// The rows of the binder's forms: a named horizontal layout without margin, spaced by 6.
#include <QHBoxLayout>

inline QHBoxLayout* MakeFormRow(char const* name)
{
  auto* row = new QHBoxLayout();
  row->setObjectName(QString::fromUtf8(name));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  return row;
}
