// The object-bound folder tree on a stored hierarchy of folders and forms.
#include "objectwidgets/SmartFolderListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "objectwidgets/tests/ObjectWidgetTestSupport.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartException.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{

class SmartFolderListViewTest : public WithDatabase
{
protected:
  SmartFolderListViewTest()
  {
    view.addColumn("Forms", 260);
    view.setSorting(-1);
  }

  // A folder or collection's group child ("Folders" or "Forms"), made when missing.
  static xcptref<SmartObject> group(xcptref<SmartObject> const& owner, char const* name)
  {
    xcptref<SmartObject> found = owner->getChildWithName(name);
    return found ? found : add(owner, name);
  }

  static bool samePicture(QPixmap const* shown, QPixmap const& expected)
  {
    return shown && shown->toImage() == expected.toImage();
  }

  SmartFolderListView view;
  QPixmap const form = QtMIMEfactory::GetPixmap("form.png");
  QPixmap const folder = QtMIMEfactory::GetPixmap("folder.png");
};

} // namespace

TEST_F(SmartFolderListViewTest, FoldersAndItemsNestAsStored)
{
  xcptref<SmartObject> const forms = add(base, "forms");
  for (char const* name : {"Intake", "W-9"})
    add(group(forms, "Forms"), name);
  xcptref<SmartObject> const tax = add(group(forms, "Folders"), "Tax");
  add(group(tax, "Forms"), "1040");
  add(group(tax, "Forms"), "Schedule C");
  xcptref<SmartObject> const state = add(group(tax, "Folders"), "State");
  xcptref<SmartObject> const local = add(group(state, "Folders"), "Local");
  add(group(local, "Forms"), "City return");
  xcptref<SmartObject> const estate = add(group(forms, "Folders"), "Estate");
  group(estate, "Folders");
  add(group(estate, "Forms"), "Will");
  add(group(forms, "Folders"), "Empty");

  SmartFolderListView::CopyCollectionFrom(forms, &view, "Forms", form);
  EXPECT_EQ(rowTexts(view), (QStringList{"W-9", "Intake", "Tax", "Estate", "Empty"}));
  LegacyListViewItem* const taxRow = view.getItemWithSmartName("Tax");
  ASSERT_NE(taxRow, nullptr);
  EXPECT_EQ(static_cast<SmartListViewItem*>(taxRow)->getObjectRef(), tax);
  EXPECT_TRUE(samePicture(taxRow->pixmap(0), folder));
  EXPECT_TRUE(samePicture(view.getItemWithSmartName("W-9")->pixmap(0), form));
  // Sub-folders above items, each group in reverse.
  QStringList taxChildren;
  for (LegacyListViewItem* child = taxRow->firstChild(); child; child = child->nextSibling())
    taxChildren << child->text(0);
  EXPECT_EQ(taxChildren, (QStringList{"State", "Schedule C", "1040"}));
  LegacyListViewItem* const city = view.getItemWithSmartName("City return");
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->depth(), 3) << "three levels of folders";
  EXPECT_EQ(view.getItemWithSmartName("Will")->parent(), view.getItemWithSmartName("Estate"));
  EXPECT_EQ(view.getItemWithSmartName("Empty")->firstChild(), nullptr);

  view.openAllItems();
  showWidget(view, QSize(300, 260));
  saveScreenshot(view, "forms");

  // Filling again without clearing shows it twice.
  SmartFolderListView::CopyCollectionFrom(forms, &view, "Forms", form);
  EXPECT_EQ(view.childCount(), 10);
}

TEST_F(SmartFolderListViewTest, NothingToShowAndNullObjects)
{
  SmartFolderListView::CopyCollectionFrom(add(base, "bare", {{"Kind", "collection"}}), &view, "Forms", form);
  SmartFolderListView::CopyCollectionFrom(nullptr, &view, "Forms", form);
  EXPECT_EQ(view.firstChild(), nullptr);

  SmartListViewItem* const top = view.addFolder(nullptr, add(base, "Top"));
  view.addItemToTree(top, add(base, "Loose"), form);
  EXPECT_EQ(top->firstChild()->text(0), "Loose");
  EXPECT_THROW(view.addFolder(top, nullptr), SmartException);
  EXPECT_THROW(view.addItemToTree(nullptr, nullptr, form), SmartException);
  EXPECT_EQ(view.childCount(), 1);
}
