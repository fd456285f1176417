#include "workflow/projects/VedureraZeraruvDlgBase.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/DeptListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QWhatsThis>

namespace {

QPushButton* pageButton(QWidget* parent, char const* name, char const* picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return button;
}

// Fixed 28: the form's maximum height (25) lies below its minimum (28), which then wins.
QPushButton* squareButton(QWidget* parent, char const* name, char const* picture)
{
  QPushButton* const button = pageButton(parent, name, picture);
  button->setMaximumSize(28, 25);
  button->setMinimumSize(28, 28);
  return button;
}

QPushButton* helpButton(QWidget* parent, char const* name, char const* picture)
{
  QPushButton* const button = pageButton(parent, name, picture);
  button->setMaximumSize(28, 25);
  return button;
}

void setIconButtonTexts(QPushButton* button, QString const& toolTip, QString const& whatsThis)
{
  button->setText(QString());
  button->setToolTip(toolTip);
  button->setWhatsThis(whatsThis);
}

} // namespace

VedureraZeraruvDlgBase::VedureraZeraruvDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("VedureraZeraruvDlgBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  VedureraZeraruvDlgBaseLayout = new QVBoxLayout(this);
  VedureraZeraruvDlgBaseLayout->setObjectName(QStringLiteral("VedureraZeraruvDlgBaseLayout"));
  VedureraZeraruvDlgBaseLayout->setContentsMargins(3, 3, 3, 3);
  VedureraZeraruvDlgBaseLayout->setSpacing(0);
  mVedureraZeraruvTabs = new QTabWidget(this);
  mVedureraZeraruvTabs->setObjectName(QStringLiteral("mVedureraZeraruvTabs"));
  VedureraZeraruvDlgBaseLayout->addWidget(mVedureraZeraruvTabs);

  buildInboxPage();
  buildGroupInboxPage();
  buildProjectsPage();
  languageChange();
  resize(QSize(535, 463).expandedTo(minimumSizeHint()));
  connectWidgets();
}

VedureraZeraruvDlgBase::~VedureraZeraruvDlgBase() = default;

void VedureraZeraruvDlgBase::buildInboxPage()
{
  tab = new QWidget(mVedureraZeraruvTabs);
  tab->setObjectName(QStringLiteral("tab"));
  tabLayout = new QVBoxLayout(tab);
  tabLayout->setObjectName(QStringLiteral("tabLayout"));
  tabLayout->setContentsMargins(2, 2, 2, 2);
  tabLayout->setSpacing(0);
  mTaskInboxPanelPlaceholder = new QGroupBox(tab);
  mTaskInboxPanelPlaceholder->setObjectName(QStringLiteral("mTaskInboxPanelPlaceholder"));
  tabLayout->addWidget(mTaskInboxPanelPlaceholder);
  mVedureraZeraruvTabs->addTab(tab, QString());
}

