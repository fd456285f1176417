#pragma once
// What the shared pages and dialogs repeat: their texts kept as UTF-8 strings of the system and shown
// as Qt strings, and the time of day shown without seconds.
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTimeEdit>

inline QString toQString(char const* text)
{
  return QString::fromUtf8(text ? text : "");
}

inline XString toXString(QString const& text)
{
  QByteArray const bytes = text.toUtf8();
  return XString(bytes.constData());
}

inline QStringList toQStringList(XStringList const& list)
{
  QStringList texts;
  texts.reserve(int(list.getLength()));
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts << toQString(list.getNext(it));
  return texts;
}

// Hours, minutes and AM/PM, no seconds.
inline void showHoursMinutesAmPm(QTimeEdit* edit)
{
  edit->setDisplayFormat(QStringLiteral("h:mm AP"));
}
