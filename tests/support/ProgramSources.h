#pragma once
// The program's source files, read by the checks that hold the code to a rule of its own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <utility>
#include <vector>

namespace programsources
{
// The ".cpp" and ".h" files below root, path (relative to root) and text, but those whose path
// leftOut matches.
inline std::vector<std::pair<QString, QString>> read(QString const& root, QRegularExpression const& leftOut)
{
  std::vector<std::pair<QString, QString>> sources;
  QDir const folder(root);
  QDirIterator files(folder.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QString const path = folder.relativeFilePath(files.next());
    if (leftOut.match(path).hasMatch())
      continue;
    QFile file(folder.filePath(path));
    if (file.open(QIODevice::ReadOnly))
      sources.emplace_back(path, QString::fromUtf8(file.readAll()));
  }
  return sources;
}

// What a call's parentheses hold, from just after its "(".
inline QString argumentsFrom(QString const& text, qsizetype from)
{
  int depth = 1;
  qsizetype at = from;
  for (; at < text.size() && depth > 0; ++at)
    depth += text[at] == '(' ? 1 : text[at] == ')' ? -1 : 0;
  return text.mid(from, at - from - 1);
}
} // namespace programsources
