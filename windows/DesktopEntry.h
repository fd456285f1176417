#pragma once
#include <string>
#include <string_view>
#include <vector>

// An application as the desktop describes it: the "[Desktop Entry]" group of a ".desktop" file in an
// "applications" folder of the XDG data folders ($XDG_DATA_HOME first, then $XDG_DATA_DIRS), and the
// user's default applications of MIME types ($XDG_CONFIG_HOME/mimeapps.list).
//
// Exec lines are split into argument vectors as the desktop entry format says (double quotes with the
// escapes \" \` \$ \\, blanks between arguments) and their field codes expanded; nothing is ever read
// by a shell.
class DesktopEntry
{
public:
  // The desktop-file ID: the path below "applications" with "/" made "-" ("org.kde.kate.desktop").
  std::string id;
  std::string path;
  // The untranslated Name; empty when the entry has none.
  std::string name;
  // The Exec value with the escapes of a text value resolved (still holding its own quoting).
  std::string exec;
  std::string icon;
  std::string type;
  std::vector<std::string> mimeTypes;
  bool noDisplay = false;
  // "Hidden=true": the entry counts as deleted.
  bool hidden = false;
  // "Terminal=true": the program runs inside a terminal program.
  bool terminal = false;

  // The "[Desktop Entry]" group of the text; false when the text has no such group. Keys with a
  // locale ("Name[de]") are not read; of a key given twice the first counts. Bytes that are not
  // UTF-8 are kept as they are.
  static bool Parse(std::string_view text, DesktopEntry& entry);
  // Parse of a file's content; false when the file cannot be read either.
  static bool Read(std::string const& path, DesktopEntry& entry);

  // $XDG_DATA_HOME (else ~/.local/share), then $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
  static std::vector<std::string> DataFolders();
  // The entry that the ID names, from the first data folder holding it; false when none does.
  static bool Find(std::string const& id, DesktopEntry& entry);
  // The user's default application for the MIME type as the mimeapps.list files name it, in the
  // order the desktops read them ($XDG_CONFIG_HOME, $XDG_CONFIG_DIRS, then the
  // data folders' "applications"; the lists of $XDG_CURRENT_DESKTOP's desktops before the common
  // one): the first listed entry that is installed, not Hidden, and whose Exec line names a
  // program. False when none names one; the types' other applications are not looked at.
  static bool FindDefault(std::string const& mimeType, DesktopEntry& entry);
  // Every application that may be offered: of each ID the entry of the first data folder, without
  // those marked NoDisplay or Hidden, those not of type "Application", and those without a Name or
  // with an Exec line that cannot be split. Ordered by data folder, then by path, as listed.
  static std::vector<DesktopEntry> Applications();

  // Whether the entry declares the MIME type.
  bool handles(std::string const& mimeType) const;
  // The Exec line as an argument vector for the file: %f %F %u %U become the file (the file is added
  // at the end when the line names none), %c the Name, %k the entry's path, %i "--icon" and the
  // Icon (nothing without one), %% a "%"; the deprecated %d %D %n %N %v %m go. Throws XException
  // for unclosed quotes, a field code the format does not know, or an empty line.
  std::vector<std::string> arguments(std::string const& file) const;
  // The Exec line as a command line that XProcess::SplitCommandLine splits into the program and
  // its arguments, without the field codes, for callers that add the file after it. Empty when the
  // line cannot be split.
  std::string command() const;

  // The argument as one word of a command line that XProcess::SplitCommandLine gives back as it
  // is: in single quotes unless it is made of letters, digits and "+-./:=@_," alone.
  static std::string CommandWord(std::string const& argument);
  // Splits an Exec line into its arguments, field codes untouched; throws XException for unclosed
  // quotes or a trailing backslash inside quotes.
  static std::vector<std::string> SplitExec(std::string_view exec);
  // One argument of an Exec line: quoted when it holds a reserved character, "%" doubled so that it
  // is no field code.
  static std::string ExecArgument(std::string const& argument);
  // A string value as an entry's line holds it: backslashes, line ends and tabs escaped.
  static std::string StringValue(std::string const& text);
  // The Exec value that runs the arguments as they are (each an ExecArgument, the whole a string
  // value), ready to follow "Exec=": the entry's arguments() gives them back.
  static std::string ExecValue(std::vector<std::string> const& arguments);

  // Makes the application the user's default for the MIME type in $XDG_CONFIG_HOME/mimeapps.list:
  // the type's line of "[Default Applications]" names it alone, every other line stays as it was.
  // The file is replaced atomically; false when it could not be written or an argument would break
  // its lines.
  static bool SetDefault(std::string const& mimeType, std::string const& id);
};
