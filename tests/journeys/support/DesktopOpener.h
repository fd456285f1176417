#pragma once
// The journey's own desktop: its default browser and mail program, which note what they are given
// and end, and the programs a journey makes the default for some kinds of files, as the desktop's
// settings name them, in the test's own XDG folders. Whichever way a page or an address goes out
// (xdg-open and the defaults it reads, $BROWSER, x-www-browser), it comes to these, never to a
// browser, mail program or viewer of the machine's.
#include <string>
#include <vector>

namespace JourneyDesktop
{
// Makes the browser and the mail program the defaults of the member's desktop. The folders are
// the member's: a journey going on after a restart finds what the first half opened.
void setUp();
// What the browser was given, and the mail program, one line each, in turn.
std::vector<std::string> openedInTheBrowser();
std::vector<std::string> openedInTheMailProgram();
} // namespace JourneyDesktop

// The entry "<entry>.desktop", named shownName, runs program on the file; the desktop's other
// defaults stay.
void makeTheDesktopsDefault(std::string const& program, std::string const& entry, std::string const& shownName,
                            std::vector<std::string> const& types);
