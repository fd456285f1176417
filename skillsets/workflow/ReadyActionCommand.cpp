/*
 * Splits a command line into arguments, checks arguments against the permitted options, and joins
 * them into one quoted message. The check walks from left to right and each option consumes its
 * own values, so an argument that no option consumes refuses the whole message.
 */
#include "skillsets/workflow/ReadyActionCommand.h"

#include "officedata/contacts/Operation.h"

#include <QProcess>

#include <set>

namespace ReadyActionCommand
{
namespace
{
bool isOption(QString const& argument)
{
  return argument.startsWith(QLatin1String("--"));
}
} // namespace

QStringList Arguments(QString const& commandLine, TokenReplacer const& replace)
{
  QStringList arguments = QProcess::splitCommand(commandLine);
  // An empty std::function throws when called, so a missing replacer leaves the arguments as they
  // were split.
  if (replace)
    for (QString& argument : arguments)
      replace(argument);
  return arguments;
}

// "--openProject 12 --contactID 5" passes; "--contactID 5" alone is well formed but leaves any
// false, so it is refused.
bool IsAllowedMessage(QStringList const& arguments)
{
  static std::set<QString> const principal = {QStringLiteral("--openProject"), QStringLiteral("--showProjectsTab"),
                                              QStringLiteral("--showProjectReport"), QStringLiteral("--operation")};
  // Options with one value, and the report's keys, whose lists may run over several arguments.
  static std::set<QString> const oneValue = {QStringLiteral("--openProject"), QStringLiteral("--contactID")};
  static std::set<QString> const reportKeys = {QStringLiteral("--projectIDs"), QStringLiteral("--contactIDs"),
                                               QStringLiteral("--dateRange"), QStringLiteral("--module")};
  bool any = false;
  bool operation = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString const& argument = arguments[i];
    bool const hasValue = i + 1 < arguments.size() && !isOption(arguments[i + 1]);
    if (principal.count(argument))
      any = true;
    if (argument == QLatin1String("--showProjectReport") || argument == QLatin1String("--showProjectsTab")) {
      continue;
    } else if (argument == QLatin1String("--operation")) {
      // One operation, which opens what the store holds: its name follows, then the item.
      if (operation || !hasValue || !Operation::OpensOnlyTheStore(arguments[i + 1].toUtf8().constData()) ||
          i + 2 >= arguments.size() || isOption(arguments[i + 2]))
        return false;
      operation = true;
      // Steps over the name and the item; with "--operation" at index 0, i becomes 2 and the loop
      // goes on at 3.
      i += 2;
    } else if (oneValue.count(argument)) {
      if (!hasValue)
        return false;
      ++i;
    } else if (reportKeys.count(argument)) {
      if (!hasValue)
        return false;
      // For "--projectIDs 4 7 --module x" this stops on 7, and the loop's own step then reaches
      // "--module".
      while (i + 1 < arguments.size() && !isOption(arguments[i + 1]))
        ++i;
    } else {
      return false;
    }
  }
  return any;
}

QString MessageText(QStringList const& arguments)
{
  QStringList quoted;
  for (QString const& argument : arguments) {
    if (argument.contains(QLatin1Char('"')))
      return QString();
    // Quoted even without blanks, so that an empty argument still shows up as a pair of quotes.
    quoted << QLatin1Char('"') + argument + QLatin1Char('"');
  }
  return quoted.join(QLatin1Char(' '));
}
} // namespace ReadyActionCommand
