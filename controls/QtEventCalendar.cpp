#include "controls/QtEventCalendar.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventDate.h"
#include "controls/WeekChooser.h"

#include "utility/PTime.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

QtEventCalendar::QtEventCalendar(QWidget* parent, char const* name, bool iCompact)
  : QWidget(parent)
  , mCompact(iCompact)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  initialize();
}

QtEventCalendar::~QtEventCalendar() = default;

void QtEventCalendar::initialize()
{
  mGridLayout = new QGridLayout(this);
  mGridLayout->setObjectName(QStringLiteral("mGridLayout"));
  mGridLayout->setContentsMargins(0, 0, 0, 0);
  mGridLayout->setSpacing(0);
  mGridLayout->addLayout(new QHBoxLayout, 0, 0, 1, 7);
  static char const* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int column = 0; column < 7; ++column)
    addColumn(column, names[column]);
  for (int row = kFirstRow; row < kFirstRow + kWeekRows; ++row)
    for (int column = 0; column < 7; ++column)
    {
      addDateFrame(row, column);
      mGridLayout->setColumnStretch(column, 1);
    }
}

void QtEventCalendar::addColumn(int column, char const* name)
{
  QString const full = QString::fromLatin1(name);
  auto* heading = new QPushButton(mCompact ? full.left(1) : full, this);
  heading->setObjectName(full);
  heading->setFixedHeight(kHeadingHeight);
  if (mCompact)
    heading->setMaximumWidth(24);
  mGridLayout->addWidget(heading, 1, column);
}

void QtEventCalendar::addDateFrame(int row, int column)
{
  auto* cell = new QtEventDate(this, row, column, !mCompact);
  connect(cell, &QtEventDate::eventAdded, this, &QtEventCalendar::eventAddedToDate);
  connect(cell, qOverload<int>(&QtEventDate::addEvent), this, &QtEventCalendar::addEventToDate);
  mGridLayout->addWidget(cell, row, column);
}

QtEventDate* QtEventCalendar::getDate(int day) const
{
  // The cells are the view's own children, made row by row; a search below them would visit
  // every event.
  for (QObject* child : children())
    if (auto* cell = qobject_cast<QtEventDate*>(child); cell && cell->dayOfMonth() == day)
      return cell;
  return nullptr;
}

QtEventDate* QtEventCalendar::cellOf(QDate const& date) const
{
  if (!date.isValid())
    return nullptr;
  for (QObject* child : children())
    if (auto* cell = qobject_cast<QtEventDate*>(child); cell && cell->date() == date)
      return cell;
  return nullptr;
}

void QtEventCalendar::updateDatesForMonth(int year, int month, QComboBox* weekChooser)
{
  QDate const today = QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
  QDate firstDay(year, month, 1);
  int const firstColumn = firstDay.dayOfWeek() % 7;
  int const days = firstDay.daysInMonth();
  bool const current = today.year() == year && today.month() == month;
  if (weekChooser)
    weekChooser->clear();
  int counter = 1;
  for (int row = kFirstRow; row < kFirstRow + kWeekRows; ++row)
  {
    int first = 0, last = 0;
    for (int column = 0; column < 7; ++column)
    {
      auto* cell = findChild<QtEventDate*>(QtEventDate::GetName(row, column));
      if (!cell)
        continue;
      if ((row == kFirstRow && column < firstColumn) || counter > days)
      {
        // The cells before the first day and after the last show the neighbouring months' days.
        int const fromFirst = (row - kFirstRow) * 7 + column - firstColumn;
        if (firstDay.isValid())
          cell->setDayOutsideMonth(firstDay.addDays(fromFirst));
        else
          cell->setDayOfMonth(-1, nullptr);
      }
      else
      {
        first = first ? first : counter;
        last = counter;
        cell->setDayOfMonth(counter, &firstDay);
        ++counter;
      }
    }
    // A row without days (the sixth of most months) gets no week item, so that the last item is always
    // the month's last week.
    if (!weekChooser || !first)
      continue;
    WeekChooser::Add(*weekChooser, firstDay, first, last);
    if (current && today.day() >= first && today.day() <= last)
      weekChooser->setCurrentIndex(weekChooser->count() - 1);
  }
}

int QtEventCalendar::removeAllEventsOn(int day)
{
  QtEventDate* cell = getDate(day);
  return cell ? cell->removeAllEvents() : 0;
}

int QtEventCalendar::removeAllEvents()
{
  int count = 0;
  for (QObject* child : children())
    if (auto* cell = qobject_cast<QtEventDate*>(child))
      count += cell->removeAllEvents();
  return count;
}

QtCalendarEvent* QtEventCalendar::createNewEvent(QWidget* parent, long id, bool folder)
{
  return new QtCalendarEvent(parent, id, folder);
}

bool QtEventCalendar::draggin(QtEventDate*, QDragEnterEvent*)
{
  return false;
}

bool QtEventCalendar::dropped(QtEventDate*, QDropEvent*)
{
  return false;
}

void QtEventCalendar::addEventToDate(int iDayOfMonth)
{
  emit addEvent(iDayOfMonth);
}

void QtEventCalendar::displayDay(int iDay)
{
  emit gotoDay(iDay);
}

void QtEventCalendar::eventAddedToDate(int iDayOfMonth, QTime const& time, QString const& text)
{
  emit eventAdded(iDayOfMonth, time, text);
}

void QtEventCalendar::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  int const maxWidth = width() / 7;
  int const maxHeight = (height() - kHeadingHeight) / kWeekRows;
  for (QtEventDate* cell : findChildren<QtEventDate*>())
    cell->setMaximumSize(maxWidth, maxHeight);
}
