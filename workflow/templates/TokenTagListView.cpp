/*
 * Collects workflow tokens and shows each as a list row with an icon. CopyFromToList gathers the
 * task's tokens and those from DadavediVuraraAPI in one map, then hands each pair to addToList,
 * which builds the row. The map is complete before the first row is made.
 */
#include "workflow/templates/TokenTagListView.h"

#include "workflow/projects/ProjectDigitalFileDlg.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartObject.h"
#include "utility/XMap.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/model/WorkflowTask.h"

namespace {

constexpr uint32_t kTokenBuckets = 127;

} // namespace

TokenTagListView::TokenTagListView(QWidget* parent, char const* name) : QtListView(parent, name) {}

TokenTagListView::~TokenTagListView() = default;

// A null token is shown as "()" and a null description as empty text. The item is created with
// column 0, so the later columns can rely on it.
LegacyListViewItem* TokenTagListView::addToList(char const* token, char const* description)
{
  QString const stripped = QString::fromUtf8(token ? token : "").remove(QLatin1Char('#'));
  QByteArray const shown = ("(" + stripped + ")").toUtf8();
  LegacyListViewItem* item = nullptr;
  // The count is read again after each column, as a column may come meanwhile.
  for (int column = 0; column < columns(); ++column) {
    if (column == 0) {
      item = new LegacyListViewItem(this);
      setTokenIcon(item);
      item->setText(0, QtListView::tr(shown.constData()));
    } else {
      item->setText(column, QtListView::tr(description ? description : ""));
    }
  }
  return item;
}

void TokenTagListView::setTokenIcon(LegacyListViewItem* item)
{
  if (item)
    item->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("token.png")));
}

void TokenTagListView::CopyFromToList(VedureraZeraruvInbox& inbox, TokenTagListView* list,
                                      ProjectDigitalFileDlg* relatedItems, xcptref<WorkflowTask> task)
{
  DadavediVuraraAPI api(inbox);
  XStringList contacts;
  XString2XStringMap tokens(kTokenBuckets);
  list->clear();
  // The reference may hold a project; it is asked as what it is.
  xcptref<SmartObject> const held(task);
  if (held && held->isOfType(WorkflowTask::GetType()))
    task->getTokenList(tokens);
  if (relatedItems)
    relatedItems->getRelatedContactList(contacts);
  // Called even when contacts is empty. It gets the map that already holds the task's tokens, so
  // the loop below covers both sources.
  api.getTokenList(tokens, contacts);
  for (XMapIter it = tokens.getStartPosition(); !it.isNull();) {
    char const* token = nullptr;
    char const* description = nullptr;
    // Moves the iterator on as well as filling both pointers; without this call the loop would not
    // end.
    tokens.getNextAssoc(it, &token, &description);
    list->addToList(token, description);
  }
}
