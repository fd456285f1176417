/*
 * Evaluates stored searches against an object, a session or a plain text. The element settings are
 * first read into Conditions, then join tests these in order and combines the results from left to
 * right. SmartQuery::evaluate reads the elements anew on each call, so a search over many objects
 * should build one SmartQueryConditions and reuse it. The query value is upper-cased when read.
 * Values read at a path are upper-cased as well, but a text candidate is compared as it comes.
 */
#include "objects/model/SmartQuery.h"

#include "objects/model/SmartManager.h"
#include "utility/AsciiCase.h"
#include "utility/XString.h"

#include <cstring>

SMART_REGISTER_CLASS(SmartQueryElement)
SMART_REGISTER_CLASS(SmartQuery)

namespace
{
// Gives Elem_0 for 0. Adding, looking up and reading the elements all go through this name, so
// they have to agree on it.
XString elementName(uint32_t i)
{
  XString name(SmartQuery::kElement);
  name << "_" << i;
  return name;
}
}

bool SmartQueryElement::write(char const*, GOODSinOut&)
{
  return true;
}

void SmartQueryElement::setElementName(char const* path)
{
  setValue(kElementName, path);
}

XString SmartQueryElement::getElementName()
{
  return getXString(kElementName, "");
}

void SmartQueryElement::setLogic(LogicType logic)
{
  setValue(kLogic, uint32_t(logic));
}

// An element without a stored logic reads as kAnd.
SmartQueryElement::LogicType SmartQueryElement::getLogic()
{
  return LogicType(getUint32(kLogic, 0));
}

void SmartQueryElement::setOperator(OperatorType op)
{
  setValue(kOperator, uint32_t(op));
}

// An element without a stored operator reads as kLess.
SmartQueryElement::OperatorType SmartQueryElement::getOperator()
{
  return OperatorType(getUint32(kOperator, 0));
}

void SmartQueryElement::setQueryValue(char const* value)
{
  setValue(kValue, value);
}

XString SmartQueryElement::getQueryValue()
{
  return getXString(kValue, "");
}

// A missing value counts as not explicit, like the placeholder. The comparison minds case, so
// "VALUE" is explicit, and so is an empty text.
bool SmartQueryElement::hasExplicitValue() const
{
  return getChildWithName(kValue) && std::strcmp(getXString(kValue, ""), "value") != 0;
}

// The stored value "abc" is held as "ABC", so kEqual does not match the candidate "abc". Pass
// upper-case text to have case ignored.
bool SmartQueryElement::evaluate(XString& candidate) const
{
  return SmartQueryConditions::Condition(*this).matches(candidate);
}

bool SmartQueryElement::evaluate(xcptref<SmartObject> object) const
{
  SmartQueryConditions::Condition const condition(*this);
  // A path without a value reads as "", which only the query value "*" matches.
  return condition.matchesAt([&](char const* path) { return object->getXString(path, ""); });
}

bool SmartQueryElement::evaluate(SmartManager& session) const
{
  SmartQueryConditions::Condition const condition(*this);
  return condition.matchesAt([&](char const* path) { return session.getXString(path, ""); });
}

bool SmartQuery::write(char const*, GOODSinOut&)
{
  return true;
}

void SmartQuery::addElement(xcptref<SmartQueryElement> element)
{
  // The old count is the index of the new element: the first becomes Elem_0 and "Count" turns 1.
  // The numbering must stay free of gaps, because SmartQueryConditions stops at the first missing
  // name.
  uint32_t const n = getUint32(kCount, 0);
  addChild(elementName(n), element);
  setValue(kCount, n + 1);
}

xcptref<SmartQueryElement> SmartQuery::getElement(uint32_t i)
{
  if (i >= getUint32(kCount, 0))
    return nullptr;
  return getChildWithName(elementName(i));
}

bool SmartQuery::evaluate(xcptref<SmartObject> object) const
{
  return evaluate(object, nullptr, nullptr);
}

bool SmartQuery::evaluate(SmartManager& session) const
{
  return evaluate(nullptr, &session, nullptr);
}

bool SmartQuery::evaluate(XString& candidate) const
{
  return evaluate(nullptr, nullptr, &candidate);
}

