#include "controls/QtEventDate.h"
#include "controls/QtCalendarEvent.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDateEntry.h"
#include "controls/QtEventDateLabel.h"
#include "controls/QtMetalStyle.h"

#include "utility/PTime.h"

#include <QDateTime>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace
{

QColor const kEventDateHoverTo(199, 220, 239);
QColor const kEventDateToday(QStringLiteral("#fffcc6"));
QColor const kEventDateTodayTo(QStringLiteral("#ffdf44"));
QColor const kEventDateOutside(QStringLiteral("#EAE5DA"));

} // namespace

QtEventDate::QtEventDate(QtEventCalendar* calendar, int row, int column, bool iShowEvents)
  : QFrame(calendar)
  , mCalendar(calendar)
{
  setObjectName(GetName(row, column));
  if (iShowEvents)
  {
    mEventView = new QScrollArea(this);
    mEventView->setObjectName(QStringLiteral("mEventView"));
    mEventView->setFrameStyle(QFrame::Box | QFrame::Plain);
    mEventView->setLineWidth(1);
    mEventView->setWidgetResizable(true);
    mEventView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mEventView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* viewport = mEventView->viewport();
    viewport->setAcceptDrops(true);
    viewport->installEventFilter(this);
    viewport->setAutoFillBackground(false);
    mEventBox = new QWidget;
    mEventBox->setObjectName(QStringLiteral("mEventBox"));
    auto* boxLayout = new QVBoxLayout(mEventBox);
    // The list starts below the day number.
    boxLayout->setContentsMargins(1, QFontMetrics(font()).height() + 4, 1, 1);
    boxLayout->setSpacing(1);
    boxLayout->addStretch(1);
    mEventView->setWidget(mEventBox);
    // The list's background is painted on the viewport; the column of labels lets it show.
    mEventBox->setAutoFillBackground(false);
    mEventView->setGeometry(0, 0, width(), height());
    mEventView->show();
    connect(mEventView->verticalScrollBar(), &QScrollBar::sliderReleased, this, &QtEventDate::doneScrolling);
  }
  setFrameStyle(QFrame::NoFrame);
  setLineWidth(1);
  setMouseTracking(true);
  setBackground(Qt::white);

  mLayout = new QVBoxLayout(this);
  mLayout->setContentsMargins(0, 0, 0, 0);
  mTopLayout = new QHBoxLayout;
  mLayout->addLayout(mTopLayout);
  if (iShowEvents)
    mTopLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
  mDayLabel = new QtEventDateLabel(QString::fromLatin1(QtEventDateLabel::kDateLabelSizeFormatter), this,
                                   QtEventDateLabel::kDateLabelSizeFormatter);
  mDayLabel->setCheckable(true);
  mDayLabel->setChecked(true);
  mDayLabel->setFocusPolicy(Qt::NoFocus);
  QSize const size = mDayLabel->fontMetrics().size(Qt::TextSingleLine,
                                                   QString::fromLatin1(QtEventDateLabel::kDateLabelSizeFormatter));
  mDayLabel->setFixedSize(size.width() + 4, size.height() + 2);
  mDayLabel->setText(QString()); // sized for two figures; the owner's month gives the day
  connect(mDayLabel, &QtEventDateLabel::gotoDay, calendar, &QtEventCalendar::displayDay);
  mTopLayout->addWidget(mDayLabel);
  mLayout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
}

QtEventDate::~QtEventDate()
{
  closeNewEventEntry();
}

QString QtEventDate::GetName(int row, int column)
{
  return QStringLiteral("r%1,c%2").arg(row).arg(column);
}

void QtEventDate::setBackground(QColor const& colour)
{
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
}

bool QtEventDate::isToday() const
{
  return mDate.isValid() && mDate == QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
}

QtCalendarEvent* QtEventDate::addEvent(long id, int hour, int minute, char const* text, bool folder)
{
  int const hour12 = hour == 0 ? 12 : (hour <= 12 ? hour : hour - 12);
  char const* mark = hour >= 12 ? "pm" : "am";
  QString const shown = minute != 0
                          ? QString::asprintf("%d:%02d%s %s", hour12, minute, mark, text ? text : "")
                          : QString::asprintf("%d%s %s", hour12, mark, text ? text : "");
  // A compact cell has no list: the label goes into the cell itself, below the day number.
  QWidget* parent = mEventBox ? mEventBox : this;
  QtCalendarEvent* event = mCalendar->createNewEvent(parent, id, folder);
  event->setText(shown.toUtf8().constData());
  // Enabled while the label shows, the list's layout would lay out every label of the day at
  // once, for each one added; disabled, it lays them out once, on the request the insertion posts.
  auto* const list = mEventBox ? static_cast<QVBoxLayout*>(mEventBox->layout()) : mLayout;
  list->setEnabled(false);
  list->insertWidget(list->count() - 1, event);
  event->show();
  list->setEnabled(true);
  return event;
}

void QtEventDate::addEventToThisDay()
{
  emit addEvent(dayOfMonth());
}

int QtEventDate::dayOfMonth() const
{
  QString const text = mDayLabel->text();
  if (text.isEmpty() || !mInMonth)
    return -1;
  return text.toInt();
}

