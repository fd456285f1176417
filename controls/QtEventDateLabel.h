#pragma once
#include <QPushButton>

class QMenu;

// The day-number button of a month-calendar cell: a left press asks to open that day, a right press
// offers a new event on it.
class QtEventDateLabel : public QPushButton
{
  Q_OBJECT

public:
  // The text that sizes every day label.
  static char const* const kDateLabelSizeFormatter;

  QtEventDateLabel(QString const& text, QWidget* parent, char const* name);
  ~QtEventDateLabel() override;

  // Opens the day's context menu at the pointer.
  void displayMenu();
  QMenu* menu() const { return mMenu; }

signals:
  void gotoDay(int iDay);

protected slots:
  virtual void newEvent();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

private:
  QMenu* mMenu = nullptr;
};
