/*
 * Feeds the access log dialog prepared service answers and checks its rows, the HTML block written
 * for a row and the detail pane under the list. answerLog turns a table of accesses into an
 * exported object tree and registers it as the reply to "getDigitalItemAccessLog". Constructing
 * the dialog fetches that reply, so it must be registered before open() is called. rows, rowOf and
 * block then read the result back, finding a row by the accessor in its third column. Message
 * boxes the dialog raises are looked up in asked.
 */
#include "documents/window/tests/ItemDialogTestSupport.h"

#include "documents/window/AccessLogDlg.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/documents/AccessLogEntry.h"

#include <QTextEdit>

#include <gmock/gmock.h>

namespace {

// The dialog with its blocks open to the test.
class OpenAccessLogDlg : public AccessLogDlg
{
public:
  using AccessLogDlg::AccessLogDlg;
  using AccessLogDlg::addToDisplayStr;
};

// One access as a test writes it down. A null pointer leaves that value out of the entry
// altogether, which is not the same as storing an empty text; type and accessor are stored in
// every case.
struct LoggedAccess
{
  // An int, so that a type outside the named ones, such as 42, can be given; it is cast to uint8_t
  // when stored and must fit in 0 to 255.
  int type;
  char const* accessor;
  char const* original;  // "contact:path", or null
  char const* present;
  char const* originalName;
  char const* presentName;
};

class AccessLogDlgTest : public ItemDialogTest
{
protected:
  // The store answers the log with these entries, the first one first.
  void answerLog(std::vector<LoggedAccess> const& entries)
  {
    // Declared outside the block so that the exported text outlives the transaction in which the
    // tree is made.
    std::string text;
    {
      SmartTransaction making(session);
      xcptref<SmartObject> const root(new SmartObject());
      modify(root)->setName("AccessLog");
      for (size_t i = 0; i < entries.size(); ++i) {
        LoggedAccess const& access = entries[i];
        xcptref<SmartObject> const entry(new AccessLogEntry());
        modify(entry)->setValue(AccessLogEntry::kAccessType, uint8_t(access.type));
        modify(entry)->setValue(AccessLogEntry::kAccessor, access.accessor);
        // Dates lie one hour apart: entry 0 gets 1700000000, entry 2 gets 1700007200.
        modify(entry)->setValue(AccessLogEntry::kDate, uint32_t(1700000000 + 3600 * i));
        if (access.original)
          modify(entry)->setValue(AccessLogEntry::kOriginalLocation, access.original);
        if (access.present)
          modify(entry)->setValue(AccessLogEntry::kPresentLocation, access.present);
        if (access.originalName)
          modify(entry)->setValue(AccessLogEntry::kOriginalContactName, access.originalName);
        if (access.presentName)
          modify(entry)->setValue(AccessLogEntry::kPresentContactName, access.presentName);
        // The index makes the child names distinct: "Entry0", "Entry1" and so on.
        modify(root)->addChild(("Entry" + std::to_string(i)).c_str(), entry);
      }
      // The export has to come before shatter(); from then on only the string is used.
      text = services::exportText(root);
      modify(root)->shatter();
    }
    // The text is captured by value, because the reply is given after this method has returned.
    store.answer("getDigitalItemAccessLog", [text](Request const&) { return Answer::text(text); });
  }

  std::unique_ptr<OpenAccessLogDlg> open()
  {
    return std::make_unique<OpenAccessLogDlg>(session, "jo", "c1", "Audit~report.doc");
  }

  // The rows as shown: "date | type | resource".
  static std::vector<std::string> rows(AccessLogDlg& dialog)
  {
    std::vector<std::string> texts;
    // Joins columns 1 and 2 only, as in "Digital item moved | bob". The date in column 0 stays
    // out, so expected rows can be written as constants.
    for (LegacyListViewItem* row = dialog.mAccessLogList->firstChild(); row; row = row->itemBelow())
      texts.push_back(row->text(1).toStdString() + " | " + row->text(2).toStdString());
    return texts;
  }

