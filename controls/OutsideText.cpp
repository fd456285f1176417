#include "controls/OutsideText.h"

#include <QLabel>

void OutsideText::Show(QLabel* label, QString const& text)
{
  // The format first: a label lays its text out as soon as it is given it.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
}

void OutsideText::ShowBuilt(QLabel* label, QString const& html)
{
  label->setTextFormat(Qt::RichText);
  label->setText(html);
}

QString OutsideText::ToolTip(QString const& text)
{
  // A tool tip has no format of its own: Qt shows as rich text whatever looks like it.
  return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}
