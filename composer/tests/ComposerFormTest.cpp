// The composer form's five pages: names, texts, sample contents, slots and the drop-downs.
#include "composer/ComposerDlgBase.h"
#include "composer/popupSelectorDlgBase.h"
#include "composer/tests/ComposerTestSupport.h"
#include "controls/LegacyListBox.h"
#include "controls/LegacyTable.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"

#include <QFrame>
#include <QMetaMethod>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

class OpenForm : public ComposerDlgBase
{
public:
  using ComposerDlgBase::ComposerDlgBase;
  using ComposerDlgBase::languageChange;
};

class ComposerFormTest : public ::testing::Test
{
protected:
  ComposerFormTest() { ensureWidgetApplication(); }
  ~ComposerFormTest() override { ModalQuestion::SetDialogAnswerer(nullptr); }
};


struct Button
{
  char const* name;
  char const* tip;
  char const* whatsThisStart;  // null: none
};

// The buttons of each page's bars, in bar order, with their tool tips.
struct Page
{
  char const* name;
  char const* title;
  std::vector<Button> buttons;
};


TEST_F(ComposerFormTest, EveryPageHasItsTitleButtonsAndTextsAfterEachLanguageChange)
{
  OpenForm form;
  std::vector<Page> const pages = {
    {"forms", "Forms",
     {{"newFolderBtn_Forms", "New Folder", "Click here to create a new folder in which to store and categorize various forms."},
      {"newFormBtn_Forms", "New Form", "Click here to create a new form."},
      {"newSectionBtn_Forms", "New Section", "Click here to create a new section within a form."},
      {"newItemBtn_Forms", "New Data Item", "Click here to create a new item within a form or section."},
      {"dataItemDropDown_Forms", "select from a list of availabe data item types", nullptr},
      {"cutBtn_Forms", "Cut", "Click here to \"cut\" the highlighed items"},
      {"copyBtn_Forms", "Copy", "Click here to \"copy\" the highlighed items"},
      {"copySharedBtn_Forms", "Copy as Shared", "Click here to \"copy as shared\""},
      {"pasteBtn_Forms", "Paste", "Click here to paste the items"},
      {"deleteBtn_Forms", "Delete", "Click here to delete the highlighed items"},
      {"editLayoutBtn_Forms", "Edit Layout with External Editor", "Click here to edit the layout of the form"},
      {"printBtn_Forms", "Print", "Click here to print the screen below."},
      {"whatsThisBtn_Forms", "What's This ", "Click this button to get context sensitive help"},
      {"helpBtn_Forms", "Help", nullptr}}},
    {"reports", "Reports",
     {{"newFolderBtn_Reports", "New Folder", "Click here to create a new folder in which to store and categorize various reports."},
      {"newReportBtn_Reports", "New Report", "Click here to create a new report."},
      {"reportDropDown", "Select from a list of availabe report formats", nullptr},
      {"newSectionBtn_Reports", "New Section", "Click here to create a new section within a report."},
      {"newItemBtn_Reports", "New Data Item", "Click here to create a new item within a form or section."},
      {"dataItemDropDown_Reports", "select from a list of availabe data item types", nullptr},
      {"cutBtn_Reports", "Cut", "Click here to \"cut\""},
      {"copyBtn_Reports", "Copy", "Click here to \"copy\""},
      {"copySharedBtn_Reports", "Copy as Shared", "Click here to \"copy as shared\""},
      {"pasteBtn_Reports", "Paste", "Click here to paste"},
      {"deleteBtn_Reports", "Delete", "Click here to delete"},
      {"editLayoutBtn_Reports", "Edit Layout with External Editor", "Click here to edit the layout of the report"},
      {"printBtn_Reports", "Print", "Click here to print the screen below."},
      {"whatsThisBtn_Reports", "What's This", "Click this button"},
      {"helpBtn_Reports", "Help", nullptr}}},
    {"queries", "Queries/Monitors",
     {{"newFolderBtn_Queries", "New Folder", "Click here to create a new folder in which to store and categorize various queries or monitors."},
      {"newQuery_Queries", "New Query", "Click here to create a new query."},
      {"queryDropDown", "select from a list of availabe data item types", nullptr},
      {"newMonitor_Queries", "New Monitor", "Click here to create a new monitor."},
      {"monitorDropDown", "select from a list of availabe data item types", nullptr},
      {"calcBtn_Queries", "Calculations", nullptr},
      {"newItemBtn_Queries", "New Data Item", "Click here to create a new item."},
      {"dataItemDropDown_Queries", "select from a list of availabe data item types", nullptr},
      {"InsertBtn", "Insert Special Values", "Click on this button to insert special values"},
      {"cutBtn_Queries", "Cut", "Click here to \"cut\""},
      {"copyBtn_Queries", "Copy", "Click here to \"copy\""},
      {"copySharedBtn_Queries", "Copy as Shared", "Click here to \"copy as shared\""},
      {"pasteBtn_Queries", "Paste", "Click here to paste"},
      {"deleteBtn_Queries", "Delete", "Click here to delete"},
      {"printBtn_Queries", "Print", "Click here to print"},
      {"whatsThisBtn_Queries", "What's This", "Click this button"},
      {"helpBtn_Queries", "Help", nullptr}}},
    {"performance", "Performance",
     {{"newGraphBtn_Performance", "New Graph", "Click here to create a new graph.  The graph will display in the right pane."},
      {"cutBtn_Performance", "Cut", "Click here to \"cut\""},
      {"copyBtn_Performance", "Copy", "Click here to \"copy\""},
      {"copySharedBtn_Performance", "Copy as Shared", "Click here to \"copy as shared\""},
      {"pasteBtn_Performance", "Paste", "Click here to paste"},
      {"deleteBtn_Performance", "Delete", "Click here to delete"},
      {"InsertReportBtn_Performance", "Insert Report", nullptr},
      {"printBtn_Performance", "Print", "Click here to print"},
      {"whatsThisBtn_Performance", "What's This", "Click this button"},
      {"helpBtn_Performance", "Help", nullptr},
      {"newGraphBtn_Performance_2", "New Graph", "Click here to create a new graph."},
      {"coreRingBtn_Performance", "Core ", "Click here to add or remove the Core ring"},
      {"primaryRingBtn_Performance", "Primary Ring", "Click here to add or remove the Primary ring"},
      {"secondaryRingBtn_Performance", "Secondary Ring", "Click here to add or remove the Secondary ring"},
      {"addWedgeBtn_Performance", "Add Wedge", "Click here to add a wedge"},
      {"toleranceBtn_Performance", "Tolerance", "Click here to select the tolerance levels"}}},
    {"data", "Data",
     {{"newFolderBtn_Data", "New Folder", "Click here to create a new folder in which to store and categorize data items."},
      {"newItemBtn_Data", "New Data Item", "Click here to create a new item within a form or section."},
      {"dataItemDropDown_Data", "select from a list of availabe data item types", nullptr},
      {"cutBtn_Data", "Cut", "Click here to \"cut\""},
      {"copyBtn_Data", "Copy", "Click here to \"copy\""},
      {"copySharedBtn_Data", "Copy as Shared", "Click here to \"copy as shared\""},
      {"pasteBtn_Data", "Paste", "Click here to paste"},
      {"manageImages_Btn", "", nullptr},
      {"manageWebsite_Btn", "", nullptr},
      {"deleteBtn_Data", "Delete", "Click here to delete"},
      {"printBtn_Data", "Print", "Click here to print"},
      {"whatsThisBtn_Data", "What's This", "Click this button"},
      {"helpBtn_Data", "Help", nullptr}}},
  };

  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(form.windowTitle(), "Composer");
    ASSERT_EQ(form.composerTabWidget->count(), 5);
    for (int index = 0; index < 5; ++index) {
      Page const& page = pages[index];
      SCOPED_TRACE(page.name);
      QWidget* const widget = form.composerTabWidget->widget(index);
      EXPECT_EQ(widget->objectName().toStdString(), page.name);
      EXPECT_EQ(form.composerTabWidget->tabText(index).toStdString(), page.title);
      for (Button const& button : page.buttons) {
        SCOPED_TRACE(button.name);
        auto* const tool = widget->findChild<QToolButton*>(button.name);
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->text().isNull());
        EXPECT_FALSE(tool->icon().isNull());
        EXPECT_EQ(tool->toolTip().toStdString(), button.tip);
        if (button.whatsThisStart) {
          EXPECT_EQ(tool->whatsThis().toStdString().rfind(button.whatsThisStart, 0), 0u) << tool->whatsThis().toStdString();
        } else {
          EXPECT_TRUE(tool->whatsThis().isEmpty());
        }
      }
    }
    EXPECT_EQ(TreeText(form.formsTreeListView), kSampleFormsTree);
    EXPECT_EQ(CountItems(form.formsTreeListView), 17);
    EXPECT_EQ(TreeText(form.reportsTreeListView),
              "Asset Reports+\n Asset Detail+\n  Body+\n   General Assets\n   IRAs\n   Insurance\n   Total Assets\n"
              "   Total Owned - Client 1\n   Total Owned - Client 2\n  Footer\n  Header\n"
              "Distribution Reports+\n Beneficiary+\n  Body\n  Footer\n  Header\n"
              "Income Reports\n");
    EXPECT_EQ(CountItems(form.ListView6_2), 9);
    EXPECT_NE(TreeText(form.ListView6_2).find("Client 1 Ownership|Percentage (%)|Reports\\Asset Reports\\Asset Detail"
                                              "\\Body\\General Assets\\Client 1 Ownership\n"),
              std::string::npos);
    for (LegacyListBox* box : {form.ListBox1_2_2, form.ListBox2_2_2, form.ListBox1_2, form.ListBox2_2}) {
      ASSERT_EQ(box->count(), 1);
      EXPECT_EQ(box->text(0), "New Item");
    }
    EXPECT_EQ(form.TabWidget3_2_2->tabText(0), "Details");
    EXPECT_EQ(form.TabWidget3_2->tabText(2), "Source");
    EXPECT_EQ(TreeText(form.formsTreeListView_3),
              "Monitors+\n 25th Birthday+\n  Calculations\n  Properties\n Deleted Projects+\n  Calculations\n"
              "  Properties\n New Projects+\n  Properties\nQueries+\n Clients AGI > 100,000+\n  Combined Asset Value\n");
    EXPECT_EQ(CountItems(form.performanceListView_2), 18);
    std::string const conditions = TreeText(form.performanceListView_2);
    EXPECT_NE(conditions.find("|||\n|||\n|||\n|||\n|||\n|||\n"), std::string::npos) << "six blank rows";
    EXPECT_EQ(conditions.find("|||\n|||\n|||\n|||\n|||\n|||\n|||\n"), std::string::npos) << "not seven";
    EXPECT_NE(conditions.find("..\\PersonalInfo\\AGI|<|250,000|AND\n"), std::string::npos);
    EXPECT_EQ(CountItems(form.performanceTreeListView), 2 + 8 + 3 + 30) << "30 people";
    EXPECT_EQ(TreeText(form.ListView10), "Cost of Distribution\nCost of Employee Benefits\n");
    EXPECT_EQ(TreeText(form.performanceListView), "New Item\n");
    for (LegacyListView* tree : {form.formsTreeListView_DataContacts, form.formsTreeListView_DataDepartments,
                                 form.formsTreeListView_DataGroups})
      EXPECT_EQ(TreeText(tree), kSampleFormsTree);
    EXPECT_EQ(form.TabWidget5->tabText(0), "Contacts");
    EXPECT_EQ(form.TabWidget5->tabText(1), "Departments");
    EXPECT_EQ(form.TabWidget5->tabText(2), "Groups");
    EXPECT_EQ(form.wedgeCounterSpinBox->suffix(), " wedges");
    form.languageChange();
  }
}

