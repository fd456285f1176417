#pragma once
#include "utility/XException.h"

// A start of the local database found a storage file that holds no database (damaged or
// overwritten), or, after a run that did not end cleanly, one whose pages do not read whole: the
// server cannot serve it, and no attempt will do better until it is set aside.
class DamagedLocalStore : public XException
{
public:
  using XException::XException;
};
