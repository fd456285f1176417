#pragma once
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"

#include <cstdint>
#include <vector>

class SmartManager;
class SmartQuery;

// One stored search condition: the text value at a path, compared with the query value.
// Its settings are child values under the names below.
class SmartQueryElement : public SmartObject
{
  SMART_CLASS(SmartQueryElement, SmartObject)

public:
  // How the next element's result joins the result so far.
  enum LogicType : uint32_t { kAnd = 0, kOr = 1 };
  enum OperatorType : uint32_t {
    kLess = 0,
    kGreater = 1,
    kEqual = 2,
    kNotEqual = 3,
    kGreaterOrEqual = 4,
    kLessOrEqual = 5,
    kBeginsWith = 6,
    kContains = 7
  };

  static constexpr char const* kElementName = "Name";
  static constexpr char const* kLogic = "Logic";
  static constexpr char const* kOperator = "Operator";
  static constexpr char const* kValue = "Value";

  void setElementName(char const* path);
  XString getElementName();
  void setLogic(LogicType logic);
  LogicType getLogic();
  void setOperator(OperatorType op);
  OperatorType getOperator();
  void setQueryValue(char const* value);
  XString getQueryValue();
  // False when the value is the placeholder "value" that setAllQueryValues fills in.
  bool hasExplicitValue() const;

  // The candidate as given; the object and session forms upper-case the value they read at
  // the element's path, so they ignore case for every operator.
  bool evaluate(XString& candidate) const;
  bool evaluate(xcptref<SmartObject> object) const;
  bool evaluate(SmartManager& session) const;
};

// A stored search: the elements Elem_0, Elem_1, ... evaluated in turn, each joined to the
// result so far by the logic of the element before it.
class SmartQuery : public SmartObject
{
  SMART_CLASS(SmartQuery, SmartObject)

public:
  static constexpr char const* kElement = "Elem";
  static constexpr char const* kCount = "Count";
  static constexpr char const* kQueryName = "Name";

  void addElement(xcptref<SmartQueryElement> element);
  // Null when i is not below "Count".
  xcptref<SmartQueryElement> getElement(uint32_t i);
  bool evaluate(xcptref<SmartObject> object) const;
  bool evaluate(SmartManager& session) const;
  bool evaluate(XString& candidate) const;
  // Gives value to the leading elements that hold the placeholder, up to the first that does not.
  virtual void setAllQueryValues(char const* value);

protected:
  bool evaluate(xcptref<SmartObject> object, SmartManager* session, XString* candidate) const;

private:
  // The result of the last evaluation; not stored.
  mutable bool lastResult = false;
};

// A query's elements read once, for a search that evaluates the query against many objects:
// otherwise each element's path, value, operator and logic are read by name again for every one.
// It evaluates as the query did when it was read.
class SmartQueryConditions
{
public:
  explicit SmartQueryConditions(SmartQuery const& query);

  bool evaluate(xcptref<SmartObject> const& object) const;
  bool evaluate(SmartManager& session) const;
  bool evaluate(XString& candidate) const;

private:
  friend class SmartQueryElement;

  // One element's settings.
  struct Condition
  {
    explicit Condition(SmartQueryElement const& element);
    // SmartQueryElement::evaluate(candidate).
    bool matches(XString const& candidate) const;
    // The value at the path read by read, upper-cased; an empty path matches nothing.
    template <typename Read> bool matchesAt(Read read) const;

    XString path;
    // Upper-cased.
    XString value;
    uint32_t op;
    uint32_t logic;
  };

  // The elements' results joined left to right, each by the logic of the one before it.
  template <typename Test> bool join(Test test) const;

  std::vector<Condition> conditions;
};
