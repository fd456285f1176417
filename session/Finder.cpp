#include "session/Finder.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(Finder)

char const* const Finder::kCaseSensitive = "CaseSensitive";
char const* const Finder::kForward = "Forward";
char const* const Finder::kText = "Text";

bool Finder::write(char const*, GOODSinOut& out)
{
  return out.write(kCaseSensitive, caseSensitive) && out.write(kForward, forward) && out.write(kText, text);
}

XString Finder::getText() const
{
  XString copy;
  text.copyTo(copy);
  return copy;
}

void Finder::setSearchText(char const* newText)
{
  text.set(newText);
}
