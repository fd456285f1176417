// The contact data's compact summaries: what a table keeps of a search's answer, what its entries
// answer, and the copies that a saved or deleted contact makes.
#include "objects/model/SmartObject.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/ContactSummaryTable.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using SummaryValues = std::map<std::string, std::string>;

xcptref<SmartObject> tableSummaryOf(char const* id, SummaryValues const& values)
{
  xcptref<SmartObject> const summary(new ContactSummary());
  modify(summary)->setName(id);
  for (auto const& [key, value] : values)
    modify(summary)->setValue(key.c_str(), value.c_str());
  return summary;
}

// An answer as the contact centre gives it: summaries named by contact identifier, listed by name.
xcptref<SmartObject> tableAnswerOf(std::vector<std::pair<char const*, SummaryValues>> const& summaries)
{
  xcptref<SmartObject> const found(new SmartObject());
  for (auto const& [id, values] : summaries)
    modify(found)->addChild(id, tableSummaryOf(id, values));
  return found;
}

SummaryValues summaryValuesOf(xcptref<SmartObject> const& summary)
{
  SummaryValues values;
  XStringList names;
  summary->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i)
    values[names.getAtIndex(i)] = summary->getXString(names.getAtIndex(i), "").getConst();
  return values;
}

std::vector<std::string> entryNamesOf(ContactSummaryTable const& table)
{
  std::vector<std::string> names;
  for (size_t i = 0; i < table.size(); ++i)
    names.emplace_back(table.nameAt(i));
  return names;
}

SummaryValues const kAnn{{"FirstName", "Ann"}, {"LastName", "Smith"}, {"Email", "ann@work.example"}, {"PhoneExt", ""}};
SummaryValues const kBob{{"FirstName", "Bob"}, {"LastName", "Smithers"}, {"CompanyName", "Smith & Co \xC3\x96"}};

} // namespace

TEST(ContactSummaryTableTest, EveryEntryAnswersItsSummarysValuesAndMakesTheSameSummaryAgain)
{
  xcptref<SmartObject> const answer = tableAnswerOf({{"101", kAnn}, {"202", kBob}, {"303", {}}});
  auto const table = ContactSummaryTable::From(answer);
  modify(answer)->shatter();

  ASSERT_EQ(entryNamesOf(*table), (std::vector<std::string>{"101", "202", "303"}));
  EXPECT_EQ(table->valueAt(0, "Email"), "ann@work.example");
  EXPECT_EQ(table->valueAt(1, "CompanyName"), "Smith & Co \xC3\x96");
  EXPECT_EQ(table->valueAt(1, "Email"), "") << "a value the summary does not hold";
  EXPECT_EQ(table->valueAt(2, "FirstName"), "");
  EXPECT_EQ(table->find("202"), 1u);
  EXPECT_EQ(table->find("20"), ContactSummaryTable::kNotFound);

  for (auto const& [at, values] : std::vector<std::pair<size_t, SummaryValues>>{{0, kAnn}, {1, kBob}, {2, {}}}) {
    xcptref<SmartObject> const made = table->summaryAt(at);
    EXPECT_TRUE(made->isDerivedFrom(ContactSummary::GetType()));
    XString name;
    made->getName(name);
    EXPECT_EQ(std::string(name.getConst()), std::string(table->nameAt(at)));
    EXPECT_EQ(summaryValuesOf(made), values) << "entry " << at;
  }
  xcptref<SmartObject> const all = table->collection();
  ASSERT_EQ(all->getNumChildren(), 3u);
  EXPECT_EQ(summaryValuesOf(all->getChildWithName("202")), kBob);
  EXPECT_EQ(ContactSummaryTable::From(xcptref<SmartObject>())->size(), 0u);
}

