#pragma once
// PadlockListView: the tree in which padlocks are edited: a row per padlock, under it a row per
// key with a check image per right, under each key a row per holder. With a folder path an
// "Apply" column marks the padlocks applied to that folder or item. A cell's state is the
// identity of its image (the shared image of the image factory), which clicks toggle and the
// editor reads back.
//
// It also owns the padlock pictures of every window: a padlock is drawn in its own colour
// wherever it is shown; the pictures of rights, keys and holders are shared images of the image
// factory, so that lists tell a cell's state by the identity of its image.
#include "objectwidgets/SmartListView.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class MeatRack;
class Padlock;
class PadlockListToolTip;
class PadlockListViewItem;

class PadlockListView : public SmartListView
{
  Q_OBJECT

public:
  // The words of the holder texts: "Groups: G", "Departments: D", "Departments: D: G".
  static QString const kGroupPrefix;
  static QString const kDepartmentPrefix;
  static QString const kSeparator;
  // The holder texts of everyone and of the digital file's contact.
  static QString const kEveryoneText;
  static QString const kDigitalFilesContactText;
  // Logical columns: the name, the six rights of a key row, and Apply of a padlock row.
  static constexpr int kNameColumn = 0;
  static constexpr int kFirstRightColumn = 1;
  static constexpr int kLastRightColumn = 6;
  static constexpr int kApplyColumn = 7;

  explicit PadlockListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~PadlockListView() override;

  // The padlocks applied to the folder or item edited, children named by decimal identifier.
  void setAppliedPadlocks(xcptref<SmartObject> padlocks);
  // ContactSummary objects named by the user entries of the keys; the view breaks them up when
  // it goes.
  void setContactSummaries(xcptref<SmartObject> summaries);
  // A non-null path (empty counts) shows the Apply column.
  void setFolderPath(QString const& path);
  bool showApplyColumn() const;

  // Rebuilds the whole tree from the padlocks; a null collection leaves it empty.
  void copyFromToList(xcptref<SmartObject> padlocks);
  // A padlock row with its keys; null for a null padlock.
  SmartListViewItem* addToList(xcptref<SmartObject> padlock);
  // A key row with its holders under the padlock row; null for a null key. An object that is no
  // key gives an empty row.
  PadlockListViewItem* addToList(xcptref<SmartObject> key, SmartListViewItem* padlockRow);
  // The holder rows of the key; the last one made, or null.
  SmartListViewItem* addMembersToList(xcptref<SmartObject> key, SmartListViewItem* keyRow);
  // One holder row under the key row, bound to the contact's summary (or to nothing).
  SmartListViewItem* addHolder(SmartListViewItem* keyRow, QString const& text, QPixmap const& image,
                               xcptref<SmartObject> summary);
  // Binds the object to the row (the editor's padlocks take the store's identifier so).
  using SmartListView::setDataForItem;
  // The selected key rows as shown from the top; the walk stops at a selected read-only key.
  void getSelectedKeys(QList<PadlockListViewItem*>& out) const;

  // The column of that title, or -1.
  int columnTitled(QString const& title) const;

  // Both null, or the same number of children with every padlock of a among b; a child that is no
  // padlock (an applied set's empty child) is looked up by its name.
  static bool HaveSamePadlocks(xcptref<SmartObject> a, xcptref<SmartObject> b);
  // The collection has a child named by the padlock's identifier in decimal.
  static bool IsChild(xcptref<Padlock> padlock, xcptref<SmartObject> collection);
  // The member's rights entry of the padlock grants the Administrative right.
  static bool HasAdminRight(QString const& padlockID, MeatRack* rights);
  // The nearest selected ancestor of the row (not the row itself), or null.
  static LegacyListViewItem* FindSelectedAncient(LegacyListViewItem* row);
  // Sets the modified flag of the row's padlock row (its top-level ancestor).
  static void SetPadlockModified(SmartListViewItem* row, bool modified);

  // The pictures. A right or an Apply cell that is on; off.
  static QPixmap GetCheckedPixmap();
  static QPixmap GetUnCheckedPixmap();
  // A right the member has; lacks.
  static QPixmap GetRightPixmap();
  static QPixmap GetNoRightPixmap();
  static QPixmap GetPadlockKeyPixmap();
  static QPixmap GetContactPixmap();
  // Groups, department groups and users without a summary.
  static QPixmap GetGroupPixmap();
  static QPixmap GetDepartmentPixmap();

  // The padlock recoloured so that its body takes the colour, its shading and transparency
  // kept; made once per colour and kept to the end of the process. An invalid colour gives the
  // plain padlock. GUI thread only.
  static QPixmap GetPadlockPixmap(QColor const& colour);
  // One padlock per colour name, left to right on a pale yellow ground; an empty name (or one
  // that is no colour) draws the plain padlock. A null pixmap for an empty list.
  static QPixmap GetPadlockPixmap(QStringList colours);

public slots:
  // Toggles a right of a key row (columns 1 to 6) or Apply of a padlock row (column 7); the row
  // is found at the global position, not taken from the signal.
  void onListViewClicked(LegacyListViewItem* item, QPoint const& globalPos, int column);

private:

  xcptref<SmartObject> mAppliedPadlocks;
  xcptref<SmartObject> mContactSummaries;
  QString mFolderPath;
  PadlockListToolTip* mToolTip;
};
