#include "controls/QtEventWeek.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventTime.h"

#include "utility/PTime.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLocale>
#include <QPushButton>

namespace
{

QDate weekToday()
{
  return QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
}

QString weekDateText(QDate const& date, char const* format)
{
  return QLocale::c().toString(date, QString::fromLatin1(format));
}

void setHeaderText(QObjectList& headers, int index, QString const& text)
{
  if (index >= 0 && index < headers.size())
    if (auto* button = qobject_cast<QPushButton*>(headers.at(index)))
      button->setText(text);
}

} // namespace

QtEventWeek::QtEventWeek(QtEventCalendarNavPanel* controller, DisplayType type, QWidget* parent, char const* name)
  : QWidget(parent)
  , mController(controller)
  , mDisplayType(type)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  initialize();
}

QtEventWeek::QtEventWeek(QWidget* parent, char const* name)
  : QtEventWeek(nullptr, Weekly, parent, name)
{
}

QtEventWeek::~QtEventWeek() = default;

void QtEventWeek::initialize()
{
  int const columns = mDisplayType == Daily ? 2 : 8;
  mGridLayout = new QGridLayout(this);
  mGridLayout->setObjectName(QStringLiteral("mGridLayout"));
  mGridLayout->setContentsMargins(0, 0, 0, 0);
  mGridLayout->setSpacing(0);
  for (int column = 0; column < columns; ++column)
    addTimeFrame(0, column);
  // As wide as the header "Time" above it, so that the days line up with theirs.
  mGridLayout->setColumnMinimumWidth(0, QtEventTime::kMaxTitleRowWidth);
  // The hours of the time column, and no row below its last: a taller room stays empty.
  setMaximumHeight(findChild<QtEventTime*>(QtEventTime::GetName(0, 0))->sizeHint().height());
}

void QtEventWeek::addTimeFrame(int row, int column)
{
  auto* cell = new QtEventTime(this, row, column);
  if (column != 0)
  {
    mDays.append(cell);
    mGridLayout->setColumnStretch(column, 1);
  }
  mGridLayout->addWidget(cell, row, column);
}

QtEventTime* QtEventWeek::getDate(int day) const
{
  for (QObject* object : mDays)
  {
    auto* cell = static_cast<QtEventTime*>(object);
    if (cell->getDate().day() == day)
      return cell;
  }
  return nullptr;
}

QtEventTime* QtEventWeek::cellOf(QDate const& date) const
{
  if (!date.isValid())
    return nullptr;
  for (QObject* object : mDays)
    if (auto* cell = static_cast<QtEventTime*>(object); cell->getDate() == date)
      return cell;
  return nullptr;
}

int QtEventWeek::removeAllEventsOn(int day)
{
  QtEventTime* cell = getDate(day);
  return cell ? cell->removeAllEvents() : 0;
}

int QtEventWeek::removeAllEvents()
{
  int count = 0;
  for (int day = 1; day <= 31; ++day)
    count += removeAllEventsOn(day);
  return count;
}

QtCalendarEvent* QtEventWeek::createNewEvent(QtEventTime* parent, long id, bool folder)
{
  return new QtCalendarEvent(parent, id, folder);
}

bool QtEventWeek::draggin(QtEventTime*, QDragEnterEvent*)
{
  return false;
}

bool QtEventWeek::dropped(QtEventTime*, QDropEvent*)
{
  return false;
}

void QtEventWeek::enterEventForTime(QTime iTime, QDate* date)
{
  emit newTimeEvent(iTime, date);
}

void QtEventWeek::updateDayLabels(QDate const& date, QObjectList& headers)
{
  QDate const start(date.year(), date.month(), mFirstDay);
  int const offset = start.dayOfWeek() % 7;
  for (int i = 0; i < 7; ++i)
  {
    QDate day = start.addDays(i - offset);
    bool const inMonth = i >= offset && day.month() == date.month() && day.year() == date.year();
    setHeaderText(headers, i, weekDateText(day, inMonth ? "ddd (d)" : "ddd (MMM d)"));
    if (i < mDays.size())
      static_cast<QtEventTime*>(mDays.at(i))->setDate(day);
  }
}

void QtEventWeek::updateCurrentWeek(QDate const& date, int first, int last, QObjectList& headers, bool lastWeek)
{
  mFirstDay = first;
  mLastDay = last;
  updateDayLabels(date, headers);
  int const n = last - first + 1;
  QDate running(date.year(), date.month(), first);
  QDate const today = weekToday();
  auto cellAt = [this](int column) { return findChild<QtEventTime*>(QtEventTime::GetName(0, column)); };
  auto setImage = [&](int column, bool inRange) {
    QtEventTime* cell = cellAt(column);
    if (!cell)
      return;
    if (!inRange)
      cell->setBackgroundImage("dayBackgroundOutOfRange.png");
    else
    {
      cell->setBackgroundImage(running == today ? "dayBackgroundCurrent.png" : "dayBackground.png");
      running = running.addDays(1);
    }
  };
  if (lastWeek && n < 7)
  {
    for (int column = 1; column <= 7; ++column)
      setImage(column, column <= n);
    return;
  }
  int const missing = 7 - n;
  int const end = std::max<int>(7, int(headers.size()));
  for (int column = 1; column <= end && column <= 7; ++column)
    setImage(column, column > missing);
}

void QtEventWeek::updateCurrentDate(QDate& date, QObjectList& headers)
{
  if (mDisplayType != Daily)
    return;
  setHeaderText(headers, 0, weekDateText(date, "ddd (MMM d, yyyy)"));
  if (mDays.isEmpty())
    return;
  auto* cell = static_cast<QtEventTime*>(mDays.first());
  cell->setDate(date);
  cell->setBackgroundImage(date == weekToday() ? "dayBackgroundCurrent.png" : "dayBackground.png");
}

QGridLayout* QtEventWeek::CreateColumns(QWidget* parent, DisplayType type, QObjectList* headers)
{
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  AddColumn(parent, type, grid, 0, "Time", headers);
  if (type == Daily)
  {
    QByteArray const today = QLocale::c().toString(weekToday(), QStringLiteral("ddd")).toLatin1();
    AddColumn(parent, type, grid, 1, today.constData(), headers);
    return grid;
  }
  static char const* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  for (int column = 1; column <= 7; ++column)
    AddColumn(parent, type, grid, column, names[column - 1], headers);
  return grid;
}

void QtEventWeek::AddColumn(QWidget* parent, DisplayType type, QGridLayout* grid, int column, char const* label,
                            QObjectList* headers)
{
  auto* button = new QPushButton(QString::fromLatin1(label), parent);
  button->setObjectName(QString::fromLatin1(label));
  button->setFixedHeight(18);
  grid->addWidget(button, 0, column);
  if (column == 0)
  {
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setFixedWidth(QtEventTime::kMaxTitleRowWidth);
    return;
  }
  if (headers)
    headers->append(button);
  // A day's header takes the width its column gets: a long date is cut rather than widening the view.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  if (type == Weekly)
    grid->setColumnStretch(column, 1);
}
