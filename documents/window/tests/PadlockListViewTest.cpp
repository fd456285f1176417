// The padlock list: padlocks of the store made read-only by the compiled rights of the
// digital-file manager (against the store's stand-in), their key and holder rows with texts and
// images by identity, clicks that toggle check images, the selected keys, the static tests on
// padlock collections, sorting by check image, the contact tool tip, and the padlock action.
#include "documents/window/tests/PadlockTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/window/PadlockAction.h"
#include "documents/window/PadlockEditorDlgBase.h"
#include "documents/window/PadlockListToolTip.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/PadlockListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "objects/model/SmartIterator.h"
#include "session/tests/SessionTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"

#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives the padlock list against a store that answers with a fixed set of padlocks and rights.
// The fixture sets the store's answers, starts the office, and takes the available padlocks from
// the manager; fill() then builds a new form around them, and the tests find rows by their text
// and compare images by cache key. Row pointers last only until the next fill() or
// copyFromToList(), so tests look them up again afterwards. The last test needs none of this and
// works on actions alone.
xcptref<PadlockKey> keyOf(xcptref<Padlock> const& padlock, char const* label)
{
  xcptref<PadlockKey> const key = modify(padlock)->newKey();
  modify(key)->setLabel(label);
  return key;
}

// The store's padlocks of jo's firm:
//   1 Contracts (green, jo)      Partners: Administrative, Read; every kind of holder
//                                Clerks: Visible; no holder   Auditors: Read, Delete; everyone
//   2 Ann's (ann)                no keys
//   3 Archive ("no colour", jo)  Readers: Read; everyone       (no Administrative right: read-only)
//   4 Odd (jo)                   a key collection holding an object that is no key
xcptref<SmartObject> storePadlocks()
{
  xcptref<SmartObject> const root(new SmartObject());
  xcptref<Padlock> const contracts = AddPadlock(root, 1, "Contracts", "jo", "green");
  xcptref<PadlockKey> const partners = keyOf(contracts, "Partners");
  // The first three arguments are Administrative, Visible and Read, so this key shows check images
  // in columns 1 and 3.
  modify(partners)->setRights(true, false, true, false, false, false, false);
  // An entry takes contact, group and department in that order. A department alone gives the row
  // "Departments: Tax", and a group with a department gives "Departments: Tax: Audit". With the
  // two flags below, this key has seven holder rows.
  modify(partners)->addEntry("c1", nullptr, nullptr);
  modify(partners)->addEntry("c9", nullptr, nullptr);
  modify(partners)->addEntry(nullptr, "Board", nullptr);
  modify(partners)->addEntry(nullptr, nullptr, "Tax");
  modify(partners)->addEntry(nullptr, "Audit", "Tax");
  modify(partners)->giveThisKeyToEveryone(true);
  modify(partners)->giveThisKeyToDigitalFilesContact(true);
  modify(keyOf(contracts, "Clerks"))->setRights(false, true, false, false, false, false, false);
  xcptref<PadlockKey> const auditors = keyOf(contracts, "Auditors");
  modify(auditors)->setRights(false, false, true, false, true, false, false);
  modify(auditors)->giveThisKeyToEveryone(true);
  AddPadlock(root, 2, "Ann's", "ann", "");
  xcptref<Padlock> const archive = AddPadlock(root, 3, "Archive", "jo", "no colour");
  xcptref<PadlockKey> const readers = keyOf(archive, "Readers");
  modify(readers)->setRights(false, false, true, false, false, false, false);
  modify(readers)->giveThisKeyToEveryone(true);
  xcptref<Padlock> const odd = AddPadlock(root, 4, "Odd", "jo", "");
  // No key was made for this padlock, so its key collection is asked for here and given a plain
  // object as its one child.
  modify(modify(odd)->getKeysNoFail())->addChild("Stray", xcptref<SmartObject>(new SmartObject()));
  return root;
}

class PadlockListTest : public PadlockOfficeTest
{
protected:
  void SetUp() override
  {
    // The base class comes first because the store and session that usePadlocks() works on belong
    // to it. The answers must be in place before the office starts, since starting waits until the
    // manager holds the padlocks.
    PadlockOfficeTest::SetUp();
    usePadlocks(&storePadlocks, {{1, DigitalFolderRights::kAdministrative | DigitalFolderRights::kRead},
                                 {2, DigitalFolderRights::kAdministrative},
                                 {3, DigitalFolderRights::kRead},
                                 {4, DigitalFolderRights::kAdministrative}});
    // A fatal failure here makes the framework skip the test body, so tests may count on padlocks
    // being there. TearDown() still runs.
    ASSERT_TRUE(startPadlockOffice());
    // The call also fills contactIDs with the contacts that the keys name, here c1 and c9.
    padlocks = DFileManager::Get().listAvailablePadlocks(contactIDs);
  }

