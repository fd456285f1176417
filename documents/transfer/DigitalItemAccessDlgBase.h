#pragma once
// The form of the transfer dialog: the moving-document animation, a status text and Cancel at
// the right below them.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;
class QtXferAnimator;

class DigitalItemAccessDlgBase : public QDialog
{
  Q_OBJECT

public:
  DigitalItemAccessDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                           Qt::WindowFlags flags = Qt::WindowFlags());
  ~DigitalItemAccessDlgBase() override;

  QtXferAnimator* mAnimator;
  QLabel* mStatusText;
  QPushButton* mCancelPushButton;

public slots:
  virtual void cancelPushButtonClicked();

protected:
  QVBoxLayout* DigitalItemAccessDlgBaseLayout;
  QHBoxLayout* layout1;
  QSpacerItem* spacer;

protected slots:
  virtual void languageChange();
};
