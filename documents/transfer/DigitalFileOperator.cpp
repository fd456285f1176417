#include "documents/transfer/DigitalFileOperator.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/SummarizeDigitalItemMessage.h"
#include "messengerdata/Outbox.h"
#include "network/PConnection.h"
#include "network/RichHTTPexception.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactOperation.h"
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/OperationRequestMessage.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QString>
#include <QWidget>

namespace
{
// The item's name is the last branch, the rest its folder; false when no item is named or a
// branch would step out of its folder.
bool splitItemPath(SmartPath path, char const* contactID, DigitalFilePath& result)
{
  for (int i = 0; i < path.getDepth(); ++i) {
    SmartPath const branch = path.getBranch(i);
    if (branch == "." || branch == "..")
      return false;
  }
  SmartPath itemName;
  path.removeLastBranch(&itemName);
  if (itemName.isEmpty())
    return false;
  result = DigitalFilePath(contactID, path.getConst(), itemName.getConst());
  return true;
}
} // namespace

DigitalFileOperator::DigitalFileOperator(QWidget* target) : mTarget(target)
{
}

DigitalFileOperator::~DigitalFileOperator() = default;

SmartPath DigitalFileOperator::PathOfArgument(XString const& argument)
{
  QString text = QString::fromUtf8(argument.getConst());
  text.replace(QLatin1Char('/'), QLatin1Char('~')).replace(QLatin1Char('\\'), QLatin1Char('~'));
  return SmartPath(text.toUtf8().constData());
}

void DigitalFileOperator::DropOperation(xcptref<ContactOperation> operation)
{
  if (!operation)
    return;
  SmartTransaction dropping(SkillSetManager::GetDB());
  modify(operation)->shatter();
}

bool DigitalFileOperator::handleMessage(XString commandLine)
{
  XStringList parameters = XCommandLineInfo::CreateXStringListFromCommandLineParams(commandLine.getConst());
  if (!XCommandLineInfo::IsParameterExist(parameters, Operation::kOperation))
    return false;
  SmartManager& db = SkillSetManager::GetDB();
  xcptref<ContactOperation> operation;
  try {
    SmartTransaction making(db);
    operation = new ContactOperation();
    modify(operation)->build(commandLine.getConst());
  } catch (XException const& error) {
    DropOperation(operation);
    ModalQuestion::Box(QMessageBox::Critical, mTarget, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    return false;
  }
  XString name;
  operation->getName(name);
  if (name.isEmpty()) {
    DropOperation(operation);
    ModalQuestion::Box(QMessageBox::Critical, mTarget, QStringLiteral("No operation name"),
                       QStringLiteral("No operation name was specified."));
    return false;
  }
  mReplyEvent = 0;
  if (!performOperation(name, operation, parameters, commandLine))
    return false;
  if (mReplyEvent != 0) {
    xcptref<Message> request;
    {
      SmartTransaction making(db);
      request = new OperationRequestMessage(mTarget, mReplyEvent, xcptref<SmartObject>(operation),
                                            RuzizorEdezivu::kServerSystem, RuzizorEdezivu::kVendor);
    }
    Outbox::Get().saveMessageToOutbox(request);
  }
  return true;
}

bool DigitalFileOperator::performOperation(XString const& name, xcptref<ContactOperation> operation, XStringList&,
                                           XString&)
{
  if (name == Operation::kOpenDigitalItem)
    return openDigitalItemFromOperation(operation);
  return false;
}

bool DigitalFileOperator::allowOperationOn(XString const& contactID)
{
  SkillSetManager* const manager = SkillSet::GetSkillsManager();
  if (manager && manager->getSkillWithName(RuzizorEdezivu::kSkillSet))
    return true;
  return contactID == Contact::kDefaultContact;
}

bool DigitalFileOperator::openDigitalItemFromOperation(xcptref<ContactOperation> operation)
{
  if (!operation)
    return true;
  XString name;
  operation->getName(name);
  xcptref<ContactSpecification> const contact = operation->getContactSpecification();
  if (name != Operation::kOpenDigitalItem || !contact)
    return true;
  XString const contactID = contact->getContactID();
  if (!allowOperationOn(contactID))
    return false;
  SmartPath const itemPath = PathOfArgument(operation->getArgument(0, ""));
  if (itemPath.getDepth() == 2 && itemPath.getBranch(0) == DigitalItem::kProjects)
    throw RichHTTPexception(PConnection::k501notImplemented,
                            "<html><body>the <b>\"openDigitalItem\"</b> operation cannot open a project.  Use the "
                            "<b>\"--openProject\"</b> command instead.</body></html>");
  DigitalFilePath path;
  if (!splitItemPath(itemPath, contactID.getConst(), path))
    return false;
  if (NowCheckedOutDlg::IsInitialized() && NowCheckedOutDlg::Get()->openCheckedOutCopyOf(path))
    return true;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  xcptref<SummarizeDigitalItemMessage> request;
  {
    SmartTransaction making(db);
    request = new SummarizeDigitalItemMessage(mTarget, kSummaryEvent);
    xcptref<SummarizeDigitalItemMessage>::WriteAccess const write(request);
    write->setRecipient(member.getConst());
    write->setSender(member.getConst());
    write->setDigitalPath(path);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

void DigitalFileOperator::OpenDigitalItemFromSummary(QWidget* parent, QEvent* answer)
{
  auto* const summary = dynamic_cast<SmartEvent*>(answer);
  if (!summary)
    return;
  QByteArray const contactID = summary->getValueFor(ContactSpecification::kContactID).toUtf8();
  DigitalFilePath path;
  if (!splitItemPath(SmartPath(summary->getValueFor(SummarizeDigitalItemMessage::kDigitalPath).toUtf8().constData()),
                     contactID.constData(), path))
    return;
  OpenDigitalItemFromSummary(parent, path, summary->getObjectRef());
}

void DigitalFileOperator::OpenDigitalItemFromSummary(QWidget* parent, DigitalFilePath& path, xcptref<SmartObject> item)
{
  if (!item)
    return;
  SmartHammer const hammer(item);
  bool const readOnly = item->getBoolean(DigitalItem::kReadOnly, false);
  // The dialog writes the opened item's path here once the open is done, after this returns.
  static QString opened;
  DigitalItemAccessDlg::OpenFile(parent, item, path, opened, nullptr, path.isInWorkflowForms(), !readOnly, "", "");
}
