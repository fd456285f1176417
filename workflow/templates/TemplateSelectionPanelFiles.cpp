// Template files (".ptx"): the export of a template with its related files to a file, and the
// reading of such files (plain, scrambled or from before the assignee objects) into the library.
#include "workflow/templates/TemplateSelectionPanel.h"

#include "workflow/requests/TemplateLibraryMessages.h"

#include "controls/QtConfirmBox.h"
#include "controls/QtListViewCombo.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/FileDialog.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>
#include <string>

char const* const TemplateSelectionPanel::kTemplateMime = "Vesk VedureraZeraruv Project Template (*.ptx)";
char const* const TemplateSelectionPanel::kImportFailed = "Import Failed";

namespace {

constexpr char const* kSkillBranch = "VedureraZeraruvSkill";
// Files of this export version and later carry assignee objects.
constexpr char const* kAssigneeVersion = "20060406";
constexpr char const* kFileCorrupted = "The template file did not import successfully. The file may be corrupted.";

// The kinds of a rewritten assignment, the first line of its entry.
constexpr char kSameAs = 'S';
constexpr char kGroup = 'G';
constexpr char kIndividual = 'I';

std::string trimmed(std::string const& text)
{
  size_t const first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text between from (searched from at) and the next until; empty when from is missing.
std::string between(std::string const& text, size_t at, char const* from, char const* until)
{
  size_t const start = text.find(from, at);
  if (start == std::string::npos)
    return {};
  size_t const begin = start + std::char_traits<char>::length(from);
  size_t const end = text.find(until, begin);
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void eraseWord(std::string& text, char const* word)
{
  size_t const length = std::char_traits<char>::length(word);
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
    text.erase(at, length);
}

// The old assignment lines, which the reader then skips as comments.
bool isOldAssignmentLine(std::string const& line, size_t keyAt)
{
  for (char const* key : {"AssignedDept ", "AssignedTo ", "AssignedType ", "SmartBooleanValue WithinDept"})
    if (line.compare(keyAt, std::char_traits<char>::length(key), key) == 0)
      return true;
  return false;
}

// Every old assignment line becomes a comment; the lines of the old department-flag block (its
// deeper lines and its closing brace) go with its header, so that none of them is read as the
// task's own.
std::string commentOldAssignments(std::string const& text)
{
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t blockIndent = std::string::npos;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::string const line = text.substr(at, end - at);
    size_t const keyAt = line.find_first_not_of(" \t");
    bool comment = false;
    if (blockIndent != std::string::npos && keyAt != std::string::npos &&
        (keyAt > blockIndent || (keyAt == blockIndent && line[keyAt] == '}'))) {
      comment = true;
      if (keyAt == blockIndent)
        blockIndent = std::string::npos;
    } else {
      blockIndent = std::string::npos;
      if (keyAt != std::string::npos && isOldAssignmentLine(line, keyAt)) {
        comment = true;
        if (line.compare(keyAt, 17, "SmartBooleanValue") == 0)
          blockIndent = keyAt;
      }
    }
    if (comment)
      out.append(line, 0, keyAt).append("# ").append(line, keyAt, std::string::npos);
    else
      out.append(line);
    at = end;
  }
  return out;
}

// The assignee an entry describes, made through its constructor; null for none.
xcptref<SmartObject> assigneeOf(char const* entry)
{
  XStringList fields;
  fields.split(entry, '\n');
  if (fields.getLength() < 2)
    return {};
  switch (fields.getAtIndex(0)[0]) {
  case kSameAs:
    return xcptref<SmartObject>(new SameAsAssignee(uint32_t(std::stoul(fields.getAtIndex(1)))));
  case kGroup:
    return fields.getLength() < 3 ? xcptref<SmartObject>()
                                  : xcptref<SmartObject>(new GroupAssignee(fields.getAtIndex(2), fields.getAtIndex(1)));
  case kIndividual:
    return xcptref<SmartObject>(new IndividualAssignee(fields.getAtIndex(1)));
  default:
    return {};
  }
}

xcptref<SmartObject> firstChildOf(xcptref<SmartObject> const& parent)
{
  if (!parent)
    return {};
  SmartIterator it = parent->getIterToFirstAbstractChild();
  return it.isNull() ? xcptref<SmartObject>() : it.next(nullptr);
}

// The project of an imported template tree, when it is one.
xcptref<WorkflowProject> projectOf(xcptref<SmartObject> const& root)
{
  xcptref<SmartObject> const project =
    firstChildOf(root ? root->getChildWithName(WorkflowProject::kTemplate) : xcptref<SmartObject>());
  if (!project || !project->isDerivedFrom(WorkflowProject::GetType()))
    return {};
  return xcptref<WorkflowProject>(project);
}

// An imported tree that is not handed to the import request leaves the database again.
class ImportedTree
{
public:
  ImportedTree(SmartManager& db, xcptref<SmartObject> root) : db(db), root(std::move(root)) {}
  ~ImportedTree()
  {
    if (!root)
      return;
    try {
      SmartTransaction dropping(db);
      modify(root)->shatter();
    } catch (...) {
    }
  }
  void keep() { root = xcptref<SmartObject>(); }

private:
  SmartManager& db;
  xcptref<SmartObject> root;
};

XString browsePath(VedureraZeraruvInbox& inbox)
{
  SmartData const none("");
  return XString(MemberProfile::GetOption(inbox.getDB(), inbox.getMemberName().getConst(), kSkillBranch,
                                          VedureraZeraruv::kBrowsePath, &none)
                   .getString());
}

void rememberBrowsePath(VedureraZeraruvInbox& inbox, QString const& file)
{
  MemberProfile::SetOption(inbox.getDB(), inbox.getMemberName().getConst(), kSkillBranch, VedureraZeraruv::kBrowsePath,
                           SmartData(QFileInfo(file).absolutePath().toUtf8().constData()));
}

} // namespace

// ---- Reading ----

void TemplateSelectionPanel::RetrofitOldTemplateContent(XString& text, XStringList* assignees)
{
  if (!assignees)
    return;
  std::string const whole(text.getConst(), text.getLength());
  size_t const version = whole.find("Version");
  if (version == std::string::npos || trimmed(between(whole, version, "Version", "\n")) >= kAssigneeVersion)
    return;
  for (size_t at = 0;;) {
    size_t const dept = whole.find("AssignedDept ", at);
    if (dept == std::string::npos)
      break;
    size_t const creation = whole.find("CreationDate", dept);
    if (creation == std::string::npos)
      break;
    std::string const block = whole.substr(dept, creation - dept);
    at = creation;
    std::string groupTest = between(whole, at, "SmartBooleanValue WithinDept", "}");
    for (char const* word : {"Name", "WithinDept", "Value"})
      eraseWord(groupTest, word);
    groupTest = trimmed(groupTest);
    std::string const assignee = trimmed(between(block, 0, "AssignedTo ", "\n"));

    std::string entry;
    if (assignee.find("#SameAs:") != std::string::npos) {
      std::string const index = trimmed(between(assignee, 0, "#SameAs:", "#"));
      // A position that is no number gives the task no assignee.
      if (!index.empty() && index.size() <= 9 && index.find_first_not_of("0123456789") == std::string::npos)
        entry = std::string(1, kSameAs) + "\n" + index;
    } else if (groupTest == "0") {
      entry = std::string(1, kGroup) + "\n\n" + assignee;
    } else if (trimmed(between(block, 0, "AssignedType ", "\n")) == "0") {
      std::string const department = trimmed(between(block, 0, "AssignedDept ", "\n"));
      entry = std::string(1, kGroup) + "\n" + department + "\n" + assignee;
    } else {
      entry = std::string(1, kIndividual) + "\n" + assignee;
    }
    assignees->addLast(entry.c_str());
  }
  text = commentOldAssignments(whole).c_str();
}

void TemplateSelectionPanel::UpdateAssignees(SmartManager& db, XStringList& assignees, xcptref<SmartObject> root)
{
  xcptref<WorkflowProject> const project = projectOf(root);
  xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : xcptref<SmartObject>();
  if (!tasks)
    return;
  // One transaction for all tasks; a session without a database (a scratch read) needs none.
  std::optional<SmartTransaction> attaching;
  if (db.getDBconfigFilePath() && *db.getDBconfigFilePath())
    attaching.emplace(db);
  uint32_t index = 0;
  for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull(); ++index) {
    xcptref<SmartObject> const task = it.next(nullptr);
    if (!task)
      continue;
    if (task->getChildWithName(WorkflowTask::kAssignee))
      return;
    if (index >= assignees.getLength())
      continue;
    if (xcptref<SmartObject> const assignee = assigneeOf(assignees.getAtIndex(index)))
      modify(task)->addChild(WorkflowTask::kAssignee, assignee);
  }
}

