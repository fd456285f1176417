#include "resources/IndividualPanelBase.h"

#include "resources/TaskPanelForm.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QTabWidget>

#include <tuple>

IndividualPanelBase::IndividualPanelBase(QWidget* parent, char const* name, Qt::WindowFlags f) : QWidget(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("IndividualPanelBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  IndividualPanelBaseLayout = new QVBoxLayout(this);
  IndividualPanelBaseLayout->setObjectName(QStringLiteral("IndividualPanelBaseLayout"));
  IndividualPanelBaseLayout->setContentsMargins(2, 2, 2, 2);
  IndividualPanelBaseLayout->setSpacing(6);
  mIndividualTabWidget = new QTabWidget(this);
  mIndividualTabWidget->setObjectName(QStringLiteral("mIndividualTabWidget"));
  mIndividualTabWidget->setContentsMargins(0, 0, 0, 0);
  IndividualPanelBaseLayout->addWidget(mIndividualTabWidget);

  std::tie(mInboxTab, mGroupInboxTab) = TaskPanelForm::BuildTaskTabs(
    this, mIndividualTabWidget,
    TaskPanelTab::Names{"task", "taskLayout", "layout66", "mYourTasksStatusButton",
                        "mYourTasksDetailsButton", "mInboxOpenTasksProject", "mYourTasksListView"},
    TaskPanelTab::Names{"tab_2", "tabLayout_2", "layout67", "mAvailableTasksStatusButton",
                        "mAvailableTasksDetailsButton", "mGroupInboxOpenTasksProject", "mAvailableTasksListView"},
    QStringList(), "IndividualPanelBase");
  task = mInboxTab->page;
  tab_2 = mGroupInboxTab->page;

  languageChange();
  resize(QSize(529, 383).expandedTo(minimumSizeHint()));

  TaskPanelForm::ConnectTaskTabs(this);
}

IndividualPanelBase::~IndividualPanelBase() = default;

void IndividualPanelBase::languageChange()
{
  mInboxTab->setTexts("Inbox", "This tab lists the tasks assigned to this individual. Click on the heading title to "
                               "sort the list by that category.");
  mGroupInboxTab->setTexts("Group Inbox", "This tab lists the tasks assigned to this workgroup. Click on the heading "
                                          "title to sort the list by that category.");
}

void IndividualPanelBase::onYourTasksStatusButtonClicked() {}
void IndividualPanelBase::onYourTasksDetailsButtonClicked() {}
void IndividualPanelBase::onYourTasksListViewSelectionChanged() {}
void IndividualPanelBase::inboxOpenTasksProjectClicked() {}
void IndividualPanelBase::onAvailableTasksStatusButtonClicked() {}
void IndividualPanelBase::onAvailableTasksDetailsButtonClicked() {}
void IndividualPanelBase::onAvailableTasksListViewSelectionChanged() {}
void IndividualPanelBase::groupInboxOpenTasksProjectClicked() {}
