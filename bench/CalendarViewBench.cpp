// The calendar's navigation panel refilled with 5,000 events of 40 calendars in the order the tab
// window keeps (every event out of the three views, then per calendar its colours and, for each of
// its events, shouldEventDisplay and the month, week and day placements), until the month view is
// painted, against a plain QWidget whose paintEvent draws the same 5,000 labelled, coloured
// rectangles into a 7 x 6 grid; both offscreen and shown at the tab's size. The events are task
// summaries of a scratch Marlobase2, spread over the shown month.
#include "bench/BenchSession.h"
#include "bench/OffscreenBench.h"
#include "calendar/views/QuenbyCalendarNavPanel.h"
#include "controls/QtEventCalendar.h"
#include "controls/QtEventDate.h"
#include "objects/model/SmartTransaction.h"
#include "utility/PTime.h"
#include "workflowdata/model/TaskSummary.h"

#include <QApplication>
#include <QDate>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
constexpr int kCalendars = 40;
constexpr int kEventsPerCalendar = 125;
constexpr int kEvents = kCalendars * kEventsPerCalendar;
constexpr int kRepetitions = 5;

struct Calendar
{
  unsigned long font;
  unsigned long back;
  std::vector<xcptref<TaskSummary>> events;
};

// The month the panel shows at its start (the current one), and the events spread over its days.
class Setup
{
public:
  Setup()
  {
    QDate const today = QDate::currentDate();
    year = today.year();
    month = today.month();
    days = today.daysInMonth();
    SmartTransaction making(bench.session);
    holder = new SmartObject();
    for (int c = 0; c < kCalendars; ++c) {
      Calendar calendar{(unsigned long)(c * 0x030507) & 0x3f3f3fu, 0xfff7e5u - (unsigned long)(c * 0x050301), {}};
      for (int i = 0; i < kEventsPerCalendar; ++i) {
        int const n = c * kEventsPerCalendar + i;
        xcptref<TaskSummary> const summary(new TaskSummary());
        modify(summary)->setValue(TaskSummary::kTaskID, uint32_t(1000 + n));
        modify(summary)->setTaskName(("Event " + std::to_string(n)).c_str());
        PTime due;
        due.buildDateTime(uint32_t(year), uint32_t(month), uint32_t(1 + n % days), uint32_t(8 + n % 10),
                          uint32_t((n * 7) % 60), 0);
        modify(summary)->setDueDate(due);
        modify(summary)->setValue(TaskSummary::kEstimatedTimeInHours, float(0.5 + (n % 4) * 0.25));
        modify(holder)->addChild(std::to_string(n).c_str(), xcptref<SmartObject>(summary));
        calendar.events.push_back(summary);
      }
      calendars.push_back(calendar);
    }
  }

  ~Setup()
  {
    calendars.clear();
    SmartTransaction removing(bench.session);
    modify(holder)->shatter();
  }

  Setup(Setup const&) = delete;
  Setup& operator=(Setup const&) = delete;

  BenchSession bench{"CalendarViewBench"};
  xcptref<SmartObject> holder;
  std::vector<Calendar> calendars;
  int year = 0;
  int month = 0;
  int days = 0;
};

std::unique_ptr<Setup> shared;

void RefillNavigationPanel(benchmark::State& state)
{
  QWidget owner;
  auto panel = std::make_unique<QuenbyCalendarNavPanel>(&owner, nullptr, false);
  panel->initialize();
  panel->resize(900, 640);
  panel->show();
  QApplication::processEvents();
  if (panel->currentYear() != shared->year || panel->currentMonth() != shared->month) {
    state.SkipWithError("the panel does not show the current month");
    return;
  }
  // Each refill takes out what the one before placed.
  auto refill = [&panel] {
    panel->monthlyView()->removeAllEvents();
    panel->weeklyView()->removeAllEvents();
    panel->dailyView()->removeAllEvents();
    panel->setCalendarName("Team");
    panel->setCreatorName("jo");
    for (Calendar const& calendar : shared->calendars) {
      panel->setCurrentColors(calendar.font, calendar.back);
      for (xcptref<TaskSummary> const& summary : calendar.events)
        if (panel->shouldEventDisplay(summary)) {
          panel->addEventToMonth(summary);
          panel->addEventToWeek(summary);
          panel->addEventToDay(summary);
        }
    }
    QApplication::processEvents();
  };
  refill();
  for (auto _ : state) {
    refill();
    panel->monthlyView()->repaint();
    state.PauseTiming();
    int placed = 0;
    for (int day = 1; day <= shared->days; ++day)
      placed += panel->monthlyView()->getDate(day)->eventCount();
    state.ResumeTiming();
    if (placed != kEvents) {
      state.SkipWithError("the month view lost events");
      break;
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
}

// The same events as rectangles of their calendars' colours with their labels, in a 7 x 6 grid.
class RawMonth : public QWidget
{
public:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    int const cellWidth = width() / 7;
    int const cellHeight = height() / 6;
    int const firstColumn = QDate(shared->year, shared->month, 1).dayOfWeek() % 7;
    std::vector<int> filled(size_t(shared->days) + 1, 0);
    QFont font(QStringLiteral("Lucida Console"), 8);
    font.setUnderline(true);
    painter.setFont(font);
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 7; ++column)
        painter.drawRect(column * cellWidth, row * cellHeight, cellWidth - 1, cellHeight - 1);
    for (Calendar const& calendar : shared->calendars) {
      QColor const back(QRgb(0xff000000u | calendar.back));
      QColor const text(QRgb(0xff000000u | calendar.font));
      for (xcptref<TaskSummary> const& summary : calendar.events) {
        PTime const start = QuenbyCalendarNavPanel::EventStart(*summary.operator->(), nullptr);
        int const day = int(start.getDayOfMonth());
        int const cell = firstColumn + day - 1;
        QRect const box((cell % 7) * cellWidth + 1, (cell / 7) * cellHeight + 14 + 12 * filled[size_t(day)]++,
                        cellWidth - 3, 11);
        painter.fillRect(box, back);
        painter.setPen(text);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::asprintf("%u:%02u %s", start.getHour(), start.getMinute(),
                                           summary->getTaskName().getConst()));
      }
    }
  }
};

void PaintRawMonth(benchmark::State& state)
{
  RawMonth month;
  month.resize(900, 640);
  month.show();
  QApplication::processEvents();
  for (auto _ : state) {
    month.repaint();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kEvents);
}

BENCHMARK(RefillNavigationPanel)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
BENCHMARK(PaintRawMonth)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
  return RunOffscreenAndCompare(
    argc, argv, shared,
    {{"calendar views refill of 5,000 events against QPainter (>= 0.1)",
      "RefillNavigationPanel", "PaintRawMonth"}});
}
