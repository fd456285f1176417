#pragma once

class field_descriptor;
class object;

// A throw-away instance of a persistent class, made by its loader while the class registers,
// on which the class's field declarations are measured. Prototypes form a list, newest first,
// and live to the end of the process.
class SmartClassPrototype
{
public:
  explicit SmartClassPrototype(object* instance);
  ~SmartClassPrototype();
  SmartClassPrototype(SmartClassPrototype const&) = delete;
  SmartClassPrototype& operator=(SmartClassPrototype const&) = delete;

  static SmartClassPrototype* GetHead() { return Mhead; }
  SmartClassPrototype* getNext() const { return next; }
  object* getObject() const { return instance; }

  // The fields that the instance's class declares (SmartObject::describe_components).
  field_descriptor* describeComponents() const;

private:
  static inline SmartClassPrototype* Mhead = nullptr;

  object* instance;
  SmartClassPrototype* next;
};
