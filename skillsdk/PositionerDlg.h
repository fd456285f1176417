#pragma once
// A dialog that reopens where the member left it: restored when it is built, saved when it is
// destroyed (Positioner), keyed by its object name.
#include <QDialog>

class PositionerDlg : public QDialog
{
  Q_OBJECT

public:
  PositionerDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f = {});
  // A failure to save is given up: a destructor cannot pass it on.
  ~PositionerDlg() override;
};
