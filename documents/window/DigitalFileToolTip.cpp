/*
 * Answers hover requests over a digital file view by finding the row and column under the pointer
 * and building one of two HTML texts. The shared-locations text is assembled from path strings
 * kept on the row's object. The padlock text folds the member's rights on each padlock into one
 * set of flags, then draws that set as a legend. Both texts end in showText, which anchors the tip
 * to the row's rectangle. The view, rights and directory cache are borrowed pointers, so they must
 * outlive their use here.
 */
#include "documents/window/DigitalFileToolTip.h"

#include "controls/LegacyHeader.h"
#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/PadlockRights.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "platform/modal/RichTextGuard.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <QBuffer>
#include <QColor>
#include <QPixmap>
#include <QRect>

#include <array>

namespace
{
// The rights of the legend, in its order, with the test of each.
struct LegendRight
{
  char const* label;
  bool (DigitalFolderRights::*granted)() const;
};

// An entry's position is also its index in RightFlags. RestrictTo and PadlockTip loop to this
// array's size, so a right added here needs RightFlags widened with it, or they would index past
// its end.
std::array<LegendRight, 6> const kLegend = {{
  {"Administrative", &DigitalFolderRights::getAdminRights},
  {"Visible", &DigitalFolderRights::getVisibleRights},
  {"Read", &DigitalFolderRights::getReadRights},
  {"Edit", &DigitalFolderRights::getEditRights},
  {"Add", &DigitalFolderRights::getAddRights},
  {"Delete", &DigitalFolderRights::getDeleteRights},
}};

// For plain text only: the output of ImageTag is markup already and would show as source text if
// passed through here.
QString escaped(XString const& text)
{
  return QString::fromUtf8(text.getConst()).toHtmlEscaped();
}

} // namespace

DigitalFileToolTip::DigitalFileToolTip(QWidget* parent, DigitalFileTreeView* view, MeatRack* rights,
                                       QtDigitalDirCache* cache)
  : QtToolTip(parent), mRights(rights), mView(view), mDirCache(cache)
{
}

DigitalFileToolTip::~DigitalFileToolTip() = default;

void DigitalFileToolTip::setRights(MeatRack* rights)
{
  mRights = rights;
}

QString DigitalFileToolTip::ImageTag(QPixmap const& pixmap)
{
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64()) +
         QStringLiteral("\">");
}

void DigitalFileToolTip::showText(QRect const& rect, QString const& text)
{
  // The row's rectangle is in viewport coordinates; only the tip's position is converted to global
  // ones.
  QWidget* const viewport = mView->viewport();
  RichTextGuard::ShowBuiltToolTip(viewport->mapToGlobal(rect.center()), text, viewport, rect);
}

void DigitalFileToolTip::maybeTip(QPoint const& position)
{
  auto* const row = dynamic_cast<DigitalFileListViewItem*>(mView->itemAt(position));
  if (!row)
    return;
  int const column = mView->header()->logicalIndexAt(position.x());
  QRect const rect = mView->itemRect(row);
  // This branch returns whether or not the row is shared, so a flat list never reaches the padlock
  // test below.
  if (mView->isFlatListView() || column == 0) {
    if (DigitalFileTreeView::IsShared(row))
      showSharedLocations(rect, row->getObjectRef());
    return;
  }
  if (column == 1 && row->getPadlocks())
    showText(rect, padlockText(row));
}

