#pragma once
#include "utility/XObject.h"

#include <concepts>

// A notification handler: a plain function, or a member function of an XObject together with
// that object, plus one stored argument. A plain value: copies share nothing and own nothing.
class CallBack
{
public:
  using Function = void (*)(void const*);
  using Method = void (XObject::*)(void const*);

  CallBack() = default;
  CallBack(Function function, void const* argument);
  // object must point to an XObject (or be null).
  CallBack(void* object, Method method, void const* argument);
  // A typed object is converted to its XObject base first, so that the method is called on the
  // right address also when XObject is not the object's first base.
  template <std::derived_from<XObject> T>
  CallBack(T* object, Method method, void const* argument)
      : CallBack(static_cast<void*>(static_cast<XObject*>(object)), method, argument)
  {
  }
  CallBack(CallBack const& other) = default;
  CallBack& operator=(CallBack const& other) = default;
  virtual ~CallBack();

  // As the constructors; the fields of the other kind are cleared.
  void setCallBack(Function function, void const* argument);
  void setCallBack(void* object, Method method, void const* argument);
  template <std::derived_from<XObject> T>
  void setCallBack(T* object, Method method, void const* argument)
  {
    setCallBack(static_cast<void*>(static_cast<XObject*>(object)), method, argument);
  }

  void setArgument(void const* a) { argument = a; }
  void const* getArgument() const { return argument; }
  XObject* getObject() const { return object; }

  // Calls the handler with the stored argument.
  void execute();
  // Calls the function with arg when there is one, else the method on the object when both are
  // set; otherwise does nothing.
  void execute(void const* arg);
  // True when execute would do nothing.
  bool isNull() const;
  void nullify();
  // Same function, method and object, and with compareArgument the same argument too.
  bool isCallBack(CallBack const& other, bool compareArgument) const;

private:
  void const* argument = nullptr;
  Function function = nullptr;
  Method method = nullptr;
  XObject* object = nullptr;
};
