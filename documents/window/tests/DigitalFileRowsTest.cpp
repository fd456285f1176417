// The rows of the digital file views, bound to documents, folders, filed e-mail and recycle-bin
// entries made in memory: their texts, sort orders, icons, padlock strips, kind tests, grey sizes
// and renames, and the list's rows made when first asked for, in a real view shown offscreen.
#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/window/DigitalFolderListViewItem.h"
#include "documents/window/DigitalListViewItem.h"
#include "documents/window/DigitalTreeViewItem.h"
#include "documents/window/EmailListViewItem.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/RelatedContactListViewItem.h"
#include "documents/window/TrashedListViewItem.h"
#include "documents/window/tests/RowTestSupport.h"

#include "composerdata/PerformanceGraph.h"
#include "controls/LegacyHeader.h"
#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartException.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/Padlock.h"
#include "utility/PTime.h"

#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <cstdio>
#include <functional>
#include <set>
#include <tuple>

namespace {

// A folder-tree row that shows its padlock colours.
class SeenTreeRow : public DigitalTreeViewItem
{
public:
  using DigitalTreeViewItem::DigitalTreeViewItem;
  // mPadlockColors can be read from a derived class only, so this getter lets a test compare the
  // sort text directly, apart from the pixels of the strip drawn from it.
  std::string padlockColours() const { return mPadlockColors.getConst(); }
};

// A null argument leaves that value out of the summary instead of storing an empty text. With
// three nulls the summary exists but holds no name, which is a different input for a row than
// having no summary at all.
xcptref<SmartObject> contactSummary(char const* first, char const* last, char const* member)
{
  xcptref<ContactSummary> const summary(new ContactSummary());
  if (first)
    modify(summary)->setValue(ContactSummary::kFirstName, first);
  if (last)
    modify(summary)->setValue(ContactSummary::kLastName, last);
  if (member)
    modify(summary)->setValue(ContactSummary::kVeskmemberName, member);
  return xcptref<SmartObject>(summary);
}

// Each padlock becomes a child named by a running number, "1", "2" and so on, so two padlocks of
// one colour still get different names. An empty colour still makes a padlock, and an empty list
// gives an object without children, not a null reference.
xcptref<SmartObject> padlocksOf(std::initializer_list<char const*> colours)
{
  xcptref<SmartObject> const padlocks(new SmartObject());
  int id = 0;
  for (char const* colour : colours) {
    xcptref<Padlock> const padlock(new Padlock());
    modify(padlock)->setColor(colour);
    modify(padlocks)->addChild(std::to_string(++id).c_str(), xcptref<SmartObject>(padlock));
  }
  return padlocks;
}

// Expected times are formatted by PTime itself instead of being written out, so the tests hold no
// fixed date text that would have to follow its format.
std::string timeText(uint32_t utc)
{
  PTime time;
  time.setUTC(utc);
  return time.toString().getConst();
}

// A cache whose shown item list the test gives, as a window's update would.
class ShownCache : public QtDigitalDirCache
{
public:
  // The items are shown from within the constructor, so a cache is ready for look-ups as soon as
  // it is declared.
  explicit ShownCache(xcptref<SmartObject> items) : QtDigitalDirCache(nullptr, 1003) { show(items); }

  void show(xcptref<SmartObject> items)
  {
    {
      // mPendingItems is written under mLock, and the inner block ends the guard before
      // takeUpdate() is called, so that call is not made with the lock held by this function.
      critical_section const guard(mLock);
      mPendingItems = items;
    }
    takeUpdate();
  }
};

} // namespace

TEST_F(RowTest, DocumentRowsShowNameTimeGroupedSizeFilerAndLocation)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer", "Original Location"});
  struct Case
  {
    char const* label;
    xcptref<SmartObject> object;
    std::vector<std::string> texts;
  };
  xcptref<SmartObject> const unnamed = documentNamed("scan 7.png", "ann", 999, 1700000000);
  xcptref<SmartObject> const named = documentNamed("x", "Jürgen", 1234567);
  // The object itself is called "x", so the text expected in the first column can only come from
  // kItemName. The stored name wins over the object's own name.
  modify(named)->setValue(DigitalItem::kItemName, "Zoë – Übersicht.pdf");
  modify(named)->setValue(DigitalItem::kOriginalLocation, "c101:Projects~Audit~Zoë.pdf");
  // The summary does not touch the Filer cell, which stays "Jürgen". It goes in front of the
  // location: "c101:Projects~Audit~Zoë.pdf" loses "c101:", each "~" becomes "/", and "Smith, Ann:"
  // is put before the path.
  modify(named)->addChild(DigitalItem::kContactSummary, contactSummary("Ann", "Smith", "ann"));
  xcptref<SmartObject> const noTrailer = documentNamed("b.doc", "jo", 1000);
  modify(noTrailer)->setValue(DigitalItem::kOriginalLocation, "Projects~b.doc");
  // Here the summary has neither a first nor a last name and the location has no identifier with a
  // colon. Only the separator between the names is left, which gives ", Projects/b.doc".
  modify(noTrailer)->addChild(DigitalItem::kContactSummary, contactSummary(nullptr, nullptr, nullptr));
  xcptref<SmartObject> const plainLocation = documentNamed("c.doc", "jo", 12);
  modify(plainLocation)->setValue(DigitalItem::kOriginalLocation, "c9:Letters~c.doc");
  xcptref<SmartObject> const oddSize = documentNamed("d.doc", "jo");
  // Text is stored where a number belongs. The row does not throw; it shows the size as "0".
  modify(oddSize)->setValue(DigitalItem::kSize, "many");
  // The object does have a size, but kIncomplete takes precedence, so the cell reads "Incomplete"
  // and not "31,457,280".
  xcptref<SmartObject> const incomplete = documentNamed("big.bin", "jo", 31457280);
  modify(incomplete)->setValue(DigitalItem::kIncomplete, uint8_t(1));
  std::vector<Case> const cases = {
      {"no Name: the object's name; time shown", unnamed, {"scan 7.png", timeText(1700000000), "999", "ann", ""}},
      {"UTF-8 name, seven digits, contact's name", named,
       {"Zoë – Übersicht.pdf", "", "1,234,567", "Jürgen", "Smith, Ann:Projects/Audit/Zoë.pdf"}},
      {"a summary without names, a location without contact", noTrailer, {"b.doc", "", "1,000", "jo", ", Projects/b.doc"}},
      {"no summary: the path in the file, without the contact's identifier", plainLocation,
       {"c.doc", "", "12", "jo", "Letters/c.doc"}},
      {"a size of another kind", oddSize, {"d.doc", "", "0", "jo", ""}},
      {"an upload not finished: no size of a whole document", incomplete, {"big.bin", "", "Incomplete", "jo", ""}},
  };
  for (Case const& c : cases) {
    auto* const row = new DigitalListViewItem(&list);
    row->createFor(c.object);
    EXPECT_EQ(rowTexts(row, 5), c.texts) << c.label;
    EXPECT_TRUE(row->getObjectRef() == c.object) << c.label;
    // Equal cache keys mean that both pixmaps share the same data, so this proves it is the
    // factory's folder picture without comparing pixels. It is set even for the cases whose
    // location text is empty.
    EXPECT_EQ(row->pixmap(4)->cacheKey(), QtMIMEfactory::GetPixmap("folder.png").cacheKey()) << c.label;
  }

  // Four columns: nothing goes to a fifth.
  DigitalFileTreeView& narrow = makeView({"Name", "Modified", "Size", "Filer"});
  // The object is the one that filled five columns above, summary and location included, so the
  // empty fifth place comes from the view's column count and not from missing data.
  auto* const row = new DigitalListViewItem(&narrow);
  row->createFor(named);
  EXPECT_EQ(rowTexts(row, 4), (std::vector<std::string>{"Zoë – Übersicht.pdf", "", "1,234,567", "Jürgen"}));
  EXPECT_EQ(row->pixmap(4), nullptr);

  // A document listed without "Filer" is shown with an empty one.
  auto* const unfiled = new DigitalListViewItem(&narrow);
  unfiled->createFor(documentNamed("e.doc", nullptr, 5));
  // The missing value must not stop the binding: the row still holds its object as well as showing
  // the other columns.
  EXPECT_FALSE(unfiled->getObjectRef().isNull());
  EXPECT_EQ(rowTexts(unfiled, 4), (std::vector<std::string>{"e.doc", "", "5", ""}));
}

