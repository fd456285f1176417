#pragma once
// SmartConstructionHold: keeps a new persistent object alive while its own constructor works on
// it through references (adds children or values, takes its own write access).
//
// A new object has no count until its maker takes the first reference to it
// (`xcptref<T> r(new T(...))`), so the first reference that its constructor took and let go
// would free it half-built. The hold counts the object for the length of its scope and ends with
// the count as it found it, without freeing the object: the maker takes it as usual.
//
//   Invoice::Invoice(char const* customer) : Invoice()
//   {
//     SmartConstructionHold const hold(this);
//     xcptref<Invoice>::WriteAccess const self(this);
//     setValue("Customer", customer);
//   }
class object;
class object_handle;

class SmartConstructionHold
{
public:
  explicit SmartConstructionHold(object* made);
  ~SmartConstructionHold();
  SmartConstructionHold(SmartConstructionHold const&) = delete;
  SmartConstructionHold& operator=(SmartConstructionHold const&) = delete;

private:
  object_handle* handle;
};
