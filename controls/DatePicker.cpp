#include "controls/DatePicker.h"

#include "controls/QtDateEdit.h"

#include "utility/PTime.h"

#include "platform/modal/ModalQuestion.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

#include <cstring>

namespace
{

char const* const pickerMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
char const* const pickerWeekdayNames[] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};

// Sunday 0 to Saturday 6.
int pickerWeekday(QDate const& date)
{
  return date.dayOfWeek() % 7;
}

} // namespace

DatePicker::DatePicker(QWidget* parent, QtDateEdit* dateEdit, QDate const& start, char const* name,
                       Qt::WindowFlags flags)
  : QDialog(parent, flags | Qt::Popup)
  , m_timer(new QTimer(this))
  , m_dateEdit(dateEdit)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setModal(true);
  setFrom(start.isValid() ? start : QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  setFixedWidth(kFixedWidth);
  setMouseTracking(true);
  connect(m_timer, &QTimer::timeout, this, qOverload<>(&DatePicker::timerEvent));
}

DatePicker::~DatePicker() = default;

void DatePicker::run()
{
  QDate shown = m_dateEdit->date();
  setFrom(shown.isValid() ? shown : QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  layOutMonth();
  ModalQuestion::Run(this);
}

QDate DatePicker::date() const
{
  return m_date;
}

int DatePicker::lastRow() const
{
  return m_lastRow;
}

void DatePicker::setFrom(QDate const& date)
{
  m_year = date.year() - 1900;
  m_month = date.month() - 1;
  m_day = date.day();
  m_date = date;
}

void DatePicker::layOutMonth()
{
  QDate const first(m_year + 1900, m_month + 1, 1);
  m_daysInMonth = first.daysInMonth();
  m_firstColumn = pickerWeekday(first);
  m_lastColumn = pickerWeekday(first.addDays(m_daysInMonth - 1));
  m_lastRow = (m_daysInMonth + m_firstColumn - 1) / 7;
  std::memset(m_classes, PlainDay, sizeof m_classes);
  emit classifyRequest(m_month, m_year, m_classes);
  resize(width(), 80 + 15 * m_lastRow);
}

void DatePicker::stepMonth(int direction)
{
  QDate const first = QDate(m_year + 1900, m_month + 1, 1).addMonths(direction);
  QDate const date = QtDateEdit::MakeDate(first.year(), first.month(), qMin(m_day, first.daysInMonth()));
  if (date.isValid())  // not beyond the calendar's first or last month
    setFrom(date);
}

int DatePicker::cellWidth() const
{
  return width() / 7;
}

DatePicker::Cell DatePicker::cellAt(QPoint const& at) const
{
  if (at.y() < 36 || at.x() < 0)
    return {};
  Cell const cell{(at.y() - 35) / 15, at.x() / cellWidth()};
  if (cell.row > m_lastRow || cell.column > 6 || (cell.row == 0 && cell.column < m_firstColumn) ||
      (cell.row == m_lastRow && cell.column > m_lastColumn))
    return {};
  return cell;
}

int DatePicker::dayOf(Cell const& cell) const
{
  return cell.row * 7 - m_firstColumn + cell.column + 1;
}

bool DatePicker::onLeftArrow(QPoint const& at) const
{
  return at.x() >= 10 && at.x() <= 20 && at.y() >= 5 && at.y() <= 15;
}

bool DatePicker::onRightArrow(QPoint const& at) const
{
  return at.x() >= width() - 20 && at.x() <= width() - 10 && at.y() >= 5 && at.y() <= 15;
}

bool DatePicker::onClear(QPoint const& at) const
{
  return at.x() >= 0 && at.x() <= width() && at.y() >= height() - 25 && at.y() <= height();
}

void DatePicker::choose(QDate const& date)
{
  m_dateEdit->setDate(date);
  m_hover = {};
  accept();
}

void DatePicker::mousePressEvent(QMouseEvent* event)
{
  QPoint const at = event->position().toPoint();
  if (!rect().contains(at)) {
    QDialog::mousePressEvent(event);  // a pop-up closes on a press outside it
    return;
  }
  if (onLeftArrow(at) || onRightArrow(at)) {
    m_firstTick = true;
    m_direction = onLeftArrow(at) ? -1 : 1;
    m_timer->start(kRepeatDelay);
    stepMonth(m_direction);
    m_dateEdit->setDate(m_date);
    layOutMonth();
    update();
    return;
  }
  if (onClear(at)) {
    choose(QDate());
    return;
  }
  Cell const cell = cellAt(at);
  if (cell.row < 0)
    return;
  QDate const chosen = QtDateEdit::MakeDate(m_year + 1900, m_month + 1, dayOf(cell));
  if (!chosen.isValid())  // a day before the calendar's first
    return;
  setFrom(chosen);
  choose(chosen);
}

void DatePicker::mouseReleaseEvent(QMouseEvent*)
{
  m_timer->stop();
}

void DatePicker::timerEvent()
{
  if (m_firstTick) {
    m_firstTick = false;
    m_timer->start(kRepeatInterval);
  }
  stepMonth(m_direction);
  layOutMonth();
  update();
}

void DatePicker::mouseMoveEvent(QMouseEvent* event)
{
  Cell const cell = cellAt(event->position().toPoint());
  if (cell == m_hover)
    return;
  m_hover = cell;
  update();
}

bool DatePicker::event(QEvent* event)
{
  if (event->type() != QEvent::ToolTip)
    return QDialog::event(event);
  auto* help = static_cast<QHelpEvent*>(event);
  QPoint const at = help->pos();
  if (onClear(at)) {
    QToolTip::showText(help->globalPos(), tr("Click this button to clear the date."), this,
                       QRect(0, height() - 25, width(), 25));
    return true;
  }
  Cell const cell = cellAt(at);
  if (cell.row < 0) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  int const day = dayOf(cell);
  char label[100] = {};
  emit dayLabel(m_month, day, m_year + 1900, label);
  label[sizeof label - 1] = '\0';
  QString text =
    QStringLiteral("%1 %2, %3").arg(QString::fromLatin1(pickerMonthNames[m_month])).arg(day).arg(m_year + 1900);
  if (label[0])
    text += QLatin1Char('\n') + QString::fromUtf8(label);
  QToolTip::showText(help->globalPos(), text, this, QRect(at - QPoint(5, 5), QSize(10, 10)));
  return true;
}

void DatePicker::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  int const w = width();
  int const h = height();
  int const cw = cellWidth();

  painter.fillRect(rect(), Qt::white);
  painter.fillRect(QRect(0, 0, w, 20), Qt::yellow);
  painter.setPen(Qt::black);
  painter.drawLine(0, 0, w - 1, 0);
  painter.drawLine(0, 0, 0, h - 1);
  painter.drawLine(w - 1, 0, w - 1, h - 1);

  // The caption in Helvetica 10 bold, smaller where the font that stands in for it would run into the
  // arrows (a wider face than Helvetica on some desktops).
  QString const title =
    QStringLiteral("%1, %2").arg(QString::fromLatin1(pickerMonthNames[m_month])).arg(m_year + 1900);
  QFont caption(QStringLiteral("Helvetica"), 10);
  caption.setBold(true);
  while (caption.pointSize() > 6 && QFontMetrics(caption).horizontalAdvance(title) > w - 2 * 23)
    caption.setPointSize(caption.pointSize() - 1);
  painter.setFont(caption);
  painter.drawText(QRect(QPoint(0, 0), QPoint(w - 1, 19)), Qt::AlignCenter, title);
  caption.setPointSize(10);
  painter.setFont(caption);

  painter.drawText(QRect(QPoint(0, h - 25), QPoint(w - 1, h - 1)), Qt::AlignCenter, tr("Clear"));
  QPen pen(palette().color(QPalette::Midlight), 2);
  painter.setPen(pen);
  painter.drawLine(1, h - 25, 1, h - 1);
  painter.drawLine(1, h - 25, w - 1, h - 25);
  pen.setColor(palette().color(QPalette::Dark));
  painter.setPen(pen);
  painter.drawLine(1, h - 1, w - 1, h - 1);
  painter.drawLine(w - 1, h - 25, w - 1, h - 1);

  painter.setPen(Qt::black);
  painter.setFont(QFont(QStringLiteral("Helvetica"), 8));
  for (int column = 0; column < 7; ++column)
    painter.drawText(QRect(QPoint(2 + column * cw, 20), QPoint(1 + (column + 1) * cw, 34)), Qt::AlignCenter,
                     QString::fromLatin1(pickerWeekdayNames[column]));

  for (int day = 1; day <= m_daysInMonth; ++day) {
    int const place = m_firstColumn + day - 1;
    int const x = place % 7 * cw;
    int const y = place / 7 * 15;
    if (m_classes[day - 1] == GreyDay)
      painter.fillRect(x + 4, y + 36, 13, 13, Qt::gray);
    else if (m_classes[day - 1] == RedDay)
      painter.fillRect(x + 4, y + 36, 13, 13, Qt::red);
    painter.setPen(Qt::black);
    if (day == m_day) {
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(x + 3, y + 35, 14, 14);
    }
    painter.drawText(QRect(QPoint(x + 3, y + 35), QPoint(x + 17, y + 49)), Qt::AlignCenter, QString::number(day));
  }

  if (m_hover.row >= 0) {
    int const x = m_hover.column * cw;
    int const y = m_hover.row * 15;
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(x + 3, y + 35, x + 17, y + 35);
    painter.drawLine(x + 3, y + 35, x + 3, y + 49);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(x + 17, y + 35, x + 17, y + 49);
    painter.drawLine(x + 3, y + 49, x + 17, y + 49);
  }

  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  QPoint const left[] = {QPoint(10, 10), QPoint(20, 15), QPoint(20, 5)};
  QPoint const right[] = {QPoint(w - 10, 10), QPoint(w - 20, 15), QPoint(w - 20, 5)};
  painter.drawPolygon(left, 3);
  painter.drawPolygon(right, 3);
}
