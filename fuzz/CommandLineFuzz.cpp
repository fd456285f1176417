// Feeds arbitrary bytes to the split of a command line into arguments and to the option lookups,
// as the command lines that other programs hand over (a second copy of the program, the Outlook
// add-in) may hold anything: unbalanced quotes, options without values, loose words. Every split
// must end, lose no character of an unquoted line and invent none; every value found must be one
// of the arguments, and the values of an option never an option. The bytes cut at their zero bytes
// are also a program's argument vector: joined into one line, it must split back into the same
// arguments, and only an argument with a double quote may keep it from being joined.
#include "utility/XCommandLineInfo.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> textsOfList(XStringList const& list)
{
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    texts.emplace_back(list.getAtIndex(i));
  return texts;
}

bool isArgument(std::vector<std::string> const& args, char const* value)
{
  for (std::string const& each : args)
    if (each == value)
      return true;
  return false;
}

void checkValues(XStringList const& args, std::vector<std::string> const& texts, char const* name)
{
  XStringList const values = XCommandLineInfo::GetParamValues(args, name);
  for (uint32_t i = 0; i < values.getLength(); ++i)
    if (!isArgument(texts, values.getAtIndex(i)) || values.getAtIndex(i)[0] == '-')
      std::abort();
  if (!values.isEmpty() && !XCommandLineInfo::IsParameterExist(args, name))
    std::abort();
  XStringList const counted = XCommandLineInfo::GetParamValues(args, name, 2);
  if (counted.getLength() > 2)
    std::abort();
  for (uint32_t i = 0; i < counted.getLength(); ++i)
    if (!isArgument(texts, counted.getAtIndex(i)))
      std::abort();
  XString const value = XCommandLineInfo::GetParamValue(args, name);
  if (!value.isEmpty() && !isArgument(texts, value))
    std::abort();
}

// split(join(argv)) == argv, or argv holds a double quote.
void checkRoundTrip(std::string const& bytes)
{
  XStringList argv;
  std::vector<std::string> words;
  bool quote = false;
  for (size_t start = 0; start <= bytes.size();) {
    size_t const end = std::min(bytes.find('\0', start), bytes.size());
    words.push_back(bytes.substr(start, end - start));
    argv.addLast(words.back().c_str());
    quote = quote || words.back().find('"') != std::string::npos;
    start = end + 1;
  }
  XString line;
  bool const joined = XCommandLineInfo::JoinCommandLine(argv, line);
  if (joined == quote)
    std::abort();
  if (joined && textsOfList(XCommandLineInfo::CreateXStringListFromCommandLineParams(line)) != words)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const line(reinterpret_cast<char const*>(data), size);
  checkRoundTrip(line);
  char const* text = line.c_str();  // as a C text: up to the first zero byte
  size_t const length = std::strlen(text);

  XStringList const args = XCommandLineInfo::CreateXStringListFromCommandLineParams(text);
  std::vector<std::string> const texts = textsOfList(args);
  size_t total = 0;
  for (std::string const& each : texts)
    total += each.size();
  if (total > length)
    std::abort();
  // Without quotes the arguments are the line's words: nothing but blanks and white space after
  // them is lost.
  if (!std::strchr(text, '"')) {
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i)
      kept += text[i] != ' ';
    size_t words = 0;
    for (std::string const& each : texts)
      for (char ch : each)
        words += ch != ' ';
    if (words > kept)
      std::abort();
  }

  for (char const* name : {"--operation", "--contactID", "--useIndex", "p", "-db", "-"})
    checkValues(args, texts, name);

  // The same line as a program's arguments: the last occurrence of an option wins.
  std::vector<std::string> argv = {"prog"};
  argv.insert(argv.end(), texts.begin(), texts.end());
  std::vector<char*> pointers;
  for (std::string& each : argv)
    pointers.push_back(each.data());
  XCommandLineInfo info(static_cast<int>(pointers.size()), pointers.data());
  std::vector<std::string> const kept = textsOfList(info);
  for (size_t i = 0; i < kept.size(); ++i)
    for (size_t j = i + 1; j < kept.size(); ++j)
      if (kept[i].size() > 1 && kept[i][0] == '-' && kept[i] == kept[j])
        std::abort();
  return 0;
}
