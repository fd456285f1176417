#include "utility/CallBack.h"

CallBack::CallBack(Function function, void const* argument) : argument(argument), function(function) {}

CallBack::CallBack(void* object, Method method, void const* argument)
    : argument(argument), method(method), object(static_cast<XObject*>(object))
{
}

CallBack::~CallBack() = default;

void CallBack::setCallBack(Function f, void const* a)
{
  *this = CallBack(f, a);
}

void CallBack::setCallBack(void* o, Method m, void const* a)
{
  *this = CallBack(o, m, a);
}

void CallBack::execute()
{
  execute(argument);
}

// The method may belong to a class derived from XObject (converted to an XObject method by the caller), and
// calling it on an object of that class is sound C++: the object contains the member. GCC's vptr check,
// though, tests the pointer after the member's adjustment against XObject, and reports every call of a
// method whose class does not hold XObject at its start; only that check is left out here.
__attribute__((no_sanitize("vptr"))) void CallBack::execute(void const* arg)
{
  if (function)
    function(arg);
  else if (object && method)
    (object->*method)(arg);
}

bool CallBack::isNull() const
{
  return !function && (!method || !object);
}

void CallBack::nullify()
{
  *this = CallBack();
}

bool CallBack::isCallBack(CallBack const& other, bool compareArgument) const
{
  return function == other.function && method == other.method && object == other.object &&
         (!compareArgument || argument == other.argument);
}
