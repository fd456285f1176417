// The template designer window on the real outbox, Marlobase2 and the stand-in workflow centre:
// opening once, closing by every road, the save's answer closing it, the request errors, and the
// new-folder dialog.
#include "workflow/templates/tests/TemplatesTestSupport.h"

#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/NewFolderDlg.h"
#include "workflow/templates/TemplateOverviewListView.h"
#include "workflow/templates/TemplateSelectionPanel.h"

#include "controls/QtListViewCombo.h"
#include "controls/QtObjectFinder.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/requests/ContinueErrorEvent.h"
#include "workflowdata/client/AccountInfo.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ModifyTemplatesDlgTest : public TemplatesTest
{
protected:
  void SetUp() override
  {
    TemplatesTest::SetUp();
    postOffice.on("renameDigitalItem", store.handler());
    centre.answerObjects("getProjectTemplate", exportOf([] {
                           xcptref<WorkflowProject> const made(new WorkflowProject());
                           modify(made)->setProjectName("Intake");
                           xcptref<WorkflowTask> const task(new WorkflowTask());
                           modify(task)->setTaskName("Call client");
                           modify(task)->assignToIndividual("jo", nullptr, nullptr);
                           modify(modify(made)->getTasksNoFail())->addChild("T1", task);
                           return xcptref<SmartObject>(made);
                         }));
    serveTemplates([] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const sales = child(child(root, VedureraZeraruv::kDepartments), "Sales");
      summary(child(sales, TemplateSelectionPanel::kTemplates), "Intake", "Intake");
      child(child(sales, "Folders"), "Letters");
      child(child(child(root, DeptListView::kVendors), "Acme"), TemplateSelectionPanel::kTemplates);
      return root;
    });
    VedureraZeraruv::SetOption(session, "jo", AccountInfo::kWfCid, "Acme", VedureraZeraruv::kAccountInfo);
  }

  void TearDown() override
  {
    delete designer.data();
    TemplatesTest::TearDown();
  }

  ModifyTemplatesDlg& open(char const* address = "All Departments~Sales")
  {
    VedureraZeraruv::SaveTemplateAddress(session, "jo", address);
    designer = ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox());
    return *designer;
  }

  TemplateSelectionPanel& panel() { return *designer->getAttributes(); }

  bool loaded()
  {
    return runEventsUntil([&] { return panel().getOrigProject() && panel().getOverviewList()->firstChild(); });
  }

  bool closed()
  {
    return runEventsUntil([&] { return designer.isNull(); });
  }

  // Every box answered with the button of that number.
  void answerWith(int index)
  {
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      asked.push_back({question.caption.toStdString(), question.text.toStdString()});
      return ModalQuestion::Answer{QMessageBox::Ok, index, {}};
    });
  }

  void changeTemplate() { designer->getDetailsPanel()->mProjectName->setText(QStringLiteral("Intake changed")); }

  QPointer<ModifyTemplatesDlg> designer;
};

TEST_F(ModifyTemplatesDlgTest, OpeningTwiceRaisesTheOneDesigner)
{
  open();
  ASSERT_TRUE(loaded());
  EXPECT_EQ(designer->objectName(), QStringLiteral("ModifyTemplatesDlg"));
  EXPECT_EQ(designer->windowTitle(), QStringLiteral("Template Designer"));
  EXPECT_TRUE(designer->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(designer->parentWidget(), nullptr);
  EXPECT_EQ(designer->findChild<QLabel*>(QStringLiteral("mTemplateSelectionLayoutWidget")), nullptr);
  EXPECT_EQ(panel().getOverviewList()->columnText(0), QStringLiteral("Template Items"));
  ModifyTemplatesDlg* const first = designer;
  EXPECT_EQ(ModifyTemplatesDlg::OpenTemplateDesigner(nullptr, inbox()), first);
  int designers = 0;
  for (QWidget* const window : QApplication::topLevelWidgets())
    designers += window->objectName() == QStringLiteral("ModifyTemplatesDlg") ? 1 : 0;
  EXPECT_EQ(designers, 1);
  designer->resize(1100, 620);
  saveScreenshot(*designer, "template-designer");

  // Unchanged, Cancel closes at once and the window goes.
  asked.clear();
  designer->mModifyTemplatesCancel->click();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget(QStringLiteral("ModifyTemplatesDlg")), nullptr);
}

TEST_F(ModifyTemplatesDlgTest, ClosingAChangedTemplateFollowsTheAnswer)
{
  // Cancel keeps the window; nothing is saved.
  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  answerWith(2);
  EXPECT_FALSE(designer->rejectDlg());
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(designer.isNull());
  EXPECT_TRUE(designer->isVisible());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "This project has been modified. Do you want to save the changes you made?");

  // No closes at once, without a save.
  answerWith(1);
  designer->mModifyTemplatesCancel->click();
  EXPECT_TRUE(closed());
  EXPECT_TRUE(centre.queriesFor("modifyTemplate").empty());

  // Yes holds the window open until the save has answered; closing meanwhile is ignored.
  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  answerWith(0);
  EXPECT_FALSE(designer->rejectDlg());
  QCoreApplication::sendPostedEvents();
  if (!designer.isNull()) {
    static_cast<QDialog*>(designer.data())->reject();
    EXPECT_FALSE(designer.isNull());
  }
  EXPECT_TRUE(closed());
  EXPECT_EQ(centre.queriesFor("modifyTemplate").size(), 1u);
}