xcptref<SmartObject> TemplateSelectionPanel::ReadTemplateText(SmartManager& db, XString& text, bool& scrambled)
{
  scrambled = false;
  if (text.isEmpty())
    return {};
  scrambled = text.getConst()[0] != 'V';
  if (scrambled)
    PInOut::Elucidate(text.get(), 0);
  XStringList assignees;
  RetrofitOldTemplateContent(text, &assignees);
  xcptref<SmartObject> root;
  try {
    root = db.importFrom(text, nullptr, nullptr);
  } catch (XException const&) {
    return {};
  }
  if (root && assignees.getLength() > 0)
    UpdateAssignees(db, assignees, root);
  return root;
}

bool TemplateSelectionPanel::ValidateImport(xcptref<SmartObject> root, XString* nameOut, QComboBox* chooser)
{
  xcptref<WorkflowProject> const project = projectOf(root);
  if (!project) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(kImportFailed), tr(kFileCorrupted));
    return false;
  }
  XString const name = project->getProjectName();
  if (nameOut)
    *nameOut = name;
  return IsTemplateNameUnique(true, name.getConst(), false, chooser, nullptr, false);
}

bool TemplateSelectionPanel::CheckForDuplicateForms(SmartManager& db, VedureraZeraruvInbox& inbox,
                                                    xcptref<SmartObject> root)
{
  xcptref<SmartObject> const files =
    firstChildOf(root ? root->getChildWithName(WorkflowProject::kDigitalFile) : xcptref<SmartObject>());
  if (!files)
    return true;
  XStringList paths;
  WorkflowProject::GetFormPaths(files, paths);
  return PrepareFormsForUpdate(db, inbox, files, paths);
}

