#pragma once
#include <QLineEdit>
#include <QTime>

// The line edit in which a new event is typed into a calendar cell: a time word, a blank and the
// event's text ("10:30 Meeting"). Escape cancels it.
class QtEventDateEntry : public QLineEdit
{
  Q_OBJECT

public:
  QtEventDateEntry(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtEventDateEntry() override;

  // The first word when it reads as a time, else a null string.
  QString timeAsString() const;
  // The time of that word, or a null time.
  QTime time() const;
  // The text after the time word and its blank (all of it when there is no time word).
  QString text() const;

signals:
  void cancelEvent();

public slots:
  void keyPressEvent(QKeyEvent* iEvent) override;
};
