// The Export command: folders and documents of the file copied into a local directory.
#include "documents/window/DigitalFileDlg.h"

#include "controls/LegacyListViewItem.h"
#include "documents/transfer/LocalName.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/ExportDigitalItemsDlg.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"

#include <vector>

namespace
{
struct Export
{
  DigitalFilePath path;
  xcptref<SmartObject> object;
  XString destination;
  bool isFolder;
};

// The row's text as one safe name in the chosen directory.
XString destinationOf(XString const& directory, LegacyListViewItem* row)
{
  return LocalName::Join(directory.getConst(), LocalName::Safe(row->text(0).toUtf8().constData()).getConst());
}

xcptref<SmartObject> objectOf(LegacyListViewItem* row)
{
  auto* const item = dynamic_cast<DigitalFileListViewItem*>(row);
  return item ? item->getObjectRef() : xcptref<SmartObject>();
}
} // namespace

void DigitalFileDlg::onExportClicked()
{
  DigitalFileTreeView* const tree = mDigitalFileTreeView;
  DigitalFileTreeView* const list = mDigitalFileListView;
  bool const fromTree = tree->hasFocus() || tree->isRenaming();
  if (!fromTree && !list->hasFocus() && !list->isRenaming())
    return;
  ModalQuestion question;
  question.kind = ModalQuestion::Folder;
  question.caption = tr("Choose export destination directory");
  question.parent = this;
  QString const chosen = ModalQuestion::Ask(question).folder;
  if (chosen.isEmpty())
    return;
  XString const directory(chosen.toUtf8().constData());

  // Gathered first: the questions about replacing let the views refresh under the loop.
  std::vector<Export> exports;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    if (fromTree) {
      if (LegacyListViewItem* const row = tree->getFirstSelectedItem())
        exports.push_back({tree->getAbsoluteDigitalPath(row), objectOf(row), destinationOf(directory, row), true});
    } else {
      bool const trash = list->isTrashItem(list->firstChild());
      for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow()) {
        xcptref<SmartObject> const object = objectOf(row);
        if (!row->isSelected() || !object)
          continue;
        DigitalFilePath path = list->getAbsoluteDigitalPath(row);
        if (trash)
          path.setItemName(object->getXString(DigitalItem::kBinItemID, "").getConst());
        exports.push_back(
            {path, object, destinationOf(directory, row), object->isDerivedFrom(DigitalFolder::GetType())});
      }
    }
  }
  for (Export const& each : exports)
    ExportDigitalItemsDlg::ExportItem(each.path, each.object, each.destination.getConst(), each.isFolder);
}
