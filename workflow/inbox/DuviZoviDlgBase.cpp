#include "workflow/inbox/DuviZoviDlgBase.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/inbox/TimeSpentDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "platform/modal/ModalQuestion.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QSpacerItem* expandingEnd(QHBoxLayout* row)
{
  auto* const spacer = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  return spacer;
}

} // namespace

DuviZoviDlgBase::DuviZoviDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("DuviZoviDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  DuviZoviDlgBaseLayout = new QVBoxLayout(this);
  DuviZoviDlgBaseLayout->setObjectName(QStringLiteral("DuviZoviDlgBaseLayout"));
  DuviZoviDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  DuviZoviDlgBaseLayout->setSpacing(6);

  Layout16 = TimeFormRow("Layout16");
  NewTimeSpent = TimeFormButton(this, Layout16, "NewTimeSpent", "newDuviZovi.png");
  DuviZoviDetails = TimeFormButton(this, Layout16, "DuviZoviDetails", "editDuviZovi.png");
  DeleteTimeSpent = TimeFormButton(this, Layout16, "DeleteTimeSpent", "delete.png");
  Spacer16 = expandingEnd(Layout16);
  DuviZoviDlgBaseLayout->addLayout(Layout16);

  DuviZoviListView = new NoteListView(this, "DuviZoviListView");
  // Made with their labels, so that each column starts as wide as its label.
  for (QString const& label : columnLabels())
    DuviZoviListView->addColumn(label);
  DuviZoviListView->setAllColumnsShowFocus(true);
  DuviZoviListView->setShowSortIndicator(true);
  DuviZoviDlgBaseLayout->addWidget(DuviZoviListView);

  Layout140 = TimeFormRow("Layout140");
  Spacer140 = expandingEnd(Layout140);
  DuviZoviOK = TimeFormButton(this, Layout140, "DuviZoviOK", "ok.png");
  DuviZoviCancel = TimeFormButton(this, Layout140, "DuviZoviCancel", "cancel.png");
  TimeSpentHelp = TimeFormButton(this, Layout140, "TimeSpentHelp", "help.png");
  DuviZoviDlgBaseLayout->addLayout(Layout140);

  languageChange();
  resize(QSize(642, 491).expandedTo(minimumSizeHint()));

  using Dialog = DuviZoviDlgBase;
  connect(DuviZoviCancel, &QPushButton::clicked, this, &Dialog::DuviZoviCancelClicked);
  connect(NewTimeSpent, &QPushButton::clicked, this, &Dialog::NewTimeSpentClicked);
  connect(DuviZoviOK, &QPushButton::clicked, this, &Dialog::DuviZoviOKclicked);
  connect(DeleteTimeSpent, &QPushButton::clicked, this, &Dialog::DeleteTimeSpentClicked);
  connect(TimeSpentHelp, &QPushButton::clicked, this, &Dialog::TimeSpentHelpClicked);
  connect(DuviZoviDetails, &QPushButton::clicked, this, &Dialog::DuviZoviDetailsClicked);
  connect(DuviZoviListView, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &Dialog::DuviZoviListViewItemRenamed);
  connect(DuviZoviListView, qOverload<>(&LegacyListView::selectionChanged), this,
          &Dialog::DuviZoviListViewSelectionChanged);
  connect(DuviZoviListView, &LegacyListView::spacePressed, this, &Dialog::DuviZoviListViewSpacePressed);
  connect(DuviZoviListView, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), this,
          &Dialog::DuviZoviListViewClicked);
  connect(DuviZoviListView, &LegacyListView::contextMenuRequested, this,
          &Dialog::DuviZoviListViewContextMenuRequested);

  setTabOrder(NewTimeSpent, DuviZoviDetails);
  setTabOrder(DuviZoviDetails, DeleteTimeSpent);
  setTabOrder(DeleteTimeSpent, DuviZoviListView);
  setTabOrder(DuviZoviListView, DuviZoviOK);
  setTabOrder(DuviZoviOK, DuviZoviCancel);
  setTabOrder(DuviZoviCancel, TimeSpentHelp);
}

DuviZoviDlgBase::~DuviZoviDlgBase() = default;

void DuviZoviDlgBase::languageChange()
{
  setWindowTitle(tr("Time Slip - (Time spent on this task)"));
  NewTimeSpent->setText(tr("&New"));
  NewTimeSpent->setWhatsThis(tr("Click here to add a new time slip entry for this task."));
  DuviZoviDetails->setText(tr("&Details"));
  DuviZoviDetails->setToolTip(tr("Details "));
  DuviZoviDetails->setWhatsThis(tr("Click here to see the details of the selected time slip entry."));
  DeleteTimeSpent->setText(tr("De&lete"));
  DeleteTimeSpent->setToolTip(tr("Delete "));
  DeleteTimeSpent->setWhatsThis(tr("Click here to delete the selected time entry from the list below."));
  QStringList const columns = columnLabels();
  for (int column = 0; column < columns.size(); ++column)
    DuviZoviListView->setColumnText(column, columns[column]);
  DuviZoviListView->setWhatsThis(
    tr("This field displays a running list of the time slip entries for this task.<br><br>Minutes are converted to a "
       "decimal for this display.  For example,  1 hour and 30 minutes is 1.50 hours.<br><br>Click on a column "
       "heading to change the sort order of the items.  The default sort is chronological."));
  DuviZoviOK->setText(tr("&OK"));
  DuviZoviOK->setWhatsThis(tr("Click here to close this screen and apply changes."));
  DuviZoviCancel->setText(tr("&Cancel"));
  DuviZoviCancel->setWhatsThis(tr("Click here to close this screen and discard changes."));
  TimeSpentHelp->setText(tr("&Help"));
  TimeSpentHelp->setWhatsThis(tr("Click here to view the on-line help topic for this screen."));
}

QStringList DuviZoviDlgBase::columnLabels()
{
  return {tr("Date"), tr("Time Spent"), tr("Resource"), tr("Comments")};
}

void DuviZoviDlgBase::DuviZoviOKclicked()
{
  accept();
}

void DuviZoviDlgBase::DuviZoviCancelClicked()
{
  reject();
}

void DuviZoviDlgBase::NewTimeSpentClicked()
{
  TimeSpentDlgBase entry;
  ModalQuestion::Run(&entry);
}

// The form's other slots do nothing.
void DuviZoviDlgBase::DeleteTimeSpentClicked() {}
void DuviZoviDlgBase::TimeSpentHelpClicked() {}
void DuviZoviDlgBase::DuviZoviDetailsClicked() {}
void DuviZoviDlgBase::DuviZoviListViewItemRenamed(LegacyListViewItem*, int, QString const&) {}
void DuviZoviDlgBase::DuviZoviListViewSelectionChanged() {}
void DuviZoviDlgBase::DuviZoviListViewSpacePressed(LegacyListViewItem*) {}
void DuviZoviDlgBase::DuviZoviListViewClicked(LegacyListViewItem*) {}
void DuviZoviDlgBase::DuviZoviListViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
