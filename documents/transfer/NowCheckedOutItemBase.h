#pragma once
// The form of one row of the checked-out documents window: the check-in and cancel buttons and the
// item's name as a link in a row, and below them the check-in's progress.
#include <QWidget>

class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

class NowCheckedOutItemBase : public QWidget
{
  Q_OBJECT

public:
  NowCheckedOutItemBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~NowCheckedOutItemBase() override;

  QPushButton* mCheckIn;
  QPushButton* mCancel;
  QPushButton* mItemName;
  QProgressBar* mProgress;

public slots:
  virtual void checkIn();
  virtual void cancelCheckOut();
  virtual bool openLocalCopy();

protected:
  QVBoxLayout* NowCheckedOutItemBaseLayout;
  QHBoxLayout* layout1;

protected slots:
  virtual void languageChange();
};
