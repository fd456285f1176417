#pragma once
// DiscussionNote: a progress note that holds one contribution to the discussion of a calendar
// event; it differs from a progress note only by its class.
#include "workflowdata/model/ProgressNote.h"

class DiscussionNote : public ProgressNote
{
  SMART_CLASS(DiscussionNote, ProgressNote)
};
