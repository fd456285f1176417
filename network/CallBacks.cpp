#include "network/CallBacks.h"

CallBacks::CallBacks() = default;

CallBacks::CallBacks(CallBacks& other)
{
  critical_section otherGuard(other.lock);
  critical_section guard(lock);
  MeatIter it = other.getFirstHook();
  while (void* item = other.getNext(it))
    addLast(new CallBack(*callBackAt(item)));
}

CallBacks::~CallBacks()
{
  critical_section guard(lock);
  while (getLength() > 0) {
    CallBack* first = callBackAt(getFirst());
    removeAt(0u);
    delete first;
  }
}

CallBack* CallBacks::add(CallBack::Function function, void const* argument)
{
  critical_section guard(lock);
  auto* callBack = new CallBack(function, argument);
  addLast(callBack);
  return callBack;
}

CallBack* CallBacks::add(void* object, CallBack::Method method, void const* argument)
{
  critical_section guard(lock);
  auto* callBack = new CallBack(object, method, argument);
  addLast(callBack);
  return callBack;
}

void CallBacks::execute()
{
  critical_section guard(lock);
  MeatIter it = getFirstHook();
  while (void* item = getNext(it))
    callBackAt(item)->execute();
}

void CallBacks::execute(void const* argument)
{
  critical_section guard(lock);
  setAllArguments(argument);
  MeatIter it = getFirstHook();
  while (void* item = getNext(it))
    callBackAt(item)->execute();
  setAllArguments(nullptr);
}

void CallBacks::setAllArguments(void const* argument)
{
  MeatIter it = getFirstHook();
  while (void* item = getNext(it))
    callBackAt(item)->setArgument(argument);
}

CallBack* CallBacks::find(CallBack::Function function, void const* argument)
{
  return callBackAt(getAt(find(CallBack(function, argument), true)));
}

CallBack* CallBacks::find(void* object, CallBack::Method method, void const* argument)
{
  return callBackAt(getAt(find(CallBack(object, method, argument), true)));
}

MeatIter CallBacks::find(CallBack const& callBack, bool matchArgument)
{
  critical_section guard(lock);
  for (MeatIter it = getFirstHook(); !it.isNull();) {
    MeatIter const at = it;
    if (callBackAt(getNext(it))->isCallBack(callBack, matchArgument))
      return at;
  }
  return MeatIter();
}

bool CallBacks::remove(CallBack const& callBack, bool matchArgument)
{
  critical_section guard(lock);
  MeatIter it = find(callBack, matchArgument);
  if (it.isNull())
    return false;
  CallBack* found = callBackAt(getAt(it));
  removeAt(it);
  delete found;
  return true;
}

bool CallBacks::remove(CallBack const* callBack)
{
  return callBack && remove(*callBack, true);
}

bool CallBacks::remove(CallBack::Function function)
{
  return remove(CallBack(function, nullptr), true);
}

bool CallBacks::remove(void* object, CallBack::Method method)
{
  return remove(CallBack(object, method, nullptr), false);
}

bool CallBacks::remove(void* object, CallBack::Method method, void const* argument)
{
  return remove(CallBack(object, method, argument), true);
}

int CallBacks::removeFor(void* object)
{
  critical_section guard(lock);
  XObject* const target = static_cast<XObject*>(object);
  int removed = 0;
  for (MeatIter it = getFirstHook(); !it.isNull();) {
    CallBack* callBack = callBackAt(getAt(it));
    if (callBack->getObject() == target) {
      removeAt(it);
      delete callBack;
      ++removed;
    } else
      getNext(it);
  }
  return removed;
}
