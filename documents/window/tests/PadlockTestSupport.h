#pragma once
// What the tests with jo's padlocks share: padlocks made as the store lists them, and the office
// started with a digital-file manager that holds them and jo's compiled rights.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"

#include <functional>
#include <map>
#include <string>

// A padlock of the store under its decimal identifier in root.
inline xcptref<Padlock> AddPadlock(xcptref<SmartObject> const& root, uint32_t id, char const* label, char const* owner,
                                   char const* colour = "")
{
  xcptref<Padlock> const padlock(new Padlock());
  modify(padlock)->setPadlockID(id);
  modify(padlock)->setLabel(label);
  modify(padlock)->setColor(colour);
  modify(padlock)->setOwnerID(owner);
  modify(root)->addChild(std::to_string(id).c_str(), xcptref<SmartObject>(padlock));
  return padlock;
}

class PadlockOfficeTest : public DispatchedOfficeTest
{
protected:
  // The store answers the padlocks that make builds and judges by jo's rights (padlock ID to
  // rights word), which it also answers as the compiled padlocks.
  void usePadlocks(std::function<xcptref<SmartObject>()> const& make, std::map<uint32_t, uint32_t> const& rights)
  {
    store.answer("getPadlocks", [text = exportOf(make)](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(text);
    });
    SmartTransaction making(session);
    store.setMemberRights(rights);
  }

  // Starts the office; true once the digital-file manager holds the padlocks.
  bool startPadlockOffice()
  {
    startOffice(true);
    return runEventsUntil([] { return !DFileManager::Get().getPadlocks().isNull(); });
  }
};
