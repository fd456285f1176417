// The documents and folders a drag offers to other programs.
#include "documents/window/DigitalFileTreeView.h"

#include "controls/LegacyListViewItem.h"
#include "documents/window/DragOutData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/documents/DigitalItem.h"
#include "skillsdk/SkillSetManager.h"

QMimeData* DigitalFileTreeView::dragData(QStringList const& list)
{
  std::vector<DragOutData::Entry> entries;
  SmartTransaction reading(SkillSetManager::GetDB());
  if (!mFlatListView) {
    if (LegacyListViewItem* const pressed = itemAt(contentsToViewport(mPressPos)))
      entries.push_back({getAbsoluteDigitalPath(pressed), pressed->text(0)});
  } else if (!isTrashItem(firstChild())) {
    // Rows of the trash have no place to be fetched from.
    for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
      xcptref<SmartObject> const object = row->isSelected() ? SmartListView::ObjectOf(row) : xcptref<SmartObject>();
      if (!object)
        continue;
      DigitalFilePath path = getAbsoluteDigitalPath(row);
      QString name = row->text(0);
      if (object->isDerivedFrom(DigitalItem::GetType())) {
        name = QString::fromUtf8(xcptref<DigitalItem>(object)->getItemName().getConst());
        if (object->hasChild(DigitalItem::kOriginalLocation))
          path.setDigitalPath(object->getXString(DigitalItem::kOriginalLocation, "").getConst());
        else
          path.setItemName(name.toUtf8().constData());
      }
      entries.push_back({path, name});
    }
  }
  return new DragOutData(list, std::move(entries));
}
