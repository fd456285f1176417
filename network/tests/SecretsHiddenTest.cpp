#include "network/SecretsHidden.h"

#include <gtest/gtest.h>

TEST(SecretsHiddenTest, SessionsAndPasswordsOfAddressesAreHiddenAndTheRestStays)
{
  struct Case
  {
    char const* text;
    char const* shown;
  };
  Case const cases[] = {
    {"http://h/postOffice?page=session&sessionID=1234&function=accountOptions",
     "http://h/postOffice?page=session&sessionID=********&function=accountOptions"},
    {"http://h/serverComm?sessionID=abc#top", "http://h/serverComm?sessionID=********#top"},
    {"/cgistub?page=beginSession&login=jo&password=p%26w&version=2", "/cgistub?page=beginSession&login=jo&password=********&version=2"},
    {"&oldPassword=a&newPassword=b", "&oldPassword=********&newPassword=********"},
    {"The page http://h/p?SESSIONID=77 could not be opened.", "The page http://h/p?SESSIONID=******** could not be opened."},
    {"opening 'http://h/p?x=1&sessionID=9'", "opening 'http://h/p?x=1&sessionID=********'"},
    // Only parameters of those names: a longer name, or the name in the page's path, is kept.
    {"http://h/p?mysessionID=5&passwords=6", "http://h/p?mysessionID=5&passwords=6"},
    {"200 OK SessionID=5", "200 OK SessionID=5"},
    {"http://h/p?sessionID=&x=1", "http://h/p?sessionID=&x=1"},
    {"", ""},
  };
  for (Case const& each : cases)
    EXPECT_EQ(SecretsHidden::In(each.text), each.shown) << each.text;
}
