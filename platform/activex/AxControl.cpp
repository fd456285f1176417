#include "platform/activex/AxControl.h"

AxControl::~AxControl() = default;

std::shared_ptr<AxControl> AxControl::subObject(QByteArray const&, QVariantList const&)
{
  return nullptr;
}

QVariant AxControl::property(QByteArray const&)
{
  return QVariant();
}

bool AxControl::setProperty(QByteArray const&, QVariant const&)
{
  return false;
}

QWidget* AxControl::createView(QWidget*)
{
  return nullptr;
}