TEST_F(RowTest, WhileACacheIsActiveFilersShowAsTheirContactsNames)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer"});
  xcptref<SmartObject> const items(new SmartObject());
  xcptref<SmartObject> const contacts(new SmartObject());
  // The contacts object is attached while still empty and filled on the next line. The child is
  // the same object and not a copy, so the cache finds "c7" in it.
  modify(items)->addChild(Address::kContacts, contacts);
  modify(contacts)->addChild("c7", contactSummary("Jo", "Ng", "jo"));
  ShownCache cache(items);
  // The format is static and so shared by the row classes. Names are put in where the value names
  // stand between "#" signs: "Jo" and "Ng" give "Jo Ng".
  DigitalFileListViewItem::MnameFormat = "#FirstName# #LastName#";

  DigitalFileListViewItem::MactiveCache = &cache;
  auto* const known = new DigitalListViewItem(&list);
  known->createFor(documentNamed("a.doc", "jo"));
  auto* const unknown = new DigitalListViewItem(&list);
  unknown->createFor(documentNamed("b.doc", "ann"));
  // The cells are read only after the cache is switched off, and "Jo Ng" is still expected. A
  // filer's name is thus settled while the row is made, not when it is shown. The pointer also
  // refers to a local object and must not outlive it.
  DigitalFileListViewItem::MactiveCache = nullptr;
  auto* const later = new DigitalListViewItem(&list);
  later->createFor(documentNamed("c.doc", "jo"));

  EXPECT_EQ(utf8(known->text(3)), "Jo Ng");
  EXPECT_EQ(utf8(unknown->text(3)), "ann") << "no such contact: the member name";
  EXPECT_EQ(utf8(later->text(3)), "jo") << "no active cache: the member name";
}

TEST_F(RowTest, AtAFirmEachRowShowsItsFilersContactFromTheListingItWasMadeIn)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer"});
  // A firm's listing: a contact who is no member first, then c000 to c199 the members m0 to m199,
  // and c150 once more the member m0.
  auto firm = [](std::string const& lastName) {
    // The structure is the one the cache reads: the listing has a child kContacts, whose children
    // are contact summaries named by the contact's identifier.
    xcptref<SmartObject> const items(new SmartObject());
    xcptref<SmartObject> const contacts(new SmartObject());
    modify(items)->addChild(Address::kContacts, contacts);
    // This summary has no member name at all. A document with an empty filer must not be matched
    // to it, which the last case below checks.
    modify(contacts)->addChild("a-client", contactSummary("Client", "Only", nullptr));
    for (int i = 0; i < 200; ++i) {
      char id[8];
      // With leading zeros the identifiers sort as text in number order, and "a-client" sorts
      // before them. Four characters and the terminator fit into the eight bytes for the whole
      // range 0 to 199.
      std::snprintf(id, sizeof id, "c%03d", i);
      std::string const first = "First" + std::to_string(i);
      // At 150 the member is "m0" again, so c000 and c150 both claim it and "m150" belongs to
      // nobody. The expected "First0" shows that the earlier contact wins.
      std::string const member = "m" + std::to_string(i == 150 ? 0 : i);
      modify(contacts)->addChild(id, contactSummary(first.c_str(), lastName.c_str(), member.c_str()));
    }
    return items;
  };
  ShownCache cache(firm("Ng"));
  DigitalFileListViewItem::MnameFormat = "#FirstName# #LastName#";
  DigitalFileListViewItem::MactiveCache = &cache;
  struct Case
  {
    char const* label;
    char const* filer;
    char const* shown;
    char const* shownInTheNextListing;
  };
  std::vector<Case> const cases = {
      {"the first contact, also a later contact's member", "m0", "First0 Ng", "First0 Lee"},
      {"the last contact", "m199", "First199 Ng", "First199 Lee"},
      {"a contact of the middle", "m77", "First77 Ng", "First77 Lee"},
      {"no such contact: the member name", "gone", "gone", "gone"},
      {"no filer: not the contact who is no member", "", "", ""},
  };
  // The second pass shows a new listing through the same cache object while MactiveCache keeps
  // pointing at it. Identifiers and members are unchanged and only the last name differs, so a
  // look-up kept from the first listing would still answer "Ng" and fail.
  for (bool const next : {false, true}) {
    if (next)
      cache.show(firm("Lee"));
    for (Case const& c : cases) {
      auto* const row = new DigitalListViewItem(&list);
      row->createFor(documentNamed("a.doc", c.filer));
      EXPECT_EQ(utf8(row->text(3)), next ? c.shownInTheNextListing : c.shown) << c.label << (next ? ", next listing" : "");
    }
  }
  // The cache is a local object, so the static pointer is cleared before the test ends. The
  // look-ups below call the cache directly and do not need it.
  DigitalFileListViewItem::MactiveCache = nullptr;
  // A location's contact, as a tool tip names it, by its identifier.
  EXPECT_EQ(cache.getContactName(DigitalFilePath("c000", "", "a.doc"), "#FirstName#"), "First0");
  EXPECT_EQ(cache.getContactName(DigitalFilePath("c199", "", "a.doc"), "#FirstName#"), "First199");
  // The identifiers end at c199, so c200 is the first that does not exist. A look-up by identifier
  // then answers "unknown", whereas the Filer column falls back to the member name it was given.
  EXPECT_EQ(cache.getContactName(DigitalFilePath("c200", "", "a.doc"), "#FirstName#"), "unknown");
}

