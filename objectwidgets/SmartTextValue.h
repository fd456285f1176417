#pragma once
// How the object-bound text controls write their text: as the object's text value under the key,
// the null text for an empty one. A null object raises the object model's null-reference exception.
#include "objects/model/SmartObject.h"

#include <QString>

inline void StoreTextValue(QString const& text, xcptref<SmartObject> const& object, char const* key)
{
  QByteArray const bytes = text.toUtf8();
  modify(object)->setValue(key, text.isEmpty() ? static_cast<char const*>(nullptr) : bytes.constData());
}