  void TearDown() override
  {
    // The form goes first because its rows refer to the padlocks. The references are then dropped
    // before the base class ends the office they came from.
    form.reset();
    padlocks = xcptref<SmartObject>();
    contactIDs = xcptref<SmartObject>();
    PadlockOfficeTest::TearDown();
  }

  // The editor's form with its list filled as the editor fills it: for a folder (Apply shown,
  // the padlocks of `applied` applied) or, for a null path, for none. c1 has a summary, c9 none.
  PadlockListView& fill(QString const& folderPath = QString(), std::vector<char const*> const& applied = {})
  {
    // The previous form is destroyed with its list and rows, so view must be taken anew and older
    // row pointers must not be used.
    form = std::make_unique<PadlockEditorDlgBase>();
    view = form->mListView;
    xcptref<SmartObject> const appliedPadlocks(new SmartObject());
    // Only the child's name matters here: the identifier says which padlock is applied, and the
    // object under it stays empty.
    for (char const* id : applied)
      modify(appliedPadlocks)->addChild(id, xcptref<SmartObject>(new SmartObject()));
    xcptref<SmartObject> const summaries(new SmartObject());
    xcptref<SmartObject> const summary(new ContactSummary());
    modify(summary)->setValue(ContactSummary::kFirstName, "Ann");
    modify(summary)->setValue(ContactSummary::kLastName, "Smith");
    modify(summaries)->addChild("c1", summary);
    // The name is taken from the summary instead of being written out, so the tests do not depend
    // on how it joins first and last name.
    annName = utf8(QString::fromUtf8(xcptref<ContactSummary>(summary)->getFormattedName().getConst()));
    // The path, applied padlocks and summaries are set before the list is filled, because the fill
    // uses them for the Apply column, its check images and the contact rows.
    view->setFolderPath(folderPath);
    view->setAppliedPadlocks(appliedPadlocks);
    view->setContactSummaries(summaries);
    view->copyFromToList(padlocks);
    // Key and holder rows must be open to have a place on screen for clicks and tips, and
    // getSelectedKeys() finds only shown keys.
    view->openAllItems();
    form->show();
    return *view;
  }

  // Searches the top level only and finds hidden rows too, which is how the test reaches another
  // member's padlock. Gives null when no row has the text.
  PadlockListViewItem* padlockRow(char const* label) const
  {
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == QString::fromUtf8(label))
        return dynamic_cast<PadlockListViewItem*>(row);
    return nullptr;
  }

  // Looks at direct children only, so a holder must be searched for under its key and not under
  // the padlock. The parent must not be null, as it is read at once.
  static LegacyListViewItem* childOf(LegacyListViewItem* parent, char const* text)
  {
    for (LegacyListViewItem* row = parent->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == QString::fromUtf8(text))
        return row;
    return nullptr;
  }

  // The padlock row must exist, because childOf() reads it; a missing key merely gives null.
  PadlockListViewItem* keyRow(char const* padlock, char const* key) const
  {
    return dynamic_cast<PadlockListViewItem*>(childOf(padlockRow(padlock), key));
  }

  // Lets the columns grow to their texts, as they do once the event loop runs.
  static void settle()
  {
    // Work that one round posts can run in the next. Each round takes at most about 20 ms, so the
    // whole wait stays near a tenth of a second.
    for (int round = 0; round < 5; ++round)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }

  // Clicks the cell as the view's clicked signal reports it: the global position and the column.
  void click(LegacyListViewItem* row, int column)
  {
    // The row is passed to the slot as null, so the view has to find it from the global position.
    // The form must therefore be shown and the row open.
    QRect const rect = view->itemRect(row);
    // The section is looked up by its logical number, so column 7 is hit correctly although Apply
    // stands first on screen. The 4 pixels move the point inside the cell.
    int const x = view->header()->sectionViewportPosition(column) + 4;
    view->onListViewClicked(nullptr, view->viewport()->mapToGlobal(QPoint(x, rect.center().y())), column);
  }

  // Gives 0 for a cell without an image, which differs from the key of the unchecked box; tests
  // use this to tell "no box" from "box not checked".
  static qint64 imageOf(LegacyListViewItem* row, int column)
  {
    QPixmap const* const image = row->pixmap(column);
    return image ? image->cacheKey() : 0;
  }

  // The manager's padlocks, kept for the whole test so that every fill shows the same ones.
  xcptref<SmartObject> padlocks;
  xcptref<SmartObject> contactIDs;
  std::unique_ptr<PadlockEditorDlgBase> form;
  // Belongs to form and is replaced by each fill(); null until the first one.
  PadlockListView* view = nullptr;
  // The row text of c1: its summary's formatted name.
  std::string annName;
};

