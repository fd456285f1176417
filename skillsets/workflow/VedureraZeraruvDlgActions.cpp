// The member's ready actions, carried out one after the other on the GUI thread: open an item
// of a contact's digital file, start a program (after the member agreed), or choose the contacts
// of a project role.
#include "skillsets/workflow/VedureraZeraruvDlg.h"

#include "skillsets/workflow/ReadyActionCommand.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/ProgramStartQuestion.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFilePath.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/Buffer.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/Action.h"

#include <QPointer>
#include <QStandardPaths>

#include <string>
#include <string_view>

namespace
{
// The name an object is kept under in its parent.
XString nameOf(xcptref<SmartObject> const& object)
{
  // The name is copied out of the local buffer into an XString, so the result stays valid after
  // the buffer is gone.
  Buffer name;
  object->getName(name);
  return XString(name.getConst());
}

void cannotLaunch(QWidget* parent, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, parent, QStringLiteral("Cannot Launch Application"), text);
}

// The program's path: the registered application path, else the first executable of that name
// on PATH; empty when neither knows it.
QString findProgram(char const* program)
{
  XString registered;
  // A registration counts only when the lookup succeeds and yields a non-empty path; a blank entry
  // falls through to the PATH search.
  if (PReg::GetPathToApp(program, registered) && !registered.isEmpty())
    return QString::fromUtf8(registered.getConst());
  return QStandardPaths::findExecutable(QString::fromUtf8(program));
}
} // namespace

VedureraZeraruvDlg::ProgramStarter VedureraZeraruvDlg::MstartProgram = &VedureraZeraruvDlg::StartDetached;

bool VedureraZeraruvDlg::StartDetached(QString const& program, QStringList const& arguments)
{
  // The program is the first word and each argument is added as a word of its own, so an argument
  // such as "my file.txt" stays one argument despite its space. The text goes over as UTF-8.
  XStringList words(program.toUtf8().constData());
  for (QString const& argument : arguments)
    words.addLast(argument.toUtf8().constData());
  return XProcess::Start(words) >= 0;
}

// Walks the member's stored actions and hands each to the handler for its type. A handler returns
// only when its dialogs are done, so the next action waits for it, and the name it returns is the
// key for the removal.
void VedureraZeraruvDlg::launchReadyActions()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  SmartManager& db = inbox.getDB();
  XString const member = inbox.getMemberName();
  xcptref<SmartObject> const actions = VedureraZeraruv::GetFromReadyActions(db, member.getConst());
  if (actions.isNull())
    return;
  for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
    // The iterator moves past the child before the child is handled, so deleting that action at
    // the end of the pass doesn't pull the current position from under the loop.
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child->isOfType(Action::GetType()))
      continue;
    xcptref<Action> const action(child);
    XString name;
    if (action->getActionType() == Action::kOpenFile)
      name = launchAction(action);
    else if (action->getActionType() == Action::kSelectContact)
      name = selectActionContacts(action);
    else
      continue;
    VedureraZeraruv::DeleteFromReadyActions(db, member.getConst(), name.getConst());
  }
  // Comes after the loop because the iterator walks the children of this very collection. Actions
  // of other types, which the loop skipped without deleting, are still in it at this point.
  SmartTransaction dropping(db);
  modify(actions)->shatter();
}

