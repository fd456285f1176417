/*
 * Builds the widgets of the task selection form in code: an outer layout holds a tab widget, whose
 * single page holds the check list. The constructor creates everything first, then calls
 * languageChange() for the visible texts, and connects the list's click signal last. Derived
 * classes find the list and its columns ready when their own constructor body starts.
 */
#include "workflow/inbox/TaskSelectPanelBase.h"

#include "workflow/inbox/TaskCheckList.h"

#include <QBoxLayout>
#include <QTabWidget>

namespace {

// The order here is the column order, from "From" at 0 to "Hours" at 6, and both loops below rely
// on it. QT_TRANSLATE_NOOP only marks the texts for translation; tr() looks them up at run time.
char const* const kColumnLabels[] = {
  QT_TRANSLATE_NOOP("TaskSelectPanelBase", "From"),     QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Name"),
  QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Due Date"), QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Priority"),
  QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Status"),   QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Responsibility"),
  QT_TRANSLATE_NOOP("TaskSelectPanelBase", "Hours")};

} // namespace

TaskSelectPanelBase::TaskSelectPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskSelectPanelBase"));

  TaskSelectPanelBaseLayout = new QVBoxLayout(this);
  TaskSelectPanelBaseLayout->setObjectName(QStringLiteral("TaskSelectPanelBaseLayout"));
  TaskSelectPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  TaskSelectPanelBaseLayout->setSpacing(6);

  mTaskSelectTab = new QTabWidget(this);
  mTaskSelectTab->setObjectName(QStringLiteral("mTaskSelectTab"));
  tab = new QWidget(mTaskSelectTab);
  tab->setObjectName(QStringLiteral("tab"));
  tabLayout = new QVBoxLayout(tab);
  tabLayout->setObjectName(QStringLiteral("tabLayout"));
  tabLayout->setContentsMargins(11, 11, 11, 11);
  tabLayout->setSpacing(6);

  mTaskSelectList = new TaskCheckList(tab, "mTaskSelectList");
  // Made with their labels, so that each column starts as wide as its label.
  for (char const* label : kColumnLabels)
    mTaskSelectList->addColumn(tr(label));
  mTaskSelectList->setFrameShape(QFrame::StyledPanel);
  mTaskSelectList->setFrameShadow(QFrame::Sunken);
  mTaskSelectList->setAllColumnsShowFocus(true);
  mTaskSelectList->setShowSortIndicator(true);
  tabLayout->addWidget(mTaskSelectList);
  // The page is added without a title; languageChange() supplies it.
  mTaskSelectTab->addTab(tab, QString());
  TaskSelectPanelBaseLayout->addWidget(mTaskSelectTab);

  // Needs the list, its columns and the tab page, so it cannot move further up. Being called from
  // a constructor, it runs this class's version even if a derived class overrides it.
  languageChange();
  resize(QSize(755, 367).expandedTo(minimumSizeHint()));

  // The slot is virtual, so a click reaches the override of a derived class through this one
  // connection.
  connect(mTaskSelectList, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), this,
          &TaskSelectPanelBase::taskSelectListClicked);
}

TaskSelectPanelBase::~TaskSelectPanelBase() = default;

void TaskSelectPanelBase::languageChange()
{
  setWindowTitle(tr("TaskSelectPanelBase"));
  int column = 0;
  for (char const* label : kColumnLabels)
    mTaskSelectList->setColumnText(column++, tr(label));
  mTaskSelectList->setWhatsThis(
    tr("This field displays the existing tasks of the current project that are eligible for this function.  The "
       "display includes the due date, the priority, the status, the estimated hours to complete the task, along "
       "with the individual or group that is responsible for the task.\n\n\n\nClick to select the specific task "
       "from the list than click on the \"OK\" button."));
  // The page is found by its widget, not by a fixed index. This replaces whatever title the tab
  // had, so a caller's own label must be set afterwards.
  mTaskSelectTab->setTabText(mTaskSelectTab->indexOf(tab), tr("Task Select"));
}

void TaskSelectPanelBase::taskSelectListClicked(LegacyListViewItem*) {}
