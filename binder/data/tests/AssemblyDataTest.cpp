// The assembly instructions: the bound page order, the names of added bookmarks, placeholder
// pages, the positions of bookmarks and sections, and instructions that arrive damaged.
#include "binder/data/tests/BinderTestSupport.h"

#include "binder/data/BinderStatsMsg.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/SessionTestSupport.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class AssemblyDataTest : public SessionDatabaseTest
{
protected:
  // Instructions linked into the database, as the dispatcher's folder holds them.
  xcptref<AssemblerMsg> stored()
  {
    xcptref<AssemblerMsg> const message(new AssemblerMsg());
    modify(session.getRoot())->addUniqueChild("Instructions", xcptref<SmartObject>(message));
    return message;
  }

  // The names of the bookmarks in the section's container.
  static Names bookmarkNames(xcptref<Section> const& section, char const* container)
  {
    XStringList names;
    section->getChildWithName(container)->getChildNames(names);
    return NamesOf(names);
  }
};

TEST_F(AssemblyDataTest, SectionsFollowTheByteOrderOfTheirKeysCoverSheetsFirstAndDuplicatesStay)
{
  SmartTransaction making(session);
  xcptref<AssemblerMsg> const message = stored();
  AddSection(message, "10", false, {{"Income", "00000006.jpg"}}, "A first by title");
  AddSection(message, "02", false,
             {{"Wages", "00000002.jpg"}, {"CoverSheet", "00000003.jpg\n00000001.jpg"}, {"Bank", "00000004.jpg"}});
  AddSection(message, "1", true, {{"Tax", "00000005.jpg\n00000002.jpg"}});
  // Section "02" first: its cover sheet's pages, then its other bookmarks in the byte order of their
  // names ("Bank" before "Wages"); page 2 twice, and "10" after "1".
  EXPECT_THAT(PageListOf(message), ElementsAre("00000003", "00000001", "00000004", "00000002", "00000005",
                                               "00000002", "00000006"));

  // The list is appended to, not replaced.
  XStringList pages = ListOf({"before"});
  message->getPageList(pages);
  EXPECT_EQ(pages.getLength(), 8u);
  EXPECT_STREQ(pages.getFirst(), "before");

  // Sent through the export text and read back into the database, the order holds.
  XString text;
  message->exportTo(text);
  xcptref<AssemblerMsg> const arrived(session.importFrom(text, nullptr, nullptr));
  ASSERT_TRUE(arrived->isOfType("AssemblerMsg"));
  EXPECT_EQ(PageListOf(arrived), PageListOf(message));
  EXPECT_EQ(arrived->getSection("10")->getSectionName(), "A first by title");
  EXPECT_TRUE(arrived->getSection("1")->isOptional());
  EXPECT_FALSE(arrived->getSection("02")->isOptional());
  EXPECT_EQ(Bookmark::From(arrived->getSection("1")->getChildWithName("Bookmark~Tax"))->getCertainty(), 90);
}

TEST_F(AssemblyDataTest, ItemNamesSplitAtLineFeedsAndLoseOneExtension)
{
  struct Case
  {
    char const* itemNames;
    Names pages;
  };
  Case const cases[] = {
    {"", {}},
    {"00000012.jpg", {"00000012"}},
    {"00000012.jpg\n", {"00000012"}},
    {"\n00000012", {"", "00000012"}},
    {"a\n\nb", {"a", "", "b"}},
    {"\n", {""}},
    {".jpg", {""}},
    {"00000012.tif.jpg", {"00000012.tif"}},
    {"scan.d\\00000012", {"scan.d\\00000012"}},
    {"scan.d\\00000012.jpg", {"scan.d\\00000012"}},
    {"00000012.", {"00000012"}},
  };
  SmartTransaction making(session);
  for (Case const& each : cases) {
    xcptref<AssemblerMsg> const message(new AssemblerMsg());
    xcptref<Section> const section = AddSection(message, "1", false, {{"Mark", each.itemNames}});
    EXPECT_EQ(PageListOf(message), each.pages) << each.itemNames;
    EXPECT_EQ(section->hasPages(), !each.pages.empty()) << each.itemNames;

    xcptref<Bookmark> const bookmark = Bookmark::From(section->getChildWithName("Bookmark~Mark"));
    XStringList names;
    bookmark->getItemNames(names);
    EXPECT_EQ(names.getLength(), each.pages.size()) << each.itemNames;
    EXPECT_EQ(bookmark->getFirstItemName(), names.isEmpty() ? "" : names.getFirst()) << each.itemNames;
  }
}

