#include "platform/activex/AxObject.h"

#include "platform/activex/AxControl.h"
#include "platform/activex/IDispatch.h"

#include <QMetaMethod>

AxObject::AxObject(QObject* parent) : QObject(parent), AxBase(this)
{
  qRegisterMetaType<IDispatch*>("IDispatch*");
  qRegisterMetaType<IDispatch**>("IDispatch**");
}

AxObject::AxObject(QString const& classId, QObject* parent) : AxObject(parent)
{
  setControl(classId);
}

AxObject::AxObject(std::shared_ptr<AxControl> control, QObject* parent) : QObject(parent), AxBase(this, std::move(control))
{
}

AxObject::AxObject(IDispatch* dispatch, QObject* parent) : AxObject(AxControl::FromDispatch(dispatch), parent)
{
}

AxObject::~AxObject() = default;

void AxObject::reportException(int code, QString const& source, QString const& description, QString const& helpFile)
{
  emit exception(code, source, description, helpFile);
  if (auto* const container = dynamic_cast<AxBase*>(parent()))
    container->relayException(code, source, description, helpFile);
}

void AxObject::connectNotify(QMetaMethod const& connected)
{
  if (connected == QMetaMethod::fromSignal(&AxObject::signal))
    listen();
}

void AxObject::reportEvent(QString const& signature, QVariantList& values)
{
  emit signal(signature, values);
}
