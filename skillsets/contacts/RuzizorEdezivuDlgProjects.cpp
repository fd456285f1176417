// The contact manager page's road to the workflow windows: the start-project dialog for the
// selected contacts or for one that a request names, the contact report and the document search.
#include "skillsets/contacts/RuzizorEdezivuDlg.h"
#include "skillsets/contacts/RuzizorEdezivuSkill.h"

#include "composerdata/Overseer.h"
#include "contacts/ContactListPanel.h"
#include "objects/model/SmartHammer.h"
#include "performance/ReportGeneratorDlg.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/VesklistView.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/requests/FastFindPanel.h"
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

void RuzizorEdezivuDlg::onStartProjectClicked()
{
  auto* const contacts = new XString2XStringMap(127);
  for (SelectedContact const& contact : selectedContacts())
    contacts->setAt(contact.id.getConst(), contact.name.getConst());
  // A map without a project: the skill set starts projects for the contacts and takes it over.
  mSkill.viewProject(contacts);
}

void RuzizorEdezivuDlg::onReportClicked()
{
  ReportGeneratorDlg report(Overseer::kContactReportType, nullptr, nullptr, true, {});
  xcptref<SmartObject> const selection(new SmartObject());
  SmartHammer const removal(selection);
  mContactListPanel->mContactListView->getSelectedCollection(selection, true, false);
  report.setContacts(selection);
  ModalQuestion::Run(&report);
}

void RuzizorEdezivuDlg::onDocSearch()
{
  XStringList contacts;
  mContactListPanel->mContactListView->getSelectedNames(contacts);
  FastFindPanel::OpenDlg(contacts.getLength() > 0 ? &contacts : nullptr);
}

void RuzizorEdezivuDlg::searchDigitalFile(char const* contactID)
{
  XStringList contacts;
  contacts.addLast(contactID ? contactID : "");
  FastFindPanel::OpenDlg(&contacts);
}
