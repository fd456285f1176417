// Feeds arbitrary bytes to the taking apart of received MIME mail, as a broken or hostile sender
// would write it: boundaries, parts and nested parts, part headers, attachment names, and the
// decoding of base64 and quoted-printable content.
#include "network/MIMEFilter.h"
#include "network/PMail.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Nothing taken from the mail can be longer than the mail (a header gains one line feed).
void within(XString const& piece, size_t length)
{
  if (piece.getLength() > length + 1)
    abort();
}

void decodeAll(Buffer const& source)
{
  for (char const* encoding : {"base64", "quoted-printable", "7bit"}) {
    Buffer data(source);
    MIMEFilter::ConvertToBinary(data, encoding);
    if (data.getCapacity() > source.getCapacity())
      abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  char const* const mail = bytes.c_str();
  size_t const length = strlen(mail);

  XString const boundary = PMail::GetBoundary(mail);
  within(boundary, length);
  for (uint32_t n = 0; n < 4; ++n)
    within(PMail::GetBodyPart(boundary, mail, n), length);
  within(PMail::GetBodyFromPart(mail), length);
  within(PMail::GetBodyHeaderFromPart(mail), length);
  try {
    within(PMail::GetBodyFromEmail(mail), length);
  } catch (XException const&) {
  }
  // These two answer "text/plain" and "7bit" for a mail without parts.
  PMail::GetBodyTypeFromEmail(mail);
  PMail::GetBodyEncodingTypeFromEmail(mail);

  XStringList contents, types, names, encodings;
  PMail::GetAttachmentsFromEmail(mail, contents, types, names, encodings);
  if (types.getLength() != contents.getLength() || names.getLength() != contents.getLength() ||
      encodings.getLength() != contents.getLength())
    abort();
  for (uint32_t i = 0; i < contents.getLength(); ++i) {
    XString content(contents.getAtIndex(i));
    within(content, length);
    MIMEFilter::ConvertToBinary(content, encodings.getAtIndex(i));
  }

  // The decoders also meet raw bytes, zero bytes and all, with no terminator after them.
  Buffer raw;
  raw.copyFrom(reinterpret_cast<char const*>(data), static_cast<uint32_t>(size));
  decodeAll(raw);
  return 0;
}