// Either starts a program or opens the item stored with the action, depending on the
// open-selection flag. The name is returned on every path, refusals included, so the caller
// removes an action that could not be opened as well and the member is not asked again.
XString VedureraZeraruvDlg::launchAction(xcptref<Action> const& action)
{
  XString const name = nameOf(xcptref<SmartObject>(action));
  bool openSelection = false;
  action->getOpenSelection(openSelection);
  XString browseFile;
  action->getBrowseFile(browseFile);
  XString commandLine;
  action->getCmdLine(commandLine);
  XString const projectID = action->getXString(Action::kOpenProjectID, "");
  if (!openSelection) {
    runApplication(browseFile.getConst(), commandLine.getConst());
    return name;
  }
  // Tokens are replaced here only for the item path; runApplication received the raw command line
  // above and replaces them argument by argument.
  if (SkillSet::GetSkillsManager())
    SkillSet::GetSkillsManager()->replaceTokens(commandLine);

  xcptref<SmartObject> const holder = modify(action)->getBrowseFileDataNoFail();
  // A null holder is passed on as a null item, so one test below covers both a missing container
  // and a missing child of that name.
  xcptref<SmartObject> const item = holder.isNull() ? holder : holder->getChildWithName(browseFile.getConst());
  if (item.isNull()) {
    cannotLaunch(this, QString::fromUtf8(browseFile.getConst()) +
                         QStringLiteral(" cannot be opened because data is missing from action."));
    return name;
  }
  XString const filePath = action->getXString(Action::kOpenFilePath, "");
  uint8_t const rights = action->getUint8(Action::kOpenHighestRights, 0);
  bool writable;
  // The rights value is sorted into three outcomes: writable, read-only, or refused. For example,
  // 8 opens the item writable, 7 opens it read-only, and 3 ends in the message without opening
  // anything.
  if (rights == 0 || rights == 6 || rights == 8) {
    writable = true;
  } else if (rights == 2 || rights == 7) {
    writable = false;
  } else {
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Access Denied"),
                       QStringLiteral("An action has been launched to open the file \"") +
                         QString::fromUtf8(filePath.getConst()) +
                         QStringLiteral("\". However, you have unsufficient rights to view the contents of this file."));
    return name;
  }
  SmartPath const path(filePath.getConst());
  SmartPath itemName;
  path.getLastBranch(itemName);
  SmartPath folder;
  // Collects all branches but the last, which is already in itemName. A path with the branches a,
  // b and c gives the folder a, b and the item c; a path of one branch leaves the folder empty.
  for (int branch = 0; branch + 1 < int(path.getDepth()); ++branch)
    folder << path.getBranch(branch).getConst();
  XString const primary = action->getXString(Action::kOpenPrimaryID, "");
  DigitalFilePath location(primary.getConst(), folder.getConst(), itemName.getConst());
  bool const isForm = action->getBoolean(Action::kOpenIsForm, false);
  DigitalItemAccessDlg::ContentCheck check;
  // Without a stored digest the check stays empty and is handed to OpenFile that way.
  if (action->hasBrowseFileDigest()) {
    // The action outlives neither this call nor, perhaps, this page: the check keeps copies.
    std::string const digest = action->getXString(Action::kBrowseFileDigest, "").getConst();
    QString const file = QString::fromUtf8(browseFile.getConst());
    // The guarded pointer turns null when the page is destroyed, so a late check shows its message
    // without a parent instead of using a dangling one.
    QPointer<VedureraZeraruvDlg> const page(this);
    check = [digest, file, page](std::string_view bytes) {
      if (Action::DigestMatches(digest.c_str(), bytes))
        return true;
      cannotLaunch(page, file + QStringLiteral(" cannot be opened because it is no longer the file this action was "
                                               "made for."));
      return false;
    };
  }
  DigitalItemAccessDlg::OpenFile(this, item, location, mOpenFileText, nullptr, isForm, writable, commandLine.getConst(),
                                 projectID.getConst(), std::move(check));
  return name;
}

