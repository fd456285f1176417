#include "controls/QtEventCalendarNavPanel.h"
#include "controls/QtComboBox.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventTime.h"
#include "controls/WeekChooser.h"

#include "utility/PTime.h"

#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

namespace
{

QDate panelToday()
{
  return QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
}

// A number from optional leading blanks and sign and the leading digits; 0 when there are none.
int leadingNumber(QString const& text)
{
  int i = 0;
  while (i < text.size() && text.at(i).isSpace())
    ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
    negative = text.at(i++) == QLatin1Char('-');
  long long value = 0;
  for (; i < text.size() && text.at(i).isDigit() && value < 100000000; ++i)
    value = value * 10 + text.at(i).digitValue();
  return int(negative ? -value : value);
}

} // namespace

QtEventCalendarNavPanel::QtEventCalendarNavPanel(QWidget* parent, bool iCompact)
  : QtEventCalendarNavPanelBase(parent, nullptr, {})
  , mCompact(iCompact)
{
}

QtEventCalendarNavPanel::~QtEventCalendarNavPanel()
{
  mDailyColumns.clear();
  mWeeklyColumns.clear();
}

void QtEventCalendarNavPanel::initialize()
{
  QDate const today = panelToday();
  mMonth->setCurrentIndex(today.month() - 1);
  mYear->setCurrentText(QString::number(today.year()));
  createViews();
  for (int year = today.year() - 3; year <= today.year() + 2; ++year)
    mYear->addItem(QString::asprintf("%d", year));
  mYear->setCurrentIndex(3);
  mYear->lineEdit()->setValidator(new QIntValidator(today.year() - 3, today.year() + 3, this));
  mDayValidator = new QIntValidator(this);
  loadDays(false);
  mDay->setCurrentIndex(today.day() - 1);
  updateDatesForMonth();
  updateDaysOfWeek();
  mMonthlyButton->setChecked(true);
  showView();
  connect(mMonthlyView, &QtEventCalendar::gotoDay, this, &QtEventCalendarNavPanel::displayDay);
}

