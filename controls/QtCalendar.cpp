#include "controls/QtCalendar.h"
#include "controls/HolidayYear.h"

#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <QToolTip>

#include <cstring>

namespace
{

QDate calendarToday()
{
  return QDateTime::fromSecsSinceEpoch(PTime::Now()).date();
}

} // namespace

QtCalendar::QtCalendar(QWidget* parent, char const* name)
  : QWidget(parent)
  , m_menu(nullptr)
  , m_timer(nullptr)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  QDate const today = calendarToday();
  m_year = today.year() - 1900;
  m_month = today.month() - 1;
  m_day = today.day();
  setMouseTracking(true);
  m_timer = new QTimer(this);
  connect(m_timer, &QTimer::timeout, this, &QtCalendar::timerEvent);
  m_menu = new QMenu(this);
  m_menu->setObjectName(QStringLiteral("sevenMonthPopup"));
  connect(m_menu, &QMenu::triggered, this, [this](QAction* action) { monthMenuClicked(action->data().toInt()); });
  recomputeMonth();
}

QtCalendar::~QtCalendar() = default;

QString QtCalendar::MonthName(int month)
{
  static char const* const names[] = {"January", "February", "March",     "April",   "May",      "June",
                                      "July",    "August",   "September", "October", "November", "December"};
  return (month >= 0 && month < 12) ? QString::fromLatin1(names[month]) : QString();
}

QObject* QtCalendar::qObject()
{
  return this;
}

int QtCalendar::dayClass(int day) const
{
  return (day >= 1 && day <= 31) ? m_classes[day - 1] : 0;
}

QString QtCalendar::dayLabelText(int day) const
{
  return (day >= 1 && day <= 31) ? m_labels[day - 1] : QString();
}

void QtCalendar::recomputeMonth()
{
  QDate const first(m_year + 1900, m_month + 1, 1);
  m_daysInMonth = first.daysInMonth();
  if (m_day > m_daysInMonth)
    m_day = m_daysInMonth;
  m_date = QDate(m_year + 1900, m_month + 1, m_day);
  m_firstColumn = first.dayOfWeek() % 7;
  m_lastColumn = QDate(m_year + 1900, m_month + 1, m_daysInMonth).dayOfWeek() % 7;
  m_lastRow = (m_daysInMonth + m_firstColumn - 1) / 7;
  std::memset(m_classes, 0, sizeof m_classes);
  for (QString& label : m_labels)
    label.clear();
  emit classifyRequest(m_month, m_year, m_classes);
  emit dayLabelRequest(m_month, m_year, m_labels);
}

void QtCalendar::stepMonths(int count)
{
  int total = m_year * 12 + m_month + count;
  m_year = total >= 0 ? total / 12 : -((-total + 11) / 12);
  m_month = total - m_year * 12;
  recomputeMonth();
  update();
}

void QtCalendar::setDayLabel(QDate date, QString text)
{
  if (!date.isValid() || date.year() != m_year + 1900 || date.month() != m_month + 1)
    return;
  m_labels[date.day() - 1] = text;
  update();
}

void QtCalendar::initDayColor()
{
  emit classifyRequest(m_month, m_year, m_classes);
}

void QtCalendar::initDayLabel()
{
  emit dayLabelRequest(m_month, m_year, m_labels);
}

void QtCalendar::onDayClicked(char* text)
{
  ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Information"), QString::fromUtf8(text));
}

bool QtCalendar::onCaption(QPoint p) const
{
  int const w = width() - 1;
  return p.x() >= 21 && p.x() < w - 19 && p.y() >= 1 && p.y() <= 19;
}

bool QtCalendar::onLeftArrow(QPoint p) const
{
  return p.x() >= 10 && p.x() <= 20 && p.y() >= 5 && p.y() <= 15;
}

bool QtCalendar::onRightArrow(QPoint p) const
{
  int const w = width() - 1;
  return p.x() >= w - 19 && p.x() <= w - 9 && p.y() >= 5 && p.y() <= 15;
}