void VedureraZeraruvDlgBase::buildGroupInboxPage()
{
  tab_2 = new QWidget(mVedureraZeraruvTabs);
  tab_2->setObjectName(QStringLiteral("tab_2"));
  tabLayout_2 = new QVBoxLayout(tab_2);
  tabLayout_2->setObjectName(QStringLiteral("tabLayout_2"));
  tabLayout_2->setContentsMargins(11, 11, 11, 11);
  tabLayout_2->setSpacing(6);

  Layout12 = new QHBoxLayout();
  Layout12->setObjectName(QStringLiteral("Layout12"));
  Layout12->setContentsMargins(0, 0, 0, 0);
  Layout12->setSpacing(0);
  AvailableTasksClaim = squareButton(tab_2, "AvailableTasksClaim", "claimTask.png");
  AvailableTasksDetails = squareButton(tab_2, "AvailableTasksDetails", "editTask.png");
  AvailableTasksDetails->setEnabled(false);
  Line4_2_2 = new QFrame(tab_2);
  Line4_2_2->setObjectName(QStringLiteral("Line4_2_2"));
  Line4_2_2->setFrameShape(QFrame::VLine);
  Line4_2_2->setFrameShadow(QFrame::Sunken);
  mGroupInboxOpenTasksProject = squareButton(tab_2, "mGroupInboxOpenTasksProject", "project.png");
  mGroupInboxOpenPrimaryContact = squareButton(tab_2, "mGroupInboxOpenPrimaryContact", "contact.png");
  mWhatsThisButton = helpButton(tab_2, "mWhatsThisButton", "whatThis.png");
  mHelpButton = helpButton(tab_2, "mHelpButton", "help.png");
  Layout12->addWidget(AvailableTasksClaim);
  Layout12->addWidget(AvailableTasksDetails);
  Layout12->addSpacing(20);
  Layout12->addWidget(Line4_2_2);
  Layout12->addSpacing(20);
  Layout12->addWidget(mGroupInboxOpenTasksProject);
  Layout12->addWidget(mGroupInboxOpenPrimaryContact);
  Layout12->addStretch();
  Layout11 = new QHBoxLayout();
  Layout11->setObjectName(QStringLiteral("Layout11"));
  Layout11->setContentsMargins(0, 0, 0, 0);
  Layout11->setSpacing(0);
  Layout11->addWidget(mWhatsThisButton);
  Layout11->addWidget(mHelpButton);
  Layout12->addLayout(Layout11);
  tabLayout_2->addLayout(Layout12);

  AvailableTasksListView = new TaskListView(tab_2, "AvailableTasksListView");
  // Made with their labels, so that each column starts as wide as its label.
  for (QString const& label : taskColumnLabels())
    AvailableTasksListView->addColumn(label);
  AvailableTasksListView->setSelectionMode(LegacyListView::Extended);
  AvailableTasksListView->setAllColumnsShowFocus(true);
  AvailableTasksListView->setShowSortIndicator(true);
  tabLayout_2->addWidget(AvailableTasksListView);
  mVedureraZeraruvTabs->addTab(tab_2, QString());
}

void VedureraZeraruvDlgBase::buildProjectsPage()
{
  tab_3 = new QWidget(mVedureraZeraruvTabs);
  tab_3->setObjectName(QStringLiteral("tab_3"));
  tabLayout_3 = new QVBoxLayout(tab_3);
  tabLayout_3->setObjectName(QStringLiteral("tabLayout_3"));
  tabLayout_3->setContentsMargins(11, 11, 11, 11);
  tabLayout_3->setSpacing(6);
  mProjectsSplitter = new QSplitter(Qt::Horizontal, tab_3);
  mProjectsSplitter->setObjectName(QStringLiteral("mProjectsSplitter"));
  tabLayout_3->addWidget(mProjectsSplitter);

  Layout13 = new QWidget(mProjectsSplitter);
  Layout13->setObjectName(QStringLiteral("Layout13"));
  Layout13Layout = new QVBoxLayout(Layout13);
  Layout13Layout->setObjectName(QStringLiteral("Layout13Layout"));
  Layout13Layout->setContentsMargins(0, 0, 0, 0);
  Layout13Layout->setSpacing(6);
  Layout12_2 = new QHBoxLayout();
  Layout12_2->setObjectName(QStringLiteral("Layout12_2"));
  Layout12_2->setContentsMargins(0, 0, 0, 0);
  Layout12_2->setSpacing(6);
  StartProjectButton = new QPushButton(Layout13);
  StartProjectButton->setObjectName(QStringLiteral("StartProjectButton"));
  StartProjectButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("startProject.png")));
  StartProjectButton->setMaximumSize(100, 25);
  mImport = helpButton(Layout13, "mImport", "import.png");
  Layout12_2->addWidget(StartProjectButton);
  Layout12_2->addWidget(mImport);
  Layout12_2->addStretch();
  Layout13Layout->addLayout(Layout12_2);
  mDepartmentList = new DeptListView(Layout13, "mDepartmentList");
  mDepartmentList->addColumn(tr("Departments"));
  mDepartmentList->setShowSortIndicator(true);
  mDepartmentList->setRootIsDecorated(true);
  mDepartmentList->setResizeMode(LegacyListView::LastColumn);
  Layout13Layout->addWidget(mDepartmentList);

  mProjectsFrame = new QFrame(mProjectsSplitter);
  mProjectsFrame->setObjectName(QStringLiteral("mProjectsFrame"));
  mProjectsFrame->setFrameShape(QFrame::StyledPanel);
  mProjectsFrame->setFrameShadow(QFrame::Raised);
  mVedureraZeraruvTabs->addTab(tab_3, QString());
}

