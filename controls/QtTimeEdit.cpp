#include "controls/QtTimeEdit.h"

#include "utility/PTime.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTimerEvent>

#include <algorithm>
#include <climits>
#include <optional>

namespace
{

QTime wholeSeconds(QTime const& time)
{
  return QTime(time.hour(), time.minute(), time.second());
}

// Reads a number as C's "%d" (or "%2d" with a width) does at `at`: blanks, a sign, digits; moves `at`
// past it. None when no digit is there.
std::optional<int> scanTimeNumber(QString const& text, qsizetype& at, int width = 0)
{
  while (at < text.size() && text[at].isSpace())
    ++at;
  qsizetype const end = width > 0 ? qMin(text.size(), at + width) : text.size();
  bool negative = false;
  if (at < end && (text[at] == u'-' || text[at] == u'+'))
    negative = text[at++] == u'-';
  long long value = 0;
  int digits = 0;
  for (; at < end && text[at] >= u'0' && text[at] <= u'9'; ++at, ++digits)
    value = qMin(value * 10 + (text[at].unicode() - u'0'), 1LL << 40);
  if (digits == 0)
    return std::nullopt;
  value = negative ? -value : value;
  return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Reads "h", "h:mm" or "h:mm:ss" (as many fields as the word has colons plus one; minutes and seconds
// of at most two digits each; whatever follows is ignored).
std::optional<QTime> readTwelveHourTime(QString const& word, bool afternoon)
{
  int const fields = int(word.count(u':')) + 1;
  if (fields > 3)
    return std::nullopt;
  int values[3] = {0, 0, 0};
  qsizetype at = 0;
  for (int field = 0; field < fields; ++field) {
    if (field > 0) {
      if (at >= word.size() || word[at] != u':')
        return std::nullopt;
      ++at;
    }
    std::optional<int> const value = scanTimeNumber(word, at, field == 0 ? 0 : 2);
    if (!value)
      return std::nullopt;
    values[field] = *value;
  }
  int const hour = values[0];
  int const minute = values[1];
  int const second = values[2];
  if (hour < 1 || hour > 12 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return std::nullopt;
  return QTime(hour % 12 + (afternoon ? 12 : 0), minute, second);
}

} // namespace

QtTimeEdit::QtTimeEdit(QWidget* parent, char const* name)
  : QTimeEdit(parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  // Twelve hours where the locale's long time form has an AM/PM part (quoted text aside).
  QString localeFormat = locale().timeFormat(QLocale::LongFormat);
  localeFormat.remove(QRegularExpression(QStringLiteral("'[^']*'")));
  bool const twelveHours = localeFormat.contains(QLatin1Char('a'), Qt::CaseInsensitive);
  setDisplayFormat(twelveHours ? QStringLiteral("hh:mm:ss AP") : QStringLiteral("HH:mm:ss"));
}

QtTimeEdit::~QtTimeEdit()
{
  if (m_timer != -1)
    killTimer(m_timer);
}

uint32_t QtTimeEdit::getHHMMSS() const
{
  QTime const shown = time();
  return uint32_t(shown.hour()) * 10000 + uint32_t(shown.minute()) * 100 + uint32_t(shown.second());
}

void QtTimeEdit::setHHMMSS(uint32_t hhmmss)
{
  int const hour = int(qMin<uint32_t>(hhmmss / 10000, 23));
  int const minute = int(qMin<uint32_t>(hhmmss % 10000 / 100, 59));
  int const second = int(qMin<uint32_t>(hhmmss % 100, 59));
  setTime(QTime(hour, minute, second));
}

uint32_t QtTimeEdit::totalSeconds() const
{
  QTime const shown = time();
  return uint32_t(shown.hour()) * 3600 + uint32_t(shown.minute()) * 60 + uint32_t(shown.second());
}

void QtTimeEdit::keepSetToNow(bool on)
{
  if (on && m_timer == -1) {
    setTime(QDateTime::fromSecsSinceEpoch(PTime::Now()).time());
    m_timer = startTimer(200);
  } else if (!on && m_timer != -1) {
    killTimer(m_timer);
    m_timer = -1;
  }
}

bool QtTimeEdit::followsClock() const
{
  return m_timer != -1;
}

void QtTimeEdit::hideScroll()
{
}

void QtTimeEdit::timerEvent(QTimerEvent* event)
{
  if (m_timer != -1 && event->timerId() == m_timer) {
    QTime const now = QDateTime::fromSecsSinceEpoch(PTime::Now()).time();
    int const difference = wholeSeconds(time()).secsTo(now);
    if (difference == 1) {
      setTime(now);
    } else if (difference != 0) {
      // The user changed the time, or the clock jumped (midnight among them).
      killTimer(m_timer);
      m_timer = -1;
    }
  }
  QTimeEdit::timerEvent(event);
}

void QtTimeEdit::keyPressEvent(QKeyEvent* event)
{
  bool const plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  bool const dayHalves = displayedSections() & AmPmSection;
  bool const morningKey = plain && event->key() == Qt::Key_A;
  bool const afternoonKey = plain && event->key() == Qt::Key_P;
  if ((morningKey || afternoonKey) && dayHalves) {
    QTime shown = time();
    if (morningKey && shown.hour() >= 12)
      shown = shown.addSecs(-12 * 3600);
    else if (afternoonKey && shown.hour() < 12)
      shown = shown.addSecs(12 * 3600);
    // Set again also when unchanged: a blank typed before the letter leaves the half's text empty.
    setTime(shown);
    m_typedAt = -1;
    event->accept();
    return;
  }
  // The M of a typed "AM" or "PM": its A or P has set the half already.
  if (plain && dayHalves && event->key() == Qt::Key_M) {
    event->accept();
    return;
  }
  QString const typed = event->text();
  bool const digit = plain && typed.size() == 1 && typed.at(0).isDigit();
  if (digit)
    beginTypedSection();
  QTimeEdit::keyPressEvent(event);
  m_typedAt = digit ? lineEdit()->cursorPosition() : -1;
}

void QtTimeEdit::beginTypedSection()
{
  QLineEdit const* const edit = lineEdit();
  if (edit->hasSelectedText() && edit->selectedText() == edit->text())
    setSelectedSection(sectionAt(0));
  else if (!edit->hasSelectedText() && edit->cursorPosition() != m_typedAt)
    setSelectedSection(currentSection());
}

QTime QtTimeEdit::FromString(QString const& text)
{
  QString word = text.toLower();
  word.remove(QRegularExpression(QStringLiteral(" .*"), QRegularExpression::DotMatchesEverythingOption));
  bool const twelveHours = word.endsWith(QLatin1String("am")) || word.endsWith(QLatin1Char('a')) ||
                           word.endsWith(QLatin1String("pm")) || word.endsWith(QLatin1Char('p'));
  if (!twelveHours) {
    // Qt 3's text form, read by position.
    if (word.isEmpty())
      return QTime();
    auto field = [&word](int at) { return word.mid(at, 2).toInt(); };
    return QTime(field(0), field(3), field(6));
  }
  if (word.endsWith(QLatin1Char('m')))
    word.chop(1);
  bool const afternoon = !word.endsWith(QLatin1Char('a'));
  word.chop(1);
  return readTwelveHourTime(word, afternoon).value_or(QTime());
}
