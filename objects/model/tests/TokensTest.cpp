#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObject.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>

// An object with a number member, which fills tokens as a child does.
class TokensTestCard : public SmartObject
{
  SMART_CLASS(TokensTestCard, SmartObject)

public:
  uint32_t count = 0;
};

bool TokensTestCard::write(char const*, GOODSinOut& out)
{
  return out.write("Count", count);
}

SMART_REGISTER_CLASS(TokensTestCard)

namespace {

// A card with Count 3, the value nodes Colour "blue" and x#y "hash", the plain child Plain and
// the value "inner" at a~b.
xcptref<SmartObject> card()
{
  xcptref<TokensTestCard> const made(new TokensTestCard());
  xcptref<TokensTestCard>::WriteAccess writing(made);
  writing->count = 3;
  writing->setValue("Colour", "blue");
  writing->setValue("x#y", "hash");
  writing->addChild("Plain", xcptref<SmartObject>(new SmartObject()));
  writing->setValue("a~b", "inner");
  return made;
}

std::string filled(xcptref<SmartObject> const& object, char const* text)
{
  XString template_(text);
  object->replaceTokens(template_);
  return template_.getConst();
}

} // namespace

TEST(TokensTest, TokensAreReplacedByTheValuesOfChildrenMembersAndPaths)
{
  xcptref<SmartObject> const object = card();
  struct Case
  {
    char const* text;
    char const* result;
  } const cases[] = {
      {"Paint it #Colour#.", "Paint it blue."},
      {"[#Plain#]", "[]"},
      {"#Nothing# #colour#", "#Nothing# #colour#"},
      {"#Count# of #Colour#, #Colour#", "3 of blue, blue"},
      {"#SmartValue:a~b#/#SmartValue:a~missing#/", "inner//"},
      {"#x#Colour#", "#xblue"},
      {"[#x#y#]", "[hash]"},
      {"#smartvalue:a~b# ##", "#smartvalue:a~b# ##"},
      {"no tokens", "no tokens"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(filled(object, c.text), c.result) << c.text;
}

TEST(TokensTest, HTMLvaluesAreEscaped)
{
  xcptref<SmartObject> const object = made();
  modify(object)->setValue("Formula", "a<b & \"c\"");
  EXPECT_EQ(filled(object, "<p>#SmartHTMLvalue:Formula#</p> #SmartValue:Formula#"),
            "<p>a&lt;b &amp; &quot;c&quot;</p> a<b & \"c\"");
}

// Values are inserted as they stand: a value that holds a token is not filled again, so it can
// neither pull in other data nor make the filling go on without end.
TEST(TokensTest, InsertedValuesAreNeverReadAgain)
{
  xcptref<SmartObject> const object = made();
  {
    xcptref<SmartObject>::WriteAccess writing(object);
    writing->setValue("Secret", "hidden");
    writing->setValue("Self", "#SmartValue:Self#");
    writing->setValue("Pull", "#Secret# #SmartHTMLvalue:Secret#");
    writing->setValue("Open", "#SmartValue:unclosed");
  }
  EXPECT_EQ(filled(object, "#SmartValue:Self#"), "#SmartValue:Self#");
  EXPECT_EQ(filled(object, "#Pull#|#SmartValue:Pull#"),
            "#Secret# #SmartHTMLvalue:Secret#|#Secret# #SmartHTMLvalue:Secret#");
  EXPECT_EQ(filled(object, "#Open#, #Secret#"), "#SmartValue:unclosed, hidden");
}

TEST(TokensTest, AnUnclosedPathTokenIsAParseErrorAfterTheTokensBeforeIt)
{
  xcptref<SmartObject> const object = card();
  XString text("#Colour# #SmartValue:a~b and more");
  try {
    object->replaceTokens(text);
    ADD_FAILURE() << "no parse error";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "Cannot parse invalid token near \"#SmartValue:a~b and more\".");
  }
  EXPECT_STREQ(text, "blue #SmartValue:a~b and more");
  XString html("#SmartHTMLvalue:");
  EXPECT_THROW(object->replaceTokens(html), XException);
}