bool SmartQuery::evaluate(xcptref<SmartObject> object, SmartManager* session, XString* candidate) const
{
  SmartQueryConditions const conditions(*this);
  // A candidate goes before a session, and a session before the object; each public form passes
  // just one of them.
  lastResult = candidate ? conditions.evaluate(*candidate)
               : session ? conditions.evaluate(*session)
                         : conditions.evaluate(object);
  return lastResult;
}

void SmartQuery::setAllQueryValues(char const* value)
{
  for (uint32_t i = 0;; ++i) {
    xcptref<SmartQueryElement> const element = getElement(i);
    // The null that getElement returns past "Count" ends the loop. With the values "value", "X",
    // "value" only the first is replaced.
    if (!element || element->hasExplicitValue())
      return;
    modify(element)->setQueryValue(value);
  }
}

SmartQueryConditions::Condition::Condition(SmartQueryElement const& element)
  : path(element.getXString(SmartQueryElement::kElementName, "")),
    value(element.getXString(SmartQueryElement::kValue, "")),
    op(element.getUint32(SmartQueryElement::kOperator, 0)),
    logic(element.getUint32(SmartQueryElement::kLogic, 0))
{
  value.toUpper();
}

bool SmartQueryConditions::Condition::matches(XString const& candidate) const
{
  // Comes before the test for empty texts, so "*" also matches an empty candidate.
  if (std::strcmp(value, "*") == 0)
    return true;
  // An empty text on either side fails for every operator, kNotEqual included.
  if (value.isEmpty() || candidate.isEmpty())
    return false;
  // This is text order, not number order: "10" sorts before "9", so kLess with the value "9"
  // accepts "10".
  int const order = std::strcmp(candidate, value);
  switch (op) {
  case SmartQueryElement::kLess:
    return order < 0;
  case SmartQueryElement::kGreater:
    return order > 0;
  case SmartQueryElement::kEqual:
    return order == 0;
  case SmartQueryElement::kNotEqual:
    return order != 0;
  case SmartQueryElement::kGreaterOrEqual:
    return order >= 0;
  case SmartQueryElement::kLessOrEqual:
    return order <= 0;
  case SmartQueryElement::kBeginsWith:
    return AsciiCase::startsWith(candidate.getConst(), value.getConst());
  case SmartQueryElement::kContains:
    return AsciiCase::find(candidate.getConst(), value.getConst()) != std::string_view::npos;
  // A stored operator number outside the enum matches nothing.
  default:
    return false;
  }
}

template <typename Read> bool SmartQueryConditions::Condition::matchesAt(Read read) const
{
  // Returns before the value is looked at, so even "*" fails without a path.
  if (path.isEmpty())
    return false;
  XString candidate = read(path);
  candidate.toUpper();
  return matches(candidate);
}

// Reads until a name is missing and does not consult "Count".
SmartQueryConditions::SmartQueryConditions(SmartQuery const& query)
{
  for (uint32_t i = 0;; ++i) {
    xcptref<SmartQueryElement> const element = query.getChildWithName(elementName(i));
    if (!element)
      break;
    xcptref<SmartQueryElement>::ReadAccess const reading(element);
    conditions.emplace_back(*reading.get());
  }
}

// There is no precedence between the two kinds of logic: true or false and false is taken as (true
// or false) and false, which gives false. A query without elements gives false.
template <typename Test> bool SmartQueryConditions::join(Test test) const
{
  bool result = false;
  uint32_t logic = SmartQueryElement::kAnd;
  for (size_t i = 0; i < conditions.size(); ++i) {
    // Runs for every condition, even when the result so far already decides the outcome.
    bool const passed = test(conditions[i]);
    if (i == 0)
      result = passed;
    else if (logic == SmartQueryElement::kAnd)
      result = result && passed;
    else if (logic == SmartQueryElement::kOr)
      result = result || passed;
    // Kept for the next round, so the logic of the last element has no effect.
    logic = conditions[i].logic;
  }
  return result;
}

bool SmartQueryConditions::evaluate(xcptref<SmartObject> const& object) const
{
  return join([&](Condition const& condition) {
    return condition.matchesAt([&](char const* path) { return object->getXString(path, ""); });
  });
}

bool SmartQueryConditions::evaluate(SmartManager& session) const
{
  return join([&](Condition const& condition) {
    return condition.matchesAt([&](char const* path) { return session.getXString(path, ""); });
  });
}

bool SmartQueryConditions::evaluate(XString& candidate) const
{
  return join([&](Condition const& condition) { return condition.matches(candidate); });
}
