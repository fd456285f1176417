#pragma once
// Feeds a message reader from bytes in memory, a few at a time, as a slow peer would.
#include "platform/odb/httpreader.h"

#include <algorithm>
#include <cstring>
#include <string>

class MemorySource : public http_byte_source
{
public:
  explicit MemorySource(std::string bytes_, size_t piece_ = 1 << 20)
    : bytes(std::move(bytes_)), piece(std::max<size_t>(piece_, 1))
  {
  }

  long receive(char* buffer, size_t size) override
  {
    if (position == bytes.size())
      return end_of_stream;
    size_t const count = std::min({size, piece, bytes.size() - position});
    memcpy(buffer, bytes.data() + position, count);
    position += count;
    return static_cast<long>(count);
  }
  std::string failure_text() const override { return "no failure"; }
  void give_back(char const* data, size_t size) override
  {
    givenBack.append(data, size);
  }

  std::string bytes;
  size_t piece;
  size_t position = 0;
  std::string givenBack;
};
