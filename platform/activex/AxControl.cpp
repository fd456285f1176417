/*
 * Gives controls their default answers, their list of event sinks and a process-wide map from
 * handed-out pointers back to controls. dispatch enters a pointer on first use, FromDispatch looks
 * it up and the destructor removes it. The mutex covers that map, not a control's sinks.
 */
#include "platform/activex/AxControl.h"

#include "platform/activex/IDispatch.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// Every pointer handed out, with its control; controls may live on several threads.
std::mutex dispatchGuard;
std::unordered_map<IDispatch const*, AxControl*>& handedOut()
{
  static std::unordered_map<IDispatch const*, AxControl*> map;
  return map;
}

} // namespace

AxControl::AxControl() = default;

AxControl::~AxControl()
{
  if (mDispatch) {
    std::lock_guard const lock(dispatchGuard);
    handedOut().erase(mDispatch.get());
  }
}

IDispatch* AxControl::dispatch()
{
  if (!mDispatch) {
    mDispatch = std::make_unique<IDispatch>();
    std::lock_guard const lock(dispatchGuard);
    handedOut()[mDispatch.get()] = this;
  }
  return mDispatch.get();
}

std::shared_ptr<AxControl> AxControl::FromDispatch(IDispatch const* dispatch)
{
  std::lock_guard const lock(dispatchGuard);
  auto const found = handedOut().find(dispatch);
  // The destructor needs the same lock to erase its entry, so the control's base still exists
  // here; lock() gives null once its last owner has gone.
  return found == handedOut().end() ? nullptr : found->second->weak_from_this().lock();
}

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

QList<QByteArray> AxControl::propertyNames()
{
  return {};
}

int AxControl::addEventSink(EventSink sink)
{
  // Handles count up from 1, which leaves 0 free to mean no sink, as AxBase uses it.
  int const handle = mNextSink++;
  mSinks.push_back({handle, std::make_shared<EventSink>(std::move(sink))});
  return handle;
}

// Empties the function as well as erasing the entry, because the copied list in fireEvent shares
// it.
void AxControl::removeEventSink(int handle)
{
  auto const found = std::find_if(mSinks.begin(), mSinks.end(), [handle](Sink const& s) { return s.handle == handle; });
  if (found == mSinks.end())
    return;
  *found->call = nullptr;
  mSinks.erase(found);
}

void AxControl::fireEvent(char const* signature, QVariantList& values)
{
  QByteArray const normalised = QMetaObject::normalizedSignature(signature);
  // A sink may remove itself or others while it runs.
  std::vector<Sink> const sinks = mSinks;
  // The sinks share one values list, so a later one sees earlier changes; a sink added meanwhile
  // first hears the next event.
  for (Sink const& sink : sinks)
    if (*sink.call)
      (*sink.call)(normalised, values);
}
