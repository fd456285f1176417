#pragma once
// RecognitionProgressMsg: the organizer's note that it recognised a page: the page's number as
// the organizer counts it, the bookmark it found there, how sure it is (in percent) and a duration
// in whole seconds over which the progress display paces itself. The values come from the
// service; the class offers no setters.
//
// The dispatcher hands an arriving message to MshowProgressCB with its Dispatch, on its own task.
// The callback is bound and copied under RefreshCallBacks::Mlock (RefreshCallBacks::Bind); an
// arrival while it is empty is dropped.
#include "objects/model/SmartString.h"
#include "session/Message.h"

#include <cstdint>

class RecognitionProgressMsg : public Message
{
  SMART_CLASS(RecognitionProgressMsg, Message)

public:
  static char const* const kBookmark;
  static char const* const kCertainty;
  static char const* const kPageNumber;
  static char const* const kSeconds;

  static CallBack MshowProgressCB;

  XString getBookmark() const;
  uint8_t getCertainty() const { return certainty; }
  uint32_t getPageNumber() const { return pageNumber; }
  uint32_t getSeconds() const { return seconds; }

  void getDispatcher(CallBack& out, Dispatch* dispatch) const override;

private:
  SmartString bookmark;
  uint8_t certainty = 0;
  uint32_t pageNumber = 0;
  uint32_t seconds = 0;
};
