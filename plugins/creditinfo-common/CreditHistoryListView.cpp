#include "plugins/creditinfo-common/CreditHistoryListView.h"

#include "plugins/creditinfo-common/CreditHistoryListViewItem.h"

#include <QKeyEvent>
#include <QWidget>

namespace
{
// Whether the object is an open cell editor or a widget inside one.
bool insideRenameBox(QObject* object)
{
  for (QObject* up = object; up; up = up->parent())
    if (up->objectName() == QLatin1String("qt_renamebox"))
      return true;
  return false;
}
} // namespace

CreditHistoryListView::CreditHistoryListView(QWidget* parent, char const* name) : SmartListView(parent, name) {}

CreditHistoryListView::~CreditHistoryListView() = default;

CreditHistoryListViewItem* CreditHistoryListView::getItemBeingRenamed() const
{
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling())
    if (auto* history = dynamic_cast<CreditHistoryListViewItem*>(row); history && history->isCellBeingRenamed())
      return history;
  return nullptr;
}

void CreditHistoryListView::advanceFocus(bool forward)
{
  CreditHistoryListViewItem* const row = getItemBeingRenamed();
  if (!row || row->getCellBeingRenamed() < 0)
    return;
  int const open = row->getCellBeingRenamed();
  row->setFocusToNext(forward ? open + 1 : open - 1);
  row->okRename(open);
}

bool CreditHistoryListView::eventFilter(QObject* object, QEvent* event)
{
  if (event->type() == QEvent::KeyPress && insideRenameBox(object))
  {
    auto* const key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
    {
      advanceFocus(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
    if (key->key() == Qt::Key_Escape)
    {
      CreditHistoryListViewItem* const row = getItemBeingRenamed();
      if (row && row->getCellBeingRenamed() >= 0)
      {
        row->cancelRename(row->getCellBeingRenamed());
        return true;
      }
    }
  }
  return SmartListView::eventFilter(object, event);
}
