// Feeds arbitrary bytes to the reading of the hosted service's answers, as a hostile or broken
// server would send them: the header (status line, compression cookie), the body (compressed or
// not), the status texts, the "~~" fields, session identifiers and leading tags.
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "network/ServerActivity.h"
#include "network/ServerComm.h"
#include "network/WebHeader.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Gives the fuzzer the protected answer steps.
class AnswerReader : public ServerComm
{
public:
  AnswerReader() : ServerComm("member", "password") {}
  using ServerComm::InterpretResponse;
  using ServerComm::parseParameters;
};

void readFields(XString& answer)
{
  AnswerReader reader;
  reader.parseParameters(answer);
  XString field;
  for (unsigned long i = 0; reader.getParameter(i, field); ++i)
    if (field.getLength() > answer.getLength())
      abort();
}

void checkAnswerText(XString const& answer)
{
  XString response = ServerComm::ParseServerResponse(answer);
  try {
    XString id = ServerComm::GetSessionIDfrom(answer);
    if (id.getLength() > answer.getLength())
      abort();
  } catch (XException const&) {
  }
  XString copy(answer);
  try {
    ServerComm::VerifyIsOK(copy);
  } catch (XException const&) {
  }
  XString page(answer);
  HTMLcontent::StripHTMLheader(page);
  XString name = ServerActivity::FunctionNameOf(answer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  if (size < 2)
    return 0;
  // The first byte places the end of the header in the rest.
  size_t const rest = size - 1;
  size_t const headerLength = rest == 0 ? 0 : (data[0] * rest) / 255;
  char const* bytes = reinterpret_cast<char const*>(data) + 1;
  std::string const header(bytes, headerLength);
  Buffer body;
  body.copyFrom(bytes + headerLength, static_cast<uint32_t>(rest - headerLength));
  ServerComm::MmaxUncompressedAnswer = 16u << 20;

  PConnection::GetHTTPstatusCode(header.c_str());
  PConnection::GetHTTPstatusCodeOfStatusLine(header.c_str());
  WebHeader parsed(header.c_str());
  XStringList cookies;
  parsed.getCookies(cookies);
  parsed.getCookiesToSet(cookies);
  parsed.getServerPort();

  XString answer;
  try {
    AnswerReader::InterpretResponse(header.c_str(), body, answer);
  } catch (XException const&) {
    // HTTPexception included: refusing the answer is what bad input should give.
  }
  readFields(answer);
  checkAnswerText(answer);
  return 0;
}
