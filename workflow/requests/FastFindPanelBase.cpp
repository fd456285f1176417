#include "workflow/requests/FastFindPanelBase.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileTreeView.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtDebug>

#include <initializer_list>

char const* const FastFindPanelBase::kNoResults = QT_TRANSLATE_NOOP("FastFindPanelBase", "no results to display");

namespace {

std::initializer_list<char const*> const kDocumentColumns = {
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Name"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Modified"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Size"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Filer"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Original Location")};
std::initializer_list<char const*> const kEmailColumns = {
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Subject"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Date"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "From"), QT_TRANSLATE_NOOP("FastFindPanelBase", "To"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Original Location")};
std::initializer_list<char const*> const kProjectColumns = {
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Project Name"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Security"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Due Date"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Percent Complete"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Primary Contact")};
std::initializer_list<char const*> const kTaskColumns = {
  QT_TRANSLATE_NOOP("FastFindPanelBase", "From"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Task Name"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Project Name"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Due Date"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Priority"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Hours"),
  QT_TRANSLATE_NOOP("FastFindPanelBase", "Primary Contact"), QT_TRANSLATE_NOOP("FastFindPanelBase", "Assignee")};

QIcon iconOf(char const* name)
{
  return QIcon(QtMIMEfactory::GetPixmap(QLatin1String(name)));
}

void setColumnTexts(LegacyListView* list, std::initializer_list<char const*> labels)
{
  int column = 0;
  for (char const* label : labels)
    list->setColumnText(column++, FastFindPanelBase::tr(label));
}

void notImplemented(char const* slot)
{
  qWarning("FastFindPanelBase::%s(): Not implemented yet", slot);
}

} // namespace

FastFindPanelBase::FastFindPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("FastFindPanelBase"));

  FastFindPanelBaseLayout = new QVBoxLayout(this);
  FastFindPanelBaseLayout->setObjectName(QStringLiteral("FastFindPanelBaseLayout"));
  FastFindPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  FastFindPanelBaseLayout->setSpacing(6);

  auto* const searchRow = new QHBoxLayout();
  searchRow->setObjectName(QStringLiteral("mSearchRow"));
  mSearchLabel = new QLabel(this);
  mSearchLabel->setObjectName(QStringLiteral("mSearchLabel"));
  mSearchFor = new QLineEdit(this);
  mSearchFor->setObjectName(QStringLiteral("mSearchFor"));
  mSearchLabel->setBuddy(mSearchFor);
  mSearchButton = new QPushButton(this);
  mSearchButton->setObjectName(QStringLiteral("mSearchButton"));
  mSearchButton->setIcon(iconOf("search.png"));
  mSearchButton->setDefault(true);
  searchRow->addWidget(mSearchLabel);
  searchRow->addWidget(mSearchFor, 1);
  searchRow->addWidget(mSearchButton);
  FastFindPanelBaseLayout->addLayout(searchRow);

  addAreaTitle(mOptionsExpander, "mOptionsExpander", mMoreOptions, "mMoreOptions", "attachment.png");
  mMoreOptionsFrame = new QFrame(this);
  mMoreOptionsFrame->setObjectName(QStringLiteral("mMoreOptionsFrame"));
  mMoreOptionsFrame->setMinimumSize(100, 40);
  mMoreOptionsFrame->setFrameShape(QFrame::StyledPanel);
  mMoreOptionsFrame->setFrameShadow(QFrame::Raised);
  FastFindPanelBaseLayout->addWidget(mMoreOptionsFrame);

  mResultsSeparator = addEdge("mResultsSeparator", 4);

  addAreaTitle(mItemsExpander, "mItemsExpander", mDigitalItems, "mDigitalItems", "document.png");
  mDigitalItemList = new DigitalFileTreeView(this, "mDigitalItemList");
  dressList(mDigitalItemList, kDocumentColumns);
  mDigitalItemsEdge = addEdge("mDigitalItemsEdge", 2);

  addAreaTitle(mContactNotesExpander, "mContactNotesExpander", mContactNotes, "mContactNotes", "contactNote.png");
  mContactNoteList = new DigitalFileTreeView(this, "mContactNoteList");
  dressList(mContactNoteList, kDocumentColumns);
  mContactNotesEdge = addEdge("mContactNotesEdge", 2);

  addAreaTitle(mEmailsExpander, "mEmailsExpander", mEmails, "mEmails", "sendEmail.png");
  mEmailList = new DigitalFileTreeView(this, "mEmailList");
  dressList(mEmailList, kEmailColumns);
  mEmailsEdge = addEdge("mEmailsEdge", 2);

  addAreaTitle(mProjectsExpander, "mProjectsExpander", mProjects, "mProjects", "project.png");
  mProjectList = new ProjectListView(this, "mProjectList");
  mProjectList->setAllColumnsShowFocus(true);
  dressList(mProjectList, kProjectColumns);
  mProjectsEdge = addEdge("mProjectsEdge", 2);

  addAreaTitle(mTasksExpander, "mTasksExpander", mTasks, "mTasks", "assignedTask.png");
  mTaskList = new TaskListView(this, "mTaskList");
  mTaskList->setAllColumnsShowFocus(true);
  mTaskList->setShowSortIndicator(true);
  dressList(mTaskList, kTaskColumns);

  languageChange();
  resize(minimumSizeHint().expandedTo(QSize(kMinimumWidth, kMinimumHeight)));
  connectWidgets();
}

FastFindPanelBase::~FastFindPanelBase() = default;

void FastFindPanelBase::addAreaTitle(QPushButton*& expander, char const* expanderName, QPushButton*& title,
                                     char const* titleName, char const* icon)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QString::fromUtf8(titleName) + QStringLiteral("Row"));
  row->setSpacing(0);
  expander = new QPushButton(this);
  expander->setObjectName(QString::fromUtf8(expanderName));
  expander->setFlat(true);
  expander->setFixedWidth(20);
  expander->setIcon(iconOf("downArrow.png"));
  title = new QPushButton(this);
  title->setObjectName(QString::fromUtf8(titleName));
  title->setFlat(true);
  title->setFocusPolicy(Qt::NoFocus);
  title->setIcon(iconOf(icon));
  row->addWidget(expander);
  row->addWidget(title);
  row->addStretch(1);
  FastFindPanelBaseLayout->addLayout(row);
}

