#include "utility/XCommandLineInfo.h"

#include "utility/AsciiChar.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <algorithm>
#include <cstring>

namespace
{
bool isOption(char const* arg)
{
  return arg && arg[0] == '-';
}

// The first argument equal to text; a null cursor when there is none.
MeatIter findArgument(XStringList const& args, char const* text)
{
  return args.find(text ? text : "");
}
}

XCommandLineInfo::XCommandLineInfo() = default;

XCommandLineInfo::XCommandLineInfo(int argc, char** argv)
{
  initializeFrom(argc, argv);
}

XCommandLineInfo::~XCommandLineInfo() = default;

void XCommandLineInfo::initializeFrom(int argc, char** argv)
{
  for (int i = 0; argv && i < argc; ++i)
  {
    char const* arg = argv[i] ? argv[i] : "";
    if (isOption(arg))
      removeEarlierOption(arg);
    addLast(arg);
  }
}

bool XCommandLineInfo::initializeFrom(char const* path)
{
  Buffer content;
  try
  {
    FileFP::ReadFromFile(path, content, true);
  }
  catch (XException const&)
  {
    return false;
  }
  XStringList lines;
  lines.split(content.getConst(), '\n');
  for (MeatIter it = lines.getFirstHook(); !it.isNull();)
  {
    XStringList parts;
    parts.split(lines.getNext(it), '=');
    // A blank line is no setting (split gives no part for it).
    if (parts.isEmpty())
      continue;
    XString option("-");
    option << parts.getFirst();
    XString longOption("--");
    longOption << parts.getFirst();
    removeExistingArgument(option);
    removeExistingArgument(longOption);
    addLast(option);
    if (parts.getLength() > 1)
      addLast(parts.getLast());
  }
  return true;
}

void XCommandLineInfo::removeEarlierOption(char const* option)
{
  removeExistingArgument(option);
  // Only an option form is another spelling of this option: a bare word after the dash would be
  // some other option's value or a plain argument.
  if (isOption(option + 1))
    removeExistingArgument(option + 1);
}

void XCommandLineInfo::removeExistingArgument(char const* arg)
{
  MeatIter it = findArgument(*this, arg);
  if (it.isNull())
    return;
  removeAt(it);
  while (!it.isNull() && !isOption(getAt(it)))
    removeAt(it);
}

bool XCommandLineInfo::hasParameter(char const* arg) const
{
  return !findArgument(*this, arg).isNull();
}

XString XCommandLineInfo::getParamValue(char const* name) const
{
  return GetParamValue(*this, name);
}

XStringList XCommandLineInfo::getParamValues(char const* name) const
{
  return GetParamValues(*this, name);
}

XStringList XCommandLineInfo::CreateXStringListFromCommandLineParams(char const* commandLine)
{
  XStringList args;
  args.parseArguments(commandLine, ' ', false);
  return args;
}

bool XCommandLineInfo::JoinCommandLine(XStringList const& args, XString& line)
{
  line = "";
  XString joined;
  for (MeatIter it = args.getFirstHook(); !it.isNull();)
  {
    char const* const arg = args.getNext(it);
    if (std::strchr(arg, '"'))
      return false;
    bool const quoted = !*arg || std::any_of(arg, arg + std::strlen(arg), AsciiChar::isSpace);
    if (quoted)
      joined << "\"" << arg << "\" ";
    else
      joined << arg << " ";
  }
  line = joined;
  return true;
}

XString XCommandLineInfo::GetParamToken(char const* name)
{
  if (isOption(name))
    return XString(name);
  XString token("-");
  token << (name ? name : "");
  return token;
}

XString XCommandLineInfo::GetParamValue(XStringList const& args, char const* name)
{
  MeatIter it = findArgument(args, GetParamToken(name));
  if (it.isNull())
    return XString();
  args.getNext(it);
  return XString(args.getAt(it));
}

XString XCommandLineInfo::GetParamValue(char const* commandLine, char const* name)
{
  return GetParamValue(CreateXStringListFromCommandLineParams(commandLine), name);
}

XString XCommandLineInfo::GetParamValue(char const* commandLine, char name)
{
  char const text[2] = {name, 0};
  return GetParamValue(commandLine, text);
}

XStringList XCommandLineInfo::GetParamValues(XStringList const& args, char const* name)
{
  XStringList values;
  MeatIter it = findArgument(args, GetParamToken(name));
  if (it.isNull())
    return values;
  args.getNext(it);
  while (!it.isNull() && !isOption(args.getAt(it)))
    values.addLast(args.getNext(it));
  return values;
}

XStringList XCommandLineInfo::GetParamValues(XStringList const& args, char const* name, uint32_t count)
{
  XStringList values;
  MeatIter it = findArgument(args, GetParamToken(name));
  if (it.isNull())
    return values;
  args.getNext(it);
  while (!it.isNull() && values.getLength() < count)
    values.addLast(args.getNext(it));
  return values;
}

XStringList XCommandLineInfo::GetParamValues(char const* commandLine, char const* name)
{
  return GetParamValues(CreateXStringListFromCommandLineParams(commandLine), name);
}

XStringList XCommandLineInfo::GetParamValues(char const* commandLine, char const* name, uint32_t count)
{
  return GetParamValues(CreateXStringListFromCommandLineParams(commandLine), name, count);
}

bool XCommandLineInfo::IsParameterExist(XStringList const& args, char const* name)
{
  return !findArgument(args, GetParamToken(name)).isNull();
}

bool XCommandLineInfo::IsParameterExist(char const* commandLine, char const* name)
{
  return IsParameterExist(CreateXStringListFromCommandLineParams(commandLine), name);
}
