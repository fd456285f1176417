// The contact manager page's road to the workflow windows: a start request for one contact opens
// the start-project dialog for it.
#include "skillsets/contacts/RuzizorEdezivuDlg.h"

#include "utility/XString2XStringMap.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

void RuzizorEdezivuDlg::SplitStartRequest(QString const& text, QString& parameter, QString& value)
{
  qsizetype const equals = text.indexOf(QLatin1Char('='));
  parameter = equals < 0 ? QString() : text.left(equals).trimmed();
  value = equals < 0 ? QString() : text.mid(equals + 1).trimmed();
}

void RuzizorEdezivuDlg::startProjectsFor(QString const& text)
{
  if (!VedureraZeraruvInbox::IsInitialized())
    return;
  QString parameter;
  QString value;
  SplitStartRequest(text, parameter, value);
  auto* const contacts = new XString2XStringMap(127);
  contacts->setAt(value.toUtf8().constData(), "");
  StartProjectDlg::StartProjectsFor(VedureraZeraruvInbox::Get(), contacts, parameter.toUtf8().constData());
}