QString DigitalFileToolTip::padlockText(DigitalFileListViewItem* row) const
{
  xcptref<SmartObject> const padlocks = row->getPadlocks();
  if (!padlocks)
    return QString();
  RightFlags everyPadlockGrants;
  // Starts with all rights granted because each padlock can only take some away. If one grants
  // Visible, Read and Edit and the next Visible, Read and Add, just Visible and Read remain.
  everyPadlockGrants.fill(true);
  bool const ownView =
    QString::fromUtf8(MemberProfile::GetMemberName(SkillSetManager::GetDB(), false).getConst()) == mView->getMemberName();
  QString lines;
  for (SmartIterator it = padlocks->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const padlock = it.next(&name);
    // A padlock the member holds no rights on grants nothing.
    DigitalFolderRights const rights(0, PadlockRights::HeldOn(name.getConst(), mRights, ownView));
    XString const colour = padlock->getXString(Padlock::kColor, "");
    QColor const padlockColour = colour.isEmpty() ? QColor() : QColor(QString::fromUtf8(colour.getConst()));
    lines += ImageTag(PadlockListView::GetPadlockPixmap(padlockColour)) +
             escaped(padlock->getXString(Padlock::kLabel, "")) + QStringLiteral("<br>");
    RestrictTo(everyPadlockGrants, rights);
  }
  // A padlock collection without children leaves the flags all true; returning here keeps the tip
  // from showing a legend that grants everything.
  if (lines.isEmpty())
    return QString();
  return PadlockTip(everyPadlockGrants, lines);
}

void DigitalFileToolTip::RestrictTo(RightFlags& flags, DigitalFolderRights const& rights)
{
  for (size_t right = 0; right < kLegend.size(); ++right)
    if (!(rights.*kLegend[right].granted)())
      flags[right] = false;
}

// The padlock lines are inserted as markup, so their labels must have been escaped by the caller,
// as padlockText does.
QString DigitalFileToolTip::PadlockTip(RightFlags const& flags, QString const& padlockLines)
{
  QString legend;
  for (size_t right = 0; right < kLegend.size(); ++right)
    legend += ImageTag(flags[right] ? PadlockListView::GetRightPixmap() : PadlockListView::GetNoRightPixmap()) +
              QString::fromUtf8(kLegend[right].label) + QStringLiteral("<br>");
  return QStringLiteral("<PRE>") + legend + QStringLiteral("----------------<br>") + padlockLines +
         QStringLiteral("</PRE>");
}

void DigitalFileToolTip::appendLocation(QString& text, char const* digitalPath, bool withContact,
                                        XString const& nameFormat) const
{
  DigitalFilePath path;
  path.setDigitalPath(digitalPath);
  if (withContact) {
    // Without a directory cache the contact's identifier stands in for the name.
    XString const contact = mDirCache ? mDirCache->getContactName(path, nameFormat.getConst()) : path.getContactID();
    text += escaped(contact) + QStringLiteral(":<br/>");
  }
  text += escaped(path.getDigitalPath(false));
}

QString DigitalFileToolTip::sharedLocationsText(xcptref<SmartObject> const& object) const
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const nameFormat =
    MemberProfile::GetNameFormat(db, MemberProfile::GetMemberName(db, false).getConst());
  // Decided once from the object and applied to the home location and all shared ones alike.
  bool const withContact = DigitalItem::IsDigitalItem(object);
  QString text = QStringLiteral("<html>Shared locations:<ul><li><b>");
  appendLocation(text, object->getXString(DigitalItem::kLinkPath, "").getConst(), withContact, nameFormat);
  text += QStringLiteral("</b></li>\n");
  // The byte array copies the characters, so it stays valid after the temporary string is gone. A
  // value of "a\n\nb\n" splits into four parts, of which two are empty and skipped, giving two
  // list entries; an empty value leaves just the home location.
  QByteArray const links(object->getXString(DigitalItem::kSharedLinkPaths, "").getConst());
  for (QByteArray const& link : links.split('\n')) {
    // An empty line is no location.
    if (link.isEmpty())
      continue;
    text += QStringLiteral("<li>");
    appendLocation(text, link.constData(), withContact, nameFormat);
    text += QStringLiteral("</li>\n");
  }
  return text + QStringLiteral("</ul></html>");
}

void DigitalFileToolTip::showSharedLocations(QRect const& rect, xcptref<SmartObject> const& object)
{
  showText(rect, sharedLocationsText(object));
}
