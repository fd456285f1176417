#pragma once
// The member's "CommandLine" value in the local database, through which later copies of the
// program hand their command lines to the running one.
#include "objects/model/xcptref.h"

class SmartObject;

// Stores "CommandLine: " and this copy's command line (without the password, "-p" and its value)
// in the member's "CommandLine" value and returns the object that holds it (null when there is
// none).
xcptref<SmartObject> writeCommandLine();
