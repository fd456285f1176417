#include "calendardata/DiscussionNote.h"

SMART_REGISTER_CLASS(DiscussionNote)

// The note's fields are the progress note's own.
bool DiscussionNote::write(char const*, GOODSinOut&)
{
  return true;
}
