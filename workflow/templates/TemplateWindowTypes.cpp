// The template windows' meta-objects, found by class name once the library is loaded
// (QMetaType::fromName with the class name and "*").
#include "workflow/templates/ActionSelectorDlg.h"
#include "workflow/templates/ActionSelectorPanel.h"
#include "workflow/templates/ManageFormsDlgBase.h"
#include "workflow/templates/ModifyTemplatesDlg.h"
#include "workflow/templates/NewFolderDlgBase.h"

#include <QMetaType>

namespace {

void registerTemplateWindowTypes()
{
  qRegisterMetaType<ActionSelectorDlg*>("ActionSelectorDlg*");
  qRegisterMetaType<ActionSelectorPanel*>("ActionSelectorPanel*");
  qRegisterMetaType<ModifyTemplatesDlg*>("ModifyTemplatesDlg*");
  qRegisterMetaType<NewFolderDlgBase*>("NewFolderDlgBase*");
  qRegisterMetaType<ManageFormsDlgBase*>("ManageFormsDlgBase*");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerTemplateWindowTypes)
