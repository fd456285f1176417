// The token list: how a token is shown and read back, and where its tokens come from: the task,
// the workflow centre for the project's related contacts, the centre over the task; answers the
// list cannot use.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/InsertIntoMessageDlg.h"
#include "workflow/templates/TokenTagListView.h"

#include "controls/LegacyListViewItem.h"
#include "utility/XException.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TokenTagListViewTest : public TemplatesTest
{
protected:
  // Every row as "column 0|column 1|...", in the order shown.
  static QStringList rows(LegacyListView& list)
  {
    QStringList all;
    for (LegacyListViewItem* row = list.firstChild(); row; row = row->nextSibling()) {
      QStringList cells;
      for (int column = 0; column < list.columns(); ++column)
        cells << row->text(column);
      all << cells.join(QLatin1Char('|'));
    }
    return all;
  }

  static std::unique_ptr<TokenTagListView> listWithColumns(int count)
  {
    auto list = std::make_unique<TokenTagListView>(nullptr, "tokens");
    for (int column = 0; column < count; ++column)
      list->addColumn(QStringLiteral("C%1").arg(column));
    return list;
  }
};

TEST_F(TokenTagListViewTest, ATokenIsShownInParenthesesAndReadBackAsTheTokenItWas)
{
  answerTokens({});
  struct Case
  {
    char const* token;
    char const* shown;
    char const* readBack;
  } const cases[] = {
    {"#Manager#", "(Manager)", "#Manager#"},
    {"#A#B#", "(AB)", "#AB#"},
    {"Manager", "(Manager)", "#Manager#"},
    {"#", "()", "##"},
    {"#Größe#", "(Größe)", "#Größe#"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.token);
    InsertIntoMessageDlg dialog(inbox(), nullptr, nullptr);
    LegacyListViewItem* const item = dialog.mTokenTagList->addToList(each.token, "The manager");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), QString::fromUtf8(each.shown));
    EXPECT_EQ(item->text(1), QStringLiteral("The manager"));
    ASSERT_NE(item->pixmap(0), nullptr);
    EXPECT_FALSE(item->pixmap(0)->isNull());
    dialog.mTokenTagList->setSelected(item, true);
    dialog.InsertIntoMessageOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.getSelectedToken(), each.readBack);
  }
}

TEST_F(TokenTagListViewTest, TheDescriptionFillsEveryColumnAfterTheFirstAndANewTokenGoesFirst)
{
  std::unique_ptr<TokenTagListView> const none = listWithColumns(0);
  EXPECT_EQ(none->addToList("#Manager#", "The manager"), nullptr);
  EXPECT_EQ(none->firstChild(), nullptr);

  std::unique_ptr<TokenTagListView> const one = listWithColumns(1);
  one->addToList("#Manager#", "The manager");
  EXPECT_EQ(rows(*one), QStringList{"(Manager)"});

  std::unique_ptr<TokenTagListView> const three = listWithColumns(3);
  three->setSorting(-1);
  three->addToList("#Manager#", "The manager");
  three->addToList("#Client#", nullptr);
  EXPECT_EQ(rows(*three), (QStringList{"(Client)||", "(Manager)|The manager|The manager"}));
  // No meta-object of its own.
  EXPECT_STREQ(three->metaObject()->className(), "QtListView");
}

TEST_F(TokenTagListViewTest, ATaskAddsItsFormLinkAndTheCentreAddsTheTokensOfTheRelatedContacts)
{
  answerTokens({{"#Manager#", "The manager"}, {"#Client#", "The client"}});
  std::unique_ptr<TokenTagListView> const list = listWithColumns(2);
  struct Case
  {
    char const* name;
    xcptref<WorkflowTask> owner;
    QStringList shown;
  } const cases[] = {
    {"a task", task("T1"),
     {"(Client)|The client", "(FormLink)|The form link associated with this task", "(Manager)|The manager"}},
    {"a project", xcptref<WorkflowTask>(project("Audit")), {"(Client)|The client", "(Manager)|The manager"}},
    {"no task", nullptr, {"(Client)|The client", "(Manager)|The manager"}},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    // Filled twice: the second fill clears the first.
    for (int fill = 0; fill < 2; ++fill) {
      TokenTagListView::CopyFromToList(inbox(), list.get(), nullptr, each.owner);
      EXPECT_EQ(rows(*list), each.shown);
    }
    // Without the related-items dialog, no contact.
    EXPECT_EQ(lastContactsSent(), "&function=getTokenList&relatedContacts=");
  }
}

