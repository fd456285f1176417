#include "messenger/MessageSearchCriteria.h"

#include "objects/model/SmartMember.h"
#include "objects/model/SmartQuery.h"
#include "objects/model/SmartTransaction.h"
#include "session/Message.h"

#include <string>

namespace
{
void addElement(xcptref<SmartQuery> const& query, char const* name, SmartQueryElement::OperatorType op,
                char const* value, SmartQueryElement::LogicType logic)
{
  xcptref<SmartQueryElement> const element(new SmartQueryElement());
  {
    xcptref<SmartQueryElement>::WriteAccess const write(element);
    write->setElementName(name);
    write->setOperator(op);
    write->setQueryValue(value);
    write->setLogic(logic);
  }
  modify(query)->addElement(element);
}
} // namespace

int64_t MessageSearchCriteria::PeriodSeconds(int period)
{
  static int64_t const seconds[] = {3600, 86400, 604800, 2592000};
  return period >= 0 && period < 4 ? seconds[period] : seconds[0];
}

bool MessageSearchCriteria::any() const
{
  return useRecipient || useSender || useDate || useText;
}

xcptref<SmartQuery> MessageSearchCriteria::buildQuery(SmartManager& db) const
{
  SmartTransaction making(db);
  xcptref<SmartQuery> const query(new SmartQuery());
  XString const firstBody = SmartMember::GetElementName(Message::kBody, 0);
  bool const either = useText && inSubject && inBody;
  auto addText = [&] {
    if (inSubject)
      addElement(query, Message::kSubject, SmartQueryElement::kContains, text, SmartQueryElement::kOr);
    if (inBody)
      addElement(query, firstBody, SmartQueryElement::kContains, text, SmartQueryElement::kAnd);
  };
  if (either)
    addText();
  if (useRecipient)
    addElement(query, Message::kTo, SmartQueryElement::kEqual, recipient, SmartQueryElement::kAnd);
  if (useSender)
    addElement(query, Message::kFrom, SmartQueryElement::kEqual, sender, SmartQueryElement::kAnd);
  if (useDate) {
    addElement(query, Message::kDateTimeSent, SmartQueryElement::kGreaterOrEqual, std::to_string(sentFrom).c_str(),
               SmartQueryElement::kAnd);
    if (hasSentUntil)
      addElement(query, Message::kDateTimeSent, SmartQueryElement::kLessOrEqual, std::to_string(sentUntil).c_str(),
                 SmartQueryElement::kAnd);
  }
  if (useText && !either)
    addText();
  return query;
}
