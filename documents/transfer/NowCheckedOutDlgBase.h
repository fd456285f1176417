#pragma once
// The form of the checked-out documents window: a hint and the help button on top, the rows in a
// group box below, and the "always stay on top" option at the bottom. It is also an XObject, so
// that it can take callbacks.
#include "utility/XObject.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class NowCheckedOutDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  NowCheckedOutDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                       Qt::WindowFlags flags = Qt::WindowFlags());
  ~NowCheckedOutDlgBase() override;

  QLabel* textLabel1;
  QPushButton* mHelp;
  QGroupBox* mPlaceholder;
  QCheckBox* mAlwaysOnTop;

public slots:
  virtual void onTopLevelStateChanged(bool iNewState);
  virtual void onHelp();

protected:
  QVBoxLayout* NowCheckedOutDlgBaseLayout;
  QHBoxLayout* layout2;

protected slots:
  virtual void languageChange();
};
