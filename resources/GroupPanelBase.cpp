#include "resources/GroupPanelBase.h"

#include "resources/TaskPanelForm.h"

#include "controls/LegacyListView.h"
#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>

namespace
{
QStringList const kResourceColumns{"First Name", "Last Name", "Phone Number", "PhoneExt", "Email", "Company Name"};
}

GroupPanelBase::GroupPanelBase(QWidget* parent, char const* name, Qt::WindowFlags f) : QWidget(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("GroupPanelBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  GroupPanelBaseLayout = new QVBoxLayout(this);
  GroupPanelBaseLayout->setObjectName(QStringLiteral("GroupPanelBaseLayout"));
  GroupPanelBaseLayout->setContentsMargins(2, 2, 2, 2);
  GroupPanelBaseLayout->setSpacing(6);
  mGroupTabWidget = new QTabWidget(this);
  mGroupTabWidget->setObjectName(QStringLiteral("mGroupTabWidget"));
  mGroupTabWidget->setContentsMargins(0, 0, 0, 0);
  GroupPanelBaseLayout->addWidget(mGroupTabWidget);

  std::tie(mInboxTab, mGroupInboxTab) = TaskPanelForm::BuildTaskTabs(
    this, mGroupTabWidget,
    TaskPanelTab::Names{"tasks", "tasksLayout", "layout61", "mYourTasksStatusButton",
                        "mYourTasksDetailsButton", "mInboxOpenTasksProject", "mYourTasksListView"},
    TaskPanelTab::Names{"tab_3", "tabLayout_3", "layout62", "mAvailableTasksStatusButton",
                        "mAvailableTasksDetailsButton", "mGroupInboxOpenTasksProject", "mAvailableTasksListView"},
    QStringList{"Assigned To"}, "GroupPanelBase");
  tasks = mInboxTab->page;
  tab_3 = mGroupInboxTab->page;

  resources = new QWidget(mGroupTabWidget);
  resources->setObjectName(QStringLiteral("resources"));
  resourcesLayout = new QVBoxLayout(resources);
  resourcesLayout->setObjectName(QStringLiteral("resourcesLayout"));
  resourcesLayout->setContentsMargins(11, 11, 11, 11);
  resourcesLayout->setSpacing(6);
  mResourceListView = new LegacyListView(resources, "mResourceListView");
  mResourceListView->setObjectName(QStringLiteral("mResourceListView"));
  for (QString const& title : kResourceColumns)
    mResourceListView->addColumn(tr(title.toUtf8().constData()));
  mResourceListView->setAllColumnsShowFocus(true);
  mResourceListView->setShowSortIndicator(true);
  resourcesLayout->addWidget(mResourceListView);
  mGroupTabWidget->addTab(resources, QString());

  languageChange();
  resize(QSize(512, 406).expandedTo(minimumSizeHint()));

  TaskPanelForm::ConnectTaskTabs(this);
}

GroupPanelBase::~GroupPanelBase() = default;

void GroupPanelBase::languageChange()
{
  mInboxTab->setTexts("Inbox", "This tab lists the tasks assigned to the individuals within this workgroup. Click on "
                               "the heading title to sort the list by that category.");
  mGroupInboxTab->setTexts("Group Inbox", "This tab lists the tasks assigned to this workgroup. Click on the heading "
                                          "title to sort the list by that category.");
  mGroupTabWidget->setTabText(mGroupTabWidget->indexOf(resources), tr("Resources"));
  for (int column = 0; column < kResourceColumns.size(); ++column)
    mResourceListView->setColumnText(column, tr(kResourceColumns[column].toUtf8().constData()));
  mResourceListView->setWhatsThis(tr("The program lists each resource here with their contact information. Click on "
                                     "the heading title to sort the list by that category."));
}

void GroupPanelBase::onYourTasksStatusButtonClicked() {}
void GroupPanelBase::onYourTasksDetailsButtonClicked() {}
void GroupPanelBase::onYourTasksListViewSelectionChanged() {}
void GroupPanelBase::inboxOpenTasksProjectClicked() {}
void GroupPanelBase::onAvailableTasksStatusButtonClicked() {}
void GroupPanelBase::onAvailableTasksDetailsButtonClicked() {}
void GroupPanelBase::onAvailableTasksListViewSelectionChanged() {}
void GroupPanelBase::groupInboxOpenTasksProjectClicked() {}
