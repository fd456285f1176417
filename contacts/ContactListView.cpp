/*
 * Turns the selected rows into drag data by collecting their names and writing them, one to a
 * line, below a heading line.
 */
#include "contacts/ContactListView.h"

#include "controls/LegacyListViewItem.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QMimeData>

ContactListView::ContactListView(QWidget* parent, char const* name) : SmartListView(parent, name) {}

ContactListView::~ContactListView() = default;

QMimeData* ContactListView::dragObject()
{
  XStringList ids;
  getSelectedNames(ids);
  // With "A1" and "B2" selected the text is "Contacts\nA1\nB2\n"; without a selection just the
  // heading line remains.
  QString text = QString::fromUtf8(DigitalItem::kContacts) + QLatin1Char('\n');
  for (MeatIter it = ids.getFirstHook(); !it.isNull();)
    text += QString::fromUtf8(ids.getNext(it)) + QLatin1Char('\n');
  auto* const data = new QMimeData();
  data->setObjectName(QStringLiteral("contactIDs"));
  data->setText(text);
  return data;
}
