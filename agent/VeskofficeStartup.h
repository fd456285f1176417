#pragma once
// The start of the program and its end: captures the command line for every library, decides
// whether this copy runs or only hands its command line to the copy that does, opens the local
// database (starting its server when needed), logs the member in, builds the skill-set manager
// and the main window, lets the window load the skill sets, runs the event loop and tears
// everything down in a fixed order. The program's main is a call of runVeskoffice; tests run it
// in-process.
#include "utility/XString.h"

#include <QString>

// The whole run; returns the exit code: the event loop's after a normal run, 1 after a start that
// failed (a fatal error shown as "Fatal exception", a skill set that failed to load), 0 on every
// other way out (a second copy, "--shutdown" alone, no member, a cancelled new password).
int runVeskoffice(int argc, char** argv);

// Tells why the start failed in a box and on standard error: a start that nobody sees (offscreen,
// or a log on a full disk) still says why it ended.
void tellStartFailed(QString const& caption, QString const& text);

// Opens the database: the configuration file of "-db", else the local one (through its own
// server). When the server cannot be reached the member chooses in the recovery dialog: try
// again, exit (the error goes on) or restore the local database from its backup. Starts the
// object watcher on it and returns the database name ("Vesk2 - " and the canonical path of the
// configuration file), the title by which copies of the program find one another's database.
XString openDatabase();

// True when another copy of the program of this user holds the single-instance guard; false
// when this copy holds it (now or since an earlier call).
bool isAnotherCopyRunning();

// Fills the three holders of the command line from the words the toolkit left: the program as
// started (SkillSet::Mcommand), the other words (SkillSet::McommandArgs) and the whole line as
// one text (MemberProfile::McommandLine, XCommandLineInfo::JoinCommandLine), which holds the
// program alone when a word holds a double quote.
void captureCommandLine(int argc, char** argv);
