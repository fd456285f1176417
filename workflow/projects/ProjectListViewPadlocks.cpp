// The padlock image of a project row's "Security" column.
#include "workflow/projects/ProjectListView.h"

#include "workflow/projects/ProjectListViewItem.h"

#include "documents/window/PadlockListView.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/Padlock.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QColor>
#include <QStringList>

// Looks up each identifier's colour in order, then picks the image from the resulting list, so the
// list always has as many entries as ids, with an empty string where no colour was found.
void ProjectListView::setPadlocksForItem(ProjectListViewItem* row, XStringList const& ids)
{
  // Padlocks stay null when ids is empty or the file manager is not initialized; each identifier
  // then yields an empty colour.
  xcptref<SmartObject> const padlocks =
    ids.getLength() > 0 && DFileManager::IsInitialized() ? DFileManager::Get().getPadlocks() : xcptref<SmartObject>();
  QStringList colours;
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    xcptref<SmartObject> const padlock = padlocks ? padlocks->getChildWithName(ids.getAtIndex(i)) : nullptr;
    XString const colour = padlock ? padlock->getXString(Padlock::kColor, "") : XString();
    colours << (colour.isEmpty() ? QString() : QString::fromUtf8(colour.getConst()));
  }
  QPixmap image;
  // Only the first entry decides this case: with colours "" and "red", the invalid QColor is
  // passed and "red" is not used. An empty list falls through to the last branch.
  if (!colours.isEmpty() && colours.first().isEmpty())
    image = PadlockListView::GetPadlockPixmap(QColor());
  else if (colours.size() == 1)
    image = PadlockListView::GetPadlockPixmap(QColor(colours.first()));
  else
    image = PadlockListView::GetPadlockPixmap(colours);
  // Most projects have no padlock, and a row starts without an image.
  if (!image.isNull() || row->pixmap(1))
    row->setPixmap(1, image);
}
