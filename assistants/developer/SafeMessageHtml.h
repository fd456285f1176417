#pragma once
// Mail from outside the firm shown in our own editors: its HTML reduced to what the rich-text
// editor itself writes (paragraphs, lists, tables, character formats, links). Scripts, forms and
// event attributes do not survive the editor's own reading; images (each would name a remote or
// local file) are dropped, and links keep only web and mail addresses.
#include <QString>

namespace SafeMessageHtml
{
QString Reduce(QString const& html);
} // namespace SafeMessageHtml
