#pragma once
// The form of the question how dependent due dates follow a changed one: a message over the buttons
// "Do Not Change" (the default), "Set to Same Date", "Adjust by Same Amount" and "Cancel". Its slots
// do nothing; the dialog built on it decides.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class DueDateChangedDlgBase : public QDialog
{
  Q_OBJECT

public:
  DueDateChangedDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                        Qt::WindowFlags flags = {});
  ~DueDateChangedDlgBase() override;

  QLabel* mDueDateMessage;
  QPushButton* mDoNotChange;
  QPushButton* mSetToSameDate;
  QPushButton* mAdjustBySameAmount;
  QPushButton* mCancel;

public slots:
  virtual void doNotChangeClicked();
  virtual void setToSameDateClicked();
  virtual void adjustBySameAmountClicked();
  virtual void cancelClicked();

protected:
  QVBoxLayout* DueDateChangedDlgBaseLayout;
  QHBoxLayout* layout1;
  QSpacerItem* spacer1;
  QSpacerItem* spacer2;
  QHBoxLayout* layout2;
  QSpacerItem* spacer3;
  QSpacerItem* spacer4;

protected slots:
  virtual void languageChange();
};
