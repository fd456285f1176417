/*
 * Checks the text and number that a SmartException carries, first on objects that are built,
 * changed and copied directly, then on those thrown by the static Throw functions. The second test
 * runs a table of callables and expects each to end in a SmartException whose text and number
 * match its row exactly.
 */
#include "objects/model/SmartException.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

TEST(SmartExceptionTest, CarriesTextAndNumberThroughCopiesAndChanges)
{
  SmartException empty;
  EXPECT_STREQ(empty.what(), "");
  EXPECT_EQ(empty.getErrorID(), 0u);

  empty.setError("gone", 7);
  EXPECT_STREQ(empty.what(), "gone");
  EXPECT_EQ(empty.getErrorID(), 7u);

  SmartException copy(empty);
  EXPECT_STREQ(copy.what(), "gone");
  EXPECT_EQ(copy.getErrorID(), 7u);

  // Building with << keeps the type, so what is thrown is caught as a SmartException.
  try {
    throw SmartException("value ", 9) << 42u << "!";
  } catch (SmartException const& e) {
    // The appended parts change only the text: "value " grows to "value 42!" while the number 9
    // given to the constructor stays.
    EXPECT_STREQ(e.what(), "value 42!");
    EXPECT_EQ(e.getErrorID(), 9u);
  }
}

TEST(SmartExceptionTest, StandardThrowersHaveTheirNumbersAndTexts)
{
  struct Case
  {
    // A std::function, so that lambdas of different types, each with its own literal argument, fit
    // in one array.
    std::function<void()> thrower;
    uint32_t number;
    char const* text;
  };
  Case const cases[] = {
      {[] { SmartException::ThrowDBuninitialized(); }, 4,
       "The operation failed because the client is not connected to the database server."},
      {[] { SmartException::ThrowFileNotFound("/tmp/x.exp"); }, 17,
       "The specified file \"/tmp/x.exp\" cannot be found."},
      {[] { SmartException::ThrowMissingDescriptor("Contact"); }, 3,
       "Application or third-party developer error: the class \"Contact\"does not have a class "
       "descriptor.  Please contact the software vendor."},
      {[] { SmartException::ThrowNonExistentPath("a~b"); }, 7, "The specified path \"a~b\" does not exist."},
      {[] { SmartException::ThrowNonExistentValue("a~b"); }, 7,
       "No value exists at the specified path \"a~b\"."},
  };
  for (Case const& c : cases) {
    try {
      c.thrower();
      // Reached only when the thrower returns normally; without it a row that throws nothing would
      // pass unnoticed.
      ADD_FAILURE() << "nothing thrown for " << c.text;
    } catch (SmartException const& e) {
      EXPECT_STREQ(e.what(), c.text);
      EXPECT_EQ(e.getErrorID(), c.number) << c.text;
    }
  }
}
