#pragma once
#include <string>
#include <vector>

class QWidget;

// What a window says to its user, checked where a newcomer trips over it.

// The captions a window shows that are designer leftovers rather than words for its user: an
// object name ("groupBox1", "mNotesTextPanel", "ContactInformation") or a placeholder ("Summary
// Panel goes here"). Looks at the window's title and at the visible group boxes, labels, buttons
// and tabs inside it; each finding reads "<class> <object name>: <caption>". Real names that look
// like identifiers (the skill sets' tab names, "QuickSend") are allowed.
std::vector<std::string> designerTextOn(QWidget const& window);

// The visible buttons inside the window that show only a picture and have no tool tip, so that
// nothing says what they do: "<class> <object name>".
std::vector<std::string> iconButtonsWithoutTipOn(QWidget const& window);
