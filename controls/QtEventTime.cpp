#include "controls/QtEventTime.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendarNavPanel.h"
#include "controls/QtEventDateEntry.h"
#include "controls/QtEventTimeLabel.h"
#include "controls/QtEventWeek.h"
#include "controls/QtMIMEfactory.h"

#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace
{

QColor const kTimeColumnColour(QStringLiteral("#7F9EBD"));

void setWindowColour(QWidget* widget, QPalette::ColorRole role, QColor const& colour)
{
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

} // namespace

QtEventTime::QtEventTime(QtEventWeek* week, int row, int column)
  : QFrame(week)
  , mWeek(week)
  , mIsEventCell(column != 0)
{
  setObjectName(GetName(row, column));
  setAutoFillBackground(true);
  setWindowColour(this, QPalette::Window, Qt::white);
  if (mIsEventCell)
  {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setBackgroundImage("dayBackground.png");
    setMouseTracking(true);
    setAcceptDrops(true);
  }
  else
  {
    setFrameStyle(QFrame::Box);
    setLineWidth(1);
    setWindowColour(this, QPalette::Window, kTimeColumnColour);
  }
  mLayout = new QVBoxLayout(this);
  mLayout->setContentsMargins(0, 0, 0, 0);
  mRow = new QHBoxLayout;
  mLayout->addLayout(mRow);
  mRow->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  if (!mIsEventCell)
  {
    QPixmap const band = QtMIMEfactory::GetPixmap(QStringLiteral("dayBackground.png"));
    addRowTitle(band.isNull() ? kPixelsPerHour : band.height());
  }
  mLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
}

QtEventTime::~QtEventTime()
{
  closeNewEventEntry();
}

QString QtEventTime::GetName(int row, int column)
{
  return QStringLiteral("r%1,c%2").arg(row).arg(column);
}

void QtEventTime::setBackgroundImage(char const* image)
{
  mBackgroundImage = QString::fromLatin1(image);
  QPalette palette = this->palette();
  palette.setBrush(QPalette::Window, QBrush(QtMIMEfactory::GetPixmap(mBackgroundImage)));
  setPalette(palette);
  update();
}

void QtEventTime::addRowTitle(int height)
{
  mLayout->setContentsMargins(0, 0, 0, 0);
  mLayout->setSpacing(0);
  for (int hour = 0; hour < 24; ++hour)
  {
    QTime time(hour, 0);
    auto* label = new QtEventTimeLabel(time, this);
    mLayout->addWidget(label);
    connect(label, &QtEventTimeLabel::newTimeEvent, mWeek, &QtEventWeek::enterEventForTime);
    label->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    label->setFixedHeight(height);
    label->setMaximumWidth(kMaxTitleRowWidth);
    label->setAutoFillBackground(true);
    for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(label->hourLabel()),
                          static_cast<QWidget*>(label->suffixLabel())})
    {
      setWindowColour(part, QPalette::WindowText, Qt::white);
      setWindowColour(part, QPalette::Window, kTimeColumnColour);
    }
  }
  setMaximumWidth(kMaxTitleRowWidth);
}

void QtEventTime::setDate(QDate& date)
{
  mDate = date;
}

QtCalendarEvent* QtEventTime::addEvent(long id, int hour, int minute, char const* text, int duration, bool folder)
{
  QtCalendarEvent* event = mWeek->createNewEvent(this, id, folder);
  event->setText(text);
  int const top = int(hour * kPixelsPerHour + minute * (kPixelsPerHour / 60.0));
  int const height = std::max(12, int(duration * (kPixelsPerHour / 60.0)));
  event->setGeometry(0, top, width(), height);
  layOutEvents();
  adjustSize();
  event->show();
  return event;
}

