#include "binder/data/RecognitionProgressMsg.h"

#include "objects/model/GOODSinOut.h"
#include "session/RefreshCallBacks.h"

SMART_REGISTER_CLASS(RecognitionProgressMsg)

char const* const RecognitionProgressMsg::kBookmark = "Bookmark";
char const* const RecognitionProgressMsg::kCertainty = "Certainty";
char const* const RecognitionProgressMsg::kPageNumber = "PageNumber";
char const* const RecognitionProgressMsg::kSeconds = "Seconds";

CallBack RecognitionProgressMsg::MshowProgressCB;

bool RecognitionProgressMsg::write(char const*, GOODSinOut& out)
{
  return out.write(kBookmark, bookmark) && out.write(kCertainty, certainty) && out.write(kPageNumber, pageNumber) &&
         out.write(kSeconds, seconds);
}

XString RecognitionProgressMsg::getBookmark() const
{
  XString text;
  bookmark.copyTo(text);
  return text;
}

void RecognitionProgressMsg::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  RefreshCallBacks::Copy(MshowProgressCB, out, dispatch);
}