TEST_F(TokenTagListViewTest, TheCentresAnswerReplacesTheTasksFormLink)
{
  answerTokens({{"#FormLink#", "The intake form"}});
  std::unique_ptr<TokenTagListView> const list = listWithColumns(2);
  TokenTagListView::CopyFromToList(inbox(), list.get(), nullptr, task("T1"));
  EXPECT_EQ(rows(*list), QStringList{"(FormLink)|The intake form"});
}

TEST_F(TokenTagListViewTest, TheRelatedContactsOfTheProjectsFilesAreSentToTheCentre)
{
  fileAudit();
  answerTokens({{"#Manager#", "The manager"}});
  QWidget host;
  auto* const frame = new QWidget(&host);
  ProjectDigitalFileDlg* const related = ProjectDigitalFileDlg::AddProjectDigitalFileDlg(
    inbox(), QString(), frame, QString(), true, nullptr, true, false, "InsertIntoMessageDlg");
  ASSERT_TRUE(loaded(related, [&] {
    related->loadDigitalFiles(QStringLiteral("Projects~Audit"), QStringLiteral("c1"));
  }));
  std::unique_ptr<TokenTagListView> const list = listWithColumns(2);
  TokenTagListView::CopyFromToList(inbox(), list.get(), related, task("T1"));
  std::string const sent = lastContactsSent();
  for (char const* contact : {"AssignedTo%0A", "Assigner%0A", "Smith%0A"})
    EXPECT_NE(sent.find(contact), std::string::npos) << sent;
  EXPECT_EQ(rows(*list).size(), 2);
}

TEST_F(TokenTagListViewTest, AnAnswerTheListCannotUseLeavesItEmptyOrWithWhatItCouldRead)
{
  std::unique_ptr<TokenTagListView> const list = listWithColumns(2);
  list->addToList("#Old#", "from before");
  centre.refuse("getTokenList", "<p>No tokens for this office");
  EXPECT_THROW(TokenTagListView::CopyFromToList(inbox(), list.get(), nullptr, task("T1")), XException);
  EXPECT_EQ(list->firstChild(), nullptr) << "cleared before the request, the task's token not yet added";

  std::string const whole = exportOf([] {
    xcptref<SmartObject> const answer(new SmartObject());
    modify(answer)->setName("Answer");
    modify(answer)->setValue("#Manager#", "The manager");
    modify(answer)->setValue("#Office#", "The office");
    return answer;
  });
  // What cannot be read is refused as a whole, with the reason.
  struct Case
  {
    char const* name;
    std::string answer;
    char const* reason;
  } const cases[] = {
    {"empty", "", "Received no content from the server."},
    {"cut short", whole.substr(0, whole.size() / 2), "Bad export file detected."},
    {"no object", "200 OK but nothing else", "The service answered without the requested information."},
    {"odd tokens", exportOf([] {
       xcptref<SmartObject> const answer(new SmartObject());
       modify(answer)->setName("Answer");
       modify(answer)->setValue("##", "Only signs");
       modify(answer)->setValue("#Ümlaut#Ω#", "Ünïcödé");
       return answer;
     }),
     nullptr},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    centre.answerText("getTokenList", each.answer);
    try {
      TokenTagListView::CopyFromToList(inbox(), list.get(), nullptr, task("T1"));
      EXPECT_EQ(each.reason, nullptr);
    } catch (XException const& failure) {
      ASSERT_NE(each.reason, nullptr) << failure.what();
      EXPECT_TRUE(std::string(failure.what()).starts_with(each.reason)) << failure.what();
      EXPECT_EQ(list->firstChild(), nullptr);
      continue;
    }
    QStringList const shown = rows(*list);
    EXPECT_TRUE(shown.contains(QStringLiteral("(FormLink)|The form link associated with this task")))
      << shown.join(" / ").toStdString();
    if (std::string(each.name) == "odd tokens") {
      EXPECT_TRUE(shown.contains(QStringLiteral("()|Only signs")));
      EXPECT_TRUE(shown.contains(QStringLiteral("(ÜmlautΩ)|Ünïcödé")));
    }
  }
}

} // namespace