bool TemplateSelectionPanel::PrepareFormsForUpdate(SmartManager& db, VedureraZeraruvInbox& inbox,
                                                   xcptref<SmartObject> filesRoot, XStringList& formPaths)
{
  if (formPaths.getLength() == 0)
    return true;
  DadavediVuraraAPI service(inbox);
  bool keepAll = false;
  bool dropAll = false;
  for (uint32_t i = 0; i < formPaths.getLength(); ++i) {
    char const* const path = formPaths.getAtIndex(i);
    if (!service.doesFormExist(path) || keepAll)
      continue;
    bool drop = dropAll;
    if (!dropAll) {
      QString const name = QString::fromUtf8(SmartPath(path).getBranch(-1).getConst());
      int const answer = QtConfirmBox::ShowConfirmBox(
        nullptr, tr("Form Already Exists"),
        tr("A form already exists with the same name and location as ") + QLatin1Char('"') + name +
          QLatin1Char('"') + tr(".  Would you like to replace it?"),
        tr("&Yes"), tr("Yes to &All"), tr("&No"), tr("No &To All"), tr("&Cancel"));
      switch (answer) {
      case 0:
        break;
      case 1:
        keepAll = true;
        break;
      case 2:
        drop = true;
        break;
      case 3:
        drop = dropAll = true;
        break;
      default:
        // Cancel, or the box closed: the import ends and the existing forms stay.
        return false;
      }
    }
    if (drop) {
      SmartTransaction removing(db);
      filesRoot->deleteBranch(path);
    }
  }
  return true;
}

bool TemplateSelectionPanel::ImportTemplate(QWidget* target, char const* file, char const* destination, bool vendor,
                                            QComboBox* chooser, XString* nameOut)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  return ImportTemplate(inbox.getDB(), inbox, target, file, destination, vendor, chooser, nameOut);
}