TEST_F(RowTest, FolderEmailAndRecycleBinRowsFillTheirOwnColumns)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer", "Original Location"});
  auto* const folder = new DigitalFolderListViewItem(&list);
  folder->createFor(folderNamed("Audit 2024", 2500000));
  // A folder fills the name and the size. Its time, filer and location cells stay empty, though
  // the fifth column still gets the picture.
  EXPECT_EQ(rowTexts(folder, 5), (std::vector<std::string>{"Audit 2024", "", "2,500,000", "", ""}));
  EXPECT_EQ(folder->pixmap(4)->cacheKey(), QtMIMEfactory::GetPixmap("folder.png").cacheKey()) << "only the picture";

  // E-mail shows its date even at time 0, and the folder it came from.
  auto* const email = new EmailListViewItem(&list);
  xcptref<SmartObject> const message = emailNamed("Réunion", "ann@example.com", "jo@example.com", 0);
  modify(message)->setValue(DigitalItem::kOriginalLocation, "c101:E-mail Messages~Inbox~Réunion");
  email->createFor(message);
  // Here the location stays in its stored form, with identifier and "~", and only its last part,
  // the message itself, is cut off. A document row instead drops "c101:" and shows "/" between the
  // parts.
  EXPECT_EQ(rowTexts(email, 5), (std::vector<std::string>{"Réunion", timeText(0), "ann@example.com", "jo@example.com",
                                                           "c101:E-mail Messages~Inbox"}));
  // Without this check the comparison above would also pass if PTime gave an empty text for time 0
  // and the row showed no date.
  EXPECT_FALSE(timeText(0).empty());
  // The row is already filled when it is given an object of the wrong kind. The object has to be
  // refused before any cell is changed, otherwise the subject read next would be lost.
  EXPECT_THROW(email->createFor(documentNamed("not mail", "jo")), SmartException) << "an e-mail row needs a message";
  EXPECT_EQ(utf8(email->text(0)), "Réunion") << "and keeps what it showed";

  // A recycle-bin entry: where it was as the member reads the path, its size when the store gives
  // one, nothing in a fifth column; missing values refused.
  auto* const trashed = new TrashedListViewItem(&list);
  xcptref<SmartObject> const sized = binEntry("Brief über Ärger.doc", "c101:Letters~Brief über Ärger.doc");
  modify(sized)->setValue(DigitalItem::kSize, uint64_t(12345));
  trashed->createFor(sized);
  // The second column holds the whole path including the entry's own name, with the identifier
  // dropped and "~" turned into "/". The size 12345 is grouped to "12,345".
  EXPECT_EQ(rowTexts(trashed, 5),
            (std::vector<std::string>{"Brief über Ärger.doc", "Letters/Brief über Ärger.doc", "12,345", "", ""}));
  EXPECT_EQ(trashed->pixmap(4), nullptr);
  auto* const unsized = new TrashedListViewItem(&list);
  unsized->createFor(binEntry("a.doc", "c101:a.doc"));
  // A size the store does not give leaves the cell empty; it is not shown as "0". The path
  // "c101:a.doc" has no folder, so it equals the name.
  EXPECT_EQ(rowTexts(unsized, 3), (std::vector<std::string>{"a.doc", "a.doc", ""}));
  auto* const unnamed = new TrashedListViewItem(&list);
  xcptref<SmartObject> const nameless = binEntry(nullptr, "c101:Letters~b1");
  modify(nameless)->setName("b1");
  unnamed->createFor(nameless);
  EXPECT_EQ(utf8(unnamed->text(0)), "b1") << "without \"Name\": the entry's own name";
  auto* const refused = new TrashedListViewItem(&list);
  EXPECT_THROW(refused->createFor(binEntry("x.doc", nullptr)), SmartException);
  // After the refusal the row is not bound, so code that looks at it later does not meet an entry
  // without a location.
  EXPECT_TRUE(refused->getObjectRef().isNull());

  // The headers of the three lists; columns are neither added nor removed.
  TrashedListViewItem::SetColumnHeaders(&list);
  EXPECT_EQ(utf8(list.columnText(1)), "OriginalLocation");
  // Alignment belongs to the header setup as well as the titles. The third column holds sizes here
  // and senders in the next list.
  EXPECT_EQ(list.columnAlignment(2), int(Qt::AlignRight));
  EmailListViewItem::SetColumnHeaders(&list);
  EXPECT_EQ(utf8(list.columnText(0)) + utf8(list.columnText(1)) + utf8(list.columnText(2)) + utf8(list.columnText(3)),
            "SubjectDateFromTo");
  // The same view has just been set up for the recycle bin, with its third column aligned right.
  // The e-mail headers have to set the alignment back, or senders would stand at the right.
  EXPECT_EQ(list.columnAlignment(2), int(Qt::AlignLeft));
  DigitalListViewItem::SetColumnHeaders(&list);
  EXPECT_EQ(utf8(list.columnText(0)) + utf8(list.columnText(1)) + utf8(list.columnText(2)) + utf8(list.columnText(3)),
            "NameModifiedSizeFiler");
  EXPECT_EQ(utf8(list.columnText(4)), "Original Location");
  // The view had five columns before the three calls and still has five, although only the first
  // four titles differ between the lists.
  EXPECT_EQ(list.columns(), 5);
}

TEST_F(RowTest, TreeRowsShowNameSizeAndTheSortedStripOfTheirPadlocks)
{
  DigitalFileTreeView& tree = makeView({"Digital Files", "Security", "Size"}, false);
  xcptref<SmartObject> const folder = folderNamed("Audit", 1234567);
  // Three padlocks: red, blue and one without a colour.
  modify(folder)->addChild(DigitalFolder::kPadlocks, padlocksOf({"#ff0000", "#0000ff", ""}));
  auto* const row = new SeenTreeRow(&tree);
  row->createFor(folder, "Audit (shown)");
  EXPECT_EQ(rowTexts(row, 3), (std::vector<std::string>{"Audit (shown)", "", "1,234,567"}));
  // The sort text is the colours in sorted order, joined by single blanks. The padlock without a
  // colour sorts first as an empty text, so all that is left of it is the leading blank.
  EXPECT_EQ(row->padlockColours(), " #0000ff #ff0000");
  EXPECT_TRUE(row->getPadlocks() == folder->getChildWithName(DigitalFolder::kPadlocks));
  // Both images are brought to one format so that their pixel values can be compared directly.
  QImage const strip = row->pixmap(1)->toImage().convertToFormat(QImage::Format_ARGB32);
  // The strip is 48 pixels wide because each of the three padlocks takes a picture of 16 by 16.
  ASSERT_EQ(strip.size(), QSize(48, 16));
  QImage const plain = QtMIMEfactory::GetPixmap("padlock.png").toImage().convertToFormat(QImage::Format_ARGB32);
  // The strip follows the order of the sort text, so the first picture is the uncoloured one. The
  // point (7, 10) lies in the part that takes the colour, as the next two checks show.
  EXPECT_EQ(strip.pixel(7, 10), plain.pixel(7, 10));
  // Picture n starts at x = 16 * n, so the same point is at 23 in the second picture and at 39 in
  // the third. Blue comes before red because "#0000ff" sorts before "#ff0000", although red was
  // added first.
  EXPECT_EQ(strip.pixel(16 + 7, 10), qRgb(0, 0, 255));
  EXPECT_EQ(strip.pixel(32 + 7, 10), qRgb(255, 0, 0));

  // Capitals sort before small letters; a colour that is none shows the plain padlock.
  xcptref<SmartObject> const other = folderNamed("Other");
  modify(other)->addChild(DigitalFolder::kPadlocks, padlocksOf({"red", "Blue", "bogus"}));
  auto* const otherRow = new SeenTreeRow(&tree);
  otherRow->createFor(other);
  EXPECT_EQ(row->text(0), QStringLiteral("Audit (shown)"));
  EXPECT_EQ(otherRow->padlockColours(), "Blue bogus red");
  // "bogus" is second in the sorted text, so its picture starts at x = 16. It is no colour, and
  // the pixel matches the plain padlock, yet the word keeps its place in the sort text.
  EXPECT_EQ(otherRow->pixmap(1)->toImage().convertToFormat(QImage::Format_ARGB32).pixel(16 + 7, 10), plain.pixel(7, 10));

  // A folder without padlocks keeps the cell as it was.
  otherRow->setObjectRef(folderNamed("Bare"));
  // setObjectRef() changes only the binding. With no padlocks to show, updatePadlockCell() touches
  // neither the picture nor the sort text, so both still describe the folder bound before.
  otherRow->updatePadlockCell();
  EXPECT_TRUE(otherRow->getPadlocks().isNull());
  EXPECT_EQ(otherRow->padlockColours(), "Blue bogus red");
  EXPECT_EQ(otherRow->pixmap(1)->width(), 48);

  // The trash: its picture, no rename.
  auto* const trash = new SeenTreeRow(&tree);
  trash->createAsTrash();
  EXPECT_EQ(utf8(trash->text(0)), "Trash");
  EXPECT_EQ(trash->pixmap(0)->cacheKey(), QtMIMEfactory::GetPixmap("trashcan.png").cacheKey());
  EXPECT_FALSE(trash->renameEnabled(0));
  // The trash row has no object behind it. Code that goes through the rows of a tree must
  // therefore expect a null reference from getObjectRef().
  EXPECT_TRUE(trash->getObjectRef().isNull());
}

