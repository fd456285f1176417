#pragma once
#include <QDate>
#include <QFrame>
#include <QTime>

class QLabel;

// One hour row of the time column: "8" with " 00", "12" with " am" or " pm". A press asks for a new
// event at the full hour.
class QtEventTimeLabel : public QFrame
{
  Q_OBJECT

public:
  QtEventTimeLabel(QTime& time, QWidget* parent);
  ~QtEventTimeLabel() override;

  QLabel* hourLabel() const { return mHourLabel; }
  QLabel* suffixLabel() const { return mSuffixLabel; }

signals:
  void newTimeEvent(QTime iTime, QDate* date);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QLabel* mHourLabel;
  QLabel* mSuffixLabel;
};
