#pragma once
#include <QByteArray>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QWidget;

// One automation control, or one object of a control, as the container drives it. A member the
// control lacks gives an invalid QVariant (or a null sub-object) and changes nothing; a failed call
// throws AxControlError.
class AxControl
{
public:
  virtual ~AxControl();

  // name: the method's name; signature: its normalised text "Name(type,type)", or empty when the
  // values were written in the method text itself.
  virtual QVariant invoke(QByteArray const& name, QByteArray const& signature, QVariantList const& values) = 0;
  virtual std::shared_ptr<AxControl> subObject(QByteArray const& name, QVariantList const& values);
  virtual QVariant property(QByteArray const& name);
  virtual bool setProperty(QByteArray const& name, QVariant const& value);
  // What the control shows inside its host widget; null for a control that shows nothing.
  virtual QWidget* createView(QWidget* host);
};
