#pragma once
// The form of the task transfer dialog: the message over a frame that receives the assignment
// panel, and the buttons OK, Cancel and Help. Its slots do nothing; the dialog built on it decides.
#include <QDialog>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

class TransferTasksDlgBase : public QDialog
{
  Q_OBJECT

public:
  TransferTasksDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = {});
  ~TransferTasksDlgBase() override;

  QLabel* mTextLabel;
  QFrame* mFrame;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;

public slots:
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onOKButtonClicked();

protected:
  QVBoxLayout* TransferTasksDlgBaseLayout;
  QHBoxLayout* Layout2;
  QSpacerItem* spacer;

protected slots:
  virtual void languageChange();
};
