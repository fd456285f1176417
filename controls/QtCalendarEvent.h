#pragma once
#include <QFrame>

class QLabel;

// The small framed label that stands for one event in the month, week and day views of the event
// calendar. It keeps the owner's event identifier and swallows mouse presses.
class QtCalendarEvent : public QFrame
{
  Q_OBJECT

public:
  QtCalendarEvent(QWidget* parent, long id, bool folder);
  ~QtCalendarEvent() override;

  void setText(char const* text);
  QString text() const;
  long id() const { return m_id; }
  bool hasFolder() const { return m_folder; }
  QLabel* label() const { return m_label; }

  // The text and background colours of the frame and of its text label alike.
  void setColours(QColor const& text, QColor const& back);

protected:
  void mousePressEvent(QMouseEvent* event) override;

private:
  long m_id;
  QLabel* m_label;
  bool m_folder;
};
