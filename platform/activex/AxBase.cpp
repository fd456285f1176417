/*
 * Carries a container's calls by text to the control it holds, and brings the control's failures
 * and events back through virtual hooks. Calls into the control run through guarded, which turns
 * an exception into reportException and an empty value. setControl and clear swap controls in a
 * fixed order: drop the sink, change the pointer, attach again if there is a new control, then
 * call controlChanged. Events arrive only once listen was called and while a control is held.
 */
#include "platform/activex/AxBase.h"

#include "platform/activex/AxControl.h"
#include "platform/activex/AxControlError.h"
#include "platform/activex/AxControlRegistry.h"
#include "platform/activex/AxMethodText.h"
#include "platform/activex/AxObject.h"

#include <cstring>
#include <exception>

namespace {

// Takes values from the front until count is reached: a count of 2 gives v1 and v2, and a count
// above eight gives just the eight.
QVariantList valuesOf(std::initializer_list<QVariant const*> given, int count)
{
  QVariantList values;
  for (QVariant const* value : given)
    if (values.size() < count)
      values.append(*value);
  return values;
}

} // namespace

AxBase::AxBase(QObject* self) : mSelf(self) {}

AxBase::AxBase(QObject* self, std::shared_ptr<AxControl> control) : mSelf(self), mControl(std::move(control))
{
  hearControl();
}

AxBase::~AxBase()
{
  // The sink captures this, and the control may have other owners, so it must not outlive the
  // container.
  stopHearing();
}

void AxBase::listen()
{
  // A second sink would report each event twice and overwrite the handle needed to remove the
  // first.
  if (mListening)
    return;
  mListening = true;
  hearControl();
}

void AxBase::relayException(int code, QString const& source, QString const& description, QString const& helpFile)
{
  reportException(code, source, description, helpFile);
}

void AxBase::hearControl()
{
  if (mListening && mControl)
    mSink = mControl->addEventSink([this](QByteArray const& signature, QVariantList& values) {
      reportEvent(QString::fromLatin1(signature), values);
    });
}

void AxBase::stopHearing()
{
  if (mControl && mSink)
    mControl->removeEventSink(mSink);
  mSink = 0;
}

void AxBase::reportEvent(QString const&, QVariantList&) {}

bool AxBase::setControl(QString const& classId)
{
  // mClassId holds the text as given, so a program id and its class identifier count as different
  // and make a new control.
  if (mControl && classId.compare(mClassId, Qt::CaseInsensitive) == 0)
    return true;
  // Must come before mControl changes, since the handle belongs to the old control.
  stopHearing();
  mControl = AxControlRegistry::Create(classId);
  mClassId = mControl ? classId : QString();
  hearControl();
  controlChanged();
  return bool(mControl);
}

void AxBase::clear()
{
  stopHearing();
  mControl.reset();
  mClassId.clear();
  controlChanged();
}

// AxControlError is no std::exception and needs its own handler; any other exception type passes
// through to the caller.
template <typename Call>
QVariant AxBase::guarded(Call call) const
{
  auto* const self = const_cast<AxBase*>(this);
  try {
    return call();
  } catch (AxControlError const& error) {
    self->reportException(error.code, error.source, error.description, error.helpFile);
  } catch (std::exception const& error) {
    self->reportException(-1, mClassId, QString::fromUtf8(error.what()), QString());
  }
  return QVariant();
}

QVariant AxBase::dynamicCall(char const* method, QVariant const& v1, QVariant const& v2, QVariant const& v3,
                             QVariant const& v4, QVariant const& v5, QVariant const& v6, QVariant const& v7,
                             QVariant const& v8)
{
  AxMethodText const text = AxMethodText::Parse(method);
  if (!mControl || !text.valid)
    return QVariant();
  // Without a signature the values come from the text, and v1 to v8 are ignored.
  QVariantList const values =
    text.signature.isEmpty() ? text.literals : valuesOf({&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8}, text.arity);
  // The control may go with its container during the call.
  std::shared_ptr<AxControl> const control = mControl;
  return guarded([&] { return control->invoke(text.name, text.signature, values); });
}

AxObject* AxBase::querySubObject(char const* name, QVariant const& v1, QVariant const& v2, QVariant const& v3,
                                 QVariant const& v4, QVariant const& v5, QVariant const& v6, QVariant const& v7,
                                 QVariant const& v8)
{
  AxMethodText const text = AxMethodText::Parse(name);
  if (!mControl || !text.valid)
    return nullptr;
  QVariantList const values =
    text.signature.isEmpty() ? text.literals : valuesOf({&v1, &v2, &v3, &v4, &v5, &v6, &v7, &v8}, text.arity);
  std::shared_ptr<AxControl> const control = mControl;
  std::shared_ptr<AxControl> sub;
  // If the call throws, sub stays null, so the failure is reported and the caller gets a null
  // pointer.
  guarded([&] {
    sub = control->subObject(text.name, values);
    return QVariant();
  });
  if (!sub)
    return nullptr;
  return new AxObject(std::move(sub), mSelf);
}

QVariant AxBase::property(char const* name) const
{
  if (!mControl || !name)
    return QVariant();
  std::shared_ptr<AxControl> const control = mControl;
  // fromRawData does not copy the characters, so name must stay valid for as long as the control
  // uses the array.
  return guarded([&] { return control->property(QByteArray::fromRawData(name, qsizetype(std::strlen(name)))); });
}

bool AxBase::setProperty(char const* name, QVariant const& value)
{
  if (!mControl || !name)
    return false;
  std::shared_ptr<AxControl> const control = mControl;
  // A refused property and a thrown failure both give false; only the failure is reported as well.
  return guarded([&] { return QVariant(control->setProperty(QByteArray(name), value)); }).toBool();
}

QList<QByteArray> AxBase::propertyNames() const
{
  if (!mControl)
    return {};
  std::shared_ptr<AxControl> const control = mControl;
  QList<QByteArray> names;
  guarded([&] {
    names = control->propertyNames();
    return QVariant();
  });
  return names;
}

void AxBase::removeChild(QObject* child)
{
  if (child && child->parent() == mSelf)
    child->setParent(nullptr);
}
