/*
 * Gives the form's one slot an empty body, so calling it changes nothing.
 */
#include "workflow/templates/ManageFormsDlgBase.h"

void ManageFormsDlgBase::languageChange()
{
}