qint64 checkedImage()
{
  return PadlockListView::GetCheckedPixmap().cacheKey();
}

} // namespace

TEST_F(PadlockListTest, PadlocksKeysAndHoldersAreBuiltWithTheirTextsImagesAndReadOnlyMarks)
{
  qint64 const checked = PadlockListView::GetCheckedPixmap().cacheKey();
  qint64 const unchecked = PadlockListView::GetUnCheckedPixmap().cacheKey();
  fill();
  settle();
  saveScreenshot(*form, "padlock-list");
  // The name and the six rights make 7 columns; Apply would be the eighth.
  EXPECT_EQ(view->columns(), 7) << "no Apply column without a folder";
  EXPECT_EQ(std::vector<std::string>({"c1", "c9"}), [&] {
    std::vector<std::string> names;
    // next() hands out the child's name and moves on, so the loop needs no step of its own.
    for (SmartIterator it = contactIDs->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names.push_back(name.getConst());
    }
    return names;
  }()) << "the contacts the keys name";

  PadlockListViewItem* const contracts = padlockRow("Contracts");
  ASSERT_NE(contracts, nullptr);
  // Keys can be compared because a colour is recoloured once and then shared; a fresh recolouring
  // would look the same but fail here.
  EXPECT_EQ(imageOf(contracts, 0), PadlockListView::GetPadlockPixmap(QColor("green")).cacheKey());
  EXPECT_FALSE(contracts->isReadOnly());
  EXPECT_TRUE(contracts->renameEnabled(0));
  EXPECT_TRUE(contracts->getObjectRef() == padlocks->getChildWithName("1"));

  PadlockListViewItem* const others = padlockRow("Ann's");
  ASSERT_NE(others, nullptr) << "another member's padlock is built";
  // The row exists but is hidden, so code that walks the rows must expect to meet it.
  EXPECT_FALSE(others->isVisible());
  EXPECT_EQ(others->firstChild(), nullptr) << "a padlock without keys has no key rows";
  EXPECT_TRUE(contracts->isVisible());

  PadlockListViewItem* const archive = padlockRow("Archive");
  ASSERT_NE(archive, nullptr);
  EXPECT_EQ(imageOf(archive, 0), PadlockListView::GetPadlockPixmap(QColor()).cacheKey()) << "no colour: plain";
  EXPECT_TRUE(archive->isReadOnly());
  EXPECT_FALSE(archive->renameEnabled(0));
  PadlockListViewItem* const readers = keyRow("Archive", "Readers");
  ASSERT_NE(readers, nullptr);
  // The key has no read-only mark of its own in the store; it follows from the missing right on
  // its padlock.
  EXPECT_TRUE(readers->isReadOnly());
  EXPECT_FALSE(readers->renameEnabled(0));

  PadlockListViewItem* const partners = keyRow("Contracts", "Partners");
  ASSERT_NE(partners, nullptr);
  EXPECT_EQ(imageOf(partners, 0), PadlockListView::GetPadlockKeyPixmap().cacheKey());
  EXPECT_TRUE(partners->renameEnabled(0));
  EXPECT_FALSE(partners->isReadOnly());
  // Administrative, Visible, Read, Edit, Add, Delete.
  std::vector<qint64> const rights = {checked, unchecked, checked, unchecked, unchecked, unchecked};
  for (int column = 1; column <= 6; ++column) {
    // Column 0 is the name, so the rights start one lower: column 3, Read, is compared with
    // rights[2], which is checked.
    EXPECT_EQ(imageOf(partners, column), rights[column - 1]) << "column " << column;
    EXPECT_TRUE(partners->text(column).isEmpty());
  }

  std::vector<std::pair<std::string, qint64>> holders;
  for (LegacyListViewItem* row = partners->firstChild(); row; row = row->nextSibling())
    holders.emplace_back(utf8(row->text(0)), imageOf(row, 0));
  // Both lists are sorted, so the check covers which holders appear with which image and leaves
  // their order on screen open.
  std::sort(holders.begin(), holders.end());
  // The contact c9 has no summary, so its row falls back to the bare identifier and the group
  // image.
  qint64 const group = PadlockListView::GetGroupPixmap().cacheKey();
  std::vector<std::pair<std::string, qint64>> expected = {
    {annName, PadlockListView::GetContactPixmap().cacheKey()},
    {"c9", group},
    {"Departments: Tax", PadlockListView::GetDepartmentPixmap().cacheKey()},
    {"Departments: Tax: Audit", group},
    {"Digital File's Contact", QtMIMEfactory::GetPixmap("contactFolder.png").cacheKey()},
    {"Everyone", QtMIMEfactory::GetPixmap("everyone.png").cacheKey()},
    {"Groups: Board", group},
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(holders, expected);
  auto* const ann = dynamic_cast<SmartListViewItem*>(childOf(partners, annName.c_str()));
  ASSERT_NE(ann, nullptr);
  EXPECT_TRUE(ann->getObjectRef()->isOfType(ContactSummary::GetType())) << "a contact row is bound to its summary";
  // Without a summary there is no object to bind, so code that uses a holder row's object must
  // allow for null.
  EXPECT_TRUE(dynamic_cast<SmartListViewItem*>(childOf(partners, "c9"))->getObjectRef().isNull());
  EXPECT_EQ(keyRow("Contracts", "Clerks")->firstChild(), nullptr) << "a key without holders";

  PadlockListViewItem* const odd = padlockRow("Odd");
  ASSERT_NE(odd, nullptr);
  // The odd object still gets a row of the key's class, but with no text, image or holders.
  auto* const stray = dynamic_cast<PadlockListViewItem*>(odd->firstChild());
  ASSERT_NE(stray, nullptr) << "an object that is no key gives an empty row";
  EXPECT_TRUE(stray->text(0).isEmpty());
  EXPECT_EQ(stray->pixmap(0), nullptr);
  EXPECT_EQ(stray->firstChild(), nullptr);

  // A null object gives no row, whether it is added at the top, under a padlock or as a holder.
  EXPECT_EQ(view->addToList(xcptref<SmartObject>()), nullptr);
  EXPECT_EQ(view->addToList(xcptref<SmartObject>(), contracts), nullptr);
  EXPECT_EQ(view->addMembersToList(xcptref<SmartObject>(), partners), nullptr);
  // Filling empties the list even when there is nothing to put in, which ends every row pointer
  // taken above, so this comes last.
  view->copyFromToList(xcptref<SmartObject>());
  EXPECT_EQ(view->firstChild(), nullptr) << "no padlocks: an empty list";
}

TEST_F(PadlockListTest, WithAFolderTheApplyColumnComesFirstOnScreenAndMarksTheAppliedPadlocks)
{
  // The folder path turns the Apply column on, and "1" marks Contracts as the applied padlock.
  fill(QStringLiteral("Letters"), {"1"});
  EXPECT_TRUE(view->showApplyColumn());
  ASSERT_EQ(view->columns(), 8);
  EXPECT_EQ(utf8(view->columnText(PadlockListView::kApplyColumn)), "Apply");
  // Apply keeps the logical number 7 and is only moved to the front on screen, so the rights stay
  // in columns 1 to 6 with or without a folder.
  EXPECT_EQ(view->header()->visualIndex(PadlockListView::kApplyColumn), 0);
  EXPECT_EQ(imageOf(padlockRow("Contracts"), 7), checkedImage());
  EXPECT_EQ(imageOf(padlockRow("Archive"), 7), PadlockListView::GetUnCheckedPixmap().cacheKey());
  // No image at all, as opposed to the unchecked box that a padlock not applied shows.
  EXPECT_EQ(imageOf(keyRow("Contracts", "Partners"), 7), 0) << "keys have no Apply";
  settle();
  saveScreenshot(*form, "padlock-list-apply");

  // fill() has already filled this view once, so a column added without a check would make 9.
  view->copyFromToList(padlocks);
  EXPECT_EQ(view->columns(), 8) << "a second fill keeps one Apply column";

  PadlockListView plain;
  // What counts is whether the string is null, not whether it has characters.
  plain.setFolderPath(QString(""));
  EXPECT_TRUE(plain.showApplyColumn()) << "an empty path is a path";
  plain.setFolderPath(QString());
  EXPECT_FALSE(plain.showApplyColumn());
}

TEST_F(PadlockListTest, ClicksToggleRightsOfEditableKeysAndApplyOfPadlocksOnly)
{
  // One click and what must follow from it: whether the image changes, whether the padlock row is
  // marked modified, and whether the read-only message appears. A click that changes nothing does
  // not always warn, so these are stated separately.
  struct Case
  {
    char const* what;
    char const* padlock;
    char const* key; // null: the padlock row; "Everyone": that holder of Partners
    int column;
    bool toggles;
    bool marksModified;
    bool warns;
    bool administrator = false;
  };
  std::vector<Case> const cases = {
    {"an unchecked right", "Contracts", "Partners", 2, true, true, false},
    {"a checked right", "Contracts", "Partners", 1, true, true, false},
    {"the last right", "Contracts", "Partners", 6, true, true, false},
    {"a right of a read-only key", "Archive", "Readers", 3, false, false, true},
    {"a read-only key its padlock's administrator edits", "Archive", "Readers", 3, true, true, false, true},
    {"Apply of a padlock", "Contracts", nullptr, 7, true, false, false},
    {"Apply of a read-only padlock", "Archive", nullptr, 7, true, false, false},
    {"Apply of a key", "Contracts", "Partners", 7, false, false, false},
    {"a right of a padlock", "Contracts", nullptr, 1, false, false, false},
    {"the name of a key", "Contracts", "Partners", 0, false, false, false},
    {"a holder", "Contracts", "Everyone", 1, false, false, false},
  };
  for (Case const& each : cases) {
    // Each case starts from a new form, so that an image toggled or a mark set by one case cannot
    // reach the next.
    fill(QStringLiteral("Letters"), {"1"});
    // Messages shown to the user are collected in asked; old ones would spoil the count below.
    asked.clear();
    LegacyListViewItem* row = padlockRow(each.padlock);
    // A holder lies one level below its key, so it needs a lookup of its own.
    if (each.key && std::string(each.key) == "Everyone")
      row = childOf(keyRow(each.padlock, "Partners"), "Everyone");
    else if (each.key)
      row = keyRow(each.padlock, each.key);
    ASSERT_NE(row, nullptr) << each.what;
    // This lets the same click on Archive's Readers through that warned in the case before, while
    // the row stays read-only.
    if (each.administrator)
      dynamic_cast<PadlockListViewItem*>(row)->setPadlockAdministrator(true);
    // Both are read before the click. A toggle is judged by checked or not: column 1 of Partners
    // goes from checked to unchecked, column 2 the other way.
    bool const wasChecked = imageOf(row, each.column) == checkedImage();
    qint64 const before = imageOf(row, each.column);
    click(row, each.column);
    if (each.toggles)
      EXPECT_EQ(imageOf(row, each.column) == checkedImage(), !wasChecked) << each.what;
    else
      EXPECT_EQ(imageOf(row, each.column), before) << each.what;
    // The mark is on the padlock row even when a key was clicked. Apply leaves it unset, since it
    // concerns the folder and not the padlock.
    EXPECT_EQ(padlockRow(each.padlock)->isModified(), each.marksModified) << each.what;
    // The count is asserted because the lines below read the first message.
    ASSERT_EQ(asked.size(), each.warns ? 1u : 0u) << each.what;
    if (each.warns) {
      EXPECT_EQ(asked[0].caption, "Read Only");
      EXPECT_EQ(asked[0].text, "This padlock is read only. You don't have rights to change it");
    }
  }

  // The view finds the row at the position itself, and a real click goes the same way.
  fill();
  PadlockListViewItem* const clerks = keyRow("Contracts", "Clerks");
  // The row handed in is ignored: it names Archive, but the position lies outside the rows, so
  // nothing is toggled and no row is taken from the argument.
  view->onListViewClicked(padlockRow("Archive"), QPoint(-500, -500), 2);
  EXPECT_EQ(imageOf(clerks, 2), checkedImage()) << "a click outside every row changes nothing";
  QRect const rect = view->itemRect(clerks);
  QPoint const at(view->header()->sectionViewportPosition(2) + 4, rect.center().y());
  QPoint const global = view->viewport()->mapToGlobal(at);
  // The release reports no button held any more, as a real mouse does; both events are needed for
  // a click.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &event);
  }
  // Clerks starts with Visible checked, so one click must clear it. Were the click handled twice,
  // the image would be back to checked.
  EXPECT_NE(imageOf(clerks, 2), checkedImage());
  EXPECT_TRUE(padlockRow("Contracts")->isModified());
}

