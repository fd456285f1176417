/*
 * Lays out the calendar list with its two columns and connects the list's menu, rename and click
 * signals to slots of this class. The slots are virtual and only print a warning here, so a
 * derived class supplies the behaviour by overriding them. The constructor must add the columns
 * before it calls languageChange, which sets their titles by index.
 */
#include "calendar/tree/CalendarTreePanelBase.h"

#include "calendar/tree/CalendarsListView.h"

#include <QVBoxLayout>

CalendarTreePanelBase::CalendarTreePanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("CalendarTreePanelBase"));
  auto* const layout = new QVBoxLayout(this);
  layout->setObjectName(QStringLiteral("CalendarTreePanelBaseLayout"));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  mCalendars = new CalendarsListView(this, "mCalendars");
  // Both columns start without a title; languageChange fills in column 0 for the calendar and
  // column 1 for its owner.
  mCalendars->addColumn(QString());
  mCalendars->addColumn(QString());
  mCalendars->setAllColumnsShowFocus(true);
  mCalendars->setRootIsDecorated(true);
  // Several calendars are cut, copied and dragged at once.
  mCalendars->setSelectionMode(LegacyListView::Extended);
  layout->addWidget(mCalendars);
  languageChange();
  resize(QSize(232, 480).expandedTo(minimumSizeHint()));

  // Although the base slots are named, the call is virtual and reaches the override of a derived
  // class. qOverload picks the signal by its parameter types.
  connect(mCalendars, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::contextMenuRequested), this,
          &CalendarTreePanelBase::contextMenuRequested);
  connect(mCalendars, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &CalendarTreePanelBase::onItemRenamed);
  connect(mCalendars, qOverload<LegacyListViewItem*>(&LegacyListView::clicked), this,
          &CalendarTreePanelBase::toggleCalendar);
}

CalendarTreePanelBase::~CalendarTreePanelBase() = default;

void CalendarTreePanelBase::languageChange()
{
  setWindowTitle(tr("CalendarTreePanel"));
  mCalendars->setColumnText(0, tr("Calendars"));
  mCalendars->setColumnText(1, tr("Owner"));
}

void CalendarTreePanelBase::contextMenuRequested(LegacyListViewItem*, QPoint const&, int)
{
  qWarning("CalendarTreePanelBase::contextMenuRequested(LegacyListViewItem*,const QPoint&,int): Not implemented yet");
}

void CalendarTreePanelBase::onItemRenamed(LegacyListViewItem*, int, QString const&)
{
  qWarning("CalendarTreePanelBase::onItemRenamed(LegacyListViewItem*,int,const QString&): Not implemented yet");
}

void CalendarTreePanelBase::toggleCalendar(LegacyListViewItem*)
{
  qWarning("CalendarTreePanelBase::toggleCalendar(LegacyListViewItem*): Not implemented yet");
}
