#pragma once
// The form of the tip dialog: the picture, the tip text with its "Always show this tip" box, and OK.
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class VesktipDlgBase : public QDialog
{
  Q_OBJECT

public:
  VesktipDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                 Qt::WindowFlags f = {});
  ~VesktipDlgBase() override;

  QLabel* mInfoPixmapLabel;
  QLabel* mTipText;
  QCheckBox* mShowTip;
  QLabel* textLabel2;
  QPushButton* mOKpushButton;

public slots:
  virtual void shouldShowTip(bool checked);

protected slots:
  virtual void languageChange();
};
