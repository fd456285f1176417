// A data library for the tests of the sessions: it registers one persistent class when loaded.
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"
#include "utility/PLibrary.h"

class SmartLibTestRecord : public SmartObject
{
  SMART_CLASS(SmartLibTestRecord, SmartObject)
};

SMART_REGISTER_CLASS(SmartLibTestRecord)

bool SmartLibTestRecord::write(char const*, GOODSinOut&)
{
  return true;
}

extern "C" PLibrary* GetLibrary(char const*)
{
  return new PLibrary;
}
