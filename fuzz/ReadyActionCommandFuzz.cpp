// Feeds arbitrary bytes to the argument vector of a ready action's program: the first line is the
// stored command line, the rest the value that its token "%TOKEN%" stands for. Whatever the value
// holds (blanks, quotes, options), the split must keep as many arguments as the line has without
// it, the value must stay inside the arguments that held the token, and a message text made of the
// arguments must read back as the same arguments.
#include "skillsets/workflow/ReadyActionCommand.h"

#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  // Stored texts end at their first zero byte, and so does a message's command line.
  std::string const input(reinterpret_cast<char const*>(data), strnlen(reinterpret_cast<char const*>(data), size));
  size_t const newline = input.find('\n');
  QString const line = QString::fromUtf8(input.substr(0, newline));
  QString const value = newline == std::string::npos ? QString() : QString::fromUtf8(input.substr(newline + 1));
  QString const token = QStringLiteral("%TOKEN%");

  QStringList const plain = ReadyActionCommand::Arguments(line, nullptr);
  QStringList const replaced = ReadyActionCommand::Arguments(line, [&](QString& argument) { argument.replace(token, value); });
  if (plain.size() != replaced.size())
    std::abort();
  for (qsizetype i = 0; i < plain.size(); ++i)
    if (QString(plain[i]).replace(token, value) != replaced[i])
      std::abort();

  ReadyActionCommand::IsAllowedMessage(replaced);
  QString const message = ReadyActionCommand::MessageText(replaced);
  if (!message.isEmpty()) {
    XStringList const read = XCommandLineInfo::CreateXStringListFromCommandLineParams(message.toUtf8().constData());
    if (qsizetype(read.getLength()) != replaced.size())
      std::abort();
    for (qsizetype i = 0; i < replaced.size(); ++i)
      if (QString::fromUtf8(read.getAtIndex(uint32_t(i))) != replaced[i])
        std::abort();
  }
  return 0;
}