void VedureraZeraruvDlgBase::connectWidgets()
{
  using Page = VedureraZeraruvDlgBase;
  connect(AvailableTasksListView, qOverload<>(&LegacyListView::selectionChanged), this,
          &Page::AvailableTasksListViewSelectionChanged);
  connect(mVedureraZeraruvTabs, &QTabWidget::currentChanged, this,
          [this](int index) { VedureraZeraruvTabsCurrentChanged(mVedureraZeraruvTabs->widget(index)); });
  connect(mDepartmentList, qOverload<>(&LegacyListView::selectionChanged), this,
          &Page::DepartmentListSelectionChanged);
  connect(AvailableTasksClaim, &QPushButton::clicked, this, &Page::ClaimTaskClicked);
  connect(StartProjectButton, &QPushButton::clicked, this, &Page::StartProjectButtonClicked);
  connect(mDepartmentList, &LegacyListView::contextMenuRequested, this, &Page::DepartmentListContextMenuRequested);
  connect(AvailableTasksListView, &LegacyListView::contextMenuRequested, this,
          &Page::AvailableTasksListViewContextMenuRequested);
  connect(mWhatsThisButton, &QPushButton::clicked, this, &Page::GroupInboxWhatsThisClicked);
  connect(AvailableTasksListView, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &Page::availableTasksListViewDoubleClicked);
  connect(mImport, &QPushButton::clicked, this, &Page::importClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &Page::onGroupInboxHelpClicked);
  connect(mGroupInboxOpenTasksProject, &QPushButton::clicked, this, &Page::groupInboxOpenTasksProjectClicked);
  connect(mGroupInboxOpenPrimaryContact, &QPushButton::clicked, this, &Page::groupInboxOpenPrimaryContactClicked);
  connect(AvailableTasksDetails, &QPushButton::clicked, this, &Page::AvailableTasksDetailsClicked);
}

void VedureraZeraruvDlgBase::languageChange()
{
  setWindowTitle(tr("VedureraZeraruv"));
  mVedureraZeraruvTabs->setWhatsThis(
    tr("This set of tabs allows you to view your Inbox, Group Inbox, or Projects."));
  mVedureraZeraruvTabs->setTabText(mVedureraZeraruvTabs->indexOf(tab), tr("Inbox"));
  setIconButtonTexts(
    AvailableTasksClaim, tr("Claim"),
    tr("Click here to <b>Claim</b> the selected task: you take ownership of it, it is removed from this list and "
       "placed on your Inbox list.<br><br>To select several tasks, hold Ctrl while clicking them; to select a block "
       "of tasks, hold Shift while clicking or pressing the Down key."));
  setIconButtonTexts(AvailableTasksDetails, tr("Details"),
                     tr("Click here to view the <b>Details</b> of the selected task."));
  setIconButtonTexts(mGroupInboxOpenTasksProject, tr("Open this Task's Project"),
                     tr("Click here to view the project details for the first selected task."));
  setIconButtonTexts(mGroupInboxOpenPrimaryContact, tr("Open Primary Contact"),
                     tr("Click here to view the contact information and digital file for the first selected task's "
                        "primary contact."));
  setIconButtonTexts(mWhatsThisButton, tr("Context-Sensitive Help"),
                     tr("Click here to view to put the cursor in \"What's This\" help mode. You will be given "
                        "specific help on the next input item you click on."));
  mWhatsThisButton->setShortcut(QKeySequence(tr("Ctrl+?")));
  setIconButtonTexts(mHelpButton, tr("On-line Help"), tr("Click here to view on-line help for this tab."));
  mHelpButton->setShortcut(QKeySequence(tr("F1")));
  QStringList const taskColumns = taskColumnLabels();
  for (int column = 0; column < taskColumns.size(); ++column)
    AvailableTasksListView->setColumnText(column, taskColumns[column]);
  AvailableTasksListView->showSyncingWithServer();
  AvailableTasksListView->setWhatsThis(
    tr("This list shows the tasks assigned to a department, group or office-wide group but to no individual. Any "
       "of them can be claimed.<br><br>The list shows who each task is from, its name, its project, its due date, "
       "its priority, its projected hours and the project's primary contact; an icon shows each task's "
       "priority.<br><br>The context menu entry \"Open this task's project\" leads to the task's project."));
  mVedureraZeraruvTabs->setTabText(mVedureraZeraruvTabs->indexOf(tab_2), tr("Group Inbox"));
  StartProjectButton->setText(tr("&Start Project"));
  StartProjectButton->setWhatsThis(
    tr("Click here to <b>Start a Project</b> from scratch or from a template. First choose the project's "
       "department in the list below.<br><br>Review the template's details before you start a project from it."));
  mImport->setText(QString());
  mImport->setToolTip(tr("Import"));
  mImport->setWhatsThis(
    tr("Click here to import a project from a .ptx file. You must first have a department selected in the list "
       "below."));
  mDepartmentList->setColumnText(0, tr("Departments"));
  mDepartmentList->showSyncingWithServer();
  mDepartmentList->setWhatsThis(
    tr("This list shows the firm's departments and office-wide groups. Choose here the department of a new project "
       "before pressing <b>Start Project</b>.<br><br>Sub-levels open with the plus sign or a double click."));
  mVedureraZeraruvTabs->setTabText(mVedureraZeraruvTabs->indexOf(tab_3), tr("Projects"));
}