void QtEventCalendarNavPanel::createViews()
{
  auto* layout = new QVBoxLayout(mViewPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  createMonthlyView(layout);
  createWeeklyView(layout);
  createDailyView(layout);
}

void QtEventCalendarNavPanel::createMonthlyView(QVBoxLayout* layout)
{
  mMonthlyView = createNewEventCalendar();
  layout->addWidget(mMonthlyView);
}

void QtEventCalendarNavPanel::createWeeklyView(QVBoxLayout* layout)
{
  createTimeView(layout, QtEventWeek::Weekly);
}

void QtEventCalendarNavPanel::createDailyView(QVBoxLayout* layout)
{
  createTimeView(layout, QtEventWeek::Daily);
}

void QtEventCalendarNavPanel::createTimeView(QVBoxLayout* layout, QtEventWeek::DisplayType type)
{
  bool const daily = type == QtEventWeek::Daily;
  auto* frame = new QFrame(mViewPanel);
  frame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  layout->addWidget(frame);
  auto* frameLayout = new QHBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  // The headers share the width as the columns below them do: the time column, the days, then the
  // room of the scroll bar.
  frameLayout->setSpacing(0);
  auto* corner = new QWidget(frame);
  frameLayout->addLayout(QtEventWeek::CreateColumns(frame, type, daily ? &mDailyColumns : &mWeeklyColumns));
  frameLayout->addWidget(corner);
  QtEventWeek* view = daily ? createNewEventDay() : createNewEventWeek();
  auto* scroll = new QScrollArea(mViewPanel);
  scroll->setWidgetResizable(true);
  scroll->setFrameStyle(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  scroll->setWidget(view);
  layout->addWidget(scroll, 1);
  // The space above the scroll bar, so that the headers line up with the columns below.
  int const barWidth = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
  corner->setFixedSize(barWidth, 18);
  corner->show();
  scroll->verticalScrollBar()->setValue(8 * QtEventTime::kPixelsPerHour);
  if (daily)
  {
    mDailyFrame = frame;
    mDailyView = view;
    mDailyScrollView = scroll;
  }
  else
  {
    mWeeklyFrame = frame;
    mWeeklyView = view;
    mWeeklyScrollView = scroll;
  }
}

QtEventCalendar* QtEventCalendarNavPanel::createNewEventCalendar()
{
  return new QtEventCalendar(mViewPanel, "mMonthlyView", mCompact);
}

QtEventWeek* QtEventCalendarNavPanel::createNewEventDay()
{
  return new QtEventWeek(this, QtEventWeek::Daily, mViewPanel, "mDailyView");
}

QtEventWeek* QtEventCalendarNavPanel::createNewEventWeek()
{
  return new QtEventWeek(this, QtEventWeek::Weekly, mViewPanel, "mWeeklyView");
}

int QtEventCalendarNavPanel::currentMonth() const
{
  return mMonth->currentIndex() + 1;
}

int QtEventCalendarNavPanel::currentYear() const
{
  return leadingNumber(mYear->currentText());
}

bool QtEventCalendarNavPanel::doesDayFallWithinWeek(int day) const
{
  return WeekChooser::DaysOf(*mWeek).contains(day);
}

void QtEventCalendarNavPanel::loadDays(bool keepSelection)
{
  int const remembered = mDay->currentIndex();
  QDate const first(currentYear(), currentMonth(), 1);
  int const days = first.isValid() ? first.daysInMonth() : 0;
  mDay->clear();
  for (int day = 1; day <= days; ++day)
    mDay->addItem(QString::number(day));
  mDayValidator->setRange(1, days);
  mDay->lineEdit()->setValidator(mDayValidator);
  if (keepSelection && remembered != -1)
  {
    int const todayDay = panelToday().day();
    if (remembered < days)
      mDay->setCurrentIndex(remembered);
    else if (todayDay <= days)
      mDay->setCurrentIndex(todayDay - 1);
    else
      mDay->setCurrentIndex(0);
  }
}

void QtEventCalendarNavPanel::step(bool forward)
{
  auto move = [forward](QComboBox* combo) { return forward ? QtComboBox::Next(combo) : QtComboBox::Previous(combo); };
  if (mDailyButton->isChecked())
  {
    move(mDay);
    mChosenDay = QDate(currentYear(), currentMonth(), leadingNumber(mDay->currentText()));
    updateDaysOfWeek();
    return;
  }
  if (mWeeklyButton->isChecked())
  {
    move(mWeek);
    updateDaysOfWeek();
    return;
  }
  if (move(mMonth))
    updateDatesForMonth();
  else if (move(mYear))
  {
    mMonth->setCurrentIndex(forward ? 0 : mMonth->count() - 1);
    updateDatesForMonth();
  }
}

void QtEventCalendarNavPanel::nextClicked()
{
  step(true);
}

void QtEventCalendarNavPanel::previousClicked()
{
  step(false);
}

void QtEventCalendarNavPanel::showView()
{
  bool const daily = mDailyButton->isChecked();
  bool const weekly = !daily && mWeeklyButton->isChecked();
  mDay->setVisible(daily);
  mDailyFrame->setVisible(daily);
  mDailyScrollView->setVisible(daily);
  mDailyView->setVisible(daily);
  mWeek->setVisible(weekly);
  mWeeklyFrame->setVisible(weekly);
  mWeeklyScrollView->setVisible(weekly);
  mWeeklyView->setVisible(weekly);
  mMonthlyView->setVisible(!daily && !weekly);
}

void QtEventCalendarNavPanel::showView(bool iOn)
{
  // Before initialize() there are no views to show.
  if (!mMonthlyView)
    return;
  // The day view opens on the day the member chose, else on today, not on the day number the
  // day chooser kept from another month.
  if (iOn && sender() == mDailyButton)
    showDay(mChosenDay.isValid() ? mChosenDay : panelToday());
  showView();
}

void QtEventCalendarNavPanel::showDay(QDate const& date)
{
  if (currentYear() != date.year() || currentMonth() != date.month())
  {
    QString const year = QString::number(date.year());
    int const listed = mYear->findText(year);
    if (listed >= 0)
      mYear->setCurrentIndex(listed);
    else
      mYear->setCurrentText(year);
    mMonth->setCurrentIndex(date.month() - 1);
    updateDatesForMonth();
  }
  if (mDay->currentIndex() != date.day() - 1)
    mDay->setCurrentIndex(date.day() - 1);
  else
    updateDaysOfWeek();
}

void QtEventCalendarNavPanel::dayActivated(int)
{
  mChosenDay = QDate(currentYear(), currentMonth(), leadingNumber(mDay->currentText()));
  updateDaysOfWeek();
}

void QtEventCalendarNavPanel::dayTextChanged(QString const&)
{
  updateDaysOfWeek();
}

void QtEventCalendarNavPanel::weekActivated(int)
{
  updateDaysOfWeek();
}

void QtEventCalendarNavPanel::monthActivated(int)
{
  updateDatesForMonth();
  updateDaysOfWeek();
}

void QtEventCalendarNavPanel::yearActivated(int)
{
  updateDatesForMonth();
  updateDaysOfWeek();
}

void QtEventCalendarNavPanel::displayDay(int iDay)
{
  if (mCompact)
    return;
  mChosenDay = QDate(currentYear(), currentMonth(), iDay);
  mDay->setCurrentIndex(iDay - 1);
  mDailyButton->setChecked(true);
  showView();
}

void QtEventCalendarNavPanel::displayEvent(long)
{
}

void QtEventCalendarNavPanel::updateDatesForMonth()
{
  if (!mMonthlyView)
    return;
  mMonthlyView->updateDatesForMonth(currentYear(), currentMonth(), mWeek);
  loadDays(true);
}

void QtEventCalendarNavPanel::updateDaysOfWeek()
{
  // The day chooser reports its text while the views are still being built.
  if (!mWeeklyView || !mDailyView)
    return;
  QDate date(currentYear(), currentMonth(), leadingNumber(mDay->currentText()));
  WeekChooser::Days const week = WeekChooser::DaysOf(*mWeek);
  bool const lastWeek = mWeek->count() > 0 && mWeek->currentIndex() == mWeek->count() - 1;
  mWeeklyView->updateCurrentWeek(date, week.first, week.last, mWeeklyColumns, lastWeek);
  mDailyView->updateCurrentDate(date, mDailyColumns);
}

void QtEventCalendarNavPanel::adjustTimeSizeTo(QtEventWeek::DisplayType type, int column, int width, int)
{
  if (column == 0)
    return;
  QObjectList const& headers = type == QtEventWeek::Daily ? mDailyColumns : mWeeklyColumns;
  if (column - 1 >= headers.size())
    return;
  // Resized, not held to the width: a width taken as a minimum would keep the view (and the window
  // around it) as wide as it ever was.
  auto* header = qobject_cast<QPushButton*>(headers.at(column - 1));
  if (header && !header->isHidden())
    header->resize(width, header->height());
}

void QtEventCalendarNavPanel::setCalendarName(char const* name)
{
  mCalendarName = QString::fromUtf8(name ? name : "");
}

void QtEventCalendarNavPanel::setCreatorName(char const* name)
{
  mCreatorName = QString::fromUtf8(name ? name : "");
}