TEST_F(PadlockListTest, RenamingAKeyMarksItsPadlockButALockedNameDoesNot)
{
  fill();
  // Starting the rename is enough for the mark; no new text is entered here.
  keyRow("Contracts", "Clerks")->startRename(0);
  EXPECT_TRUE(padlockRow("Contracts")->isModified());
  keyRow("Archive", "Readers")->startRename(0);
  EXPECT_FALSE(padlockRow("Archive")->isModified()) << "renaming is not enabled there";
  // A padlock row marks itself in the same way, not only through one of its keys.
  padlockRow("Odd")->startRename(0);
  EXPECT_TRUE(padlockRow("Odd")->isModified());
}

TEST_F(PadlockListTest, SelectedKeysAreTheShownOnesDownToTheFirstReadOnlyOne)
{
  fill();
  PadlockListViewItem* const partners = keyRow("Contracts", "Partners");
  PadlockListViewItem* const auditors = keyRow("Contracts", "Auditors");
  auto* const stray = dynamic_cast<PadlockListViewItem*>(padlockRow("Odd")->firstChild());
  // A padlock and a holder are selected along with two keys to show that they are left out. The
  // casts give the list one element type.
  for (LegacyListViewItem* row : {static_cast<LegacyListViewItem*>(partners), static_cast<LegacyListViewItem*>(stray),
                                  static_cast<LegacyListViewItem*>(padlockRow("Contracts")),
                                  childOf(partners, "Everyone")})
    view->setSelected(row, true);
  QList<PadlockListViewItem*> keys;
  view->getSelectedKeys(keys);
  EXPECT_EQ(keys, (QList<PadlockListViewItem*>{partners, stray})) << "key rows only, top down";

  view->setSelected(auditors, true);
  // The stray row comes after the keys of Contracts, so marking it read-only cuts it off but keeps
  // the two above it. Auditors now leads because the result follows the order on screen, not the
  // order of selection.
  stray->setReadOnly(true);
  keys.clear();
  view->getSelectedKeys(keys);
  EXPECT_EQ(keys, (QList<PadlockListViewItem*>{auditors, partners})) << "the walk stops at a read-only key";

  // Archive stands above Contracts, so its read-only key is met first and the editable keys below
  // are never reached.
  view->setSelected(keyRow("Archive", "Readers"), true);
  keys.clear();
  view->getSelectedKeys(keys);
  EXPECT_TRUE(keys.isEmpty()) << "Archive's read-only key comes first";

  // Archive's key is deselected so that it no longer ends the walk. Closing Contracts then hides
  // its two selected keys, and the stray is still read-only, so nothing remains.
  view->setSelected(keyRow("Archive", "Readers"), false);
  view->setOpen(padlockRow("Contracts"), false);
  keys.clear();
  view->getSelectedKeys(keys);
  EXPECT_TRUE(keys.isEmpty()) << "keys of a closed padlock are not shown";
}

