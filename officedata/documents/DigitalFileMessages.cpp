#include "officedata/documents/DigitalFileMessages.h"

// Registers a class, defines its callback, declares no fields of its own (the parameters are
// named values) and answers its callback to the dispatcher.
#define DIGITAL_FILE_REFRESH_MESSAGE(Class, callBack)                                             \
  SMART_REGISTER_CLASS(Class)                                                                     \
  CallBack Class::callBack;                                                                       \
  bool Class::write(char const*, GOODSinOut&)                                                     \
  {                                                                                               \
    return true;                                                                                  \
  }                                                                                               \
  void Class::getDispatcher(CallBack& out, Dispatch* dispatch) const                              \
  {                                                                                               \
    DigitalFileCallBacks::Copy(callBack, out, dispatch);                                          \
  }

DIGITAL_FILE_REFRESH_MESSAGE(UpdateDigitalFileMessage, MdigitalFileChangedCB)
DIGITAL_FILE_REFRESH_MESSAGE(UpdatePadlocksMessage, MpadlocksChangedCB)
DIGITAL_FILE_REFRESH_MESSAGE(UpdateTemplateSummariesMessage, MtemplatesChangedCB)
DIGITAL_FILE_REFRESH_MESSAGE(LockAbortedMessage, MabortedLockHandlerCB)
#undef DIGITAL_FILE_REFRESH_MESSAGE

std::mutex DigitalFileCallBacks::Mlock;

char const* const UpdateDigitalFileMessage::kContactID = "ContactID";
char const* const UpdateDigitalFileMessage::kItemListChanged = "ItemListChanged";
char const* const UpdateDigitalFileMessage::kFoldersChanged = "FoldersChanged";
char const* const LockAbortedMessage::kPath = "Path";

void DigitalFileCallBacks::Copy(CallBack const& callBack, CallBack& out, Dispatch* dispatch)
{
  {
    std::lock_guard<std::mutex> const guard(Mlock);
    out = callBack;
  }
  out.setArgument(dispatch);
}

void DigitalFileCallBacks::Bind(CallBack& callBack, CallBack const& to)
{
  std::lock_guard<std::mutex> const guard(Mlock);
  callBack = to;
}

void UpdateDigitalFileMessage::setContactID(char const* contactID)
{
  setValue(kContactID, contactID ? contactID : "");
}

XString UpdateDigitalFileMessage::getContactID() const
{
  return getXString(kContactID, "");
}

void UpdateDigitalFileMessage::setItemListChanged(bool changed)
{
  setValue(kItemListChanged, changed);
}

bool UpdateDigitalFileMessage::isItemListChanged() const
{
  return getBoolean(kItemListChanged, false);
}

void UpdateDigitalFileMessage::setFoldersChanged(bool changed)
{
  setValue(kFoldersChanged, changed);
}

bool UpdateDigitalFileMessage::areFoldersChanged() const
{
  return getBoolean(kFoldersChanged, false);
}

bool UpdateDigitalFileMessage::isDuplicate(xcptref<SmartObject> other) const
{
  return RefreshMessage::isDuplicate(other) && other->getXString(kContactID, "") == getContactID().getConst();
}

DigitalFilePath LockAbortedMessage::getPath() const
{
  DigitalFilePath path;
  path.setDigitalPath(getXString(kPath, ""));
  return path;
}

void LockAbortedMessage::setPath(DigitalFilePath const& path)
{
  setValue(kPath, path.getDigitalPath(true).getConst());
}
