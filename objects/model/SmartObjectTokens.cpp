// Filling text templates from an object's children and values.
#include "objects/model/SmartObject.h"

void SmartObject::replaceTokens(XString&) const
{
}