TEST_F(AssemblyDataTest, PositionsAreThoseOfTheFirstPageInTheBoundList)
{
  SmartTransaction making(session);
  xcptref<AssemblerMsg> const message = stored();
  xcptref<Section> const first = AddSection(message, "1", false, {{"CoverSheet", "00000005.jpg"}});
  xcptref<Section> const second = AddSection(message, "2", false, {{"Wages", "00000001.a.jpg\n00000007"}});
  xcptref<Section> const empty = AddSection(message, "3", true, {});
  xcptref<Bookmark> const cover = Bookmark::From(first->getChildWithName("CoverSheet~CoverSheet"));

  XStringList with = ListOf({"00000001", "00000005"});
  EXPECT_EQ(cover->getSortedPageNum(with), 2u);
  XStringList without = ListOf({"00000001", "00000006"});
  EXPECT_EQ(cover->getSortedPageNum(without), 0u);
  XStringList caseDiffers = ListOf({"00000005X", "00000005"});
  EXPECT_EQ(cover->getSortedPageNum(caseDiffers), 2u);

  // The section's first page loses a second extension: 00000001.a becomes 00000001.
  XStringList bound;
  message->getPageList(bound);
  EXPECT_THAT(NamesOf(bound), ElementsAre("00000005", "00000001.a", "00000007"));
  EXPECT_EQ(first->getFirstPageNum(bound), 1u);
  EXPECT_EQ(second->getFirstPageNum(bound), 0u);
  bound.addLast("00000001");
  EXPECT_EQ(second->getFirstPageNum(bound), 4u);
  // A section without pages looks for the empty name.
  EXPECT_EQ(empty->getFirstPageNum(bound), 0u);
  bound.addLast("");
  EXPECT_EQ(empty->getFirstPageNum(bound), 5u);
}

TEST_F(AssemblyDataTest, AddedBookmarksGetUniqueNamesInTheirContainer)
{
  SmartTransaction making(session);
  xcptref<AssemblerMsg> const message = stored();
  xcptref<Section> const section =
    AddSection(message, "1", false,
               {{"CoverSheet", "00000001", 80}, {"Tax", "00000002"}, {"CoverSheet", "00000003"}, {"Tax", "00000004"},
                {"CoverSheet", "00000005"}, {"Coversheet", "00000006"}});
  EXPECT_THAT(bookmarkNames(section, "CoverSheet"), ElementsAre("CoverSheet", "CoverSheet_0", "CoverSheet_1"));
  EXPECT_THAT(bookmarkNames(section, "Bookmark"), ElementsAre("Coversheet", "Tax", "Tax_0"));
  EXPECT_THAT(PageListOf(section), ElementsAre("00000001", "00000003", "00000005", "00000006", "00000002", "00000004"));
  EXPECT_EQ(Bookmark::From(section->getChildWithName("CoverSheet~CoverSheet"))->getCertainty(), 80);

  EXPECT_TRUE(message->getSection("2").isNull());
  EXPECT_TRUE(message->getSection("").isNull());
  EXPECT_TRUE(xcptref<AssemblerMsg>(new AssemblerMsg())->getSection("1").isNull());
  try {
    modify(message)->addBookmark("2", "Tax", "00000009", 50);
    FAIL() << "a bookmark was added to a missing section";
  } catch (SmartException const& error) {
    EXPECT_THAT(error.what(), HasSubstr("NULL SmartRef write dereference"));
  }
  EXPECT_EQ(message->getChildWithName("Sections")->getNumChildren(), 1u);
}