int QtCalendar::dayAt(QPoint p) const
{
  if (m_cellWidth <= 0 || m_cellHeight <= 0 || p.y() <= m_cellHeight + kCaptionHeight || p.x() < 0)
    return 0;
  int const row = (p.y() - m_cellHeight - kCaptionHeight) / m_cellHeight;
  int const column = p.x() / m_cellWidth;
  if (row < 0 || row > m_lastRow || column > 6)
    return 0;
  if ((row == 0 && column < m_firstColumn) || (row == m_lastRow && column > m_lastColumn))
    return 0;
  return row * 7 - m_firstColumn + column + 1;
}

void QtCalendar::mousePressEvent(QMouseEvent* event)
{
  QPoint const p = event->position().toPoint();
  if (onCaption(p))
  {
    prepPopup();
    QList<QAction*> const actions = m_menu->actions();
    QPoint const at = mapToGlobal(p + QPoint(0, 8));
    m_menu->popup(at, actions.size() > 3 ? actions.at(3) : nullptr);
    return;
  }
  bool const left = onLeftArrow(p);
  if (left || onRightArrow(p))
  {
    if (left && m_month == 0 && m_year < 71)
      return;
    m_firstTick = true;
    m_forward = !left;
    m_timer->start(kFirstRepeatMs);
    stepMonths(left ? -1 : 1);
    return;
  }
  int const d = dayAt(p);
  if (d > 0)
  {
    m_day = d;
    m_date = QDate(m_year + 1900, m_month + 1, d);
    emit pressed(m_date, QRect());
  }
}

void QtCalendar::mouseReleaseEvent(QMouseEvent*)
{
  m_timer->stop();
}