bool TemplateSelectionPanel::ImportTemplate(SmartManager& db, VedureraZeraruvInbox& inbox, QWidget* target,
                                            char const* file, char const* destination, bool vendor,
                                            QComboBox* chooser, XString* nameOut)
{
  XString text;
  FileFP::ReadFromFile(file, text, true);
  bool scrambled = false;
  xcptref<SmartObject> const root = ReadTemplateText(db, text, scrambled);
  if (!root) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr(kImportFailed), tr(kFileCorrupted));
    return false;
  }
  ImportedTree imported(db, root);
  XString name;
  if (!ValidateImport(root, &name, chooser) || !CheckForDuplicateForms(db, inbox, root))
    return false;
  XString const member = inbox.getMemberName();
  xcptref<ImportTemplateMessage> const request(new ImportTemplateMessage(target, kTemplateImportedEvent));
  {
    SmartTransaction filling(db);
    modify(request)->setDestination(destination);
    modify(request)->setObfuscate(scrambled);
    modify(request)->setRecipient(member.getConst());
    modify(request)->setSender(member.getConst());
    modify(request)->setTemplate(root);
    modify(request)->setVendor(vendor);
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  imported.keep();
  if (nameOut)
    *nameOut = name;
  return true;
}

// ---- The commands ----

XString TemplateSelectionPanel::ExportFileName(char const* templateName)
{
  XString name(templateName ? templateName : "");
  name.stripNonAlphaNumerics();
  if (name.isEmpty())
    name = "ExportFile";
  FileFP::SetExtension(name, "ptx");
  return name;
}

void TemplateSelectionPanel::exportActivated()
{
  if (isTemplateFromThirdPartyVendor()) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, tr("Cannot export template"),
                       tr("You can not export a vendor's template."));
    return;
  }
  XString const loadedName = mOrigProject ? mOrigProject->getProjectName() : XString();
  bool const saved = saveTemplate(loadedName.getConst(), nullptr, true, true);
  enableHostButtons(true);
  if (!saved)
    return;
  XString const fileName = ExportFileName(mTemplateComboBox->currentText().toUtf8().constData());
  QString const suggestion = QDir(QString::fromUtf8(browsePath(*mInbox).getConst())).filePath(QString::fromUtf8(fileName.getConst()));
  QString const chosen =
    FileDialog::GetSaveFileNameA(suggestion, tr(kTemplateMime), this, nullptr, tr("Save Template As..."));
  if (chosen.isEmpty())
    return;
  XString name;
  XString root;
  XString const location = getSelectedLocation(name, &root);
  bool const withinDept = root == VedureraZeraruv::kAllDepartments;
  xcptref<SmartObject> const tree = DadavediVuraraAPI(*mInbox).exportProjectTemplate(location.getConst(), withinDept);
  XString text;
  tree->exportTo(text);
  {
    SmartTransaction dropping(db());
    modify(tree)->shatter();
  }
  // Scrambling keeps a vendor's file from being read as plain text by eye; it protects nothing.
  if (root == VedureraZeraruv::kAllVendors)
    PInOut::Obfuscate(text.get(), 0);
  // Written beside the chosen file and renamed over it once complete.
  QSaveFile out(chosen);
  if (!out.open(QIODevice::WriteOnly) || out.write(text.getConst(), text.getLength()) != qint64(text.getLength()) ||
      !out.commit())
    throw XException((tr("The template could not be written to ") + chosen + QStringLiteral(": ") + out.errorString())
                       .toUtf8()
                       .constData());
  rememberBrowsePath(*mInbox, chosen);
}

void TemplateSelectionPanel::importActivated()
{
  QString const chosen =
    FileDialog::GetOpenFileNameA(QString::fromUtf8(browsePath(*mInbox).getConst()), tr(kTemplateMime), this, nullptr,
                                 tr("Select a template to import"));
  if (chosen.isEmpty())
    return;
  SmartPath path = getCurrentLocationPath();
  SmartPath root;
  path.removeFirstBranch(&root);
  XString destination(path.getConst());
  destination << "\n";
  destination.replace("~", "\n");
  XString name;
  if (!ImportTemplate(db(), *mInbox, this, chosen.toUtf8().constData(),
                      destination.getConst(), root == VedureraZeraruv::kAllVendors, mTemplateComboBox, &name))
    return;
  mTemplateName = name;
  mReloadPending = true;
  rememberBrowsePath(*mInbox, chosen);
}
