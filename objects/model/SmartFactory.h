#pragma once

class SmartObject;
class XStringList;

// The classes that can be created by name. SmartObject's factory heads the list; every other
// factory joins right behind it when its library loads, so the list runs from SmartObject to
// the most recently registered class and on to the first. A factory leaves the list when its
// library unloads.
class SmartFactory
{
public:
  using Constructor = SmartObject* (*)();
  using TypeName = char const* (*)();

  SmartFactory(Constructor constructor, TypeName getType);
  ~SmartFactory();
  SmartFactory(SmartFactory const&) = delete;
  SmartFactory& operator=(SmartFactory const&) = delete;

  // A new object of the class named exactly typeName; null when no factory has that name.
  SmartObject* createOfType(char const* typeName) const;
  // Appends the name of every class from this factory on, in list order.
  void getClassList(XStringList& list) const;

private:
  SmartFactory const* following() const;

  Constructor constructor;
  TypeName getType;
  SmartFactory* next = nullptr;
};