void QtCalendar::mouseMoveEvent(QMouseEvent* event)
{
  QPoint const p = event->position().toPoint();
  setCursor((dayAt(p) > 0 || onCaption(p)) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void QtCalendar::timerEvent()
{
  if (m_firstTick)
  {
    m_firstTick = false;
    m_timer->start(kRepeatMs);
  }
  stepMonths(m_forward ? 1 : -1);
}

void QtCalendar::prepPopup()
{
  m_menu->clear();
  for (int id = 1; id <= 7; ++id)
  {
    int const total = m_year * 12 + m_month + id - 4;
    int const year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    int const month = total - year * 12;
    QAction* action = m_menu->addAction(QStringLiteral("%1 %2").arg(MonthName(month)).arg(year + 1900));
    action->setData(id);
  }
  m_menu->setFixedWidth(100);
}

void QtCalendar::monthMenuClicked(int id)
{
  if (id >= 1 && id <= 7 && id != 4)
    stepMonths(id - 4);
}

QString QtCalendar::toolTipAt(QPoint p)
{
  int const d = dayAt(p);
  if (d <= 0)
    return QString();
  char buffer[100] = {};
  emit dayLabel(m_month, d, m_year + 1900, buffer);
  buffer[sizeof buffer - 1] = '\0';
  QString tip = QStringLiteral("%1 %2, %3").arg(MonthName(m_month)).arg(d).arg(m_year + 1900);
  if (buffer[0])
    tip += QLatin1Char('\n') + QString::fromUtf8(buffer);
  return tip;
}

bool QtCalendar::event(QEvent* event)
{
  if (event->type() == QEvent::ToolTip)
  {
    auto* help = static_cast<QHelpEvent*>(event);
    QString const tip = toolTipAt(help->pos());
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, this, QRect(help->pos() - QPoint(5, 5), QSize(10, 10)));
    return true;
  }
  return QWidget::event(event);
}

void QtCalendar::paintEvent(QPaintEvent*)
{
  int const w = width() - 1;
  int const h = height() - 21;
  m_cellWidth = w / 7;
  m_cellHeight = h / (m_lastRow + 2);
  int const gridWidth = 7 * m_cellWidth;
  int const gridHeight = (m_lastRow + 2) * m_cellHeight + kCaptionHeight;

  QPainter painter(this);
  painter.fillRect(0, 0, gridWidth, gridHeight, Qt::white);
  painter.fillRect(0, 0, gridWidth, kCaptionHeight, Qt::lightGray);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, gridWidth, gridHeight);

  painter.setFont(QFont(QStringLiteral("Helvetica"), 10, QFont::Bold));
  painter.drawText(QRect(QPoint(0, 0), QPoint(w - 1, 19)), Qt::AlignCenter,
                   QStringLiteral("%1, %2").arg(MonthName(m_month)).arg(m_year + 1900));

  static char const* const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  painter.setFont(QFont(QStringLiteral("Helvetica"), 8));
  for (int i = 0; i < 7; ++i)
    painter.drawText(QRect(QPoint(i * m_cellWidth + 2, 20), QPoint(i * m_cellWidth + 1 + m_cellWidth, m_cellHeight + 19)),
                     Qt::AlignCenter, QString::fromLatin1(dayNames[i]));

  static QColor const classColours[] = {QColor(), Qt::gray, Qt::red, Qt::blue, Qt::yellow};
  for (int d = 1; d <= m_daysInMonth; ++d)
  {
    int const c = (m_firstColumn + d - 1) % 7;
    int const r = (m_firstColumn + d - 1) / 7;
    int const left = c * m_cellWidth;
    int const top = (r + 1) * m_cellHeight + kCaptionHeight;
    int const cls = m_classes[d - 1];
    if (cls >= Grey && cls <= Yellow)
      painter.fillRect(left + 1, top, m_cellWidth - 1, m_cellHeight, classColours[cls]);
    if (d == m_day)
    {
      painter.setPen(Qt::blue);
      painter.setBrush(Qt::blue);
      painter.drawEllipse(left + 3 * m_cellWidth / 4, top, m_cellWidth / 4, m_cellHeight / 4);
      painter.setBrush(Qt::NoBrush);
    }
    painter.setPen(Qt::black);
    painter.drawText(QRect(left + m_cellWidth / 2, top, m_cellWidth / 2, m_cellHeight / 2), Qt::AlignRight,
                     QString::number(d));
    if (!m_labels[d - 1].isEmpty())
    {
      painter.setPen(Qt::blue);
      painter.drawText(QRect(QPoint(left, top + 8), QPoint(left + m_cellWidth - 1, top + m_cellHeight - 1)),
                       Qt::AlignCenter, m_labels[d - 1]);
      painter.setPen(Qt::black);
    }
  }

  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygon({QPoint(10, 10), QPoint(20, 15), QPoint(20, 5)}));
  painter.drawPolygon(QPolygon({QPoint(w - 10, 10), QPoint(w - 20, 15), QPoint(w - 20, 5)}));
  painter.setBrush(Qt::NoBrush);

  for (int i = 1; i <= 6; ++i)
    painter.drawLine(i * m_cellWidth, kCaptionHeight, i * m_cellWidth, gridHeight);
  for (int r = 0; r <= m_lastRow + 1; ++r)
    painter.drawLine(0, r * m_cellHeight + kCaptionHeight, gridWidth, r * m_cellHeight + kCaptionHeight);
}

void QtCalendar::slotClearAll()
{
  for (int i = 0; i < m_daysInMonth; ++i)
    m_labels[i].clear();
  update();
}

void QtCalendar::slotDayClassify(int month, int year, char* classes)
{
  HolidayYear const table(year);
  for (int i = 0; i < table.daysInMonth(month); ++i)
  {
    int const type = table.dayType(month, i);
    if (type == HolidayYear::Weekend)
      classes[i] = Grey;
    else if (type == HolidayYear::Holiday || type == HolidayYear::ObservedHoliday)
      classes[i] = Red;
  }
}

void QtCalendar::slotDayLabel(int month, int year, QString* labels)
{
  HolidayYear const table(year);
  for (int i = 0; i < table.daysInMonth(month); ++i)
    if (table.dayType(month, i) == HolidayYear::WorkingDay)
      labels[i] = QStringLiteral("8:00");
}

void QtCalendar::slotGroupDayLabel(int, int, QString*)
{
}

void QtCalendar::slotStandardWorkWeek()
{
  slotDayLabel(m_month, m_year, m_labels);
  update();
}