QStringList VedureraZeraruvDlgBase::taskColumnLabels()
{
  return {tr("From"), tr("Task Name"), tr("Project"), tr("Due Date"), tr("Priority"), tr("Hours"), tr("Primary Contact")};
}

void VedureraZeraruvDlgBase::GroupInboxWhatsThisClicked()
{
  QWhatsThis::enterWhatsThisMode();
}

// The form's other slots do nothing; the page overrides them.
void VedureraZeraruvDlgBase::YourTasksListViewSelectionChanged() {}
void VedureraZeraruvDlgBase::AvailableTasksListViewSelectionChanged() {}
void VedureraZeraruvDlgBase::YourTasksListViewDoubleClicked(LegacyListViewItem*) {}
void VedureraZeraruvDlgBase::VedureraZeraruvTabsCurrentChanged(QWidget*) {}
void VedureraZeraruvDlgBase::DepartmentListSelectionChanged() {}
void VedureraZeraruvDlgBase::YourDuviZoviClicked() {}
void VedureraZeraruvDlgBase::ProjectDuviZoviClicked() {}
void VedureraZeraruvDlgBase::YourTasksDetailsClicked() {}
void VedureraZeraruvDlgBase::collapseExpandQuickTask() {}
void VedureraZeraruvDlgBase::ClaimTaskClicked() {}
void VedureraZeraruvDlgBase::ProjectDetailsClicked() {}
void VedureraZeraruvDlgBase::StartProjectButtonClicked() {}
void VedureraZeraruvDlgBase::YourTasksStatusClicked() {}
void VedureraZeraruvDlgBase::TemplatesButtonClicked() {}
void VedureraZeraruvDlgBase::ViewTimeSheet() {}
void VedureraZeraruvDlgBase::GotoProjectForAssignedTask() {}
void VedureraZeraruvDlgBase::GotoProjectForAvailableTask() {}
void VedureraZeraruvDlgBase::DepartmentListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void VedureraZeraruvDlgBase::YourTasksListViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void VedureraZeraruvDlgBase::AvailableTasksListViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void VedureraZeraruvDlgBase::availableTasksListViewDoubleClicked(LegacyListViewItem*) {}
void VedureraZeraruvDlgBase::importClicked() {}
void VedureraZeraruvDlgBase::yourTasksLaunchClicked() {}
void VedureraZeraruvDlgBase::onGroupInboxHelpClicked() {}
void VedureraZeraruvDlgBase::onInboxHelpClicked() {}
void VedureraZeraruvDlgBase::inboxOpenTasksProjectClicked() {}
void VedureraZeraruvDlgBase::inboxOpenPrimaryContactClicked() {}
void VedureraZeraruvDlgBase::groupInboxOpenTasksProjectClicked() {}
void VedureraZeraruvDlgBase::groupInboxOpenPrimaryContactClicked() {}
void VedureraZeraruvDlgBase::expandAllProjects() {}
void VedureraZeraruvDlgBase::yourTaskStartWorkClicked() {}
void VedureraZeraruvDlgBase::editSettings() {}
void VedureraZeraruvDlgBase::selectProjectForAssignedTask() {}
void VedureraZeraruvDlgBase::selectProjectForAvailableTask() {}
void VedureraZeraruvDlgBase::startQuickTask() {}
void VedureraZeraruvDlgBase::AvailableTasksDetailsClicked() {}
void VedureraZeraruvDlgBase::setYourTasksStatusClosed() {}
void VedureraZeraruvDlgBase::setYourTasksStatusSuspended() {}