TEST_F(RowTest, EachRowClassSortsByItsColumnsInBothDirections)
{
  struct Case
  {
    char const* label;
    int column;
    std::vector<std::string> ascending;
    std::vector<std::string> descending;
  };
  // Rows equal in the column have no order of their own: those named in `tied` are read as one.
  std::set<std::string> tied;
  // The names are read from the current view at each call, and those listed in `tied` are replaced
  // by one text. Either order of equal rows then compares the same, while their place among the
  // other rows is still checked.
  auto shown = [&] {
    std::vector<std::string> texts = columnTexts();
    for (std::string& text : texts)
      if (tied.count(text))
        text = "(tied)";
    return texts;
  };
  // The lambda works on the fixture's current view, so it follows each makeView() below. Sorting
  // the same rows in both directions one after the other also shows that the second sort does not
  // depend on the first.
  auto sorted = [&](Case const& c) {
    view->setSorting(c.column, true);
    view->sort();
    EXPECT_EQ(shown(), c.ascending) << c.label << " ascending";
    view->setSorting(c.column, false);
    view->sort();
    EXPECT_EQ(shown(), c.descending) << c.label << " descending";
  };

  // Documents and folders: folders are smaller whatever the direction; capitals before small letters.
  makeView({"Name", "Modified", "Size", "Filer", "Original Location"});
  // The name, size, time, filer and location of a document are given separately, so that the
  // columns can ask for different orders of the same rows.
  auto addDocument = [&](char const* name, uint64_t size, uint32_t modified, char const* filer, char const* location) {
    xcptref<SmartObject> const object = documentNamed(name, filer, size, modified);
    modify(object)->setValue(DigitalItem::kOriginalLocation, location);
    (new DigitalListViewItem(view.get()))->createFor(object);
  };
  addDocument("alpha", 30, 300, "bo", "c~2");
  // As text, "1,000,000" would come before "30" and "5". The order expected for the size column is
  // 5, 30, 1000000, so the numbers are compared and not the cells.
  addDocument("Zeta", 1000000, 100, "al", "c~3");
  // "Cy" sorts before "al" and "bo" because capitals come first, which puts beta at the head of
  // the documents when sorted by filer.
  addDocument("beta", 5, 200, "Cy", "c~1");
  (new DigitalFolderListViewItem(view.get()))->createFor(folderNamed("afolder", 7));
  (new DigitalFolderListViewItem(view.get()))->createFor(folderNamed("Bfolder", 9000000));
  // Ascending by size, both folders stand before the documents, even Bfolder with 9000000 before
  // beta with 5. The descending order is the exact reverse, so the folders then stand at the end.
  // Within each group the values decide.
  for (Case const& c : std::vector<Case>{
           {"name", 0, {"Bfolder", "afolder", "Zeta", "alpha", "beta"}, {"beta", "alpha", "Zeta", "afolder", "Bfolder"}},
           {"size", 2, {"afolder", "Bfolder", "beta", "alpha", "Zeta"}, {"Zeta", "alpha", "beta", "Bfolder", "afolder"}},
       })
    sorted(c);
  // Folders have no time, filer or location: they tie there.
  tied = {"afolder", "Bfolder"};
  // The two folders still form a block in front when ascending and at the end when descending.
  // Only their order within that block is left open.
  for (Case const& c : std::vector<Case>{
           {"modified", 1, {"(tied)", "(tied)", "Zeta", "beta", "alpha"}, {"alpha", "beta", "Zeta", "(tied)", "(tied)"}},
           {"filer", 3, {"(tied)", "(tied)", "beta", "Zeta", "alpha"}, {"alpha", "Zeta", "beta", "(tied)", "(tied)"}},
           {"location", 4, {"(tied)", "(tied)", "beta", "alpha", "Zeta"}, {"Zeta", "alpha", "beta", "(tied)", "(tied)"}},
       })
    sorted(c);
  // shown() reads the set at each call, so names left in it would be masked in the following lists
  // too.
  tied.clear();

  // The folder tree: the trash stays last.
  makeView({"Digital Files", "Security", "Size"}, false);
  (new DigitalTreeViewItem(view.get()))->createAsTrash();
  // An empty colour list still attaches a padlocks object, only one without children.
  auto addFolder = [&](char const* name, uint64_t size, std::initializer_list<char const*> colours) {
    xcptref<SmartObject> const folder = folderNamed(name, size);
    modify(folder)->addChild(DigitalFolder::kPadlocks, padlocksOf(colours));
    (new DigitalTreeViewItem(view.get()))->createFor(folder);
  };
  addFolder("projects", 10, {"#ff0000"});
  addFolder("Zeta", 30, {"#0000ff", "#00ff00"});
  addFolder("Audit", 20, {});
  // The padlock column compares the sorted colour texts: nothing for Audit, "#0000ff #00ff00" for
  // Zeta and "#ff0000" for projects. The trash is last in both directions, so its place cannot
  // come from a plain comparison that the view reverses; the sort direction has to be taken into
  // account.
  for (Case const& c : std::vector<Case>{
           {"name", 0, {"Audit", "Zeta", "projects", "Trash"}, {"projects", "Zeta", "Audit", "Trash"}},
           {"padlocks", 1, {"Audit", "Zeta", "projects", "Trash"}, {"projects", "Zeta", "Audit", "Trash"}},
           {"size", 2, {"projects", "Audit", "Zeta", "Trash"}, {"Zeta", "Audit", "projects", "Trash"}},
       })
    sorted(c);

  // E-mail.
  makeView({"Subject", "Date", "From", "To", "Original Location"});
  // The three messages differ in each column, so each of the five sorts has one definite order and
  // no ties need masking.
  auto addEmail = [&](char const* subject, char const* from, char const* to, uint32_t sent, char const* location) {
    xcptref<SmartObject> const message = emailNamed(subject, from, to, sent);
    modify(message)->setValue(DigitalItem::kOriginalLocation, location);
    (new EmailListViewItem(view.get()))->createFor(message);
  };
  addEmail("re: audit", "bo", "Al", 50, "c:E~b~x");
  addEmail("Agenda", "al", "cy", 70, "c:E~c~x");
  addEmail("minutes", "Cy", "bo", 60, "c:E~a~x");
  // The location is compared by the folder left after the last part is cut off: "a", "b" and "c"
  // give minutes, re: audit, Agenda. The common ending "x" plays no part.
  for (Case const& c : std::vector<Case>{
           {"subject", 0, {"Agenda", "minutes", "re: audit"}, {"re: audit", "minutes", "Agenda"}},
           {"date", 1, {"re: audit", "minutes", "Agenda"}, {"Agenda", "minutes", "re: audit"}},
           {"from", 2, {"minutes", "Agenda", "re: audit"}, {"re: audit", "Agenda", "minutes"}},
           {"to", 3, {"re: audit", "minutes", "Agenda"}, {"Agenda", "minutes", "re: audit"}},
           {"location", 4, {"minutes", "re: audit", "Agenda"}, {"Agenda", "re: audit", "minutes"}},
       })
    sorted(c);

  // The recycle bin.
  makeView({"Name", "OriginalLocation", "Size", "Filer"});
  (new TrashedListViewItem(view.get()))->createFor(binEntry("b.doc", "c:A~b.doc"));
  (new TrashedListViewItem(view.get()))->createFor(binEntry("C.doc", "c:B~C.doc"));
  (new TrashedListViewItem(view.get()))->createFor(binEntry("a.doc", "c:C~a.doc"));
  // The letters of the folders run against the names: C.doc lies in B and a.doc in C. A location
  // sort that looked at the file names would therefore give another order.
  for (Case const& c : std::vector<Case>{
           {"name", 0, {"C.doc", "a.doc", "b.doc"}, {"b.doc", "a.doc", "C.doc"}},
           {"location", 1, {"b.doc", "C.doc", "a.doc"}, {"a.doc", "C.doc", "b.doc"}},
       })
    sorted(c);

  // Rows of different classes keep their groups in both directions.
  makeView({"Name", "Modified", "Size", "Filer"});
  (new TrashedListViewItem(view.get()))->createFor(binEntry("A bin entry", "c:A"));
  (new EmailListViewItem(view.get()))->createFor(emailNamed("A message", "al", "bo", 1));
  (new DigitalListViewItem(view.get()))->createFor(documentNamed("b document", "al"));
  (new DigitalFolderListViewItem(view.get()))->createFor(folderNamed("c folder"));
  // By name alone the order would be bin entry, message, document, folder, the opposite of the
  // ascending result. When descending, only the folder and the document change places; the message
  // and the bin entry stay behind them in the same order.
  sorted({"mixed classes", 0, {"c folder", "b document", "A message", "A bin entry"},
          {"b document", "c folder", "A message", "A bin entry"}});
}

