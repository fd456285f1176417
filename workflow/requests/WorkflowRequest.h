#pragma once
// What the workflow windows' request messages share. A window lives in this process only, so when
// the outbox starts, a member left from an earlier run that was made for a window is removed
// without being carried out (a start step of the outbox, registered as the library loads). A
// member queued without a window (a closing window's clean-up) stays and is carried out once.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class SmartObject;
class XStringList;

namespace WorkflowRequest
{
// The start step: a member of the family made for a window.
bool IsRemovedAtStart(xcptref<SmartObject> const& message);

// Identifier lists are kept in one text, an entry per line (or another separator between them).
XString JoinList(XStringList const& list, char separator = '\n');
// Appends the entries of the text; nothing for an empty text.
void SplitList(char const* text, XStringList& out);
} // namespace WorkflowRequest
