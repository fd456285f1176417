#pragma once
#include "platform/activex/AxObject.h"
#include "platform/activex/IDispatch.h"

#include <QMetaObject>
#include <QObject>

// Connects one of Outlook's events, named by its signature as Outlook declares it
// ("ItemAdd(IDispatch*)"), to a slot of the receiver; the connection ends with either object.
namespace OutlookEvents {

inline QString Normalised(char const* signature)
{
  return QString::fromLatin1(QMetaObject::normalizedSignature(signature));
}

template <class Receiver>
QMetaObject::Connection Connect(AxObject* source, char const* signature, Receiver* receiver, void (Receiver::*slot)())
{
  if (!source)
    return {};
  return QObject::connect(source, &AxObject::signal, receiver,
                          [receiver, slot, wanted = Normalised(signature)](QString const& heard, QVariantList&) {
                            if (heard == wanted)
                              (receiver->*slot)();
                          });
}

// The event's first value is the object it names.
template <class Receiver>
QMetaObject::Connection Connect(AxObject* source, char const* signature, Receiver* receiver,
                                void (Receiver::*slot)(IDispatch*))
{
  if (!source)
    return {};
  return QObject::connect(source, &AxObject::signal, receiver,
                          [receiver, slot, wanted = Normalised(signature)](QString const& heard, QVariantList& values) {
                            if (heard == wanted)
                              (receiver->*slot)(values.value(0).value<IDispatch*>());
                          });
}

} // namespace OutlookEvents
