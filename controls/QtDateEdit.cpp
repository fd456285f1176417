#include "controls/QtDateEdit.h"

#include "controls/DatePicker.h"
#include "controls/DateValidator.h"
#include "controls/QtDateLineEdit.h"

#include "utility/PTime.h"

#include <qdrawutil.h>
#include <QDateTime>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

char QtDateEdit::Mseparator = QtDateEdit::kDefaultSeparator;

namespace
{

// Reads a date text: month, day and year between separators (empty pieces skipped), each the value of
// its leading digits. `rewrite` tells whether a two-digit year was windowed, so that the text should
// be shown in full.
QDate readDateText(QString const& text, bool* rewrite)
{
  QStringList const tokens = text.split(QLatin1Char(QtDateEdit::GetSeparator()), Qt::SkipEmptyParts);
  int const month = tokens.size() > 0 ? DateValidator::LeadingNumber(tokens[0]) : 0;
  int const day = tokens.size() > 1 ? DateValidator::LeadingNumber(tokens[1]) : 0;
  int year = tokens.size() > 2 ? DateValidator::LeadingNumber(tokens[2]) : -1;
  *rewrite = false;
  if (year >= 0 && year <= 99) {
    year += year <= 50 ? 2000 : 1900;
    *rewrite = true;
  }
  return QtDateEdit::MakeDate(year, month, day);
}

} // namespace

QtDateEdit::QtDateEdit(QWidget* parent, char const* name, QDate date)
  : QWidget(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  m_lineEdit = new QtDateLineEdit(this);
  m_validator = new DateValidator(this);
  m_lineEdit->setValidator(m_validator);

  connect(m_lineEdit, &QLineEdit::returnPressed, this, &QtDateEdit::slotNewText);
  connect(m_lineEdit, &QtDateLineEdit::increaseDay, this, &QtDateEdit::slotIncreaseDay);
  connect(m_lineEdit, &QtDateLineEdit::decreaseDay, this, &QtDateEdit::slotDecreaseDay);
  connect(m_lineEdit, &QtDateLineEdit::increaseMonth, this, &QtDateEdit::slotIncreaseMonth);
  connect(m_lineEdit, &QtDateLineEdit::decreaseMonth, this, &QtDateEdit::slotDecreaseMonth);
  connect(m_lineEdit, &QtDateLineEdit::increaseYear, this, &QtDateEdit::slotIncreaseYear);
  connect(m_lineEdit, &QtDateLineEdit::decreaseYear, this, &QtDateEdit::slotDecreaseYear);

  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(m_lineEdit);
  m_lineEdit->installEventFilter(this);
  setMinimumHeight(22);
  fitWidthToText();
  // The button's ground, also where the control sits on a table cell.
  setAutoFillBackground(true);

  m_date = IsValidDate(date) ? date : QDate();
  m_lineEdit->setText(FormatDate(m_date));
}

QtDateEdit::~QtDateEdit() = default;

QDate QtDateEdit::MakeDate(int year, int month, int day)
{
  if (!QDate::isValid(year, month, day))
    return QDate();
  QDate const date(year, month, day);
  return IsValidDate(date) ? date : QDate();
}

bool QtDateEdit::IsValidDate(QDate const& date)
{
  static QDate const first(1752, 9, 14);
  static QDate const last(8000, 12, 31);
  return date.isValid() && date >= first && date <= last;
}

QString QtDateEdit::FormatDate(QDate const& date)
{
  QString const separator{QLatin1Char(Mseparator)};
  if (!IsValidDate(date))
    return QStringLiteral("??%1??%1????").arg(separator);
  return QStringLiteral("%1%2%3%4%5")
    .arg(QString::number(date.month()), separator, QString::number(date.day()), separator,
         QString::number(date.year()));
}

QDate QtDateEdit::date() const
{
  bool rewrite = false;
  QDate const date = readDateText(m_lineEdit->text(), &rewrite);
  if (rewrite)
    m_lineEdit->setText(FormatDate(date));
  return date;
}

QByteArray QtDateEdit::getDate() const
{
  return m_lineEdit->text().toUtf8();
}

void QtDateEdit::setDate(QDate date)
{
  QDate const shown = this->date();
  if (!IsValidDate(date))
    date = QDate();
  QString const text = FormatDate(date);
  m_date = date;
  if (shown != date) {
    m_lineEdit->setText(text);
    emit valueChanged(date);
  } else if (!date.isValid() && m_lineEdit->text() != text) {
    // A text that is no date (2/30/2007) shows question marks once no date is asked for.
    m_lineEdit->setText(text);
  }
}

void QtDateEdit::setDateUnknown()
{
  setDate(QDate());
}

uint32_t QtDateEdit::getYMD() const
{
  return GetAsYMD(date());
}

