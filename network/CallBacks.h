#pragma once
#include "platform/odb/task.h"
#include "utility/CallBack.h"
#include "utility/MeatRack.h"

#include <concepts>

// A list of callbacks run together, guarded by a lock of its own. Libraries publish static lists;
// subscribers join through add...CB functions and leave with removeFor. The list owns its
// CallBack objects.
class CallBacks : public MeatRack
{
public:
  CallBacks();
  // Copies other's callbacks (new objects owned by this list), under both locks.
  CallBacks(CallBacks& other);
  CallBacks& operator=(CallBacks const&) = delete;
  ~CallBacks() override;

  CallBack* add(CallBack::Function function, void const* argument);
  // object must point to an XObject.
  CallBack* add(void* object, CallBack::Method method, void const* argument);
  // A typed object is taken as its XObject base, as CallBack does.
  template <std::derived_from<XObject> T>
  CallBack* add(T* object, CallBack::Method method, void const* argument)
  {
    return add(static_cast<void*>(static_cast<XObject*>(object)), method, argument);
  }

  // Runs every callback in order with its own argument.
  void execute();
  // Runs every callback with argument, then clears every argument.
  void execute(void const* argument);
  // Sets every callback's argument; takes no lock.
  void setAllArguments(void const* argument);

  CallBack* find(CallBack::Function function, void const* argument);
  CallBack* find(void* object, CallBack::Method method, void const* argument);

  bool remove(CallBack const* callBack);
  // The first callback of that function whose argument is null.
  bool remove(CallBack::Function function);
  // The first callback of that object and method, whatever its argument.
  bool remove(void* object, CallBack::Method method);
  bool remove(void* object, CallBack::Method method, void const* argument);
  template <std::derived_from<XObject> T>
  bool remove(T* object, CallBack::Method method)
  {
    return remove(static_cast<void*>(static_cast<XObject*>(object)), method);
  }
  template <std::derived_from<XObject> T>
  bool remove(T* object, CallBack::Method method, void const* argument)
  {
    return remove(static_cast<void*>(static_cast<XObject*>(object)), method, argument);
  }

  // Removes every callback of the object; how many were removed.
  int removeFor(void* object);
  template <std::derived_from<XObject> T>
  int removeFor(T* object)
  {
    return removeFor(static_cast<void*>(static_cast<XObject*>(object)));
  }

protected:
  MeatIter find(CallBack const& callBack, bool matchArgument);
  bool remove(CallBack const& callBack, bool matchArgument);

private:
  static CallBack* callBackAt(void* item) { return static_cast<CallBack*>(item); }

  mutex lock;
};
