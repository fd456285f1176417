#include "workflow/inbox/PasteItemDlg.h"

#include "skillsdk/Positioner.h"

PasteItemDlg::PasteItemDlg() : PasteItemDlgBase(nullptr, nullptr, false, {}), mPasteType(kProjects)
{
  // The form names itself after its class; every paste question shares this name's geometry.
  if (objectName().isEmpty() || objectName() == QLatin1String("PasteItemDlgBase"))
    setObjectName(QStringLiteral("PasteItemDlg"));
  Positioner::Restore(this);
}

PasteItemDlg::~PasteItemDlg()
{
  Positioner::Save(this);
}

void PasteItemDlg::projectsClicked()
{
  mPasteType = kProjects;
  accept();
}

void PasteItemDlg::tasksClicked()
{
  mPasteType = kTasks;
  accept();
}

void PasteItemDlg::actionsClicked()
{
  mPasteType = kActions;
  accept();
}

void PasteItemDlg::cancelClicked()
{
  reject();
}
