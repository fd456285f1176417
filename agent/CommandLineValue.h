#pragma once
// The hand-over of command lines between copies of the program, in the member's profile in the
// local database. A later copy puts its line among the lines handed over ("HandedOverLines", an
// entry named after its process) and then writes the member's "CommandLine" value, which the
// running copy watches as its bell; the running copy takes every waiting line out, under a lock of
// their folder, so that a line is taken once, never overwritten by another, and the copy that
// handed it over can tell that it was taken.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <vector>

class SmartObject;

// Stores "CommandLine: " and this copy's command line (without the password, "-p" and its value)
// in the member's "CommandLine" value and returns the object that holds it (null when there is
// none).
xcptref<SmartObject> writeCommandLine();

// The member's "CommandLine" value (null when there is none).
xcptref<SmartObject> commandLineValue();

// Puts "CommandLine: " and this copy's command line among the lines handed over and rings the
// bell (writeCommandLine); returns the path of its entry.
XString handOverCommandLine();

// Whether the entry still waits for the running copy; with withdraw, a waiting entry is taken back
// under the same lock, so that the running copy and this copy never both have it.
bool isHandedOverLineWaiting(char const* entry, bool withdraw);

// The handed-over lines that wait, in the order they came, each taken out; the line of a copy
// that no longer runs is dropped (it told whoever started it that it failed, or was ended).
std::vector<XString> takeHandedOverLines();
