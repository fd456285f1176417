#pragma once
// The form of the notice that a sent message could not be delivered and is back in the Outbox
// folder: the explanation, a button that goes to the Outbox, "do not warn me again" and Close, at fixed
// places in a notice of fixed size (widened, with the places below moved down, where today's fonts
// need more room than the form gave its texts).
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class ErrorNotifyDlgBase : public QDialog
{
  Q_OBJECT

public:
  ErrorNotifyDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~ErrorNotifyDlgBase() override;

  QCheckBox* mDoNotWarn;
  QPushButton* mCloseBtn;
  QLabel* TextLabel1;
  QPushButton* mTakeToOutbox;

public slots:
  virtual void btnTakeOutbox();
  virtual void btnClose();

protected slots:
  virtual void languageChange();

private:
  void fitToTexts();
};
