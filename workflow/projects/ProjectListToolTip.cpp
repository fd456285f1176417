/*
 * Builds the tip for a project row from the padlock IDs stored in the row's summary. The pointer
 * position is first resolved to a row and column, then each ID is looked up among the padlocks and
 * narrows one shared set of rights while adding a line of its own. An empty text means there is
 * nothing to show and ends the request quietly.
 */
#include "workflow/projects/ProjectListToolTip.h"

#include "workflow/projects/ProjectListView.h"

#include "controls/LegacyHeader.h"
#include "documents/window/DigitalFileToolTip.h"
#include "documents/window/PadlockListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "platform/modal/RichTextGuard.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QColor>

ProjectListToolTip::ProjectListToolTip(QWidget* viewport, ProjectListView* list, CompiledPadlocksCollection* rights)
  : QtToolTip(viewport), mList(list), mRights(rights)
{
}

ProjectListToolTip::~ProjectListToolTip() = default;

// The collection is kept as a plain pointer, so the owner has to pass the new one here before the
// old one is destroyed.
void ProjectListToolTip::setCompiledPadlocks(CompiledPadlocksCollection* rights)
{
  mRights = rights;
}

void ProjectListToolTip::maybeTip(QPoint const& position)
{
  LegacyListViewItem* const row = mList->itemAt(position);
  // The logical index stays with its column when the user drags headers around, so the test does
  // not depend on the visible order.
  if (!row || mList->header()->logicalIndexAt(position.x()) != 1)
    return;
  QString const text = tipFor(row);
  if (text.isEmpty())
    return;
  QRect const rect = mList->itemRect(row);
  QWidget* const viewport = mList->viewport();
  RichTextGuard::ShowBuiltToolTip(viewport->mapToGlobal(rect.center()), text, viewport, rect);
}

QString ProjectListToolTip::tipFor(LegacyListViewItem* row) const
{
  xcptref<SmartObject> const summary = SmartListView::ObjectOf(row);
  if (!summary || !summary->isDerivedFrom(ProjectSummary::GetType()))
    return QString();
  XStringList ids;
  xcptref<ProjectSummary>(summary)->getPadlockIDlist(ids);
  xcptref<SmartObject> const padlocks =
    ids.getLength() > 0 && DFileManager::IsInitialized() ? DFileManager::Get().getPadlocks() : xcptref<SmartObject>();
  if (!padlocks)
    return QString();
  DigitalFileToolTip::RightFlags granted;
  // Starts with all rights set because each padlock can only take some away: if one grants the
  // first and second right and another the second and third, only the second remains.
  granted.fill(true);
  QString lines;
  for (uint32_t i = 0; i < ids.getLength(); ++i) {
    xcptref<SmartObject> const padlock = padlocks->getChildWithName(ids.getAtIndex(i));
    if (!padlock)
      continue;
    // Without an entry the member holds no right on the padlock.
    DigitalFolderRights const* const held = Padlock::GetPadlockRights(ids.getAtIndex(i), mRights);
    DigitalFileToolTip::RestrictTo(granted, held ? *held : DigitalFolderRights(0, 0));
    XString const colour = padlock->getXString(Padlock::kColor, "");
    QColor const shown = colour.isEmpty() ? QColor() : QColor(QString::fromUtf8(colour.getConst()));
    lines += DigitalFileToolTip::ImageTag(PadlockListView::GetPadlockPixmap(shown)) +
             QString::fromUtf8(padlock->getXString(Padlock::kLabel, "").getConst()).toHtmlEscaped() +
             QStringLiteral("<br>");
  }
  // Without any line no padlock has narrowed the flags, which are then still all true and must not
  // be presented as granted rights.
  return lines.isEmpty() ? QString() : DigitalFileToolTip::PadlockTip(granted, lines);
}
