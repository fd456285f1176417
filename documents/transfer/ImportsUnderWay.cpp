/*
 * Keeps each upload's remaining work as one JSON object in a JSON array, which is stored as text
 * in a single option of the member. Keep and Forget read the whole array, change the record with
 * the given id and write the whole array back. All turns the same array into plain records for the
 * caller. The JSON layout is private to the helpers and All, so writer and reader have to change
 * together.
 */
#include "documents/transfer/ImportsUnderWay.h"

#include "documents/transfer/ImportItemsMessage.h"
#include "documents/transfer/MemberIdentity.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <optional>

char const* const ImportsUnderWay::kOption = "ImportsUnderWay";

namespace
{
// Text that does not parse as a JSON array gives an empty array instead of an error.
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

// The file recorded for the entry of that local path in the record (an empty object: it was none
// to take an upload up from); nullopt when the record has no such entry.
std::optional<QJsonObject> recordedFile(QJsonObject const& record, QString const& file)
{
  // An entry is an array of three: the local path at 0, the destination at 1, the chosen file at
  // 2. recordOf writes this order and All reads it.
  for (QJsonValue const& entry : record.value("entries").toArray())
    if (entry.toArray().at(0).toString() == file)
      return entry.toArray().at(2).toObject();
  return std::nullopt;
}

// The record of the upload; kept, the record before it under that id.
QJsonObject recordOf(QString const& id, xcptref<ImportItemsMessage> const& message, QJsonObject const& kept)
{
  QJsonArray entries;
  for (auto const& [local, destination] : message->getEntries()) {
    QString const file = QString::fromUtf8(local.getConst());
    std::optional<QJsonObject> chosen = recordedFile(kept, file);
    // The file on disk is looked at only when the earlier record lacks the entry. One edited since
    // then keeps its first description, so isStillChosen can notice the change. An empty object
    // counts as recorded and is not looked up again.
    if (!chosen) {
      std::optional<ChosenFile> const now = ChosenFile::At(file);
      chosen = now ? now->toJson() : QJsonObject();
    }
    entries.append(QJsonArray{file, QString::fromUtf8(destination.getConst()), *chosen});
  }
  bool const partStored = message->isPartStored() || message->getChildWithName(ImportItemsMessage::kChunk);
  QJsonObject record{{"id", id}, {"mode", int(message->getMode())}, {"partStored", partStored}, {"entries", entries}};
  if (XString const key = message->getAddKey(); !key.isEmpty())
    record.insert("addKey", QString::fromUtf8(key.getConst()));
  return record;
}
} // namespace

void ImportsUnderWay::Keep(QString const& id, xcptref<ImportItemsMessage> const& message)
{
  QJsonArray records = stored();
  for (qsizetype i = 0; i < records.size(); ++i) {
    if (records.at(i).toObject().value("id").toString() != id)
      continue;
    QJsonObject const record = recordOf(id, message, records.at(i).toObject());
    // The comparison is by content, so a request that leaves the record as it was costs no write.
    if (records.at(i).toObject() == record)
      return;
    records.replace(i, record);
    store(records);
    return;
  }
  records.append(recordOf(id, message, QJsonObject()));
  store(records);
}

bool ImportsUnderWay::Entry::isStillChosen() const
{
  // An entry recorded without a chosen file always gives false, whatever is at the path now.
  return chosen && chosen->isAt(file);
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
    record.addKey = object.value("addKey").toString();
    for (QJsonValue const& value : object.value("entries").toArray()) {
      QJsonArray const entry = value.toArray();
      record.entries.push_back(
        Entry{entry.at(0).toString(), entry.at(1).toString(), ChosenFile::FromJson(entry.at(2).toObject())});
    }
    // Missing members have read as 0, false or empty up to here, so an incomplete record is left
    // out of the list rather than raising an error. It stays in the option.
    if (!record.id.isEmpty() && !record.entries.empty())
      records << record;
  }
  return records;
}

QString ImportsUnderWay::NewID()
{
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