void QtDateEdit::setYMD(uint32_t ymd)
{
  setDate(GetFromYMD(ymd));
}

uint32_t QtDateEdit::GetAsYMD(QDate const& date)
{
  if (!IsValidDate(date))
    return 0;
  return uint32_t(date.year()) * 10000 + uint32_t(date.month()) * 100 + uint32_t(date.day());
}

QDate QtDateEdit::GetFromYMD(uint32_t ymd)
{
  if (ymd == 0)
    return QDate();
  return MakeDate(int(ymd / 10000), int(ymd / 100 % 100), int(ymd % 100));
}

char QtDateEdit::GetSeparator()
{
  return Mseparator;
}

void QtDateEdit::SetSeparator(char separator)
{
  Mseparator = separator;
}

DateValidator* QtDateEdit::validator() const
{
  return m_validator;
}

QObject* QtDateEdit::qObject()
{
  return this;
}

void QtDateEdit::selectDateSection()
{
  m_lineEdit->setSectionSelected(0);
}

void QtDateEdit::selectMonthSection()
{
  m_lineEdit->setSectionSelected(1);
}

void QtDateEdit::selectYearSection()
{
  m_lineEdit->setSectionSelected(2);
}

void QtDateEdit::slotClassifyRequest(int month, int year, char* classes)
{
  emit classifyRequest(month, year, classes);
}

void QtDateEdit::slotDayLabel(int month, int day, int year, char* label)
{
  emit dayLabel(month, day, year, label);
}

void QtDateEdit::announceTypedDate()
{
  QDate const typed = date();
  if (typed.isValid() && typed != m_date) {
    m_date = typed;
    emit valueChanged(typed);
  }
}

void QtDateEdit::slotNewText()
{
  announceTypedDate();
}

void QtDateEdit::step(QDate (*move)(QDate const&))
{
  QDate const shown = date();
  if (shown.isValid())
    setDate(move(shown));
}

void QtDateEdit::slotDecreaseDay()
{
  step([](QDate const& date) { return date.addDays(-1); });
}

void QtDateEdit::slotDecreaseMonth()
{
  step([](QDate const& date) { return date.addMonths(-1); });
}

void QtDateEdit::slotDecreaseYear()
{
  step([](QDate const& date) { return date.addYears(-1); });
}

void QtDateEdit::slotIncreaseDay()
{
  step([](QDate const& date) { return date.addDays(1); });
}

void QtDateEdit::slotIncreaseMonth()
{
  step([](QDate const& date) { return date.addMonths(1); });
}

void QtDateEdit::slotIncreaseYear()
{
  step([](QDate const& date) { return date.addYears(1); });
}

bool QtDateEdit::eventFilter(QObject* object, QEvent* event)
{
  if (object == m_lineEdit && event->type() == QEvent::FocusOut)
    announceTypedDate();
  return QWidget::eventFilter(object, event);
}

void QtDateEdit::mousePressEvent(QMouseEvent* event)
{
  QPoint const at = event->position().toPoint();
  if (!(at.x() > width() - kButtonWidth && at.x() < width() && at.y() > 0 && at.y() < height())) {
    QWidget::mousePressEvent(event);
    return;
  }
  auto* picker = new DatePicker(this, this, QDateTime::fromSecsSinceEpoch(PTime::Now()).date(), nullptr,
                                Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &DatePicker::classifyRequest, this, &QtDateEdit::slotClassifyRequest);
  connect(picker, &DatePicker::dayLabel, this, &QtDateEdit::slotDayLabel);
  picker->setGeometry(QRect(m_lineEdit->mapToGlobal(QPoint(0, m_lineEdit->height())), m_lineEdit->size()));
  // Runs modally until a day or "Clear" is chosen or the user presses outside; then it is gone.
  picker->run();
}

void QtDateEdit::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  int const w = width();
  int const h = height();
  qDrawShadePanel(&painter, rect(), palette(), false, 1, nullptr);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::black);
  QPoint const arrow[] = {QPoint(w - 19, 5), QPoint(w - 8, 5), QPoint(w - 13, h - 11)};
  painter.drawPolygon(arrow, 3);
  qDrawShadeLine(&painter, w - 18, h - 7, w - 7, h - 7, palette(), false, 1, 1);
}

void QtDateEdit::fitWidthToText()
{
  setMinimumWidth(qMax(100, m_lineEdit->widthShowingWholeDate() + kButtonWidth));
}

void QtDateEdit::changeEvent(QEvent* event)
{
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
    fitWidthToText();
}

void QtDateEdit::resizeEvent(QResizeEvent*)
{
  m_lineEdit->setGeometry(0, 0, width() - kButtonWidth, height());
}