TEST_F(RowTest, IconsFollowTheMIMETypeAndShowTheSharedMark)
{
  struct Case
  {
    char const* label;
    xcptref<SmartObject> object;
    QImage expected;
  };
  auto image = [](char const* name) { return QtMIMEfactory::GetPixmap(name).toImage(); };
  // The default name has an ending too, so a case that is to show a picture for its MIME type
  // would show a different source of icons if the type were not recognised.
  auto typed = [](char const* type, char const* name = "x.bin") {
    xcptref<SmartObject> const item = documentNamed(name, "jo");
    if (type)
      modify(item)->setValue(DigitalItem::kMIMEtype, type);
    return item;
  };
  xcptref<SmartObject> const master = typed("text/plain", "m.txt");
  // The type and name of this document are those of an ordinary text file. The flag takes
  // precedence over both and gives the monitored-folder picture.
  modify(master)->setValue(DigitalItem::kIsMaster, uint8_t(1));
  // This spelling is expected to give the contact-note picture. The case below with a capital C in
  // "ContactNote" is not recognised and takes its icon from the file name instead.
  xcptref<SmartObject> const shared = typed("application/VeskcontactNote");
  // The presence of the child is what marks an object as shared. It is empty here and in the other
  // shared cases, and the mark is still expected where the rule allows it.
  modify(shared)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  xcptref<SmartObject> const binNote = binEntry("note", "c:A");
  modify(binNote)->setValue(DigitalItem::kMIMEtype, ContactNote::kMIMEcontactNote);
  xcptref<SmartObject> const sharedFolder = folderNamed("Shared");
  modify(sharedFolder)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  // The 0 makes this the entry of a folder, unlike the entry above. It carries the shared child as
  // well, so the missing mark is due to the rule and not to the data.
  xcptref<SmartObject> const folderEntry = binEntry("old folder", "c:A", 0);
  modify(folderEntry)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  std::vector<Case> const cases = {
      {"contact note", typed(ContactNote::kMIMEcontactNote), image("contactNote.png")},
      {"contact", typed(ContactItem::kMIMEcontactItem), image("contact.png")},
      {"e-mail", typed(DigitalMessage::kMIMEdigitalMessage), image("sendEmail.png")},
      {"performance export", typed(PerformanceGraph::kMIMEperformanceData), image("overseer.png")},
      {"master", master, image("monitorFolder.png")},
      {"by file name", typed("application/x-anything", "report.pdf"), QtMIMEfactory::GetFilePixmap("report.pdf").toImage()},
      {"MIME type compared exactly", typed("application/VeskContactNote", "n.txt"),
       QtMIMEfactory::GetFilePixmap("n.txt").toImage()},
      {"shared document", shared, SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap("contactNote.png")).toImage()},
      {"recycle-bin entry of a document", binNote, image("contactNote.png")},
      {"folder", folderNamed("F"), image("folder.png")},
      {"shared folder", sharedFolder, SmartListView::GetSharedPixmap(QtMIMEfactory::GetPixmap("folder.png")).toImage()},
      {"recycle-bin entry of a folder: never the shared mark", folderEntry, image("folder.png")},
      {"nothing", xcptref<SmartObject>(), image("folder.png")},
  };
  // Two null images compare equal. If the picture were missing from the set, the performance
  // export case would pass without showing anything.
  EXPECT_NE(image("overseer.png"), QImage()) << "the image set holds it";
  for (Case const& c : cases)
    EXPECT_EQ(DigitalFileListViewItem::Icon(c.object).toImage(), c.expected) << c.label;
  // The cases are picked by position: 0 is the plain contact note and 7 the shared one. A case
  // inserted before either of them shifts these numbers, and the one used for the row below as
  // well.
  EXPECT_NE(cases.at(0).expected, cases.at(7).expected) << "the shared mark shows";

  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer"});
  auto* const row = new DigitalListViewItem(&list);
  row->createFor(shared);
  // The row must give the same picture as the static Icon() used above, since both are asked about
  // the same object.
  EXPECT_EQ(row->icon().toImage(), cases.at(7).expected);
}

TEST_F(RowTest, KindTestsAnswerForEveryBoundObjectAndTheTrash)
{
  DigitalFileTreeView& tree = makeView({"Digital Files", "Security", "Size"}, false);
  auto* const trash = new DigitalTreeViewItem(&tree);
  trash->createAsTrash();
  auto* const root = new DigitalTreeViewItem(&tree);
  root->createFor(folderNamed("Digital Files"));

  // The rows are bound without createFor(), so no cells are filled. That allows contacts and
  // messages to be put into tree rows and shows that the kind tests work from the bound object.
  auto bind = [&](xcptref<SmartObject> const& object) {
    auto* const row = new DigitalTreeViewItem(root);
    row->setObjectRef(object);
    return row;
  };
  auto typed = [](char const* type) {
    xcptref<SmartObject> const item = documentNamed("x", "jo");
    modify(item)->setValue(DigitalItem::kMIMEtype, type);
    return item;
  };
  xcptref<SmartObject> const master = documentNamed("m", "jo");
  modify(master)->setValue(DigitalItem::kIsMaster, uint8_t(1));
  xcptref<SmartObject> const module = folderNamed("module");
  modify(module)->setValue(DigitalFolder::kNumMasters, uint32_t(2));
  xcptref<SmartObject> const predefined = folderNamed("Projects");
  modify(predefined)->setValue(DigitalFolder::kType, uint32_t(5));

  // contact, contact note, folder, document, master, module, predefined, trash can
  using Kinds = std::tuple<bool, bool, bool, bool, bool, bool, bool, bool>;
  // All eight answers are compared at once, so a kind that wrongly answers true is caught as well
  // as one that is missing. The order of the calls must match the order listed above the tuple.
  auto kinds = [](DigitalFileListViewItem const* row) {
    return Kinds(row->isContactItem(), row->isContactNoteItem(), row->isDigitalFolder(), row->isDigitalItem(),
                 row->isMasterItem(), row->isModuleFolder(), row->isPredefinedFolder(), row->isTrashCan());
  };
  struct Case
  {
    char const* label;
    DigitalFileListViewItem* row;
    Kinds expected;
  };
  // The kinds overlap. A bin entry of a document answers true both as folder and as item, and one
  // of a folder only as folder, so code that branches on these tests depends on their order. The
  // trash row is predefined and a trash can but no folder, as it has no object.
  std::vector<Case> const cases = {
      {"the trash: no object", trash, Kinds(false, false, false, false, false, false, true, true)},
      {"contact", bind(typed(ContactItem::kMIMEcontactItem)), Kinds(true, false, false, true, false, false, false, false)},
      {"contact note", bind(typed(ContactNote::kMIMEcontactNote)), Kinds(false, true, false, true, false, false, false, false)},
      {"master", bind(master), Kinds(false, false, false, true, true, false, false, false)},
      {"e-mail", bind(emailNamed("s", "a", "b", 1)), Kinds(false, false, false, true, false, false, false, false)},
      {"module folder", bind(module), Kinds(false, false, true, false, false, true, false, false)},
      {"predefined folder", bind(predefined), Kinds(false, false, true, false, false, false, true, false)},
      {"recycle-bin entry of a document", bind(binEntry("a", "c:A")), Kinds(false, false, true, true, false, false, false, false)},
      {"recycle-bin entry of a folder", bind(binEntry("a", "c:A", 0)), Kinds(false, false, true, false, false, false, false, false)},
      {"the file's own folder Trash", bind(folderNamed("Trash")), Kinds(false, false, true, false, false, false, true, true)},
  };
  // bind() sets no text, so this row is given its name by hand. The use of back() requires that
  // the Trash folder remains the last case.
  cases.back().row->setText(0, "Trash");
  for (Case const& c : cases)
    EXPECT_EQ(kinds(c.row), c.expected) << c.label;
  // The row lies below the root row "Digital Files", and the root's name is not part of the path.
  EXPECT_EQ(utf8(tree.getSmartPath(cases.back().row)), "Trash");
}

