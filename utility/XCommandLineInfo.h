#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <cstdint>

// A program's command line as its list of arguments, in order. Options are the arguments that
// begin with "-"; the values of an option are the arguments after it up to the next option.
// Arguments are compared exactly, case-sensitively. The static forms answer the same questions
// about an argument list or a command line given as one text.
class XCommandLineInfo : public XStringList
{
public:
  XCommandLineInfo();
  XCommandLineInfo(int argc, char** argv);
  ~XCommandLineInfo() override;

  // Appends every entry of argv, the program included. An option replaces an earlier occurrence
  // of itself and of its other dash form (--db and -db), with the values of that occurrence, so
  // the last one wins.
  void initializeFrom(int argc, char** argv);
  // Appends the settings of a file of name=value lines (LF-separated) as "-name" [value]; a
  // line with several "=" takes its last part as the value, one without "=" has no value.
  // Nothing is trimmed. A setting replaces an earlier "-name" or "--name". False when the file
  // cannot be read.
  bool initializeFrom(char const* path);
  // Removes the first argument equal to arg and the non-option arguments after it.
  void removeExistingArgument(char const* arg);
  // An argument equals arg itself (no dash is added).
  bool hasParameter(char const* arg) const;
  XString getParamValue(char const* name) const;
  XStringList getParamValues(char const* name) const;

  // The command line split at blanks; double quotes group words and are removed.
  static XStringList CreateXStringListFromCommandLineParams(char const* commandLine);
  // The arguments as one command line that CreateXStringListFromCommandLineParams splits back into
  // the same arguments: each followed by a blank, one that is empty or holds white space between
  // double quotes. False, and line left empty, when an argument holds a double quote, which the
  // split cannot carry: quoted or not, it would end or begin a group of words.
  static bool JoinCommandLine(XStringList const& args, XString& line);
  // The name itself when it begins with "-", else "-" + name.
  static XString GetParamToken(char const* name);
  // The argument right after the first occurrence of the token, whatever it is; empty when the
  // token is absent or last.
  static XString GetParamValue(XStringList const& args, char const* name);
  static XString GetParamValue(char const* commandLine, char const* name);
  static XString GetParamValue(char const* commandLine, char name);
  // The arguments after the first occurrence of the token up to the next option.
  static XStringList GetParamValues(XStringList const& args, char const* name);
  // At most count arguments after the first occurrence of the token, options included.
  static XStringList GetParamValues(XStringList const& args, char const* name, uint32_t count);
  static XStringList GetParamValues(char const* commandLine, char const* name);
  static XStringList GetParamValues(char const* commandLine, char const* name, uint32_t count);
  // An argument equals the token: an option stands as a word of its own, never inside a value.
  static bool IsParameterExist(XStringList const& args, char const* name);
  static bool IsParameterExist(char const* commandLine, char const* name);

private:
  // Drops the earlier occurrences of an option that is about to be appended: the text itself
  // and, when what follows its first dash is an option too, that form.
  void removeEarlierOption(char const* option);
};
