// The token dialog run as its callers run it, with the member's clicks: a token chosen by OK or a
// double click, no choice, Cancel, a failing workflow centre; and the link dialog: the member's
// last values, blanks, a quote, the address as the name, Cancel.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/InsertIntoMessageDlg.h"
#include "workflow/templates/LinkTokenDlg.h"
#include "workflow/templates/TokenTagListView.h"

#include "controls/LegacyListViewItem.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using VZ = VedureraZeraruv;

class TokenDialogsTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    answerTokens({{"#Manager#", "The name of the manager of the project"},
                  {"#Link:#", "A link the reader of the message can follow"},
                  {"#Originator#", "Who started the project"}});
  }

  // Runs the token dialog as the delivery editor does; onToken acts in it, onLink in the link
  // dialog it opens. The token, or "(rejected)".
  std::string run(std::function<void(InsertIntoMessageDlg&)> const& onToken,
                  std::function<void(LinkTokenDlg&)> const& onLink = {})
  {
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      if (auto* const link = dynamic_cast<LinkTokenDlg*>(&dialog)) {
        ASSERT_TRUE(onLink);
        onLink(*link);
      } else {
        onToken(dynamic_cast<InsertIntoMessageDlg&>(dialog));
      }
    });
    InsertIntoMessageDlg dialog(inbox(), nullptr, task("T1"));
    bool const accepted = ModalQuestion::Run(&dialog) == QDialog::Accepted;
    ModalQuestion::SetDialogAnswerer(nullptr);
    return accepted ? std::string(dialog.getSelectedToken().getConst()) : std::string("(rejected)");
  }

  static void choose(InsertIntoMessageDlg& dialog, char const* shown)
  {
    LegacyListViewItem* const row = dialog.mTokenTagList->findItem(QString::fromUtf8(shown), 0);
    ASSERT_NE(row, nullptr) << shown;
    dialog.mTokenTagList->setSelected(row, true);
  }

  static void saveLink(char const* member, char const* name, char const* address, bool nameIsAddress)
  {
    VedureraZeraruvInbox& box = VedureraZeraruvInbox::Get();
    VZ::SetOption(box.getDB(), member, VZ::kLinkTokenName, name, VZ::kLinkTokenOptions);
    VZ::SetOption(box.getDB(), member, VZ::kLinkTokenURL, address, VZ::kLinkTokenOptions);
    VZ::SetOption(box.getDB(), member, VZ::kLinkTokenNameIsURL, nameIsAddress, VZ::kLinkTokenOptions);
  }

  static std::string savedName() { return option(VZ::kLinkTokenName); }
  static std::string savedAddress() { return option(VZ::kLinkTokenURL); }
  static std::string option(char const* name)
  {
    VedureraZeraruvInbox& box = VedureraZeraruvInbox::Get();
    return VZ::GetXStringOption(box.getDB(), "jo", name, "(none)", VZ::kLinkTokenOptions).getConst();
  }
};

TEST_F(TokenDialogsTest, TheChosenTokenComesBackWithItsSignsByOkOrByADoubleClick)
{
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
              EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert into Text"));
              EXPECT_EQ(dialog.mTokenTagList->childCount(), 4) << "the centre's three and the task's form link";
              choose(dialog, "(Manager)");
              saveScreenshot(dialog, "InsertIntoText");
              dialog.InsertIntoMessageOk->click();
            }),
            "#Manager#");
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
              choose(dialog, "(Originator)");
              emit dialog.mTokenTagList->doubleClicked(dialog.mTokenTagList->selectedItem());
            }),
            "#Originator#");
  // No row: accepted with nothing to insert, by OK and by a double click on empty space.
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) { dialog.InsertIntoMessageOk->click(); }), "");
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) { emit dialog.mTokenTagList->doubleClicked(nullptr); }), "");
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
              choose(dialog, "(Manager)");
              dialog.InsertIntoMessageCancel->click();
            }),
            "(rejected)");
  EXPECT_EQ(centre.queriesFor("getTokenList").size(), 5u) << "the list is filled once per dialog";
}

TEST_F(TokenDialogsTest, TheDialogsAnswerUnderTheirFormsNamesAndTakeTheCallersTexts)
{
  InsertIntoMessageDlg named(inbox(), nullptr, nullptr, "Insert into Project Name", "Choose a token for the name");
  EXPECT_STREQ(named.metaObject()->className(), "InsertIntoMessageDlgBase");
  EXPECT_EQ(named.objectName(), QStringLiteral("InsertIntoMessageDlg"));
  EXPECT_EQ(named.windowTitle(), QStringLiteral("Insert into Project Name"));
  EXPECT_EQ(named.mInsertInstructions->text(), QStringLiteral("Choose a token for the name"));
  EXPECT_EQ(named.mInsertInstructions->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_EQ(named.mTokenTagList->columnText(0), QStringLiteral("Tag"));
  EXPECT_EQ(named.mTokenTagList->columnText(1), QStringLiteral("Description"));
  LinkTokenDlg link;
  EXPECT_STREQ(link.metaObject()->className(), "LinkTokenDlgBase");
  EXPECT_EQ(link.objectName(), QStringLiteral("LinkTokenDlg"));
  EXPECT_EQ(link.windowTitle(), QStringLiteral("Enter Link Information"));
}

TEST_F(TokenDialogsTest, AFailingCentreIsShownToTheMemberAndTheDialogStillOpens)
{
  centre.refuse("getTokenList", "<p>The workflow centre is down for maintenance");
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
              EXPECT_EQ(dialog.mTokenTagList->firstChild(), nullptr);
              dialog.InsertIntoMessageOk->click();
            }),
            "");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Cannot Load Tokens");
  EXPECT_NE(asked[0].text.find("down for maintenance"), std::string::npos) << asked[0].text;
}

