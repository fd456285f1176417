#pragma once
#include <QTimeEdit>

#include <cstdint>

// The time entry of every form: Qt's time edit with the time of day as the packed number
// hour * 10000 + minute * 100 + second, a count of seconds, a mode in which it follows the clock, and
// the keys A and P as a quick switch between morning and afternoon where the display has that section.
// It shows hours, minutes and seconds, in twelve hours with AM/PM where the locale's times do. A time
// is typed as on the old widget: a digit typed where the user clicked, or over the whole text,
// begins that section (the first) afresh, and "AM" or "PM" typed after it sets the half of the day.
class QtTimeEdit : public QTimeEdit
{
  Q_OBJECT

public:
  explicit QtTimeEdit(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtTimeEdit() override;

  // 14:05:09 is 140509.
  uint32_t getHHMMSS() const;
  // Hour, minute and second out of their ranges are brought into them (25 is 23, 61 is 59).
  void setHHMMSS(uint32_t hhmmss);
  uint32_t totalSeconds() const;
  // On: shows the current time (the clock of PTime) and follows the clock second by second, until the user
  // changes the time or the clock jumps. Off: stops following.
  void keepSetToNow(bool on);
  bool followsClock() const;
  // Kept for the forms that call it; it has no effect.
  void hideScroll();

  // Reads a time typed as the first word of a free text ("10:30pm Lunch with clients" is 22:30): a
  // word ending in "am", "a", "pm" or "p" is read as h, h:mm or h:mm:ss on a twelve-hour clock; any
  // other word by Qt 3's text form, the digits at positions 0-1, 3-4 and 6-7 (unreadable ones as 0).
  // A null time when the word is no time.
  static QTime FromString(QString const& text);

protected:
  void timerEvent(QTimerEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Before a digit typed: the section it goes to is selected, so that the digit replaces it.
  void beginTypedSection();

  int m_timer = -1;
  // The cursor position after the last digit typed; -1 after any other key.
  int m_typedAt = -1;
};
