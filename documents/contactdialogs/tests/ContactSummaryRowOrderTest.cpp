// The order of a contact list's rows filled and refilled from the contact data's summaries: the
// rows a sorted list's fill puts in stand where the list's own sort of the old fill put them,
// equal and empty texts included, and the list's own sorts afterwards work on them as before.
#include "documents/contactdialogs/ContactSummaryRow.h"

#include "controls/LegacyListViewItem.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/ContactSummaryTable.h"
#include "tests/support/WidgetTestSupport.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Contact identifier, last name and first name of each summary, in the answer's order.
using Names = std::vector<std::pair<std::string, std::string>>;

constexpr int kLastNameColumn = 0;
constexpr int kFirstNameColumn = 1;

std::shared_ptr<ContactSummaryTable const> tableOf(Names const& names, int firstId = 100)
{
  xcptref<SmartObject> const found(new SmartObject());
  int id = firstId;
  for (auto const& [last, first] : names) {
    std::string const name = std::to_string(id++);
    xcptref<SmartObject> const summary(new ContactSummary());
    modify(summary)->setName(name.c_str());
    modify(summary)->setValue(ContactSummary::kLastName, last.c_str());
    modify(summary)->setValue(ContactSummary::kFirstName, first.c_str());
    modify(found)->addChild(name.c_str(), summary);
  }
  return ContactSummaryTable::From(found);
}

// A contact list showing last and first names, sorted on the last names (or not sorted at all).
std::unique_ptr<SmartListView> contactList(int sortColumn, bool ascending)
{
  auto list = std::make_unique<SmartListView>();
  list->addColumn(QStringLiteral("Last Name"));
  list->addColumn(QStringLiteral("First Name"));
  list->setSorting(sortColumn, ascending);
  return list;
}

std::vector<std::string> rowNames(SmartListView const& list)
{
  std::vector<std::string> names;
  for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling())
    names.emplace_back(static_cast<SmartListViewItem*>(row)->getSmartName().getConst());
  return names;
}

// The order the list's own sort gives the rows of a fill of an unsorted list.
std::vector<std::string> ownSortOf(std::shared_ptr<ContactSummaryTable const> const& table, int column, bool ascending)
{
  auto const list = contactList(-1, true);
  ContactSummaryRow::ShowIn(*list, table, QPixmap());
  list->setSorting(column, ascending);
  return rowNames(*list);
}

bool sortedOn(SmartListView const& list, int column, bool ascending)
{
  for (LegacyListViewItem* row = list.firstChild(); row && row->nextSibling(); row = row->nextSibling()) {
    int const order = LegacyListViewItem::CompareTexts(row->text(column), row->nextSibling()->text(column));
    if (ascending ? order > 0 : order < 0)
      return false;
  }
  return true;
}

// Accents, letter case, equal texts (whose first names tell them apart) and empty texts.
Names const kNames{{"\xC3\x89mile", "a"}, {"emile", "b"}, {"Smith", "c"}, {"", "d"},     {"Emile", "e"},
                   {"smith", "f"},        {"Smith", "g"}, {"Zo\xC3\xAB", "h"}, {"zoe", "i"}, {"", "j"},
                   {"\xC5\x81ukasz", "k"}, {"Smith", "l"}, {"\xC3\x85ngstr\xC3\xB6m", "m"}, {"Angstrom", "n"},
                   {"", "o"},             {"Zoe", "p"}};

class ContactSummaryRowOrderTest : public ::testing::TestWithParam<bool>
{
protected:
  ContactSummaryRowOrderTest() { ensureWidgetApplication(); }
  bool const ascending = GetParam();
};

} // namespace

TEST_P(ContactSummaryRowOrderTest, AFillStandsAsTheListsOwnSortPutsIt)
{
  auto const table = tableOf(kNames);
  auto const list = contactList(kLastNameColumn, ascending);
  ContactSummaryRow::ShowIn(*list, table, QPixmap());
  std::vector<std::string> const expected = ownSortOf(table, kLastNameColumn, ascending);
  ASSERT_EQ(expected.size(), kNames.size());
  EXPECT_EQ(rowNames(*list), expected);
  // The list's sort of these rows again changes nothing.
  list->setSorting(kLastNameColumn, ascending);
  EXPECT_EQ(rowNames(*list), expected);
}

TEST_P(ContactSummaryRowOrderTest, ALargeFillWhoseOrderIsFoundAsideStandsAsTheListsOwnSortPutsIt)
{
  Names many;
  for (size_t i = 0; i < 6000; ++i)
    many.push_back({kNames[(i * 7 + i / 13) % kNames.size()].first, std::to_string(i)});
  auto const table = tableOf(many);
  auto const list = contactList(kLastNameColumn, ascending);
  ContactSummaryRow::ShowIn(*list, table, QPixmap());
  EXPECT_EQ(rowNames(*list), ownSortOf(table, kLastNameColumn, ascending));
  // The rows' texts, made aside in parts, are each row's own contact's.
  size_t wrong = 0;
  for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling()) {
    auto const& [last, first] = many[size_t(std::stoi(static_cast<SmartListViewItem*>(row)->getSmartName().getConst()) - 100)];
    wrong += row->text(kLastNameColumn) != QString::fromStdString(last) ||
             row->text(kFirstNameColumn) != QString::fromStdString(first);
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_P(ContactSummaryRowOrderTest, ARefillStandsAsTheListsOwnSortPutsIt)
{
  auto const list = contactList(kLastNameColumn, ascending);
  ContactSummaryRow::ShowIn(*list, tableOf({{"Old", "x"}, {"Older", "y"}}, 900), QPixmap());
  // Most rows go: the list is filled again.
  auto const other = tableOf(kNames);
  ContactSummaryRow::ShowIn(*list, other, QPixmap());
  EXPECT_EQ(rowNames(*list), ownSortOf(other, kLastNameColumn, ascending));
  // Most rows stay, some show other last names and some are new: the list sorts them itself.
  Names changed = kNames;
  changed[2].first = "\xC3\xA9mile";
  changed[5].first = "";
  changed.emplace_back("Smith", "q");
  changed.emplace_back("", "r");
  ContactSummaryRow::ShowIn(*list, tableOf(changed), QPixmap());
  EXPECT_EQ(rowNames(*list).size(), changed.size());
  EXPECT_TRUE(sortedOn(*list, kLastNameColumn, ascending));
}

TEST_P(ContactSummaryRowOrderTest, TheMembersSortOnAnotherColumnAfterAFillSortsTheRows)
{
  auto const list = contactList(kLastNameColumn, ascending);
  ContactSummaryRow::ShowIn(*list, tableOf(kNames), QPixmap());
  list->setSorting(kFirstNameColumn, !ascending);
  EXPECT_TRUE(sortedOn(*list, kFirstNameColumn, !ascending));
  list->setSorting(kLastNameColumn, ascending);
  EXPECT_TRUE(sortedOn(*list, kLastNameColumn, ascending));
}

INSTANTIATE_TEST_SUITE_P(AscendingAndDescending, ContactSummaryRowOrderTest, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? "Ascending" : "Descending";
                         });
