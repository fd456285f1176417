#include "skillsdk/PositionerDlg.h"

#include "skillsdk/Positioner.h"


PositionerDlg::PositionerDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f) : QDialog(parent, f)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setModal(modal);
  Positioner::Restore(this);
}

PositionerDlg::~PositionerDlg()
{
  Positioner::Save(this);
}