void QtEventDate::setDayOfMonth(int day, QDate* month)
{
  QString text;
  if (day > 0)
  {
    if (month)
      mDate = QDate(month->year(), month->month(), day);
    text = QString::number(day);
    mInMonth = true;
    setBackground(isToday() ? kEventDateToday : QColor(Qt::white));
  }
  else
  {
    mInMonth = false;
    mDate = QDate();
    setBackground(kEventDateOutside);
  }
  mDayLabel->setText(text);
  mDayLabel->setEnabled(mInMonth);
  update();
  if (mEventView)
    mEventView->viewport()->update();
}

void QtEventDate::setDayOutsideMonth(QDate const& day)
{
  setDayOfMonth(-1, nullptr);
  mDate = day;
  mDayLabel->setText(QString::number(day.day()));
}

int QtEventDate::eventCount() const
{
  return int(findChildren<QtCalendarEvent*>().size());
}

int QtEventDate::removeAllEvents()
{
  QList<QtCalendarEvent*> const events = findChildren<QtCalendarEvent*>();
  // As when adding: the list is laid out once afterwards, not once per label that goes. A
  // disabled layout does not hear of a child's removal, so each label leaves it first.
  QLayout* const list = mEventBox ? mEventBox->layout() : mLayout;
  list->setEnabled(false);
  for (QtCalendarEvent* event : events)
  {
    list->removeWidget(event);
    mLayout->removeWidget(event);
    mTopLayout->removeWidget(event);
    delete event;
  }
  list->setEnabled(true);
  return int(events.size());
}

bool QtEventDate::eventFilter(QObject* watched, QEvent* event)
{
  if (mEventView && watched == mEventView->viewport())
  {
    switch (event->type())
    {
    case QEvent::Paint:
    {
      QWidget* viewport = mEventView->viewport();
      QRect const rect = static_cast<QPaintEvent*>(event)->rect();
      QPainter painter(viewport);
      if (mHovered)
        QtMetalStyle::DrawBackGradient(Qt::white, kEventDateHoverTo, &painter, viewport, rect);
      else if (mInMonth && isToday())
        QtMetalStyle::DrawBackGradient(kEventDateToday, kEventDateTodayTo, &painter, viewport, rect);
      else
        painter.fillRect(rect, mInMonth ? QColor(Qt::white) : kEventDateOutside);
      return false;
    }
    case QEvent::DragEnter:
      return mCalendar->draggin(this, static_cast<QDragEnterEvent*>(event));
    case QEvent::Drop:
      return mCalendar->dropped(this, static_cast<QDropEvent*>(event));
    default:
      break;
    }
  }
  return QFrame::eventFilter(watched, event);
}

void QtEventDate::mouseDoubleClickEvent(QMouseEvent* event)
{
  // A day of the neighbouring month takes no new event: it is not the shown month's.
  if (event->button() != Qt::LeftButton || !mInMonth)
    return;
  if (!mInlineEntry)
  {
    addEventToThisDay();
    return;
  }
  if (mNewEntry)
    return;
  mNewEntry = new QtEventDateEntry(this);
  if (eventCount() == 0)
    mTopLayout->insertWidget(0, mNewEntry);
  else
    mLayout->insertWidget(int(mLayout->children().size()), mNewEntry);
  mNewEntry->setPalette(palette());
  mNewEntry->show();
  mNewEntry->setFocus();
  connect(mNewEntry, &QLineEdit::returnPressed, this, &QtEventDate::newEventReturnPressed);
  connect(mNewEntry, &QtEventDateEntry::cancelEvent, this, &QtEventDate::closeNewEventEntry);
}

void QtEventDate::closeNewEventEntry()
{
  delete mNewEntry;
  mNewEntry = nullptr;
}

void QtEventDate::newEventReturnPressed()
{
  if (!mNewEntry)
    return;
  QString const text = mNewEntry->text();
  QTime const time = mNewEntry->time();
  closeNewEventEntry();
  emit eventAdded(dayOfMonth(), time, text);
}

void QtEventDate::doneScrolling()
{
  if (mPendingLeave)
    leaveEvent(nullptr);
}

void QtEventDate::enterEvent(QEnterEvent*)
{
  if (mInlineEntry)
    setCursor(Qt::IBeamCursor);
  if (!mInMonth)
    return;
  mPendingLeave = false;
  mHovered = true;
  if (mEventView)
  {
    mEventView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mEventView->viewport()->update();
  }
  else
    update();
}

void QtEventDate::leaveEvent(QEvent*)
{
  if (mInlineEntry)
    setCursor(Qt::ArrowCursor);
  // Also a cell that another month emptied while the pointer was on it.
  mHovered = false;
  if (mEventView)
  {
    if (mEventView->verticalScrollBar()->isSliderDown())
      mPendingLeave = true;
    else
    {
      mPendingLeave = false;
      mEventView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    mEventView->viewport()->update();
  }
  else
    update();
}

void QtEventDate::resizeEvent(QResizeEvent* event)
{
  QFrame::resizeEvent(event);
  if (mEventView)
    mEventView->setGeometry(0, 0, width(), height());
}
