// qpdf's Buffer and the utility library's in one process, as the program has them (the PDF
// control and the printer driver use qpdf): each one's callers reach its own members.
#include "tests/libraries/QpdfBuffer.h"
#include "utility/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

TEST(BufferNamesTest, QpdfsBufferAndTheUtilityLibrarysEachKeepTheirOwnBytes)
{
  std::string const bytes(1000, 'q');
  EXPECT_EQ(QpdfBufferRoundTrip(bytes), bytes);

  Buffer ours;
  ours << "the utility library's bytes";
  Buffer copied(ours);
  Buffer assigned;
  assigned = copied;
  Buffer const moved(std::move(assigned));
  EXPECT_STREQ(moved.getConst(), "the utility library's bytes");
  EXPECT_EQ(QpdfBufferRoundTrip(std::string(moved.getConst())), "the utility library's bytes");
}

} // namespace
