#include "composer/ComposerDlgBase.h"

#include "composer/ComposerFormBar.h"
#include "composer/FormParts.h"
#include "composer/popupSelectorDlgBase.h"
#include "controls/LegacyListBox.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyTable.h"
#include "platform/modal/ModalQuestion.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ComposerFormBar;

namespace
{

// A page of a tab widget with its one widget in a column without margin.
QWidget* makeInnerPage(QTabWidget* tabs, char const* name, QVBoxLayout*& layout, int spacing)
{
  auto* const page = new QWidget(tabs);
  page->setObjectName(QLatin1String(name));
  layout = new QVBoxLayout(page);
  layout->setObjectName(QLatin1String(name) + QStringLiteral("Layout"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return page;
}

LegacyListBox* makeListBox(QWidget* parent, char const* name, QVBoxLayout* layout)
{
  auto* const box = new LegacyListBox(parent, name);
  layout->addWidget(box);
  return box;
}

void refillListBox(LegacyListBox* box)
{
  box->clear();
  box->insertItem(ComposerDlgBase::tr("New Item"));
}

} // namespace

ComposerDlgBase::ComposerDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ComposerDlgBase"));
  setWindowIcon(QIcon(FormParts::Picture("Veskwhite.png")));
  ComposerDlgBaseLayout = new QHBoxLayout(this);
  ComposerDlgBaseLayout->setObjectName(QStringLiteral("ComposerDlgBaseLayout"));
  ComposerDlgBaseLayout->setContentsMargins(6, 6, 6, 6);
  ComposerDlgBaseLayout->setSpacing(0);

  composerTabWidget = new QTabWidget(this);
  composerTabWidget->setObjectName(QStringLiteral("composerTabWidget"));
  buildForms();
  buildReports();
  buildQueries();
  buildPerformance();
  buildData();
  ComposerDlgBaseLayout->addWidget(composerTabWidget);

  languageChange();
  resize(QSize(695, 539).expandedTo(minimumSizeHint()));

  connect(dataItemDropDown_Forms, &QToolButton::released, this, &ComposerDlgBase::dataItemDropDown_Forms_released);
  connect(dataItemDropDown_Reports, &QToolButton::released, this,
          &ComposerDlgBase::dataItemDropDown_Reports_released);
  connect(queryDropDown, &QToolButton::released, this, &ComposerDlgBase::queryDropDown_released);
  connect(monitorDropDown, &QToolButton::released, this, &ComposerDlgBase::monitorDropDown_released);
  connect(dataItemDropDown_Queries, &QToolButton::released, this,
          &ComposerDlgBase::dataItemDropDown_Queries_released);
  connect(dataItemDropDown_Data, &QToolButton::released, this, &ComposerDlgBase::dataItemDropDown_Data_released);
  connect(reportDropDown, &QToolButton::released, this, &ComposerDlgBase::newReportDropDown_released);
  connect(manageImages_Btn, &QToolButton::clicked, this, &ComposerDlgBase::onEditImages);
  connect(manageWebsite_Btn, &QToolButton::clicked, this, &ComposerDlgBase::onEditWebPages);
}

ComposerDlgBase::~ComposerDlgBase() = default;

void ComposerDlgBase::buildForms()
{
  forms = makePage(composerTabWidget, "forms", formsLayout);
  Layout20 = makeRow("Layout20", 0);
  Frame3 = makeBar(forms, "Frame3", Frame3Layout);
  Layout19 = makeGroup("Layout19");
  newFolderBtn_Forms = addTool(Layout19, Frame3, "newFolderBtn_Forms", "newFolder.png", Sizing::Fixed);
  newFormBtn_Forms = addTool(Layout19, Frame3, "newFormBtn_Forms", "newForm.png", Sizing::Fixed);
  newSectionBtn_Forms = addTool(Layout19, Frame3, "newSectionBtn_Forms", "newReportSection.png", Sizing::Fixed);
  newItemBtn_Forms = addTool(Layout19, Frame3, "newItemBtn_Forms", "newExpense.png", Sizing::Fixed);
  dataItemDropDown_Forms = addTool(Layout19, Frame3, "dataItemDropDown_Forms", "downArrow.png", Sizing::DropDown);
  Frame3Layout->addLayout(Layout19);
  Layout9 = makeGroup("Layout9");
  ClipboardButtons const clipboard = addClipboardButtons(Layout9, Frame3, "Forms", Sizing::Fixed, Sizing::Preferred);
  cutBtn_Forms = clipboard.cut;
  copyBtn_Forms = clipboard.copy;
  copySharedBtn_Forms = clipboard.copyShared;
  pasteBtn_Forms = clipboard.paste;
  Frame3Layout->addLayout(Layout9);
  deleteBtn_Forms = addTool(Frame3Layout, Frame3, "deleteBtn_Forms", "delete.png", Sizing::Preferred);
  editLayoutBtn_Forms = addTool(Frame3Layout, Frame3, "editLayoutBtn_Forms", "printPreview.png", Sizing::Default);
  printBtn_Forms = addTool(Frame3Layout, Frame3, "printBtn_Forms", "print.png", Sizing::Fixed);
  whatsThisBtn_Forms = addTool(Frame3Layout, Frame3, "whatsThisBtn_Forms", "whatThis.png", Sizing::Default);
  helpBtn_Forms = addTool(Frame3Layout, Frame3, "helpBtn_Forms", "help.png", Sizing::Default);
  Layout20Spacer = finishRow(Layout20, Frame3, formsLayout);

  Splitter5 = makeSplitter(forms, "Splitter5", Qt::Horizontal);
  formsTreeListView = FormParts::MakeTree(Splitter5, "formsTreeListView", tr("Forms"));
  TabWidget3_2_2 = new QTabWidget(Splitter5);
  TabWidget3_2_2->setObjectName(QStringLiteral("TabWidget3_2_2"));
  formDetails = makeInnerPage(TabWidget3_2_2, "formDetails", formDetailsLayout, 6);
  tableFormsDetails = makeItemTable(formDetails, "tableFormsDetails",
                                    {tr("Item Name"), tr("Type"), tr("Path"), tr("Description")});
  formDetailsLayout->addWidget(tableFormsDetails);
  TabWidget3_2_2->addTab(formDetails, QString());
  formsPreview = makeInnerPage(TabWidget3_2_2, "formsPreview", formsPreviewLayout, 6);
  ListBox1_2_2 = makeListBox(formsPreview, "ListBox1_2_2", formsPreviewLayout);
  TabWidget3_2_2->addTab(formsPreview, QString());
  formsSource = makeInnerPage(TabWidget3_2_2, "formsSource", formsSourceLayout, 6);
  ListBox2_2_2 = makeListBox(formsSource, "ListBox2_2_2", formsSourceLayout);
  TabWidget3_2_2->addTab(formsSource, QString());
  formsLayout->addWidget(Splitter5);
  composerTabWidget->addTab(forms, QString());
}

void ComposerDlgBase::buildReports()
{
  reports = makePage(composerTabWidget, "reports", reportsLayout);
  Layout20_2 = makeRow("Layout20_2", 0);
  Frame3_2 = makeBar(reports, "Frame3_2", Frame3_2Layout);
  Layout21 = makeGroup("Layout21");
  newFolderBtn_Reports = addTool(Layout21, Frame3_2, "newFolderBtn_Reports", "newFolder.png", Sizing::Fixed);
  newReportBtn_Reports = addTool(Layout21, Frame3_2, "newReportBtn_Reports", "newReport.png", Sizing::Fixed);
  reportDropDown = addTool(Layout21, Frame3_2, "reportDropDown", "downArrow.png", Sizing::DropDown);
  newSectionBtn_Reports =
    addTool(Layout21, Frame3_2, "newSectionBtn_Reports", "newReportSection.png", Sizing::Fixed);
  newItemBtn_Reports = addTool(Layout21, Frame3_2, "newItemBtn_Reports", "newExpense.png", Sizing::Fixed);
  dataItemDropDown_Reports =
    addTool(Layout21, Frame3_2, "dataItemDropDown_Reports", "downArrow.png", Sizing::DropDown);
  Frame3_2Layout->addLayout(Layout21);
  Layout9_2 = makeGroup("Layout9_2");
  ClipboardButtons const clipboard =
    addClipboardButtons(Layout9_2, Frame3_2, "Reports", Sizing::Fixed, Sizing::Preferred);
  cutBtn_Reports = clipboard.cut;
  copyBtn_Reports = clipboard.copy;
  copySharedBtn_Reports = clipboard.copyShared;
  pasteBtn_Reports = clipboard.paste;
  Frame3_2Layout->addLayout(Layout9_2);
  deleteBtn_Reports = addTool(Frame3_2Layout, Frame3_2, "deleteBtn_Reports", "delete.png", Sizing::Preferred);
  editLayoutBtn_Reports =
    addTool(Frame3_2Layout, Frame3_2, "editLayoutBtn_Reports", "printPreview.png", Sizing::Default);
  printBtn_Reports = addTool(Frame3_2Layout, Frame3_2, "printBtn_Reports", "print.png", Sizing::Fixed);
  whatsThisBtn_Reports = addTool(Frame3_2Layout, Frame3_2, "whatsThisBtn_Reports", "whatThis.png", Sizing::Default);
  helpBtn_Reports = addTool(Frame3_2Layout, Frame3_2, "helpBtn_Reports", "help.png", Sizing::Default);
  Layout20_2Spacer = finishRow(Layout20_2, Frame3_2, reportsLayout);

  Splitter2 = makeSplitter(reports, "Splitter2", Qt::Horizontal);
  reportsTreeListView = FormParts::MakeTree(Splitter2, "reportsTreeListView", tr("Reports"));
  TabWidget3_2 = new QTabWidget(Splitter2);
  TabWidget3_2->setObjectName(QStringLiteral("TabWidget3_2"));
  reportDetails = makeInnerPage(TabWidget3_2, "reportDetails", reportDetailsLayout, 6);
  ListView6_2 = new LegacyListView(reportDetails, "ListView6_2");
  for (char const* column : {"Item Name", "Type", "Path"})
    ListView6_2->addColumn(tr(column));
  reportDetailsLayout->addWidget(ListView6_2);
  TabWidget3_2->addTab(reportDetails, QString());
  reportPreview = makeInnerPage(TabWidget3_2, "reportPreview", reportPreviewLayout, 6);
  ListBox1_2 = makeListBox(reportPreview, "ListBox1_2", reportPreviewLayout);
  TabWidget3_2->addTab(reportPreview, QString());
  reportSource = makeInnerPage(TabWidget3_2, "reportSource", reportSourceLayout, 6);
  ListBox2_2 = makeListBox(reportSource, "ListBox2_2", reportSourceLayout);
  TabWidget3_2->addTab(reportSource, QString());
  reportsLayout->addWidget(Splitter2);
  composerTabWidget->addTab(reports, QString());
}

void ComposerDlgBase::dataItemDropDown_Forms_released()
{
  runPopupSelector();
}

void ComposerDlgBase::dataItemDropDown_Reports_released()
{
  runPopupSelector();
}

void ComposerDlgBase::queryDropDown_released()
{
  runPopupSelector();
}

void ComposerDlgBase::monitorDropDown_released()
{
  runPopupSelector();
}

void ComposerDlgBase::dataItemDropDown_Queries_released()
{
  runPopupSelector();
}

void ComposerDlgBase::dataItemDropDown_Data_released()
{
  runPopupSelector();
}

void ComposerDlgBase::newReportDropDown_released()
{
  runPopupSelector();
}

void ComposerDlgBase::onEditImages()
{
}

void ComposerDlgBase::onEditWebPages()
{
}

void ComposerDlgBase::runPopupSelector()
{
  popupSelectorDlgBase selector(nullptr, nullptr, false, Qt::WindowFlags());
  ModalQuestion::Run(&selector);
}

void ComposerDlgBase::languageChange()
{
  setWindowTitle(tr("Composer"));
  composerTabWidget->setWhatsThis(QString());
  formsTexts();
  reportsTexts();
  queriesTexts();
  performanceTexts();
  dataTexts();
}

void ComposerDlgBase::formsTexts()
{
  setToolTexts(newFolderBtn_Forms, tr("New Folder"),
               tr("Click here to create a new folder in which to store and categorize various forms."));
  setToolTexts(newFormBtn_Forms, tr("New Form"), tr("Click here to create a new form."));
  setToolTexts(newSectionBtn_Forms, tr("New Section"), tr("Click here to create a new section within a form."));
  setToolTexts(newItemBtn_Forms, tr("New Data Item"), tr("Click here to create a new item within a form or section."));
  setToolTexts(dataItemDropDown_Forms, tr("select from a list of availabe data item types"), QString());
  setClipboardTexts({cutBtn_Forms, copyBtn_Forms, copySharedBtn_Forms, pasteBtn_Forms}, deleteBtn_Forms);
  setToolTexts(editLayoutBtn_Forms, tr("Edit Layout with External Editor"),
               tr("Click here to edit the layout of the form using an external editor."));
  setClosingTexts(printBtn_Forms, whatsThisBtn_Forms, helpBtn_Forms, tr("What's This "));

  formsTreeListView->setColumnText(0, tr("Forms"));
  FormParts::FillFormsTree(formsTreeListView, "ComposerDlgBase", {"formsFolder.png", "form.png", "reportSection.png"},
                           false);
  formsTreeListView->setWhatsThis(questionnaireWhatsThis());
  tableFormsDetails->setHorizontalHeaderLabels({tr("Item Name"), tr("Type"), tr("Path"), tr("Description")});
  TabWidget3_2_2->setTabText(0, tr("Details"));
  TabWidget3_2_2->setTabText(1, tr("Preview"));
  TabWidget3_2_2->setTabText(2, tr("Source"));
  refillListBox(ListBox1_2_2);
  refillListBox(ListBox2_2_2);
  composerTabWidget->setTabText(composerTabWidget->indexOf(forms), tr("Forms"));
}

void ComposerDlgBase::reportsTexts()
{
  setToolTexts(newFolderBtn_Reports, tr("New Folder"),
               tr("Click here to create a new folder in which to store and categorize various reports."));
  setToolTexts(newReportBtn_Reports, tr("New Report"), tr("Click here to create a new report."));
  setToolTexts(reportDropDown, tr("Select from a list of availabe report formats"), QString());
  setToolTexts(newSectionBtn_Reports, tr("New Section"), tr("Click here to create a new section within a report."));
  setToolTexts(newItemBtn_Reports, tr("New Data Item"),
               tr("Click here to create a new item within a form or section."));
  setToolTexts(dataItemDropDown_Reports, tr("select from a list of availabe data item types"), QString());
  setClipboardTexts({cutBtn_Reports, copyBtn_Reports, copySharedBtn_Reports, pasteBtn_Reports}, deleteBtn_Reports);
  setToolTexts(editLayoutBtn_Reports, tr("Edit Layout with External Editor"),
               tr("Click here to edit the layout of the report using an external editor."));
  setClosingTexts(printBtn_Reports, whatsThisBtn_Reports, helpBtn_Reports, tr("What's This"));

  reportsTreeListView->setColumnText(0, tr("Reports"));
  FormParts::FillTree(reportsTreeListView, "ComposerDlgBase",
                      {
                        {1, "Asset Reports", "formsFolder.png", true},
                        {2, "Asset Detail", "report.png", true},
                        {3, "Header", "reportSection.png", false},
                        {3, "Body", "reportSection.png", true},
                        {4, "General Assets", "reportSection.png", false},
                        {4, "Insurance", "reportSection.png", false},
                        {4, "IRAs", "reportSection.png", false},
                        {4, "Total Assets", "reportSection.png", false},
                        {4, "Total Owned - Client 1", "reportSection.png", false},
                        {4, "Total Owned - Client 2", "reportSection.png", false},
                        {3, "Footer", "reportSection.png", false},
                        {1, "Distribution Reports", "formsFolder.png", true},
                        {2, "Beneficiary", "report.png", true},
                        {3, "Header", "reportSection.png", false},
                        {3, "Body", "reportSection.png", false},
                        {3, "Footer", "reportSection.png", false},
                        {1, "Income Reports", "formsFolder.png", false},
                      });
  ListView6_2->setColumnText(0, tr("Item Name"));
  ListView6_2->setColumnText(1, tr("Type"));
  ListView6_2->setColumnText(2, tr("Path"));
  FormParts::FillRows(
    ListView6_2, "ComposerDlgBase",
    {
      {{"Asset Name", "Text", "Reports\\Asset Reports\\Asset Detail\\Body\\General Assets\\Asset Name", nullptr}},
      {{"Category", "Text", "Reports\\Asset Reports\\Asset Detail\\Body\\General Assets\\Category", nullptr}},
      {{"Client 1 Ownership", "Percentage (%)",
        "Reports\\Asset Reports\\Asset Detail\\Body\\General Assets\\Client 1 Ownership", nullptr}},
      {{"Client 2 Ownership", "Percentage (%)",
        "Reports\\Asset Reports\\Asset Detail\\Body\\General Assets\\Client 2 Ownership", nullptr}},
      {{"Current Value", "Currency ($)", "Reports\\Asset Reports\\Asset Detail\\Body\\General Assets\\Current Value",
        nullptr}},
      {{"Date", "Date", "Reports\\Report Data\\Date", nullptr}},
      {{"Time", "Time", "Reports\\Report Data\\Time", nullptr}},
      {{"Date/Time", "Date/Time", "Reports\\Report Data\\Date/Time", nullptr}},
      {{"Page Number", "Page Number", "Reports\\Report Data\\Page Number", nullptr}},
    });
  TabWidget3_2->setTabText(0, tr("Details"));
  TabWidget3_2->setTabText(1, tr("Preview"));
  TabWidget3_2->setTabText(2, tr("Source"));
  refillListBox(ListBox1_2);
  refillListBox(ListBox2_2);
  composerTabWidget->setTabText(composerTabWidget->indexOf(reports), tr("Reports"));
}