TEST_F(PadlockListTest, SortingARightsColumnListsCheckedRowsFirst)
{
  fill();
  PadlockListViewItem* const clerks = keyRow("Contracts", "Clerks");
  // A rights column has no text to sort by, so its sort key comes from the image: "0" for checked
  // and "1" for the rest. Column 0 sorts by its text.
  EXPECT_EQ(utf8(clerks->key(3, true)), "1");
  EXPECT_EQ(utf8(keyRow("Contracts", "Partners")->key(3, true)), "0");
  EXPECT_EQ(utf8(clerks->key(0, true)), "Clerks");
  view->setSorting(3, true);
  view->sort();
  std::vector<bool> readOrder;
  // Sorting changes the chain of siblings, so walking it gives the new order.
  for (LegacyListViewItem* row = padlockRow("Contracts")->firstChild(); row; row = row->nextSibling())
    readOrder.push_back(imageOf(row, 3) == checkedImage());
  // Partners and Auditors have Read and Clerks does not, hence two checked rows before the
  // unchecked one.
  EXPECT_EQ(readOrder, (std::vector<bool>{true, true, false}));
  view->setSorting(3, false);
  view->sort();
  EXPECT_EQ(padlockRow("Contracts")->firstChild(), clerks) << "descending: unchecked first";
}

