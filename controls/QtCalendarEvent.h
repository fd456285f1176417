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

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // Between the frame and the text label.
  static constexpr int kMargin = 1;

  // The frame's size around a size of its text label.
  QSize framed(QSize const& label) const;

  long m_id;
  QLabel* m_label;
  bool m_folder;
};
