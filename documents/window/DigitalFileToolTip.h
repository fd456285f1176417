#pragma once
// DigitalFileToolTip: the rich-text tips of a digital file view's viewport. Over the folder
// tree's padlock column: the folder's padlocks with their labels, under a legend of the rights
// that all of them grant the member. Over a shared row (any column of the item list, column 0 of
// the tree): the item's home location in bold, then every place it is shared to.
//
// Pictures go into the text as data: URIs. Every text taken from the data (labels, contact names,
// paths) is escaped, so that it shows as text. Showing a tip changes no padlock and no rights.
#include "controls/QtToolTip.h"
#include "objects/model/xcptref.h"

#include <QString>

#include <array>

class DigitalFileListViewItem;
class DigitalFolderRights;
class DigitalFileTreeView;
class MeatRack;
class QPixmap;
class QRect;
class QtDigitalDirCache;
class SmartObject;
class XString;

class DigitalFileToolTip : public QtToolTip
{
public:
  // parent: the view's viewport. rights: the member's DigitalFolderRights per padlock (the tree's
  // tip; null for the item list's); neither it nor the view nor the cache is owned.
  DigitalFileToolTip(QWidget* parent, DigitalFileTreeView* view, MeatRack* rights, QtDigitalDirCache* cache);
  ~DigitalFileToolTip() override;

  void setRights(MeatRack* rights);

  // The tip at a viewport position, over the row's rectangle; none off the rows.
  void maybeTip(QPoint const& position) override;

  // The padlock tip of a row; empty without padlocks.
  QString padlockText(DigitalFileListViewItem* row) const;
  // The shared-locations tip of a row's object.
  QString sharedLocationsText(xcptref<SmartObject> const& object) const;
  void showSharedLocations(QRect const& rect, xcptref<SmartObject> const& object);

  // An image reference to the picture, as the tips write them.
  static QString ImageTag(QPixmap const& pixmap);

  // The six rights in legend order: "Administrative", "Visible", "Read", "Edit", "Add", "Delete".
  using RightFlags = std::array<bool, 6>;
  // Clears every flag that the rights do not grant.
  static void RestrictTo(RightFlags& flags, DigitalFolderRights const& rights);
  // The legend of the flags, sixteen dashes, then the padlocks' lines, as preformatted text.
  static QString PadlockTip(RightFlags const& flags, QString const& padlockLines);

private:
  // One location line: for a document the name of the path's contact, then the path.
  void appendLocation(QString& text, char const* digitalPath, bool withContact, XString const& nameFormat) const;
  void showText(QRect const& rect, QString const& text);

  MeatRack* mRights;
  DigitalFileTreeView* mView;
  QtDigitalDirCache* mDirCache;
};
