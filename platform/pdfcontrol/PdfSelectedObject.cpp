#include "platform/pdfcontrol/PdfSelectedObject.h"

#include "platform/activex/AxMethodText.h"
#include "platform/pdfcontrol/PdfControlError.h"

#include <qpdf/Buffer.hh>

#include <exception>

PdfSelectedObject::PdfSelectedObject(PdfPageObject object) : mObject(std::move(object)) {}

QVariant PdfSelectedObject::invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values)
{
  AxMethodText const call{name, signature, int(values.size()), values, true};
  if (!call.calls("Attribute(QString)") && !call.calls("Attribute(QString&)"))
    return QVariant();
  try {
    return attribute(values[0].toString());
  } catch (AxControlError const&) {
    throw;
  } catch (std::exception const& failure) {
    PdfControlError::Throw(PdfControlError::kNoImage,
                           QStringLiteral("The image cannot be read: %1").arg(QString::fromUtf8(failure.what())));
  }
}

QVariant PdfSelectedObject::attribute(QString const& name)
{
  if (name == QLatin1String("ObjectType"))
    return int(mObject.type);
  if (mObject.type == PdfPageObject::kImage) {
    QPDFObjectHandle dictionary = mObject.image.getDict();
    bool const mask = dictionary.getKey("/ImageMask").isBool() && dictionary.getKey("/ImageMask").getBoolValue();
    auto number = [&dictionary](char const* key) {
      QPDFObjectHandle value = dictionary.getKey(key);
      return value.isInteger() ? int(value.getIntValue()) : 0;
    };
    if (name == QLatin1String("BitsPerComponent"))
      return mask ? 1 : number("/BitsPerComponent");
    if (name == QLatin1String("BitmapWidth"))
      return number("/Width");
    if (name == QLatin1String("BitmapHeight"))
      return number("/Height");
    if (name == QLatin1String("BitmapData")) {
      std::shared_ptr<Buffer> const data = mObject.image.getStreamData(qpdf_dl_all);
      return QByteArray(reinterpret_cast<char const*>(data->getBuffer()), qsizetype(data->getSize()));
    }
  }
  PdfControlError::Throw(PdfControlError::kBadValue, QStringLiteral("The object has no attribute \"%1\".").arg(name));
}
