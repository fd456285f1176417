#include "skillsdk/PositionerDlg.h"

#include "skillsdk/Positioner.h"

#include "utility/XException.h"

PositionerDlg::PositionerDlg(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f) : QDialog(parent, f)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setModal(modal);
  Positioner::Restore(this);
}

PositionerDlg::~PositionerDlg()
{
  try {
    Positioner::Save(this);
  } catch (XException const&) {
    // The dialog goes all the same; its place is simply not remembered this time.
  }
}