namespace {

// The lowest of the red, green and blue values of the cell's pixels: dark for text drawn in the
// normal colour, light for light grey.
int darkestIn(QImage const& image, QRect const& cell)
{
  // The search starts at the largest value a channel can have, so a cell without pixels gives 255.
  // Because the lowest channel counts, a strong colour is dark too: pure red gives 0. The measure
  // is useful only for grey text on a light ground.
  int darkest = 255;
  for (int y = cell.top(); y <= cell.bottom(); ++y)
    for (int x = cell.left(); x <= cell.right(); ++x) {
      QRgb const pixel = image.pixel(x, y);
      darkest = std::min({darkest, qRed(pixel), qGreen(pixel), qBlue(pixel)});
    }
  return darkest;
}

} // namespace

TEST_F(RowTest, TheSizeOfASharedObjectIsLightGreyOnlyUnderAColumnHeadedSize)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer"});
  DigitalListViewItem::SetColumnHeaders(&list);
  // The limits used below assume black text on white. Setting both colours here makes the result
  // independent of the style the test runs under.
  QPalette palette = list.palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  list.setPalette(palette);
  xcptref<SmartObject> const shared = documentNamed("shared.doc", "jo", 8888888);
  modify(shared)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  auto* const sharedRow = new DigitalListViewItem(&list);
  sharedRow->createFor(shared);
  auto* const plainRow = new DigitalListViewItem(&list);
  // The size is the same as in the shared row, so the two cells hold the same digits and differ
  // only in colour.
  plainRow->createFor(documentNamed("plain.doc", "jo", 8888888));
  xcptref<SmartObject> const sharedFolder = folderNamed("Shared folder", 8888888);
  modify(sharedFolder)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  auto* const folderRow = new DigitalFolderListViewItem(&list);
  folderRow->createFor(sharedFolder);
  list.show();
  // The events are worked off first so that the view is laid out and painted before its geometry
  // is read.
  QApplication::processEvents();

  // The horizontal place comes from the header's sections and the vertical one from the row. Both
  // are relative to the viewport, which is also what is grabbed, so no offset is needed.
  auto cell = [&](LegacyListViewItem* row, int column) {
    QRect const line = list.itemRect(row);
    return QRect(list.header()->sectionViewportPosition(column), line.top(), list.header()->sectionSize(column),
                 line.height());
  };
  QImage shown = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  saveScreenshot(list, "shared-size");
  // The limits leave a gap from 100 to 149 that counts as neither light nor dark. Smoothed letter
  // edges only make pixels lighter than the text colour, so the darkest pixel is the best sign of
  // it.
  EXPECT_GE(darkestIn(shown, cell(sharedRow, 2)), 150) << "light grey";
  EXPECT_GE(darkestIn(shown, cell(folderRow, 2)), 150) << "a shared folder too";
  EXPECT_LT(darkestIn(shown, cell(plainRow, 2)), 100);
  EXPECT_LT(darkestIn(shown, cell(sharedRow, 0)), 100) << "only the size";

  // A size column headed otherwise (a translation) keeps the normal colour.
  list.setColumnText(2, QStringLiteral("Größe"));
  QApplication::processEvents();
  shown = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The row is still shared and the column is still the third; only the title has changed. The
  // grey therefore depends on the header's text and not on the column's number.
  EXPECT_LT(darkestIn(shown, cell(sharedRow, 2)), 100);
}

TEST_F(RowTest, ARenameBlockHoldsForOneStartAndClicksObeyTheSwitch)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer"});
  auto* const row = new DigitalListViewItem(&list);
  row->createFor(documentNamed("a.doc", "jo"));
  row->setRenameEnabled(0, true);
  list.show();
  QApplication::processEvents();
  // The editor is looked up by its object name in the viewport, and the function does nothing to
  // it when no edit is open. sendEvent() delivers at once and does not take the event over, so it
  // may live on the stack.
  auto endEdit = [&] {
    if (auto* const editor = list.viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"))) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(editor, &escape);
    }
    QApplication::processEvents();
  };

  // The block is used up by the start it stops. The first startRename() opens nothing and the
  // second opens the editor, with no call in between to lift the block.
  row->setRenameDisabled(true);
  row->startRename(0);
  EXPECT_FALSE(list.isRenaming()) << "blocked once";
  // The previous name is recorded only when an edit really begins, so a blocked start leaves it
  // empty.
  EXPECT_TRUE(row->getPreviousName().isEmpty());
  row->startRename(0);
  EXPECT_TRUE(list.isRenaming()) << "the block is gone";
  EXPECT_EQ(utf8(row->getPreviousName()), "a.doc");
  endEdit();
  // The test stops here if the editor is still open, because isRenaming() would then say nothing
  // about the starts that follow.
  ASSERT_FALSE(list.isRenaming());

  // Clicks switched off: no edit from a click, the Rename command still edits.
  DigitalFileListViewItem::MenableClickToRename = false;
  row->startRename(0);
  EXPECT_FALSE(list.isRenaming());
  // startRename() stands for the click and obeys the switch; startRenameIfNotDisabled() stands for
  // the command and ignores it. It looks only at the row's own block.
  row->startRenameIfNotDisabled(0);
  EXPECT_TRUE(list.isRenaming());
  saveScreenshot(list, "renaming");
  endEdit();

  // A click that does nothing leaves a block for the Rename command, which it then stops once.
  row->setRenameDisabled(true);
  // With clicks switched off, this call returns without using up the block. The command on the
  // next line meets it and is stopped, and only the second command opens the editor.
  row->startRename(0);
  row->startRenameIfNotDisabled(0);
  EXPECT_FALSE(list.isRenaming());
  row->startRenameIfNotDisabled(0);
  EXPECT_TRUE(list.isRenaming());
  endEdit();
}