TEST_F(PadlockListTest, CollectionTestsAndRowWalks)
{
  // Builds a collection with each child under its decimal identifier, as the store lists padlocks.
  // The children are either real padlocks that carry the identifier or bare objects known by name
  // alone.
  auto collection = [](std::vector<uint32_t> const& ids, bool asPadlocks) {
    xcptref<SmartObject> const made(new SmartObject());
    for (uint32_t id : ids) {
      xcptref<SmartObject> child(asPadlocks ? new Padlock() : new SmartObject());
      if (asPadlocks)
        modify(xcptref<Padlock>(child))->setPadlockID(id);
      modify(made)->addChild(std::to_string(id).c_str(), child);
    }
    return made;
  };
  struct Case
  {
    char const* what;
    xcptref<SmartObject> a;
    xcptref<SmartObject> b;
    bool same;
  };
  // The sides mix padlocks with bare objects, so a match can rest only on identifiers, in any
  // order. The pair 1, 3 and 1, 4 has equal counts but differs; 1 against 1, 3 shows that being
  // contained is not enough. Null equals null but not an empty collection.
  std::vector<Case> const cases = {
    {"both null", xcptref<SmartObject>(), xcptref<SmartObject>(), true},
    {"empty and null", collection({}, true), xcptref<SmartObject>(), false},
    {"null and empty", xcptref<SmartObject>(), collection({}, false), false},
    {"both empty", collection({}, true), collection({}, false), true},
    {"the same padlocks", collection({1, 3}, true), collection({3, 1}, false), true},
    {"one missing", collection({1, 3}, true), collection({1, 4}, false), false},
    {"one more", collection({1}, true), collection({1, 3}, false), false},
  };
  for (Case const& each : cases)
    EXPECT_EQ(PadlockListView::HaveSamePadlocks(each.a, each.b), each.same) << each.what;
  xcptref<Padlock> const three(padlocks->getChildWithName("3"));
  EXPECT_TRUE(PadlockListView::IsChild(three, collection({3}, false)));
  EXPECT_FALSE(PadlockListView::IsChild(three, collection({1}, false)));
  EXPECT_FALSE(PadlockListView::IsChild(three, xcptref<SmartObject>()));

  // The caller owns the collection that the manager returns, while HasAdminRight() only borrows
  // it.
  std::unique_ptr<CompiledPadlocksCollection> const rights(DFileManager::Get().getCompiledPadlocks());
  ASSERT_NE(rights, nullptr);
  // Padlock 1 has the Administrative right and 3 only Read. A missing entry and a missing
  // collection both count as no right.
  EXPECT_TRUE(PadlockListView::HasAdminRight("1", rights.get()));
  EXPECT_FALSE(PadlockListView::HasAdminRight("3", rights.get())) << "read only";
  EXPECT_FALSE(PadlockListView::HasAdminRight("9", rights.get())) << "no entry";
  EXPECT_FALSE(PadlockListView::HasAdminRight("1", nullptr));

  fill();
  PadlockListViewItem* const contracts = padlockRow("Contracts");
  PadlockListViewItem* const partners = keyRow("Contracts", "Partners");
  LegacyListViewItem* const everyone = childOf(partners, "Everyone");
  EXPECT_EQ(PadlockListView::FindSelectedAncient(everyone), nullptr);
  // The start row is selected too, to show that the search begins at its parent: it passes the
  // unselected key and ends at the padlock.
  view->setSelected(everyone, true);
  view->setSelected(contracts, true);
  EXPECT_EQ(PadlockListView::FindSelectedAncient(everyone), contracts) << "not the row itself";
  view->setSelected(partners, true);
  EXPECT_EQ(PadlockListView::FindSelectedAncient(everyone), partners) << "the nearest";
  EXPECT_EQ(PadlockListView::FindSelectedAncient(nullptr), nullptr);

  // The call starts at a holder, two levels down, and still marks the padlock row; the next one
  // starts at the key and clears it.
  PadlockListView::SetPadlockModified(dynamic_cast<SmartListViewItem*>(everyone), true);
  EXPECT_TRUE(contracts->isModified());
  PadlockListView::SetPadlockModified(partners, false);
  EXPECT_FALSE(contracts->isModified());
  // Null must simply be accepted, so there is nothing to compare afterwards.
  PadlockListView::SetPadlockModified(nullptr, true);
}

