// Feeds arbitrary bytes to the HTTP message reader, as an answer from a hostile server (or a
// request to one of our servers), in pieces of varying size, and reads a second message from
// what the first left over, as a kept connection would.
#include "platform/odb/httpreader.h"
#include "platform/odb/tests/MemorySource.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void readMessages(std::string bytes, size_t piece, bool isResponse)
{
  for (int message = 0; message < 2 && !bytes.empty(); ++message) {
    MemorySource source(bytes, piece);
    http_message_reader reader(source, isResponse, 8192, 1 << 20);
    size_t length = 0;
    char* content = reader.read_header() ? reader.read_content(length) : nullptr;
    if (!content)
      return;
    if (content[length] != '\0')
      abort();
    free(content);
    reader.finish();
    bytes = source.givenBack + bytes.substr(source.position);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  if (size == 0)
    return 0;
  size_t const piece = (data[0] & 15) + 1;
  bool const isResponse = (data[0] & 16) == 0;
  readMessages(std::string(reinterpret_cast<char const*>(data) + 1, size - 1), piece, isResponse);
  return 0;
}
