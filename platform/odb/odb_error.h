#pragma once
#include <stdexcept>

// A failure of the object database: lost or refused connection, a refused commit, an object
// whose class this process does not know, a malformed record.
class odb_error : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};