TEST_F(AssemblyDataTest, RequiredEmptySectionsGetAPlaceholderPageThatTheBinderReplaces)
{
  SmartTransaction making(session);
  xcptref<AssemblerMsg> const message = stored();
  xcptref<Section> const optional = AddSection(message, "1", true, {});
  xcptref<Section> const required = AddSection(message, "2", false, {});
  xcptref<Section> const filled = AddSection(message, "3", false, {{"Tax", "00000001"}});
  xcptref<Section> const blankItems = AddSection(message, "4", false, {{"Tax", ""}});
  EXPECT_FALSE(optional->shouldShow());
  EXPECT_TRUE(required->shouldShow());
  EXPECT_FALSE(required->hasPages());

  modify(message)->addPlaceholderPages();
  EXPECT_FALSE(optional->hasCoverSheet());
  EXPECT_FALSE(optional->shouldShow());
  EXPECT_TRUE(required->hasPages());
  EXPECT_TRUE(required->hasCoverSheet());
  EXPECT_TRUE(required->hasPlaceholderPage());
  EXPECT_THAT(PageListOf(required), ElementsAre("PlaceholderPage"));
  EXPECT_EQ(Bookmark::From(required->getChildWithName("CoverSheet~CoverSheet"))->getCertainty(), 100);
  EXPECT_FALSE(filled->hasCoverSheet());
  EXPECT_TRUE(blankItems->hasPlaceholderPage());
  EXPECT_THAT(PageListOf(message), ElementsAre("PlaceholderPage", "00000001", "PlaceholderPage"));

  // Once the page is made, the lists name it; a number past eight digits keeps its last eight.
  modify(required)->rememberPlaceholderPage(7);
  EXPECT_THAT(PageListOf(required), ElementsAre("00000007"));
  EXPECT_FALSE(required->hasPlaceholderPage());
  EXPECT_TRUE(required->hasPages());
  modify(blankItems)->rememberPlaceholderPage(123456789);
  EXPECT_THAT(PageListOf(blankItems), ElementsAre("23456789"));
  modify(blankItems)->rememberPlaceholderPage(-1);
  EXPECT_THAT(PageListOf(blankItems), ElementsAre("94967295"));
  // Without a cover sheet nothing changes.
  modify(filled)->rememberPlaceholderPage(4);
  modify(optional)->rememberPlaceholderPage(4);
  EXPECT_THAT(PageListOf(filled), ElementsAre("00000001"));
  EXPECT_FALSE(optional->hasPages());

  // A cover sheet that only names other pages holds no placeholder.
  xcptref<Section> const covered = AddSection(message, "5", false, {{"CoverSheet", "00000009\nPlaceholderPage"}});
  EXPECT_TRUE(covered->hasCoverSheet());
  EXPECT_FALSE(covered->hasPlaceholderPage());
  modify(covered)->addPlaceholderPage();
  EXPECT_THAT(bookmarkNames(covered, "CoverSheet"), ElementsAre("CoverSheet"));
}

TEST_F(AssemblyDataTest, MessagesKnowTheirClassesAndAssemblyInstructionsAreNeverDuplicates)
{
  SmartTransaction making(session);
  xcptref<AssemblerMsg> const message(new AssemblerMsg());
  xcptref<AssemblerMsg> const same(new AssemblerMsg());
  AddSection(message, "1", false, {{"Tax", "00000001"}});
  AddSection(same, "1", false, {{"Tax", "00000001"}});
  EXPECT_FALSE(message->isDuplicate(xcptref<SmartObject>(same)));
  EXPECT_FALSE(message->isDuplicate(xcptref<SmartObject>(message)));
  EXPECT_FALSE(message->isDuplicate(xcptref<SmartObject>()));
  xcptref<BinderStatsMsg> const stats(new BinderStatsMsg());
  EXPECT_TRUE(stats->isDuplicate(xcptref<SmartObject>(new BinderStatsMsg())));
  EXPECT_FALSE(stats->isDuplicate(xcptref<SmartObject>(message)));

  xcptref<RecognitionProgressMsg> const progress(new RecognitionProgressMsg());
  EXPECT_EQ(progress->getBookmark(), "");
  EXPECT_EQ(progress->getCertainty(), 0);
  EXPECT_EQ(progress->getPageNumber(), 0u);
  EXPECT_EQ(progress->getSeconds(), 0u);

  struct Case
  {
    char const* type;
    bool refresh;
  };
  for (Case const each : {Case{"AssemblerMsg", true}, Case{"RecognitionProgressMsg", false}, Case{"BinderStatsMsg", true},
                          Case{"Section", false}, Case{"Bookmark", false}}) {
    xcptref<SmartObject> const made = SmartObject::CreateOfType(each.type);
    ASSERT_TRUE(made) << each.type;
    EXPECT_TRUE(made->isOfType(each.type));
    EXPECT_FALSE(made->isOfType("Message")) << each.type;
    EXPECT_EQ(made->isDerivedFrom("RefreshMessage"), each.refresh) << each.type;
    bool const message = std::string(each.type).find("Msg") != std::string::npos;
    EXPECT_EQ(made->isDerivedFrom("Message"), message) << each.type;
  }
}