TEST_F(TokenDialogsTest, ALinkTokenIsMadeOfTheNameAndAddressTheMemberConfirms)
{
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
                  choose(dialog, "(Link:)");
                  dialog.InsertIntoMessageOk->click();
                },
                [](LinkTokenDlg& link) {
                  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("Click Here"));
                  EXPECT_EQ(link.mLinkURL->text(), QString::fromUtf8(LinkTokenDlg::MdefaultURL.getConst()));
                  EXPECT_FALSE(link.mSetNameToURL->isChecked());
                  link.mLinkURL->setText(QStringLiteral("https://forms.example.com/survey"));
                  saveScreenshot(link, "EnterLinkInformation");
                  link.mOK->click();
                }),
            "#Link:\"Click Here\":\"https://forms.example.com/survey\"#");
  // Parentheses inside come out as signs too; the values are kept as typed.
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
                  choose(dialog, "(Link:)");
                  dialog.InsertIntoMessageOk->click();
                },
                [](LinkTokenDlg& link) {
                  link.mLinkName->setText(QStringLiteral(" Our survey "));
                  link.mLinkURL->setText(QStringLiteral("https://example.com/wiki/Survey_(2007)"));
                  link.mOK->click();
                }),
            "#Link:\" Our survey \":\"https://example.com/wiki/Survey_#2007#\"#");
  EXPECT_EQ(savedName(), " Our survey ");
  EXPECT_EQ(savedAddress(), "https://example.com/wiki/Survey_(2007)");
  // Cancel in the link dialog: the token dialog closes with nothing to insert.
  EXPECT_EQ(run([](InsertIntoMessageDlg& dialog) {
                  choose(dialog, "(Link:)");
                  dialog.InsertIntoMessageOk->click();
                },
                [](LinkTokenDlg& link) { link.mCancel->click(); }),
            "");
}

TEST_F(TokenDialogsTest, TheLinkDialogOffersTheMembersOwnLastValues)
{
  saveLink("jo", "Pay your invoice", "https://pay.example.com/", false);
  saveLink("al", "Someone else's", "https://al.example.com/", true);
  LinkTokenDlg link;
  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("Pay your invoice"));
  EXPECT_EQ(link.mLinkURL->text(), QStringLiteral("https://pay.example.com/"));
  EXPECT_FALSE(link.mSetNameToURL->isChecked());
  EXPECT_FALSE(link.mLinkName->isReadOnly());

  saveLink("jo", "Pay your invoice", "https://pay.example.com/", true);
  LinkTokenDlg shown;
  EXPECT_TRUE(shown.mSetNameToURL->isChecked());
  EXPECT_TRUE(shown.mLinkName->isReadOnly());
  EXPECT_EQ(shown.mLinkName->text(), QStringLiteral("https://pay.example.com/"));
}

TEST_F(TokenDialogsTest, TheAddressBecomesTheNameOnlyWhenTheBoxIsClicked)
{
  LinkTokenDlg link;
  link.show();
  link.mLinkURL->setText(QStringLiteral("https://a.example.com/"));
  int clicks = 0;
  QObject::connect(link.mSetNameToURL, &QCheckBox::clicked, [&clicks] { ++clicks; });
  link.mSetNameToURL->click();
  EXPECT_TRUE(link.mLinkName->isReadOnly());
  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("https://a.example.com/"));
  EXPECT_EQ(link.mLinkName->palette().color(QPalette::Base), link.palette().color(QPalette::Window));
  saveScreenshot(link, "NameIsTheAddress");
  // A later address reaches the name only with the next click; unchecking leaves the name editable.
  link.mLinkURL->setText(QStringLiteral("https://b.example.com/"));
  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("https://a.example.com/"));
  link.mSetNameToURL->click();
  EXPECT_FALSE(link.mLinkName->isReadOnly());
  EXPECT_EQ(link.mLinkName->palette().color(QPalette::Base), link.mLinkURL->palette().color(QPalette::Base));
  link.mSetNameToURL->click();
  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("https://b.example.com/"));
  EXPECT_EQ(clicks, 3);
  link.mOK->click();
  EXPECT_EQ(link.result(), QDialog::Accepted);
  VedureraZeraruvInbox& box = VedureraZeraruvInbox::Get();
  EXPECT_TRUE(VZ::GetBooleanOption(box.getDB(), "jo", VZ::kLinkTokenNameIsURL, false, VZ::kLinkTokenOptions));
}

