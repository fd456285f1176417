/*
 * Wraps a compact navigation panel in a dock of fixed size and links its month view to the main
 * panel and the tab window. A chosen day first carries the dock's year and month over to the main
 * panel, then the day itself. A request for a new event goes to the parent as a posted event, so
 * it is handled later.
 */
#include "calendar/views/MiniCalendarDockWindow.h"

#include "calendar/views/QuenbyCalendarNavPanel.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtEventCalendar.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <cstdint>

MiniCalendarDockWindow::MiniCalendarDockWindow(Place place, QWidget* parent, char const* name,
                                               QtEventCalendarNavPanel* mainPanel, Qt::WindowFlags f)
  : QDockWidget(parent, f)
  , mMainPanel(mainPanel)
  , mParent(parent)
  , mPanel(new QuenbyCalendarNavPanel(this, this, true))
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setFloating(place == Place::OutsideDock);
  // Comes before monthlyView() is used below. The panel's own view factories are virtual and
  // cannot be reached from its base constructor, hence the separate call.
  mPanel->initialize();
  for (QPushButton* button : {mPanel->mMonthlyButton, mPanel->mWeeklyButton, mPanel->mDailyButton})
    button->hide();
  QFont font = mPanel->mMonth->font();
  font.setPointSize(7);
  font.setFamily(QStringLiteral("Arial"));
  mPanel->mMonth->setFont(font);
  mPanel->mYear->setFont(font);
  setWidget(mPanel);
  // Measured only after the buttons are hidden and the small font is set, as both shrink the
  // panel.
  QSize const smallest = mPanel->minimumSizeHint();
  mPanel->setFixedSize(smallest);
  setMaximumSize(minimumSizeHint());
  mPanel->show();
  QtEventCalendar* const month = mPanel->monthlyView();
  connect(month, &QtEventCalendar::gotoDay, this, &MiniCalendarDockWindow::displayDay);
  connect(month, &QtEventCalendar::addEvent, this, &MiniCalendarDockWindow::addEventOnDay);
}

MiniCalendarDockWindow::~MiniCalendarDockWindow() = default;

void MiniCalendarDockWindow::displayDay(int day)
{
  if (!mMainPanel)
    return;
  // Compared before the boxes are set, because afterwards they would match. Setting an index in
  // code does not emit QComboBox's activated signal, so monthActivated() is called by hand below.
  // Indices are copied, not years, so both year boxes must list the same years.
  bool const otherMonth = mMainPanel->mYear->currentIndex() != mPanel->mYear->currentIndex() ||
                          mMainPanel->mMonth->currentIndex() != mPanel->mMonth->currentIndex();
  mMainPanel->mYear->setCurrentIndex(mPanel->mYear->currentIndex());
  mMainPanel->mMonth->setCurrentIndex(mPanel->mMonth->currentIndex());
  // The main panel's views and day list follow the month, as a choice in its own boxes does.
  if (otherMonth)
    mMainPanel->monthActivated(mMainPanel->mMonth->currentIndex());
  mMainPanel->displayDay(day);
}

void MiniCalendarDockWindow::addEventOnDay(int day)
{
  // The day number itself travels in the pointer, with nothing allocated behind it; the receiver
  // casts it back and must not dereference it.
  if (mParent)
    QApplication::postEvent(mParent, new LegacyCustomEvent(QuenbyCalendarNavPanel::kNewEventOnDayEvent,
                                                            reinterpret_cast<void*>(intptr_t(day))));
}
