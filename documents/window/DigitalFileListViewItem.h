#pragma once
// DigitalFileListViewItem: a row of the digital file views (DigitalFileTreeView), bound to one
// object of a contact's digital file: a folder, a document, a filed e-mail or a recycle-bin entry.
// Subclasses turn their object into column texts and a sort order (createFor, compare); the base
// gives the icon of any such object, the kind tests the windows decide their commands by, the
// grey size of shared objects and the rename rules.
//
// Every value a row shows or sorts by is copied into it by createFor, which reads all of them
// before it changes the row: when a value is missing it throws and leaves the row as it was, for
// its maker to delete. Sorting reads only the copies. Texts are UTF-8 from end to end. The flat
// list's documents and folders are made when first shown instead (DigitalListViewItem).
#include "objectwidgets/SmartListViewItem.h"
#include "utility/XString.h"

#include <QPixmap>
#include <QString>

#include <cstdint>

class DigitalFileTreeView;
class LegacyListView;
class QtDigitalDirCache;

class DigitalFileListViewItem : public SmartListViewItem
{
public:
  // Clicks on a selected row start an edit of its name only while this holds (initially true).
  static bool MenableClickToRename;
  // The member's contact-name format ("#LastName#, #FirstName#"); set before the lists are filled.
  static XString MnameFormat;
  // The directory cache whose update the window is applying, null otherwise; while it is set,
  // document rows show their filer's contact name in place of the member name.
  static QtDigitalDirCache* MactiveCache;

  explicit DigitalFileListViewItem(DigitalFileTreeView* view);
  explicit DigitalFileListViewItem(DigitalFileListViewItem* parent);
  DigitalFileListViewItem(DigitalFileTreeView* view, DigitalFileListViewItem* after);
  ~DigitalFileListViewItem() override;

  // What a row's icon and kind are told by besides the row's class and name: read from the object
  // once as the row is made, for its kind, its icon and its shared mark alike.
  struct IconFacts
  {
    // A document or a recycle-bin entry that stands for one.
    bool digitalItem = false;
    // The document's "MIMEtype" (empty for anything else).
    XString mimeType;
    // The object has "SharedLinkPaths".
    bool shared = false;

    static IconFacts Read(xcptref<SmartObject> const& object);
  };

  // Binds and fills the row; nothing here.
  virtual void createFor(xcptref<SmartObject> object);
  QPixmap icon() const;
  // The icon, from what was read of the row's object.
  virtual QPixmap iconFrom(IconFacts const& facts) const;

  // The icon of any object of a digital file: a document's by its MIME type (or its file name),
  // a folder's "folder.png"; the shared mark over it for a shared document or folder.
  static QPixmap Icon(xcptref<SmartObject> object);
  // The object's "OriginalLocation"; with a "ContactSummary" child, the contact's part (up to the
  // first ":") shown as the contact's name in the member's name format.
  XString getOriginalLocation(xcptref<SmartObject> object) const;

  xcptref<SmartObject> getPadlocks() const;
  void setPadlocks(xcptref<SmartObject> padlocks);
  // The text of the edited column when the last edit began.
  QString getPreviousName() const;
  bool isChildrenLoaded() const;
  void setChildrenLoaded(bool loaded);

  // ---- What the row shows ----
  // A row without an object answers false to all but isTrashCan and isPredefinedFolder, which
  // follow the view.
  bool isContactItem() const;
  // isContactItem of a row bound to object (null: false).
  static bool IsContactItem(xcptref<SmartObject> const& object);
  // The same of an object whose icon facts were read.
  static bool IsContactItem(xcptref<SmartObject> const& object, IconFacts const& facts);
  bool isContactNoteItem() const;
  // Anything bound that is no document (a recycle-bin entry too).
  bool isDigitalFolder() const;
  // A document, or a recycle-bin entry that stands for one.
  bool isDigitalItem() const;
  bool isMasterItem() const;
  bool isModuleFolder() const;
  bool isPredefinedFolder() const;
  bool isTrashCan() const;

  // The kind tests above that read the bound object, and its size, answered from one read of it:
  // a walk over a large selection reads each row's object once. The trash can, told by the row's
  // path, is left to the caller, which has the path (made with contactItem).
  struct ObjectKinds
  {
    bool bound = false;
    // Derived from DigitalFolder (anything else bound counts as an item).
    bool folder = false;
    // A folder marked as one of the digital file's own.
    bool predefinedFolder = false;
    bool contactItem = false;
    bool contactNoteItem = false;
    // The folder's or item's "Size"; read only when asked for.
    uint64_t size = 0;
  };
  ObjectKinds objectKinds(bool withSize = false) const;

  // The size of a shared object is drawn in light grey under a column headed "Size".
  void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment) override;

  // ---- Renaming ----
  // A click on a selected row: an edit unless clicks may not start one.
  void startRename(int column) override;
  // The Rename command: an edit unless blocked; the block holds for this one start either way.
  void startRenameIfNotDisabled(int column);
  // Keeps the next start from opening an edit (a click on the row's icon).
  void setRenameDisabled(bool disabled);
  // A row made for a new object goes with its object; the view hears of every cancellation that
  // is not part of an accepted rename, with the row's former parent.
  void cancelRename(int column) override;

protected:
  // Icon, from the object's facts and with the document's name (its file type picks the picture)
  // when the caller has read it already (null: read here).
  static QPixmap Icon(xcptref<SmartObject> const& object, XString const* itemName, IconFacts const& facts);
  // Sets the texts of the view's columns 0 to 3 and the alignment of column 2.
  static void SetHeaderTexts(LegacyListView* view, char const* const (&texts)[4], int sizeAlignment);
  // In a view of more than four columns, column 4: the location with a folder picture.
  void setLocationCell(char const* location);
  // The view has column 4, the location.
  bool showsLocation() const;
  // The picture of the location cell, and of a folder.
  static QPixmap FolderPicture();
  // A document's name: its "Name", or its own name in the database when that is empty.
  static XString ItemNameOf(xcptref<SmartObject> const& object);
  // A size in decimal with "," between groups of three digits.
  static QString SizeText(uint64_t size);
  // -1, 0 or 1 as a is below, equal to or above b.
  static int CompareNumbers(uint64_t a, uint64_t b);
  // The view's shown time of a "Modified" or sending time (the member's time format).
  static QString TimeText(int64_t utc);

  // Rows of different classes in one list sort by class, in both directions alike, so that no
  // comparison reads a member the other row lacks: folders and documents, e-mail, recycle-bin
  // entries, folder-tree rows, others. 0 when both rows are of one group.
  enum SortGroup
  {
    kDocumentsGroup,
    kEmailGroup,
    kRecycleBinGroup,
    kFolderTreeGroup,
    kOtherGroup
  };
  int compareGroups(LegacyListViewItem const* other, bool ascending) const;
  // The group of the row's class, named by each class itself: a sort asks it at every comparison.
  virtual SortGroup sortGroup() const;

private:
  bool mChildrenLoaded = false;
  xcptref<SmartObject> mPadlocks;
  QString mPreviousName;
  bool mRenameDisabled = false;
};