TEST_F(TokenDialogsTest, MissingValuesAndQuotesAreRefusedAndTheDialogStaysOpen)
{
  struct Case
  {
    char const* name;
    char const* address;
    char const* text;
  } const cases[] = {
    {"   ", "https://a.example.com/", "You must enter both a Link Name and a Link URL."},
    {"Survey", "", "You must enter both a Link Name and a Link URL."},
    {"Say \"hi\"", "https://a.example.com/", "A Link Name or Link URL cannot contain a double quote (\")."},
    {"Survey", "https://a.example.com/\" onclick=\"x", "A Link Name or Link URL cannot contain a double quote (\")."},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    asked.clear();
    LinkTokenDlg link;
    link.show();
    link.mLinkName->setText(QString::fromUtf8(each.name));
    link.mLinkURL->setText(QString::fromUtf8(each.address));
    link.mOK->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Information Missing");
    EXPECT_EQ(asked[0].text, each.text);
    EXPECT_TRUE(link.isVisible());
    saveScreenshot(link, "Refused");
    EXPECT_EQ(link.result(), QDialog::Rejected);
    EXPECT_EQ(savedName(), "(none)") << "nothing saved";
  }
}

// The bare forms, as the slots' reports arrive.
class CountingInsertForm : public InsertIntoMessageDlgBase
{
public:
  void TokenTagListDoubleClicked(LegacyListViewItem* item) override { doubleClicked << item; }
  QList<LegacyListViewItem*> doubleClicked;
};

class CountingLinkForm : public LinkTokenDlgBase
{
public:
  void setNameToURLClicked() override { ++clicks; }
  int clicks = 0;
};

TEST_F(TokenDialogsTest, TheBareFormsRejectOnCancelAndReportTheirClicks)
{
  CountingInsertForm insert;
  insert.show();
  EXPECT_EQ(insert.objectName(), QStringLiteral("InsertIntoMessageDlgBase"));
  insert.InsertIntoMessageOk->click();
  insert.InsertIntoMessageHelp->click();
  EXPECT_TRUE(insert.isVisible()) << "OK and Help do nothing in the form";
  LegacyListViewItem* const row = insert.mTokenTagList->addToList("#Manager#", "The manager");
  emit insert.mTokenTagList->doubleClicked(row);
  EXPECT_EQ(insert.doubleClicked, QList<LegacyListViewItem*>{row});
  // The column grows to its texts once they are painted.
  int const narrow = insert.mTokenTagList->columnWidth(0);
  EXPECT_TRUE(runEventsUntil([&] { return insert.mTokenTagList->columnWidth(0) > narrow; }));
  saveScreenshot(insert, "InsertForm");
  insert.InsertIntoMessageCancel->click();
  EXPECT_FALSE(insert.isVisible());
  EXPECT_EQ(insert.result(), QDialog::Rejected);

  CountingLinkForm link;
  link.show();
  EXPECT_EQ(link.objectName(), QStringLiteral("LinkTokenDlgBase"));
  link.mSetNameToURL->click();
  link.mSetNameToURL->click();
  EXPECT_EQ(link.clicks, 2) << "checking and unchecking";
  saveScreenshot(link, "LinkForm");
  for (QPushButton* button : {link.mOK, link.mCancel, link.mHelp})
    button->click();
  EXPECT_TRUE(link.isVisible());
}

TEST_F(TokenDialogsTest, HelpOpensTheTokenAndLinkPages)
{
  std::string const tokens = helpPageOpenedBy([&] {
    InsertIntoMessageDlg dialog(inbox(), nullptr, nullptr);
    dialog.InsertIntoMessageHelp->click();
  });
  EXPECT_TRUE(QString::fromStdString(tokens).endsWith("/Vesk/help/VedureraZeraruv/insertToken.html")) << tokens;
  std::string const link = helpPageOpenedBy([] {
    LinkTokenDlg dialog;
    dialog.mHelp->click();
  });
  EXPECT_TRUE(QString::fromStdString(link).endsWith("/Vesk/help/VedureraZeraruv/linkToken.html")) << link;
}

TEST_F(TokenDialogsTest, TheDefaultAddressIsTheDeploymentsSetting)
{
  EXPECT_STREQ(LinkTokenDlg::MdefaultURL.getConst(), LinkTokenDlg::kDefaultURL);
  LinkTokenDlg::MdefaultURL = "https://office.example.org/links";
  LinkTokenDlg link;
  LinkTokenDlg::MdefaultURL = LinkTokenDlg::kDefaultURL;
  EXPECT_EQ(link.mLinkURL->text(), QStringLiteral("https://office.example.org/links"));
  EXPECT_EQ(link.mLinkName->text(), QStringLiteral("Click Here"));
}

TEST_F(TokenDialogsTest, TheDialogsReopenWhereTheMemberLeftThem)
{
  {
    InsertIntoMessageDlg dialog(inbox(), nullptr, nullptr);
    dialog.setGeometry(40, 50, 640, 500);
  }
  InsertIntoMessageDlg again(inbox(), nullptr, nullptr);
  EXPECT_EQ(again.size(), QSize(640, 500));
}

} // namespace
