#pragma once
// How exam values are made safe before the former inserts them into a form, a report or a results
// file. The form language reads its directives line by line, so no inserted value may hold a line
// break; HTML pages get plain values escaped and rich text reduced to the markup that the
// rich-text editor writes; comma-separated files get each value as one field.
#include "utility/XString.h"

namespace FormValueText
{

// text without carriage returns and line feeds.
XString WithoutLineBreaks(char const* text);
// A plain value (a name, a description, an answer) as HTML text, without line breaks.
XString Plain(char const* text);
// Rich text kept to the editor's own formatting tags and attributes (no scripts, no style sheets,
// no links, no event attributes), stray "<" escaped, without line breaks.
XString Rich(char const* html);
// A value as one comma-separated field, without line breaks.
XString Csv(char const* text);
// A value for a query string of an address (percent-encoded).
XString Query(char const* text);

} // namespace FormValueText