  // Gives the first row whose column 2 equals the accessor, or null. Tests therefore use a
  // different accessor for each entry. The cast relies on the dialog filling its list with
  // SmartListViewItem rows.
  static SmartListViewItem* rowOf(AccessLogDlg& dialog, char const* accessor)
  {
    for (LegacyListViewItem* row = dialog.mAccessLogList->firstChild(); row; row = row->itemBelow())
      if (row->text(2) == accessor)
        return static_cast<SmartListViewItem*>(row);
    return nullptr;
  }

  // Asks the dialog for the block of one row directly, without selecting it. A missing row gives
  // "no row", which fails the comparison with a readable text instead of dereferencing null.
  std::string block(OpenAccessLogDlg& dialog, char const* accessor)
  {
    SmartListViewItem* const row = rowOf(dialog, accessor);
    if (!row)
      return "no row";
    XString html;
    SmartTransaction reading(session);
    dialog.addToDisplayStr(dialog.mAccessLogList, html, row);
    return html.getConst();
  }
};

TEST_F(AccessLogDlgTest, RowsAndDetailBlocksDescribeEachAccess)
{
  start();
  store.putItem("c1", "Audit~report.doc", itemText("x"));
  // Covers an entry with one location, markup in names and paths, a rename, a share across two
  // contacts, a type without a title, an unknown type (42) and a copy lacking both locations.
  answerLog({
    {AccessLogEntry::kAccessAdded, "ann", "c1:Audit~report.doc", nullptr, "Ann", nullptr},
    {AccessLogEntry::kAccessMoved, "bob", "c1:Inbox~<img src=x>", "c1:Audit~report.doc", "Ann <b>", "Bea & Co"},
    {AccessLogEntry::kAccessRenamed, "cyd", "c1:Audit~Report", "c1:Audit~Final", "Ann", "Ann"},
    {AccessLogEntry::kAccessShared, "dan", "c1:Audit~Final", "c2:Shared~Final", "Ann", "Cal"},
    {AccessLogEntry::kAccessReadAborted, "eve", nullptr, nullptr, nullptr, nullptr},
    {42, "fay", nullptr, nullptr, nullptr, nullptr},
    {AccessLogEntry::kAccessCopied, "gus", nullptr, nullptr, nullptr, nullptr},
  });
  auto const dialog = open();
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Digital Item Access Log - report.doc");
  // Compared without regard to order, so the list's sorting does not matter here. The aborted read
  // and type 42 both give an empty type cell.
  EXPECT_THAT(rows(*dialog), testing::UnorderedElementsAre(
                                 "Digital item added | ann", "Digital item moved | bob", "Digital item renamed | cyd",
                                 "Digital item shared | dan", " | eve", " | fay", "Digital item copied | gus"));
  EXPECT_FALSE(rowOf(*dialog, "ann")->text(0).isEmpty());

  // The date is taken from the row itself, so the expected block does not depend on how or in
  // which time zone it is formatted.
  std::string const date = rowOf(*dialog, "cyd")->text(0).toStdString();
  // A rename shows just the last part of each path, "c1:Audit~Report" becoming "Report", and no
  // contact name.
  EXPECT_EQ(block(*dialog, "cyd"), "<DL><DT><B>" + date +
                                       " - Digital item renamed</B></DT><DD>Digital item renamed from \"Report\" to "
                                       "\"Final\".</DD></DL><BR>");
  // The contact's id gives way to its name: "c1:Inbox~..." with the name "Ann <b>" reads "Ann
  // <b>:Inbox~...", and both halves are escaped.
  EXPECT_THAT(block(*dialog, "bob"),
              testing::HasSubstr("<DD>Digital item moved from \"Ann &lt;b&gt;:Inbox~&lt;img src=x&gt;\" to "
                                 "\"Bea &amp; Co:Audit~report.doc\".</DD>"));
  EXPECT_THAT(block(*dialog, "dan"),
              testing::HasSubstr("<DD>Digital item shared between \"Ann:Audit~Final\" and \"Cal:Shared~Final\".</DD>"));
  // An added item gets a heading but no sentence, even though its original location is known.
  EXPECT_EQ(block(*dialog, "ann"),
            "<DL><DT><B>" + rowOf(*dialog, "ann")->text(0).toStdString() + " - Digital item added</B></DT></DL><BR>");
  EXPECT_EQ(block(*dialog, "eve"),
            "<DL><DT><B>" + rowOf(*dialog, "eve")->text(0).toStdString() + " - </B></DT></DL><BR>");
  // Without names and locations the sentence is still written, leaving just the colon between the
  // quotes.
  EXPECT_THAT(block(*dialog, "gus"), testing::HasSubstr("<DD>Digital item copied from \":\" to \":\".</DD>"));

  // The pane follows the selection, in the order shown; the markup of a name stays text.
  dialog->show();
  // bob is selected before ann, so a pane that followed the order of selecting could differ from
  // one that follows the rows.
  dialog->mAccessLogList->setSelected(rowOf(*dialog, "bob"), true);
  dialog->mAccessLogList->setSelected(rowOf(*dialog, "ann"), true);
  std::string const shown = dialog->mAccessLogDetail->toPlainText().toStdString();
  // Plain text drops real tags, so finding "<b>" and "<img src=x>" here shows that they were
  // escaped.
  EXPECT_THAT(shown, testing::HasSubstr("\"Ann <b>:Inbox~<img src=x>\""));
  size_t const added = shown.find("Digital item added");
  size_t const moved = shown.find("Digital item moved");
  ASSERT_NE(added, std::string::npos);
  ASSERT_NE(moved, std::string::npos);
  int ann = -1, bob = -1, index = 0;
  for (LegacyListViewItem* row = dialog->mAccessLogList->firstChild(); row; row = row->itemBelow(), ++index) {
    if (row->text(2) == "ann")
      ann = index;
    if (row->text(2) == "bob")
      bob = index;
  }
  // Compares the two orders with each other, which holds for either sorting of the list.
  EXPECT_EQ(ann < bob, added < moved);
  saveScreenshot(*dialog, "access-log");

  dialog->mAccessLogList->clearSelection();
  EXPECT_EQ(dialog->mAccessLogDetail->toPlainText().toStdString(), "(Select Log Entries from above to view details)");
}

TEST_F(AccessLogDlgTest, AnItemWithoutLogShowsAnEmptyListAndAFailureSaysWhy)
{
  start();
  store.putItem("c1", "Audit~report.doc", itemText("x"));
  {
    // No log reply has been registered yet: the list stays empty, no message appears, and the pane
    // is blank rather than showing the hint about selecting entries.
    auto const dialog = open();
    EXPECT_EQ(dialog->mAccessLogList->firstChild(), nullptr);
    EXPECT_TRUE(dialog->mAccessLogDetail->toPlainText().isEmpty());
    EXPECT_TRUE(asked.empty());
  }
  // Entries the client cannot make sense of give empty cells, not a failure.
  std::string odd;
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setName("AccessLog");
    xcptref<SmartObject> const entry(new AccessLogEntry());
    // Stores a text where the other test stores a number. The row then reads "Digital item added",
    // and its accessor cell is empty because none was set.
    modify(entry)->setValue(AccessLogEntry::kAccessType, "moved");
    modify(root)->addChild("Entry0", entry);
    // A child that is no AccessLogEntry; the single row expected below shows that it is passed
    // over.
    modify(root)->addChild("Stray", xcptref<SmartObject>(new SmartObject()));
    odd = services::exportText(root);
    modify(root)->shatter();
  }
  store.answer("getDigitalItemAccessLog", [odd](Request const&) { return Answer::text(odd); });
  {
    auto const dialog = open();
    EXPECT_EQ(rows(*dialog), std::vector<std::string>{"Digital item added | "});
    EXPECT_TRUE(asked.empty());
  }
  // An empty body under a failing status. The dialog is still constructed, with an empty list and
  // one message that names the status.
  store.answer("getDigitalItemAccessLog", [](Request const&) { return Answer::text("", "500 Internal Server Error"); });
  auto const dialog = open();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_THAT(asked[0].text, testing::HasSubstr("500"));
  EXPECT_EQ(dialog->mAccessLogList->firstChild(), nullptr);
}

} // namespace