TEST_F(ComposerFormTest, TheFormKeepsItsNamesSizesAndTables)
{
  OpenForm form;
  EXPECT_EQ(form.objectName(), "ComposerDlgBase");
  EXPECT_EQ(OpenForm(nullptr, "named").objectName(), "named");
  EXPECT_GE(form.width(), 695);
  EXPECT_GE(form.height(), 539);

  struct Table
  {
    LegacyTable* table;
    QStringList headers;
  };
  for (Table const& each : {Table{form.tableFormsDetails, {"Item Name", "Type", "Path", "Description"}},
                            Table{form.tableDataContacts, {"Item Name", "Type", "Description"}},
                            Table{form.tableDataDepartments, {"Item Name", "Type", "Description"}},
                            Table{form.tableDataGroups, {"Item Name", "Type", "Description"}}}) {
    SCOPED_TRACE(each.table->objectName().toStdString());
    EXPECT_EQ(each.table->numRows(), 3);
    ASSERT_EQ(each.table->numCols(), each.headers.size());
    for (int column = 0; column < each.headers.size(); ++column)
      EXPECT_EQ(each.table->horizontalHeaderItem(column)->text(), each.headers[column]);
  }
  // A cell put into a table stays through a language change.
  form.tableDataGroups->setText(1, 0, "Kept");
  form.languageChange();
  EXPECT_EQ(form.tableDataGroups->text(1, 0), "Kept");

  EXPECT_EQ(form.wedgeCounterSpinBox->minimum(), 0);
  EXPECT_EQ(form.wedgeCounterSpinBox->maximum(), 20);
  EXPECT_EQ(form.Frame3_4->maximumHeight(), 21);
  EXPECT_EQ(form.manageImages_Btn->minimumSize(), QSize(22, 21));
  EXPECT_EQ(form.manageImages_Btn->maximumSize(), QSize(22, 21));
  EXPECT_EQ(form.dataItemDropDown_Forms->maximumWidth(), 11);
  EXPECT_EQ(form.cutBtn_Forms->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(form.copyBtn_Forms->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
  EXPECT_FALSE(form.coreRingBtn_Performance->isCheckable());
  EXPECT_EQ(form.Splitter4_2->orientation(), Qt::Vertical);
  EXPECT_EQ(form.Frame3->frameShape(), QFrame::StyledPanel);
  EXPECT_EQ(form.Frame3->frameShadow(), QFrame::Raised);
}

TEST_F(ComposerFormTest, TheTenSlotsStandInTheirOrderAndEveryDropDownOpensTheSelector)
{
  QMetaObject const& meta = ComposerDlgBase::staticMetaObject;
  EXPECT_STREQ(meta.className(), "ComposerDlgBase");
  std::vector<std::pair<std::string, QMetaMethod::Access>> found;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      found.emplace_back(meta.method(i).methodSignature().toStdString(), meta.method(i).access());
  std::vector<std::pair<std::string, QMetaMethod::Access>> const expected = {
    {"dataItemDropDown_Forms_released()", QMetaMethod::Public},
    {"dataItemDropDown_Reports_released()", QMetaMethod::Public},
    {"queryDropDown_released()", QMetaMethod::Public},
    {"monitorDropDown_released()", QMetaMethod::Public},
    {"dataItemDropDown_Queries_released()", QMetaMethod::Public},
    {"dataItemDropDown_Data_released()", QMetaMethod::Public},
    {"newReportDropDown_released()", QMetaMethod::Public},
    {"onEditImages()", QMetaMethod::Public},
    {"onEditWebPages()", QMetaMethod::Public},
    {"languageChange()", QMetaMethod::Protected},
  };
  EXPECT_EQ(found, expected);

  OpenForm form;
  form.show();
  int opened = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto* const selector = qobject_cast<popupSelectorDlgBase*>(&dialog);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->windowTitle(), "Form1");
    EXPECT_EQ(selector->parentWidget(), nullptr);
    ++opened;
    QTest::keyClick(selector, Qt::Key_Escape);
  });
  std::string const before = TreeText(form.reportsTreeListView);
  for (QToolButton* dropDown : {form.dataItemDropDown_Forms, form.dataItemDropDown_Reports, form.queryDropDown,
                                form.monitorDropDown, form.dataItemDropDown_Queries, form.dataItemDropDown_Data,
                                form.reportDropDown})
    dropDown->click();
  EXPECT_EQ(opened, 7);
  EXPECT_EQ(TreeText(form.reportsTreeListView), before);

  // The other buttons are connected to nothing; the image and web-site buttons do nothing in the form.
  for (QToolButton* other : {form.newFolderBtn_Forms, form.cutBtn_Reports, form.helpBtn_Queries,
                             form.coreRingBtn_Performance, form.manageImages_Btn, form.manageWebsite_Btn})
    other->click();
  EXPECT_EQ(opened, 7);
}

TEST_F(ComposerFormTest, ScreenshotsOfEveryPage)
{
  OpenForm form;
  form.show();
  char const* const names[] = {"forms", "reports", "queries", "performance", "data"};
  for (int index = 0; index < 5; ++index) {
    form.composerTabWidget->setCurrentIndex(index);
    QCoreApplication::processEvents();
    saveScreenshot(form, names[index]);
  }
}

} // namespace