TEST_F(ModifyTemplatesDlgTest, OkClosesAtOnceWithoutATemplateAndAfterTheSaveWithOne)
{
  open("All Departments~Sales~Letters");
  ASSERT_TRUE(runEventsUntil([&] { return panel().mLocationComboBox->getPath() == "All Departments~Sales~Letters"; }));
  designer->mProjectTemplatesOK->click();
  EXPECT_TRUE(closed());

  open();
  ASSERT_TRUE(loaded());
  changeTemplate();
  designer->mProjectTemplatesOK->click();
  EXPECT_FALSE(designer.isNull());
  EXPECT_TRUE(designer->getDetailsPanel()->mClosing);
  EXPECT_TRUE(closed());
  EXPECT_EQ(centre.queriesFor("modifyTemplate").size(), 1u);
}

TEST_F(ModifyTemplatesDlgTest, OnlyTheModifyRequestsErrorNamesALocation)
{
  open();
  ASSERT_TRUE(loaded());
  // Without a change pending, a text with a colon is shown whole.
  asked.clear();
  ContinueErrorEvent error("All Departments~Sales:gone", 1000, true);
  QCoreApplication::sendEvent(designer, &error);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text, "All Departments~Sales:gone");

  // The modify request's error goes back to its location and shows its message.
  changeTemplate();
  centre.refuse("modifyTemplate", "Name taken");
  ASSERT_TRUE(panel().commitTemplate("Intake", false, nullptr, false));
  panel().mLocationComboBox->setPath("All Departments~Sales~Letters");
  asked.clear();
  ASSERT_TRUE(runEventsUntil([&] { return !asked.empty(); }));
  EXPECT_EQ(asked[0].caption, "Error");
  EXPECT_EQ(asked[0].text.find("All Departments"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("Name taken"), std::string::npos) << asked[0].text;
  EXPECT_EQ(panel().mLocationComboBox->getPath(), QStringLiteral("All Departments~Sales"));
  EXPECT_TRUE(panel().getModifyRequest().isEmpty());
  EXPECT_TRUE(designer->mProjectTemplatesOK->isEnabled());
  EXPECT_TRUE(designer->mModifyTemplatesCancel->isEnabled());
}

TEST_F(ModifyTemplatesDlgTest, ANewFolderNeedsAUniqueNameAndIsAddedWhereItWasAsked)
{
  open();
  ASSERT_TRUE(loaded());
  struct Case
  {
    char const* location;
    char const* vendorPair;
  };
  for (Case const c : {Case{"All Departments~Sales", nullptr}, Case{"All Vendors~Acme", "vendor"}}) {
    SCOPED_TRACE(c.location);
    panel().mLocationComboBox->setPath(c.location);
    SmartPath const location(c.location);
    XString path(c.location);
    NewFolderDlg dialog(inbox(), *panel().mLocationComboBox, location, path);
    EXPECT_EQ(std::string(dialog.metaObject()->className()), "NewFolderDlgBase");
    EXPECT_EQ(dialog.objectName(), QStringLiteral("NewFolderDlg"));
    EXPECT_EQ(dialog.mNewFolderLocation->text(), panel().mLocationComboBox->getLineEdit()->text());
    asked.clear();
    for (char const* refused : {"   ", "Letters"}) {
      if (std::string(c.location).find("Vendors") != std::string::npos && std::string(refused) == "Letters")
        continue;
      dialog.mNewFolderName->setText(QString::fromUtf8(refused));
      dialog.newFolderOKclicked();
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(std::string(path.getConst()), c.location);
    }
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().caption, "Invalid Folder Name");
    EXPECT_EQ(asked.back().text, "You must enter a folder name that is unique.");
    saveScreenshot(dialog, "new-folder");
    dialog.mNewFolderName->setText(QStringLiteral(" Wills "));
    dialog.newFolderOKclicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(std::string(path.getConst()), std::string(c.location) + "~Wills");
    std::vector<std::string> const adds = centre.queriesFor("addTemplateFolder");
    ASSERT_FALSE(adds.empty());
    SmartPath below(c.location);
    below.removeFirstBranch(nullptr);
    EXPECT_NE(adds.back().find(std::string(below.getConst()) + "%0AWills%0A"), std::string::npos) << adds.back();
    EXPECT_EQ(adds.back().find("vendor") != std::string::npos, c.vendorPair != nullptr) << adds.back();
  }
}

TEST_F(ModifyTemplatesDlgTest, TheNewFolderCommandOpensTheDialogAtTheLocation)
{
  open();
  ASSERT_TRUE(loaded());
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("mNewFolderName"))->setText(QStringLiteral("Wills"));
    dialog.findChild<QPushButton*>(QStringLiteral("mNewFolderOK"))->click();
  });
  panel().newFolderActivated();
  ASSERT_EQ(centre.queriesFor("addTemplateFolder").size(), 1u);
  EXPECT_EQ(panel().getLastLocationPath(), "All Departments~Sales~Wills");
}

} // namespace