TEST_F(RowTest, ACancelledNewRowGoesWithItsObjectAndIsReportedWithItsFormerParent)
{
  DigitalFileTreeView& tree = makeView({"Digital Files", "Security", "Size"}, false);
  xcptref<SmartObject> const parentFolder = folderNamed("Letters");
  xcptref<SmartObject> const folders(new SmartObject());
  // The store's side mirrors the tree's: the new folder is a child of the kFolders object of the
  // parent's folder, and its row is a child of the parent's row. Both links have to be gone at the
  // end.
  modify(parentFolder)->addChild(DigitalItem::kFolders, folders);
  xcptref<SmartObject> const created = folderNamed("New Folder");
  modify(folders)->addChild("New Folder", created);
  auto* const parentRow = new DigitalTreeViewItem(&tree);
  parentRow->createFor(parentFolder);
  // A closed row does not show its children, so the parent is opened before one of them is edited.
  parentRow->setOpen(true);
  auto* const newRow = new DigitalTreeViewItem(parentRow);
  newRow->createFor(created);
  newRow->setRenameEnabled(0, true);
  // This marks the row as one to be removed together with its object if its edit is cancelled. The
  // second row is not marked, and that is the only reason it survives the same cancel later on.
  newRow->setDeleteOnCancel(0);
  auto* const keptRow = new DigitalTreeViewItem(parentRow);
  keptRow->createFor(folderNamed("Kept"));
  keptRow->setRenameEnabled(0, true);

  std::vector<std::tuple<DigitalFileListViewItem*, DigitalFileTreeView*, DigitalFileListViewItem*>> reported;
  QObject::connect(&tree, &DigitalFileTreeView::itemRenameCancelled,
                   [&](DigitalFileListViewItem* row, DigitalFileTreeView* view, DigitalFileListViewItem* parent) {
                     reported.emplace_back(row, view, parent);
                   });
  tree.show();
  QApplication::processEvents();

  // The member presses Escape in the new row's editor.
  newRow->startRenameIfNotDisabled(0);
  ASSERT_TRUE(tree.isRenaming());
  QLineEdit* const editor = tree.viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"));
  ASSERT_NE(editor, nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(editor, &escape);
  // The report need not have arrived when sendEvent() returns, so the event loop is run until it
  // is there.
  ASSERT_TRUE(runEventsUntil([&] { return !reported.empty(); }));
  ASSERT_EQ(reported.size(), 1u);
  // The row has left the tree by now, so only its address is compared; the test does not read from
  // it after the cancel.
  EXPECT_EQ(std::get<0>(reported[0]), newRow);
  EXPECT_EQ(std::get<1>(reported[0]), &tree);
  // The parent is passed along separately because the removed row can no longer be found below it.
  EXPECT_EQ(std::get<2>(reported[0]), parentRow) << "the parent it had";
  EXPECT_EQ(parentRow->firstChild(), keptRow) << "the new row is out of the tree";
  EXPECT_TRUE(folders->getChildWithName("New Folder").isNull()) << "and its object is gone";

  // Cancelling another row's edit keeps it, and is reported too.
  keptRow->startRenameIfNotDisabled(0);
  // The edit is cancelled by a direct call this time, and the report is expected as soon as it
  // returns, without running the event loop.
  keptRow->cancelRename(0);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(std::get<0>(reported[1]), keptRow);
  EXPECT_EQ(parentRow->firstChild(), keptRow);
  // Objects given to deleteLater() normally go when control returns to the event loop, which does
  // not happen inside a test function. Sending the pending deletions here carries them out before
  // the test ends.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(RowTest, AViewHoldingEveryRowClassIsShown)
{
  DigitalFileTreeView& list = makeView({"Name", "Modified", "Size", "Filer", "Original Location"});
  list.resize(860, 240);
  auto* const trash = new DigitalTreeViewItem(&list);
  trash->createAsTrash();
  xcptref<SmartObject> const locked = folderNamed("Projects (tree row)", 52000);
  modify(locked)->addChild(DigitalFolder::kPadlocks, padlocksOf({"#ff0000", "", "#0000ff"}));
  auto* const treeRow = new DigitalTreeViewItem(&list);
  treeRow->createFor(locked);
  // The icon is put into the first column separately after createFor(). The same step follows for
  // the other bound rows, while the trash row brings its own picture.
  treeRow->setPixmap(0, treeRow->icon());
  auto* const folderRow = new DigitalFolderListViewItem(&list);
  folderRow->createFor(folderNamed("Audit", 2500000));
  folderRow->setPixmap(0, folderRow->icon());
  xcptref<SmartObject> const shared = documentNamed("x", "jo", 1234567, 1700000000);
  modify(shared)->setValue(DigitalItem::kItemName, "Übersicht 2024.pdf");
  modify(shared)->setValue(DigitalItem::kOriginalLocation, "c101:Projects~Audit~Übersicht 2024.pdf");
  modify(shared)->addChild(DigitalItem::kContactSummary, contactSummary("Ann", "Smith", "ann"));
  modify(shared)->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  auto* const documentRow = new DigitalListViewItem(&list);
  documentRow->createFor(shared);
  documentRow->setPixmap(0, documentRow->icon());
  auto* const trashedRow = new TrashedListViewItem(&list);
  trashedRow->createFor(binEntry("old letter.doc", "c101:Letters~old letter.doc"));
  trashedRow->setPixmap(0, trashedRow->icon());
  xcptref<SmartObject> const message = emailNamed("Meeting on Friday", "ann@example.com", "jo@example.com", 1700000000);
  modify(message)->setValue(DigitalItem::kOriginalLocation, "c101:E-mail Messages~Inbox~Meeting on Friday");
  auto* const emailRow = new EmailListViewItem(&list);
  emailRow->createFor(message);
  emailRow->setPixmap(0, emailRow->icon());
  list.setSorting(0, true);
  list.show();
  QApplication::processEvents();
  // The class comes before the name: "Übersicht 2024.pdf" stands before "Meeting on Friday"
  // because documents precede messages. The tree row follows the bin entry although it is bound to
  // a folder, and the trash is last.
  EXPECT_EQ(columnTexts(), (std::vector<std::string>{"Audit", "Übersicht 2024.pdf", "Meeting on Friday", "old letter.doc",
                                                     "Projects (tree row)", "Trash"}));
  saveScreenshot(list, "every-row-class");
}

namespace {

// What a row shows: its name, its pictures, then all its texts and whether it may be renamed (a
// row not made yet tells its name before it is made by the pictures).
std::string rowLook(LegacyListViewItem const* row)
{
  std::string look = utf8(row->text(0)) + "|";
  // Only the first and the fifth column are asked for pictures: the icon, and the folder beside
  // the location. The strip of padlocks in the second column is not covered.
  for (int column : {0, 4}) {
    QPixmap const* const picture = row->pixmap(column);
    QImage const image = picture ? picture->toImage() : QImage();
    // A hash stands for the pixels so that a look stays one printable line. A cell without a
    // picture gives 0.
    look += std::to_string(image.isNull() ? 0 : qHashBits(image.constBits(), size_t(image.sizeInBytes()))) + "|";
  }
  for (int column = 0; column < 5; ++column)
    look += utf8(row->text(column)) + "|";
  return look + (row->renameEnabled(0) ? "renamable" : "fixed");
}

std::vector<std::string> looksOf(LegacyListView const& list)
{
  std::vector<std::string> looks;
  // The walk goes along the siblings at the top level only, which is enough for these flat lists.
  // Reading them in view order makes the comparison cover the order as well.
  for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling())
    looks.push_back(rowLook(row));
  return looks;
}

} // namespace

// A filled list's documents, contact items and folders are made when first asked for: whatever
// asks first, the list shows what rows made at once (read, then given their icon and rename rule)
// show, and in the same order.
TEST_F(RowTest, AFilledListShowsWhatRowsMadeAtOnceShowWhicheverReaderAsksFirst)
{
  xcptref<SmartObject> const cached(new SmartObject());
  xcptref<SmartObject> const contacts(new SmartObject());
  modify(cached)->addChild(Address::kContacts, contacts);
  modify(contacts)->addChild("c7", contactSummary("Ann", "Ode", "ann"));
  ShownCache cache(cached);
  // With this format the filer "ann" is shown as "Ode, Ann" when a list is filled under the cache,
  // and as "ann" otherwise.
  DigitalFileListViewItem::MnameFormat = "#LastName#, #FirstName#";

  using Action = std::function<std::vector<std::string>(DigitalFileTreeView& list)>;
  // Each entry carries its column number, so a difference shows which sort went wrong. Five
  // columns in two directions over five rows give 50 entries. The last round is column 0
  // ascending, so the looks compared afterwards are read in name order.
  auto const sortedByEach = [](DigitalFileTreeView& list) {
    std::vector<std::string> orders;
    for (int column = 4; column >= 0; --column)
      for (bool ascending : {false, true}) {
        list.setSorting(column, ascending);
        for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling())
          orders.push_back(std::to_string(column) + ":" + utf8(row->text(0)));
      }
    return orders;
  };
  struct Case
  {
    char const* reader;
    int sortColumn;
    bool underCache;
    // The action is run on both lists and its results are compared. An empty result means that the
    // case is judged only by the looks read afterwards.
    Action first;
  };
  std::vector<Case> const cases{
    {"painting", 0, false,
     [](DigitalFileTreeView& list) {
       list.show();
       QApplication::processEvents();
       saveScreenshot(list, "rows-made-when-shown");
       return std::vector<std::string>{};
     }},
    {"a sort by each column", 0, false, sortedByEach},
    {"a sort by each column of a list filled sorted by size", 2, false, sortedByEach},
    {"a sort by each column of an unsorted list", -1, false, sortedByEach},
    {"the find of each column's text", 0, false,
     [](DigitalFileTreeView& list) {
       // Each text is looked for in each of the five columns, also in those where it does not
       // belong. A wrong hit in the filled list would then show up as a difference, as would a
       // missing one.
       std::vector<std::string> found;
       for (int column = 0; column < 5; ++column)
         for (char const* text : {"b.doc", "20", "ann", "Ode, Ann", "c9:Letters~b.doc", "Ng, Jo"})
           if (LegacyListViewItem* const row = list.findItem(QString::fromUtf8(text), column))
             found.push_back(std::to_string(column) + ":" + text + ":" + rowLook(row));
       return found;
     }},
    {"a selection", 0, false,
     [](DigitalFileTreeView& list) {
       // Three rows are to be selected at the same time, which needs a mode that allows more than
       // one.
       list.setSelectionMode(LegacyListView::Extended);
       // A folder too: a selection leaves the icons as they were made (the window changes a folder's).
       list.setSelected(list.firstChild(), true);
       list.setSelected(list.firstChild()->nextSibling(), true);
       list.setSelected(list.lastItem(), true);
       std::vector<std::string> selected;
       for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling())
         if (list.isSelected(row))
           selected.push_back(rowLook(row));
       return selected;
     }},
    {"each column's width", 0, false,
     [](DigitalFileTreeView& list) {
       std::vector<std::string> widths;
       for (int column = 0; column < 5; ++column) {
         // Fitting a column to its contents needs the text of the rows, so the width alone tells
         // whether rows not yet made were measured as if they had been.
         list.adjustColumn(column);
         widths.push_back(std::to_string(list.header()->sectionSize(column)));
       }
       return widths;
     }},
    {"a document renamed in the store while shown", 0, false,
     [](DigitalFileTreeView& list) {
       // Both lists are bound to the same objects, so the first of the two runs already renames
       // this one. The other run must still find its row by "b.doc", which means that a row keeps
       // its text when the store changes.
       modify(SmartListView::ObjectOf(list.findItem("b.doc", 0)))->setValue(DigitalItem::kItemName, "renamed.doc");
       return std::vector<std::string>{};
     }},
    {"a document renamed in its row", 0, false,
     [](DigitalFileTreeView& list) {
       // Only the cell is changed here and the object keeps its name, so the two lists do not
       // influence each other.
       list.findItem("b.doc", 0)->setText(0, QStringLiteral("renamed.doc"));
       return std::vector<std::string>{};
     }},
    {"a list filled while a directory cache is active", 0, true,
     [](DigitalFileTreeView&) { return std::vector<std::string>{}; }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.reader);
    // The objects are made afresh for each case because some actions change them. The positions
    // matter: 0 is the document the finds and renames look for, 3 is the folder and 4 becomes the
    // contact item.
    std::vector<xcptref<SmartObject>> const objects{
      documentNamed("b.doc", "jo", 20, 1700000060), documentNamed("a.pdf", "ann", 300, 1700003600),
      documentNamed("c.doc", "jo", 5, 1700000000), folderNamed("Sub", 10), documentNamed("c55", "jo", 0, 0)};
    modify(objects[0])->setValue(DigitalItem::kOriginalLocation, "c9:Letters~b.doc");
    modify(objects[1])->setValue(DigitalItem::kMIMEtype, "application/pdf");
    modify(objects[4])->setValue(DigitalItem::kMIMEtype, ContactItem::kMIMEcontactItem);
    modify(objects[4])->addChild(DigitalItem::kContactSummary, contactSummary("Jo", "Ng", "jo"));
    xcptref<SmartObject> const folder(new SmartObject());
    for (xcptref<SmartObject> const& object : objects)
      modify(folder)->addChild(SmartListView::NameOf(object).getConst(), object);

    std::initializer_list<char const*> const titles{"Name", "Modified", "Size", "Filer", "Original Location"};
    DigitalFileTreeView& list = makeView(titles);
    // The reference list is a local view beside the one held by the fixture, as both must exist at
    // once. It gets the same titles and is discarded at the end of each round.
    DigitalFileTreeView madeAtOnce(nullptr, "MadeAtOnce");
    for (char const* title : titles)
      madeAtOnce.addColumn(QString::fromUtf8(title), 120);
    madeAtOnce.resize(640, 300);
    for (DigitalFileTreeView* each : {&list, &madeAtOnce})
      each->setSorting(c.sortColumn, true);
    // The cache is made active before either list is filled, because filers' names are settled at
    // that time.
    DigitalFileListViewItem::MactiveCache = c.underCache ? &cache : nullptr;
    for (xcptref<SmartObject> const& object : objects) {
      // The class is chosen by the object: a folder first, then a contact item, then an ordinary
      // document. For these five objects that gives one folder row, one contact row and three
      // document rows.
      DigitalListViewItem* const row = object->isDerivedFrom(DigitalFolder::GetType()) ? new DigitalFolderListViewItem(&madeAtOnce)
                                       : DigitalFileListViewItem::IsContactItem(object)
                                         ? new RelatedContactListViewItem(&madeAtOnce)
                                         : new DigitalListViewItem(&madeAtOnce);
      row->createFor(object);
      // In an unsorted list each row is moved behind the last one, so the rows stand in the order
      // of `objects`. In a sorted list the sort decides the place.
      row->moveItem(c.sortColumn < 0 ? madeAtOnce.lastItem() : nullptr);
      row->setPixmap(0, madeAtOnce.itemIcon(row));
      row->setRenameEnabled(0, madeAtOnce.canBeRenamed(row, false));
    }
    list.copyFromToList(folder, false);
    // The cache is switched off before any reader asks for a row. Rows made later must still show
    // the names of the time of filling, so the filled list cannot rely on the static pointer when
    // it makes them.
    DigitalFileListViewItem::MactiveCache = nullptr;

    EXPECT_EQ(c.first(list), c.first(madeAtOnce));
    // The looks are compared after the first reader has run, so they also show whether that reader
    // left behind rows that differ from those made at once.
    EXPECT_EQ(looksOf(list), looksOf(madeAtOnce));
  }
}
