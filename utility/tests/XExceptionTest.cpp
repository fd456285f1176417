#include "utility/AddressSanitized.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace
{
std::string const kLowMemoryText =
  "The operation could not be completed because system resources are running low.  Please close one or more "
  "applications before trying this operation again.\n\nTypically, when system resources are low your "
  "applications will become unreliable; it may become necessary to re-boot your computer.";

class Deletable : public XDeletable
{
};
}

TEST(XException, DefaultMessageIsEmptyTextNotNull)
{
  XException e;
  ASSERT_NE(e.what(), nullptr);
  EXPECT_STREQ(e.what(), "");
}

TEST(XException, MessageIsBuiltWithEveryOperandAndThrownByValue)
{
  try
  {
    throw XException("Value ") << int32_t(-3) << '.' << ' ' << uint32_t(4000000000u) << ' '
                               << uint64_t(18446744073709551615ull) << ' ' << int64_t(-9000000000) << ' '
                               << static_cast<char const*>(nullptr) << char(0) << "end";
  }
  catch (XException const& e)
  {
    EXPECT_STREQ(e.what(), "Value -3. 4000000000 18446744073709551615 -9000000000 end");
  }
}

TEST(XException, CopyAssignAndSetErrorCarryTheText)
{
  XException original("first");
  XException copy(original);
  EXPECT_STREQ(copy.what(), "first");
  XException assigned;
  assigned = original;
  EXPECT_STREQ(assigned.what(), "first");
  assigned.setError("second");
  EXPECT_STREQ(assigned.what(), "second");
  EXPECT_STREQ(original.what(), "first");
}

TEST(XMemoryException, ShowsTheFixedTextWhateverWasAppended)
{
  XMemoryException e;
  e << "ignored" << int32_t(5);
  EXPECT_EQ(e.what(), kLowMemoryText);
  XMemoryException copy(e);
  EXPECT_EQ(copy.what(), kLowMemoryText);
  // A copy sliced to the base keeps the text the user would see.
  XException sliced(e);
  EXPECT_EQ(sliced.what(), kLowMemoryText);
}

TEST(XMemoryException, FailedAllocationThrowsItOnceInstalled)
{
  std::new_handler const previous = std::get_new_handler();
  XMemoryException::ThrowExceptionsOnLowMemory();
  // What operator new does when it finds no memory: it calls the installed handler.
  auto failedAllocation = [] {
    std::new_handler const handler = std::get_new_handler();
    ASSERT_NE(handler, nullptr);
    handler();
  };
  // A real allocation of more than any process can get. AddressSanitizer's operator new reports a
  // request it cannot serve and never calls the handler, whatever its options say, so the sanitized
  // build only calls it as operator new would.
  auto hugeAllocation = [] {
    void* p = ::operator new(size_t(1) << 62);
    ::operator delete(p);
  };
  std::vector<std::function<void()>> ways = {failedAllocation};
  if (!kAddressSanitized)
    ways.push_back(hugeAllocation);
  for (auto const& allocate : ways)
  {
    bool caught = false;
    try
    {
      allocate();
    }
    catch (XException& e)
    {
      caught = dynamic_cast<XMemoryException*>(&e) != nullptr;
      EXPECT_EQ(e.what(), kLowMemoryText);
    }
    EXPECT_TRUE(caught);
  }
  std::set_new_handler(previous);
}

TEST(XDeletable, FlagIsFalseOnALiveObjectAndCopied)
{
  Deletable live;
  EXPECT_FALSE(live.isDeleted());
  Deletable copy(live);
  EXPECT_FALSE(copy.isDeleted());
}