// Handles two cases: a request to this program itself, delivered as a message in-process, and an
// external program, which is looked up, confirmed by the member and then started. Null arguments
// are treated as empty text.
void VedureraZeraruvDlg::runApplication(char const* program, char const* commandLine)
{
  QString const name = QString::fromUtf8(program ? program : "");
  SkillSetManager* const manager = SkillSet::GetSkillsManager();
  // Works on a single argument and is handed to the parser below; without a skill set manager it
  // leaves the argument as it is.
  auto const replace = [manager](QString& argument) {
    if (!manager)
      return;
    XString text(argument.toUtf8().constData());
    manager->replaceTokens(text);
    argument = QString::fromUtf8(text.getConst());
  };
  QStringList const arguments = ReadyActionCommand::Arguments(QString::fromUtf8(commandLine ? commandLine : ""), replace);

  if (name == QLatin1String(ReadyActionCommand::kThisProgram)) {
    QString const message = ReadyActionCommand::MessageText(arguments);
    // The message must be both allowed and non-empty. Both outcomes return from this branch, so a
    // request to this program never reaches the lookup and start of an external one.
    if (!ReadyActionCommand::IsAllowedMessage(arguments) || message.isEmpty()) {
      cannotLaunch(this, QStringLiteral("This action asks Vesk for something a workflow action may not do:\n") +
                           arguments.join(QLatin1Char(' ')));
      return;
    }
    if (manager)
      manager->handleMessage(message.toUtf8().constData());
    return;
  }

  // An empty name skips the lookup and ends in the not-found message.
  QString const path = name.isEmpty() ? QString() : findProgram(program);
  if (path.isEmpty()) {
    cannotLaunch(this, QStringLiteral("Cannot execute this action because the application \"") + name +
                         QStringLiteral("\" could not be found on this computer."));
    return;
  }
  // The question gets the same resolved path and arguments that are started afterwards, so the
  // member agrees to exactly what runs. A refusal ends quietly, with no message.
  if (!ProgramStartQuestion::Allows(this, path, arguments))
    return;
  if (!MstartProgram(path, arguments))
    cannotLaunch(this, QStringLiteral("The application \"") + path + QStringLiteral("\" could not be started."));
}

// Runs the contact selector for the role, project and task held in the action. The choice arrives
// through onContactSelected, not through the result, which is the action's name whether or not
// contacts were chosen.
XString VedureraZeraruvDlg::selectActionContacts(xcptref<Action> const& action)
{
  XString const name = nameOf(xcptref<SmartObject>(action));
  XString const role = action->getSelectedContact();
  XString const projectID = action->getSelectedProjectID();
  XString const taskID = action->getSelectedTaskID();
  XString const projectName = action->getSelectedProjectName();
  auto* const selector = new ContactSelectorDlg(this);
  selector->setContactName(role.getConst());
  selector->setProjectID(projectID.getConst());
  selector->setTaskID(taskID.getConst());
  XString caption("Select the '");
  caption << role.getConst() << "' contact(s) for project: '" << projectName.getConst() << "'";
  selector->setAlternateCaption(caption.getConst());
  // Connected before the dialog runs, since a choice signalled while it is open would otherwise
  // reach no slot.
  connect(selector, &ContactSelectorDlg::contactSelected, this, &VedureraZeraruvDlg::onContactSelected);
  ModalQuestion::Run(selector);
  delete selector;
  return name;
}

// Turns the chosen contacts into a comma-separated list of IDs and assigns them to the project
// role. Nothing is sent for a null collection, one without usable IDs, or a name with fewer than
// three parts.
void VedureraZeraruvDlg::onContactSelected(SmartRef const& contacts)
{
  if (contacts.isNull())
    return;
  QStringList ids;
  for (SmartIterator it = contacts->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child->isOfType(ContactSummary::GetType()))
      ids << QString::fromUtf8(xcptref<ContactSummary>(child)->getContactID().getConst());
  }
  QString joined = ids.join(QLatin1Char(','));
  // Empty IDs at the end leave bare commas: "c1" followed by an empty ID joins to "c1," and is cut
  // to "c1", while two empty IDs join to "," and are cut to nothing, which the next test catches.
  while (joined.endsWith(QLatin1Char(',')))
    joined.chop(1);
  if (joined.isEmpty())
    return;
  // The selector names the collection role~project~task.
  XStringList parts;
  parts.split(nameOf(contacts).getConst(), SmartPath::GetSeparator());
  if (parts.getLength() < 3)
    return;
  DadavediVuraraAPI api(VedureraZeraruvInbox::Get());
  // The parts are reordered for the call: project (1), role (0), the IDs, then task (2).
  api.setContactForProject(parts.getAtIndex(1), parts.getAtIndex(0), joined.toUtf8().constData(), parts.getAtIndex(2));
}
