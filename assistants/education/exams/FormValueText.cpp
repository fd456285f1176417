/*
 * Prepares a raw value for one kind of output: HTML, a comma-separated field or a query string.
 * The plain, rich and field versions first pass through WithoutLineBreaks, which also turns a null
 * pointer into an empty string. Rich scans its source once from left to right and rebuilds tags
 * from lists of kept names, so an unlisted tag or attribute disappears by default.
 */
#include "assistants/education/exams/FormValueText.h"

#include "utility/CsvFieldWriter.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>

namespace
{

XString fromQString(QString const& text)
{
  return XString(text.toUtf8().constData());
}

// The tags that the rich-text editor writes for formatting.
QSet<QString> const& keptTags()
{
  static QSet<QString> const tags{"p",  "br", "span",  "b",     "i",     "u",  "font", "ul",
                                  "ol", "li", "table", "tbody", "thead", "tr", "td",   "th",
                                  "div", "hr", "h1",   "h2",    "h3",    "h4", "h5",   "h6",
                                  "sub", "sup", "strong", "em", "pre", "blockquote", "center"};
  return tags;
}

// Names are in lower case because reducedTag lowers what it reads before the lookup.
QSet<QString> const& keptAttributes()
{
  static QSet<QString> const attributes{"style", "align",       "valign",      "color", "face", "size",
                                        "width", "cellspacing", "cellpadding", "border", "dir"};
  return attributes;
}

// Elements whose content is no text of the document.
bool dropsContent(QString const& tag)
{
  return tag == "style" || tag == "script" || tag == "title" || tag == "head";
}

bool safeAttributeValue(QString const& value)
{
  QString const lower = value.toLower();
  return !lower.contains("url(") && !lower.contains("expression") && !lower.contains("javascript:");
}

// One tag (without its angle brackets) rebuilt from its kept parts; empty when dropped.
QString reducedTag(QString const& inner, QString& droppedUntil)
{
  // Group 1 holds the slash of a closing tag and group 2 the name; a declaration such as !DOCTYPE
  // does not match and is dropped.
  static QRegularExpression const tagName("^\\s*(/?)\\s*([A-Za-z][A-Za-z0-9]*)");
  static QRegularExpression const attribute(
      "([A-Za-z_:][-A-Za-z0-9_:.]*)\\s*(?:=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s\"'=<>`]+)))?");
  QRegularExpressionMatch const name = tagName.match(inner);
  if (!name.hasMatch())
    return {};
  bool const closing = !name.captured(1).isEmpty();
  QString const tag = name.captured(2).toLower();
  if (dropsContent(tag)) {
    // An opening tag starts a skip that Rich ends at the closing tag of the same name; a
    // self-closed one has no content to skip.
    if (!closing && !inner.trimmed().endsWith('/'))
      droppedUntil = tag;
    return {};
  }
  if (!keptTags().contains(tag))
    return {};
  if (closing)
    return "</" + tag + ">";
  QString rebuilt = "<" + tag;
  QString const rest = inner.mid(name.capturedEnd());
  for (auto it = attribute.globalMatch(rest); it.hasNext();) {
    QRegularExpressionMatch const a = it.next();
    QString const attributeName = a.captured(1).toLower();
    if (!keptAttributes().contains(attributeName))
      continue;
    // At most one of the three groups takes part in a match, so joining them gives the value
    // however it was quoted, and an empty one for a bare name.
    QString value = a.captured(2) + a.captured(3) + a.captured(4);
    if (!safeAttributeValue(value))
      continue;
    // The ampersand goes first, or the entities written by the later replacements would be escaped
    // again.
    value.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
    rebuilt += " " + attributeName + "=\"" + value + "\"";
  }
  return rebuilt + ">";
}

// Appends text with ">" escaped, copying only when there is one.
void appendEscapingClosers(QString& to, QStringView text)
{
  if (!text.contains(u'>')) {
    to += text;
    return;
  }
  to += text.toString().replace('>', "&gt;");
}

} // namespace

XString FormValueText::WithoutLineBreaks(char const* text)
{
  XString result(text ? text : "");
  result.strip("\r");
  result.strip("\n");
  return result;
}

XString FormValueText::Plain(char const* text)
{
  return fromQString(QString::fromUtf8(WithoutLineBreaks(text).getConst()).toHtmlEscaped());
}

XString FormValueText::Rich(char const* html)
{
  QString const source = QString::fromUtf8(WithoutLineBreaks(html).getConst());
  QString reduced;
  QString droppedUntil;
  qsizetype at = 0;
  while (at < source.size()) {
    qsizetype const open = source.indexOf('<', at);
    if (open < 0) {
      if (droppedUntil.isEmpty())
        appendEscapingClosers(reduced, QStringView(source).mid(at));
      break;
    }
    if (droppedUntil.isEmpty())
      appendEscapingClosers(reduced, QStringView(source).mid(at, open - at));
    // Tested before the tag branch because a comment may contain ">"; one that is never closed
    // swallows the rest of the source.
    if (QStringView(source).mid(open, 4) == u"<!--") {
      qsizetype const end = source.indexOf("-->", open + 4);
      at = end < 0 ? source.size() : end + 3;
      continue;
    }
    qsizetype const close = source.indexOf('>', open + 1);
    // Without a closing bracket close is -1 and the first test fails. In "a < b > c" a space
    // follows the bracket, so it counts as text and is escaped.
    bool const isTag = close > open && open + 1 < source.size() &&
                       (source[open + 1].isLetter() || source[open + 1] == '/' || source[open + 1] == '!');
    if (!isTag) {
      if (droppedUntil.isEmpty())
        reduced += "&lt;";
      at = open + 1;
      continue;
    }
    QString const inner = source.mid(open + 1, close - open - 1);
    // Inside a dropped element neither text nor tags are copied.
    if (!droppedUntil.isEmpty()) {
      static QRegularExpression const closingTag("^\\s*/\\s*([A-Za-z][A-Za-z0-9]*)");
      QRegularExpressionMatch const m = closingTag.match(inner);
      if (m.hasMatch() && m.captured(1).toLower() == droppedUntil)
        droppedUntil.clear();
    } else {
      reduced += reducedTag(inner, droppedUntil);
    }
    at = close + 1;
  }
  return fromQString(reduced);
}

XString FormValueText::Csv(char const* text)
{
  return CsvFieldWriter::Field(WithoutLineBreaks(text));
}

XString FormValueText::Query(char const* text)
{
  // Line breaks need no stripping here, since percent-encoding turns a line feed into %0A.
  return XString(QUrl::toPercentEncoding(QString::fromUtf8(text ? text : "")).constData());
}
