/*
 * Sends the bytes through qpdf's copy constructor, copy assignment and move constructor in turn.
 */
#include "tests/libraries/QpdfBuffer.h"

#include <qpdf/Buffer.hh>

#include <cstring>
#include <utility>

std::string QpdfBufferRoundTrip(std::string const& bytes)
{
  Buffer made(bytes.size());
  std::memcpy(made.getBuffer(), bytes.data(), bytes.size());
  Buffer const copied(made);
  Buffer assigned;
  assigned = copied;
  Buffer const moved(std::move(assigned));
  // The explicit size keeps zero bytes in the result.
  return std::string(reinterpret_cast<char const*>(moved.getBuffer()), moved.getSize());
}