TEST_F(PadlockListTest, AContactHolderShowsTheMembersTipFormatWithItsValuesAsText)
{
  ContactCentreStandIn centre(postOffice.service());
  // The fetched last name differs from the summary's "Smith", so the tip text shows which of the
  // two was used. Its angle brackets and ampersand would be altered or lost if the values were
  // treated as markup.
  centre.putContact("c1", exportOf([] {
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    modify(contact)->setFirstName("Ann");
    modify(contact)->setLastName("<Smith & Co>");
    return xcptref<SmartObject>(contact);
  }));
  StickyLabelEditorDlg::SetOption(StickyLabelEditorDlg::kTooltipFormat, QStringLiteral("#FirstName# #LastName#"));
  fill();
  PadlockListViewItem* const partners = keyRow("Contracts", "Partners");
  PadlockListToolTip tip(view);
  EXPECT_EQ(utf8(tip.tipFor(childOf(partners, annName.c_str()))), "Ann <Smith & Co>");
  // One tip costs one request to the contact centre.
  EXPECT_EQ(postOffice.service().requestsFor("getContact").size(), 1u);
  // These rows have no contact summary behind them, and the last entry is no row at all; each must
  // give a null text so that no tip appears.
  for (LegacyListViewItem* row : std::vector<LegacyListViewItem*>{childOf(partners, "c9"), childOf(partners, "Everyone"),
                                                                  partners, padlockRow("Contracts"), nullptr})
    EXPECT_TRUE(tip.tipFor(row).isNull()) << (row ? utf8(row->text(0)) : "no row");


  // The view's own tip: hovering a contact shows it over the row; a user without a summary none.
  auto hover = [&](char const* holder) {
    QRect const rect = view->itemRect(childOf(partners, holder));
    QHelpEvent event(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(view->viewport(), &event);
  };
  // The holder without a tip comes first, while none is on screen; after the other hover a visible
  // tip would prove nothing.
  hover("c9");
  EXPECT_FALSE(QToolTip::isVisible());
  hover(annName.c_str());
  ASSERT_TRUE(runEventsUntil([] { return QToolTip::isVisible(); }));
  EXPECT_EQ(utf8(QToolTip::text()), "Ann <Smith & Co>");
  // Qt shows a tip in a top-level label of its own with no public access, so it is found by its
  // class name.
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->inherits("QTipLabel") && shown->isVisible())
      saveScreenshot(*shown, "contact-tip");
  // The tip is a window of the application and not of the form, so it is hidden here and does not
  // stay on for later tests.
  QToolTip::hideText();

  // The same contact was fetched before, so a null text now shows that each tip asks again and no
  // earlier answer is reused.
  centre.answer("getContact", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "404 Not Found"); });
  EXPECT_TRUE(tip.tipFor(childOf(partners, annName.c_str())).isNull()) << "a failed fetch shows no tip";
}

