/*
 * Collects labelled values into one HTML string, each add call returning the record so that calls
 * can be chained, and finally passes the string through a rich-text editor.
 */
#include "assistants/collaboration/wizards/HtmlRecord.h"

#include "controls/LegacyTextEdit.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

HtmlRecord& HtmlRecord::addText(QString const& label, QString const& plain, char const* breaks)
{
  // The label and the breaks go in as markup; plain alone is escaped, so a typed "A & B" is stored
  // as "A &amp; B".
  m_html += QStringLiteral("<b>") + label + QStringLiteral("</b>") + plain.toHtmlEscaped() +
            QString::fromLatin1(breaks);
  return *this;
}

HtmlRecord& HtmlRecord::addRichText(QString const& label, LegacyTextEdit const& field, char const* breaks)
{
  m_html += QStringLiteral("<b>") + label + QStringLiteral("</b>") + field.text() + QString::fromLatin1(breaks);
  return *this;
}

QString HtmlRecord::description() const
{
  LegacyTextEdit editor;
  // Set before the append, so that m_html is taken as markup.
  editor.setTextFormat(Qt::RichText);
  editor.append(m_html);
  return editor.text();
}

QString HtmlRecord::Moment(QtDateEdit const& date, QtTimeEdit const& time)
{
  PTime moment;
  moment.setDateTime(date.getYMD(), time.getHHMMSS());
  return QString::fromUtf8(moment.toString(nullptr, PTime::kDefaultMaxDateStringLen).getConst());
}