TEST_F(AssemblyDataTest, DamagedInstructionsFailWithAClearErrorOrGiveTheirPages)
{
  SmartTransaction making(session);
  // A child of "Sections" that is no section, and a bookmark container holding a plain object.
  xcptref<AssemblerMsg> const foreign(new AssemblerMsg());
  AddSection(foreign, "1", false, {{"Tax", "00000001"}});
  modify(foreign->getChildWithName("Sections"))->addChild("2", xcptref<SmartObject>(new Bookmark()));
  XStringList pages;
  EXPECT_THROW(foreign->getPageList(pages), SmartException);
  EXPECT_THROW(modify(foreign)->addPlaceholderPages(), SmartException);
  EXPECT_THROW(foreign->getSection("2"), SmartException);

  xcptref<AssemblerMsg> const plain(new AssemblerMsg());
  xcptref<Section> const section = AddSection(plain, "1", false, {{"CoverSheet", "00000001"}});
  modify(section->getChildWithName("CoverSheet"))->addChild("Another", xcptref<SmartObject>(new SmartObject()));
  modify(section->getChildWithName("CoverSheet"))->addChild("A", xcptref<SmartObject>(new SmartObject()));
  EXPECT_THROW(section->hasPages(), SmartException);
  EXPECT_THROW(modify(section)->rememberPlaceholderPage(3), SmartException);

  // Without sections, containers or bookmarks: no pages.
  xcptref<AssemblerMsg> const bare(new AssemblerMsg());
  EXPECT_TRUE(PageListOf(bare).empty());
  modify(bare)->addPlaceholderPages();
  modify(bare)->getChildWithNameNoFail("Sections", nullptr);
  xcptref<Section> const hollow(new Section());
  modify(hollow)->getChildWithNameNoFail("Bookmark", nullptr);
  modify(bare->getChildWithName("Sections"))->addChild("1", xcptref<SmartObject>(hollow));
  EXPECT_TRUE(PageListOf(bare).empty());

  // A bookmark in the cover sheet's own place holds no bookmark: no cover sheet, nothing to remember.
  xcptref<Section> const misplaced(new Section());
  modify(misplaced)->addChild("CoverSheet", xcptref<SmartObject>(new Bookmark()));
  EXPECT_FALSE(misplaced->hasCoverSheet());
  EXPECT_FALSE(misplaced->hasPlaceholderPage());
  modify(misplaced)->rememberPlaceholderPage(3);
  EXPECT_TRUE(PageListOf(misplaced).empty());

  // 100,000 line feeds are as many empty names; a key of 10,000 bytes is a key like another.
  xcptref<AssemblerMsg> const large = stored();
  std::string const feeds(100000, '\n');
  std::string const key(10000, 'k');
  AddSection(large, key.c_str(), false, {{"Tax", feeds.c_str()}});
  AddSection(large, "0", false, {{"Tax", "00000001"}});
  XStringList many;
  large->getPageList(many);
  ASSERT_EQ(many.getLength(), 100001u);
  EXPECT_STREQ(many.getFirst(), "00000001");
  EXPECT_STREQ(many.getLast(), "");
  EXPECT_EQ(large->getSection(key.c_str())->getFirstPageNum(many), 2u);
}

} // namespace
