#include "workflow/requests/StartProjectMessage.h"

#include "workflow/requests/WorkflowRequest.h"

#include "controls/QtAVevent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "windows/PReg.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QString>

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

SMART_REGISTER_CLASS(StartProjectMessage)

namespace
{
// The length of a file that can be opened; -1 for a folder or a file that cannot.
int64_t lengthOfReadableFile(char const* path)
{
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return -1;
  return FileFP::GetFileLength(path);
}

void warnOfName(char const* name)
{
  std::string const text = std::string("Cannot add \"") + name +
                           "\" as the project's related item because " + SmartPath::GetSeparator() +
                           " is not supported.";
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(StartProjectMessage::kInvalidFileNameCaption),
                     QString::fromUtf8(text.c_str()));
}

void warnOfUnreadable(XStringList const& paths)
{
  QString text = QStringLiteral("These files could not be opened and were not added to the project:");
  for (MeatIter it = paths.getFirstHook(); !it.isNull();)
    text += QStringLiteral("\n") + QString::fromUtf8(paths.getNext(it));
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(StartProjectMessage::kUnreadableFilesCaption),
                     text);
}
} // namespace

bool StartProjectMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContinue, goOn) && out.write(kDepartment, department) && out.write(kProject, project);
}

void StartProjectMessage::setProject(xcptref<SmartObject> original)
{
  project = original ? original->deepClone(true) : xcptref<SmartObject>();
}

XString StartProjectMessage::getDepartment() const
{
  return ContactText::Of(department);
}

void StartProjectMessage::setPrimaries(XStringList const& primaries)
{
  setValue(kPrimaries, WorkflowRequest::JoinList(primaries).getConst());
}

void StartProjectMessage::getPrimaries(XStringList& out) const
{
  out.clear();
  WorkflowRequest::SplitList(getXString(kPrimaries, ""), out);
}

uint32_t StartProjectMessage::getNumPrimaries() const
{
  XStringList primaries;
  getPrimaries(primaries);
  return primaries.getLength();
}

void StartProjectMessage::setContactParameterType(char const* type)
{
  setValue(kContactParameterType, type ? type : "");
}

void StartProjectMessage::startInUsersDept(bool on)
{
  if (on)
    setValue(kStartInUsersDept, true);
  else
    deleteChild(kStartInUsersDept);
}

void StartProjectMessage::addRelatedItems(XStringList const& paths, XStringList const* scriptPaths)
{
  XString2XStringMap byName(127);
  FileFP::MapFilenamesToPaths(paths, byName);
  if (byName.getCount() < paths.getLength())
    throw XException(kSameFileNameError);
  xcptref<SmartObject> items = getChildWithName(kRelatedItems);
  if (!items) {
    items = xcptref<SmartObject>(new SmartObject());
    addChild(kRelatedItems, items);
  }
  XStringList unreadable;
  for (MeatIter it = paths.getFirstHook(); !it.isNull();) {
    char const* const path = paths.getNext(it);
    XString name;
    FileFP::GetFilename(path, name);
    if (std::strchr(name.getConst(), SmartPath::GetSeparator())) {
      warnOfName(name);
      continue;
    }
    int64_t const length = lengthOfReadableFile(path);
    if (length < 0) {
      unreadable.addLast(path);
      continue;
    }
    xcptref<DigitalItem> const item(new DigitalItem());
    try {
      if (length > 0)
        modify(item)->readDataFromFile(path, true);
    } catch (XException const&) {
      unreadable.addLast(path);
      continue;
    }
    XString mimeType;
    PReg::GetMimeTypeForExt(FileFP::FindExtension(path), mimeType);
    {
      xcptref<DigitalItem>::WriteAccess const write(item);
      write->setValue(DigitalItem::kSize, uint64_t(length));
      write->setValue(DigitalItem::kMIMEtype, mimeType.getConst());
      if (scriptPaths && scriptPaths->contains(path))
        write->setValue(DigitalItem::kContainsScript, true);
    }
    modify(items)->addChild(name, xcptref<SmartObject>(item));
  }
  if (!unreadable.isEmpty())
    warnOfUnreadable(unreadable);
  if (items->getNumChildren() == 0)
    deleteChild(kRelatedItems);
}

xcptref<SmartObject> StartProjectMessage::getRelatedItems() const
{
  return getChildWithName(kRelatedItems);
}

void StartProjectMessage::performRequest()
{
  try {
    DadavediVuraraAPI centre(VedureraZeraruvInbox::Get());
    bool const inUsersDept = getBoolean(kStartInUsersDept, false);
    if (!project)
      return;
    if (getChildWithName(kRelatedItems))
      moveChild(kRelatedItems, project, WorkflowProject::kRelatedItems);
    XStringList primaries;
    getPrimaries(primaries);
    XString const contactParameterType = getXString(kContactParameterType, "");
    XString projectID;
    centre.createProject(xcptref<WorkflowProject>(project), getDepartment(), &primaries, contactParameterType,
                         inUsersDept, &projectID);
    if (projectID.isEmpty())
      throw XException(kNoProjectIDError);
    setValue(kProjectID, projectID.getConst());
    answerStarted(projectID);
  } catch (XException const& error) {
    // A failure that says nothing about the start (the connection lost, the service busy) leaves
    // the request waiting in the outbox, to be sent again under its key.
    if (Outbox::IsTransientFailure(error))
      throw;
    answerFailure(error.what());
  }
}

void StartProjectMessage::answerStarted(char const* projectID)
{
  uint32_t const primaries = getNumPrimaries();
  std::string const count = std::to_string(primaries == 0 ? 1 : primaries);
  notifyTarget(kNumProjects, count.c_str(), kProjectID, projectID);
}

void StartProjectMessage::answerFailure(char const* message)
{
  if (hasTarget())
    post(new ErrorEvent(message, kErrorEvent, shouldContinue()));
}
