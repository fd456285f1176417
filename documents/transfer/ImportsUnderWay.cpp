#include "documents/transfer/ImportsUnderWay.h"

#include "documents/transfer/ImportItemsMessage.h"
#include "documents/transfer/MemberIdentity.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

char const* const ImportsUnderWay::kOption = "ImportsUnderWay";

namespace
{
QJsonArray stored()
{
  MemberIdentity const me;
  XString const text = VedureraZeraruv::GetXStringOption(me.db, me.member.getConst(), ImportsUnderWay::kOption, "", nullptr);
  return QJsonDocument::fromJson(QByteArray(text.getConst())).array();
}

void store(QJsonArray const& records)
{
  MemberIdentity const me;
  QByteArray const text = records.isEmpty() ? QByteArray() : QJsonDocument(records).toJson(QJsonDocument::Compact);
  VedureraZeraruv::SetOption(me.db, me.member.getConst(), ImportsUnderWay::kOption, text.constData(), nullptr);
}

QJsonObject recordOf(QString const& id, xcptref<ImportItemsMessage> const& message)
{
  QJsonArray entries;
  for (auto const& [file, destination] : message->getEntries())
    entries.append(QJsonArray{QString::fromUtf8(file.getConst()), QString::fromUtf8(destination.getConst())});
  bool const partStored = message->isPartStored() || message->getChildWithName(ImportItemsMessage::kChunk);
  return QJsonObject{{"id", id}, {"mode", int(message->getMode())}, {"partStored", partStored}, {"entries", entries}};
}
} // namespace

void ImportsUnderWay::Keep(QString const& id, xcptref<ImportItemsMessage> const& message)
{
  QJsonObject const record = recordOf(id, message);
  QJsonArray records = stored();
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (records.at(i).toObject().value("id").toString() != id)
      continue;
    if (records.at(i).toObject() == record)
      return;
    records.replace(i, record);
    store(records);
    return;
  }
  records.append(record);
  store(records);
}

void ImportsUnderWay::Forget(QString const& id)
{
  QJsonArray records = stored();
  for (qsizetype i = 0; i < records.size(); ++i)
    if (records.at(i).toObject().value("id").toString() == id) {
      records.removeAt(i);
      store(records);
      return;
    }
}

QList<ImportsUnderWay::Record> ImportsUnderWay::All()
{
  QList<Record> records;
  for (QJsonValue const& value : stored()) {
    QJsonObject const object = value.toObject();
    Record record;
    record.id = object.value("id").toString();
    record.mode = uint8_t(object.value("mode").toInt());
    record.partStored = object.value("partStored").toBool();
    for (QJsonValue const& entry : object.value("entries").toArray())
      record.entries.emplace_back(entry.toArray().at(0).toString(), entry.toArray().at(1).toString());
    if (!record.id.isEmpty() && !record.entries.empty())
      records << record;
  }
  return records;
}

QString ImportsUnderWay::NewID()
{
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