TEST(ContactSummaryTableTest, EntriesCompareByTheirValuesWhicheverOrderTheKeysCameIn)
{
  auto const first = ContactSummaryTable::From(tableAnswerOf({{"101", kAnn}, {"202", kBob}}));
  // Another answer whose first summary brings the keys in another order.
  auto const second =
    ContactSummaryTable::From(tableAnswerOf({{"101", kBob}, {"202", kAnn}, {"303", {{"FirstName", "Ann"}}}}));
  EXPECT_TRUE(first->sameValues(first->find("101"), *second, second->find("202")));
  EXPECT_TRUE(first->sameValues(first->find("202"), *second, second->find("101")));
  EXPECT_FALSE(first->sameValues(first->find("101"), *second, second->find("101")));
  EXPECT_FALSE(first->sameValues(first->find("101"), *second, second->find("303"))) << "fewer values";
  EXPECT_FALSE(second->sameValues(second->find("303"), *first, first->find("101"))) << "more values";
  SummaryValues changed = kAnn;
  changed["Email"] = "kAnn@home.example";
  auto const third = ContactSummaryTable::From(tableAnswerOf({{"101", changed}}));
  EXPECT_FALSE(first->sameValues(0, *third, 0));
}

TEST(ContactSummaryTableTest, ASavedSummaryTakesItsContactsPlaceOrComesLastAndADeletedOneGoes)
{
  auto const table = ContactSummaryTable::From(tableAnswerOf({{"101", kAnn}, {"202", kBob}, {"303", {}}}));
  auto const saved = table->withSummary(tableSummaryOf("202", {{"FirstName", "Rob"}}));
  EXPECT_EQ(entryNamesOf(*saved), (std::vector<std::string>{"101", "202", "303"}));
  EXPECT_EQ(saved->valueAt(1, "FirstName"), "Rob");
  EXPECT_EQ(saved->valueAt(1, "LastName"), "") << "the saved summary's values alone";
  EXPECT_EQ(saved->find("303"), 2u);
  EXPECT_EQ(table->valueAt(1, "FirstName"), "Bob") << "the table itself is not changed";

  auto const added = saved->withSummary(tableSummaryOf("404", {{"FirstName", "Di"}}));
  EXPECT_EQ(entryNamesOf(*added), (std::vector<std::string>{"101", "202", "303", "404"}));
  EXPECT_EQ(added->find("404"), 3u);

  auto const deleted = added->without("101");
  EXPECT_EQ(entryNamesOf(*deleted), (std::vector<std::string>{"202", "303", "404"}));
  EXPECT_EQ(deleted->find("404"), 2u);
  EXPECT_EQ(deleted->find("101"), ContactSummaryTable::kNotFound);
  EXPECT_EQ(entryNamesOf(*deleted->without("999")), entryNamesOf(*deleted));
}

TEST(ContactSummaryTableTest, ALargeTableFindsEveryEntryAndKeepsEveryValueThroughItsCopies)
{
  // Enough entries for names to meet in the index; the answer lists them by name.
  auto const nameOf = [](int i) { return std::to_string(10000 + i); };
  std::vector<std::pair<std::string, SummaryValues>> summaries;
  for (int i = 0; i < 3000; ++i)
    summaries.push_back({nameOf(i), {{"FirstName", "n" + std::to_string(i)}}});
  auto table = ContactSummaryTable::From([&] {
    xcptref<SmartObject> const found(new SmartObject());
    for (auto const& [id, values] : summaries)
      modify(found)->addChild(id.c_str(), tableSummaryOf(id.c_str(), values));
    return found;
  }());
  ASSERT_EQ(table->size(), summaries.size());
  // Each copy drops a contact and changes another: every other entry keeps its values.
  for (int const step : {0, 1, 2}) {
    std::string const gone = nameOf(step * 7);
    std::string const changed = nameOf(100 + step);
    table = table->without(gone)->withSummary(tableSummaryOf(changed.c_str(), {{"FirstName", "again"}}));
    summaries.erase(std::find_if(summaries.begin(), summaries.end(), [&](auto const& s) { return s.first == gone; }));
    std::find_if(summaries.begin(), summaries.end(), [&](auto const& s) { return s.first == changed; })->second = {
      {"FirstName", "again"}};
    ASSERT_EQ(entryNamesOf(*table).size(), summaries.size());
    EXPECT_EQ(table->find(gone), ContactSummaryTable::kNotFound);
    EXPECT_EQ(table->find(nameOf(3001)), ContactSummaryTable::kNotFound);
    for (size_t at = 0; at < summaries.size(); ++at) {
      ASSERT_EQ(table->nameAt(at), summaries[at].first);
      EXPECT_EQ(table->valueAt(at, "FirstName"), summaries[at].second.at("FirstName")) << "entry " << at;
      EXPECT_EQ(table->find(summaries[at].first), at) << summaries[at].first;
    }
  }
}