TEST(PadlockActionTest, AnActionTellsWhichPadlockToggled)
{
  // There is no fixture here, and the icon below needs the application.
  ensureWidgetApplication();
  QObject owner;
  // Both actions have owner as parent but live on the stack. Declared after it, they are destroyed
  // first and leave its list of children, so owner does not delete them.
  PadlockAction action(QStringLiteral("Contracts"), QIcon(PadlockListView::GetPadlockPixmap(QColor("green"))),
                       QStringLiteral("&Contracts"), QKeySequence(), &owner, "padlock1", true);
  PadlockAction bare(&owner, "padlock2", true);
  std::vector<std::pair<PadlockAction*, bool>> toggled;
  auto record = [&](PadlockAction* which, bool on) { toggled.emplace_back(which, on); };
  QObject::connect(&action, &PadlockAction::padlockActionToggled, record);
  QObject::connect(&bare, &PadlockAction::padlockActionToggled, record);
  action.setChecked(true);
  action.setChecked(false);
  // This changes the action's state as well, but adds no entry: only the constructor with a text
  // and icon passes the toggle on as padlockActionToggled.
  bare.setChecked(true);
  EXPECT_EQ(toggled, (std::vector<std::pair<PadlockAction*, bool>>{{&action, true}, {&action, false}}))
    << "the plain constructor connects nothing";
  EXPECT_TRUE(action.isCheckable());
  EXPECT_EQ(action.objectName().toStdString(), "padlock1");
}