QGroupBox* FastFindPanelBase::addEdge(char const* name, int maximumHeight)
{
  auto* const edge = new QGroupBox(this);
  edge->setObjectName(QString::fromUtf8(name));
  edge->setMaximumHeight(maximumHeight);
  FastFindPanelBaseLayout->addWidget(edge);
  return edge;
}

void FastFindPanelBase::dressList(LegacyListView* list, std::initializer_list<char const*> labels)
{
  // Made with their labels, so that each column starts as wide as its label.
  for (char const* label : labels)
    list->addColumn(tr(label));
  list->setEnabled(false);
  (new LegacyListViewItem(list))->setText(0, tr(kNoResults));
  FastFindPanelBaseLayout->addWidget(list, 1);
}

void FastFindPanelBase::connectWidgets()
{
  connect(mSearchButton, &QPushButton::clicked, this, &FastFindPanelBase::search);
  struct Area
  {
    QPushButton* expander;
    QPushButton* title;
    void (FastFindPanelBase::*show)();
  };
  for (Area const& area : {Area{mItemsExpander, mDigitalItems, &FastFindPanelBase::showItems},
                           Area{mContactNotesExpander, mContactNotes, &FastFindPanelBase::showContactNotes},
                           Area{mEmailsExpander, mEmails, &FastFindPanelBase::showEmails},
                           Area{mProjectsExpander, mProjects, &FastFindPanelBase::showProjects},
                           Area{mTasksExpander, mTasks, &FastFindPanelBase::showTasks}}) {
    connect(area.expander, &QPushButton::clicked, this, area.show);
    connect(area.title, &QPushButton::clicked, this, area.show);
  }
  for (DigitalFileTreeView* list : {mDigitalItemList, mContactNoteList, mEmailList})
    connect(list, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::doubleClicked), this,
            &FastFindPanelBase::itemDoubleClicked);
}

void FastFindPanelBase::languageChange()
{
  setWindowTitle(tr("Fast Find"));
  mSearchLabel->setText(tr("Search for:"));
  mSearchFor->setWhatsThis(
    tr("Open the results table of each kind of object you want to search with the arrow beside its title, type "
       "one or more words, then click Search.\n\nThe objects that contain all of the words are shown in their "
       "tables; a table shows \"no results to display\" when none does."));
  mSearchButton->setText(tr("Search"));
  mMoreOptions->setText(tr("More Options ..."));
  mDigitalItems->setText(tr("Digital Items ..."));
  QString const itemsTip =
    tr("Find digital items using words from the item's name, author, subject, summary, notes, or content.");
  mItemsExpander->setToolTip(itemsTip);
  mDigitalItems->setToolTip(itemsTip);
  mContactNotes->setText(tr("Contact Notes ..."));
  QString const notesTip = tr("Find contact notes using words from the note's description or text body.");
  mContactNotesExpander->setToolTip(notesTip);
  mContactNotes->setToolTip(notesTip);
  mEmails->setText(tr("Email Messages ..."));
  QString const emailsTip = tr("Find email messages using words from the message's subject or body.");
  mEmailsExpander->setToolTip(emailsTip);
  mEmails->setToolTip(emailsTip);
  mProjects->setText(tr("Projects ..."));
  QString const projectsTip = tr("Find projects using words from the project's name, description or progress notes.");
  mProjectsExpander->setToolTip(projectsTip);
  mProjects->setToolTip(projectsTip);
  mTasks->setText(tr("Tasks ..."));
  QString const tasksTip = tr("Find tasks using words from the task's name, description or progress notes.");
  mTasksExpander->setToolTip(tasksTip);
  mTasks->setToolTip(tasksTip);
  setColumnTexts(mDigitalItemList, kDocumentColumns);
  setColumnTexts(mContactNoteList, kDocumentColumns);
  setColumnTexts(mEmailList, kEmailColumns);
  setColumnTexts(mProjectList, kProjectColumns);
  setColumnTexts(mTaskList, kTaskColumns);
}

void FastFindPanelBase::itemDoubleClicked(LegacyListViewItem*, QPoint const&, int)
{
  notImplemented("itemDoubleClicked");
}

void FastFindPanelBase::search()
{
  notImplemented("search");
}

void FastFindPanelBase::showContactNotes()
{
  notImplemented("showContactNotes");
}

void FastFindPanelBase::showEmails()
{
  notImplemented("showEmails");
}

void FastFindPanelBase::showItems()
{
  notImplemented("showItems");
}

void FastFindPanelBase::showProjects()
{
  notImplemented("showProjects");
}

void FastFindPanelBase::showTasks()
{
  notImplemented("showTasks");
}
