#include "controls/OutsideText.h"

#include "platform/modal/RichTextGuard.h"

#include <QAbstractButton>
#include <QLabel>

void OutsideText::Show(QLabel* label, QString const& text)
{
  // The format first: a label lays its text out as soon as it is given it.
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
}

void OutsideText::Show(QAbstractButton* button, QString const& text)
{
  button->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

void OutsideText::ShowBuilt(QLabel* label, QString const& html)
{
  RichTextGuard::MarkBuilt(label);
  label->setText(html);
}
