#include "network/OSutil.h"

OSutil::~OSutil() = default;

OSutil::OStype OSutil::GetOS()
{
  // No Windows family: the features kept from newer Windows versions (the PDF printer, the file
  // types) are there on this system.
  return kOther;
}