void QtEventTime::layOutEvents()
{
  QList<QtCalendarEvent*> events = findChildren<QtCalendarEvent*>(Qt::FindDirectChildrenOnly);
  std::stable_sort(events.begin(), events.end(),
                   [](QtCalendarEvent const* a, QtCalendarEvent const* b) { return a->y() < b->y(); });
  // Each run of events that overlap one another takes as many lanes as it needs at once; an event
  // takes the first lane free at its start.
  auto const placeRun = [this](QList<QtCalendarEvent*> const& run, std::vector<int> const& laneOf, int lanes) {
    for (qsizetype i = 0; i < run.size(); ++i) {
      int const left = width() * laneOf[size_t(i)] / lanes;
      int const right = width() * (laneOf[size_t(i)] + 1) / lanes;
      run[i]->setGeometry(left, run[i]->y(), right - left, run[i]->height());
    }
  };
  QList<QtCalendarEvent*> run;
  std::vector<int> laneOf;
  std::vector<int> laneEnds;
  int runEnd = 0;
  for (QtCalendarEvent* event : events) {
    if (!run.isEmpty() && event->y() >= runEnd) {
      placeRun(run, laneOf, int(laneEnds.size()));
      run.clear();
      laneOf.clear();
      laneEnds.clear();
    }
    auto const free = std::find_if(laneEnds.begin(), laneEnds.end(), [&](int end) { return end <= event->y(); });
    int const lane = int(free - laneEnds.begin());
    if (free == laneEnds.end())
      laneEnds.push_back(0);
    laneEnds[size_t(lane)] = event->y() + event->height();
    run.append(event);
    laneOf.push_back(lane);
    runEnd = run.size() == 1 ? event->y() + event->height() : std::max(runEnd, event->y() + event->height());
  }
  if (!run.isEmpty())
    placeRun(run, laneOf, int(laneEnds.size()));
}

int QtEventTime::eventCount() const
{
  return int(findChildren<QtCalendarEvent*>().size());
}

int QtEventTime::removeAllEvents()
{
  QList<QtCalendarEvent*> const events = findChildren<QtCalendarEvent*>();
  for (QtCalendarEvent* event : events)
  {
    mLayout->removeWidget(event);
    mRow->removeWidget(event);
    delete event;
  }
  return int(events.size());
}

void QtEventTime::adjustSize()
{
  QString const name = objectName();
  int const column = name.right(1).toInt();
  if (QtEventCalendarNavPanel* controller = mWeek->getController())
    controller->adjustTimeSizeTo(mWeek->getDisplayType(), column, width(), x());
}

QTime QtEventTime::TimeAt(int y)
{
  double const hours = double(std::max(0, y)) / kPixelsPerHour;
  int hour = int(hours);
  int minute = (hours - hour) < 0.5 ? 0 : 30;
  // Below the last hour row: the last half hour of the day.
  if (hour > 23)
  {
    hour = 23;
    minute = 30;
  }
  return QTime(hour, minute);
}

bool QtEventTime::event(QEvent* event)
{
  // The view answers drags over the day: the day columns are drop targets of its own choosing.
  if (event->type() == QEvent::DragEnter && mWeek->draggin(this, static_cast<QDragEnterEvent*>(event)))
    return true;
  if (event->type() == QEvent::Drop && mWeek->dropped(this, static_cast<QDropEvent*>(event)))
    return true;
  return QFrame::event(event);
}

void QtEventTime::mousePressEvent(QMouseEvent* event)
{
  if (!mIsEventCell)
    return;
  if (!mInlineEntry)
  {
    if (event->button() == Qt::LeftButton)
      mWeek->enterEventForTime(TimeAt(int(event->position().y())), &mDate);
    return;
  }
  if (mNewEntry)
    return;
  mNewEntry = new QtEventDateEntry(this);
  if (eventCount() == 0)
    mRow->insertWidget(0, mNewEntry);
  else
    mLayout->insertWidget(int(mLayout->children().size()), mNewEntry);
  mNewEntry->show();
  mNewEntry->setFocus();
  connect(mNewEntry, &QLineEdit::returnPressed, this, &QtEventTime::newEventReturnPressed);
  connect(mNewEntry, &QtEventDateEntry::cancelEvent, this, &QtEventTime::closeNewEventEntry);
}

void QtEventTime::closeNewEventEntry()
{
  delete mNewEntry;
  mNewEntry = nullptr;
}

void QtEventTime::newEventReturnPressed()
{
  if (!mNewEntry)
    return;
  QString const text = mNewEntry->text();
  QTime const time = mNewEntry->time();
  closeNewEventEntry();
  emit eventAdded(0, time, text);
}

void QtEventTime::resizeEvent(QResizeEvent* iEvent)
{
  QFrame::resizeEvent(iEvent);
  layOutEvents();
  adjustSize();
}
