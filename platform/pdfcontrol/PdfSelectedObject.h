#pragma once
#include "platform/activex/AxControl.h"
#include "platform/pdfcontrol/PdfPageObject.h"

// A selected object of a page as a control object: "Attribute(QString)" (also "Attribute(QString&)")
// gives "ObjectType" (PdfPageObject::Type; 7 for an image) and, for an image, "BitsPerComponent",
// "BitmapWidth", "BitmapHeight" and "BitmapData" (the decoded samples, rows of interleaved components).
class PdfSelectedObject : public AxControl
{
public:
  explicit PdfSelectedObject(PdfPageObject object);

  QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) override;

private:
  QVariant attribute(QString const& name);

  PdfPageObject mObject;
};
