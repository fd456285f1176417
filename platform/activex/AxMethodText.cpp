#include "platform/activex/AxMethodText.h"

#include <QMetaObject>

#include <cctype>
#include <climits>

namespace {

// The texts between the commas of an argument list, quoted texts kept whole.
QList<QByteArray> splitArguments(QByteArray const& list)
{
  QList<QByteArray> parts;
  QByteArray current;
  bool quoted = false;
  for (char const c : list) {
    if (c == '"')
      quoted = !quoted;
    if (c == ',' && !quoted) {
      parts.append(current.trimmed());
      current.clear();
    } else {
      current.append(c);
    }
  }
  if (!current.trimmed().isEmpty() || !parts.isEmpty())
    parts.append(current.trimmed());
  return parts;
}

bool isLiteral(QByteArray const& argument)
{
  return !argument.isEmpty() && (argument.front() == '"' || argument.front() == '-' || std::isdigit(uchar(argument.front())));
}

// A literal's value; false when it is none.
bool literalValue(QByteArray const& argument, QVariant& value)
{
  if (argument.front() == '"') {
    if (argument.size() < 2 || argument.back() != '"')
      return false;
    value = QString::fromUtf8(argument.mid(1, argument.size() - 2));
    return true;
  }
  bool ok = false;
  qlonglong const number = argument.toLongLong(&ok);
  if (ok) {
    value = number >= INT_MIN && number <= INT_MAX ? QVariant(int(number)) : QVariant(number);
    return true;
  }
  double const real = argument.toDouble(&ok);
  value = real;
  return ok;
}

} // namespace

AxMethodText AxMethodText::Parse(char const* text)
{
  AxMethodText parsed;
  QByteArray const raw = QByteArray(text ? text : "").trimmed();
  qsizetype const open = raw.indexOf('(');
  if (open < 0) {
    parsed.name = raw;
    parsed.signature = raw + "()";
    parsed.valid = !raw.isEmpty();
    return parsed;
  }
  if (!raw.endsWith(')') || open == 0)
    return parsed;
  parsed.name = raw.left(open).trimmed();
  QList<QByteArray> const arguments = splitArguments(raw.mid(open + 1, raw.size() - open - 2));
  bool const literal = !arguments.isEmpty() && isLiteral(arguments.front());
  for (QByteArray const& argument : arguments) {
    if (isLiteral(argument) != literal)
      return parsed;
    if (literal) {
      QVariant value;
      if (!literalValue(argument, value))
        return parsed;
      parsed.literals.append(value);
    }
  }
  parsed.arity = int(arguments.size());
  if (!literal)
    parsed.signature = QMetaObject::normalizedSignature(raw.constData());
  parsed.valid = true;
  return parsed;
}

bool AxMethodText::calls(char const* declaredSignature) const
{
  if (!valid)
    return false;
  QByteArray const declared = QMetaObject::normalizedSignature(declaredSignature);
  if (!signature.isEmpty())
    return declared == signature;
  // Values written in the text: the name and the number of values decide.
  AxMethodText const form = Parse(declared.constData());
  return form.name == name && form.arity == literals.size();
}
