#include "assistants/education/exams/ExamFile.h"

#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/Question.h"
#include "assistants/education/exams/QuestionPool.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartValue.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QSet>

namespace
{
char const* const kNodeClasses[] = {"SmartObject", "Exam", "QuestionPool", "Question"};
char const* const kValueClasses[] = {"SmartStringValue", "SmartBooleanValue", "SmartDoubleValue", "SmartFloatValue",
                                     "SmartSint8Value",  "SmartSint16Value",  "SmartSint32Value", "SmartSint64Value",
                                     "SmartUint8Value",  "SmartUint16Value",  "SmartUint32Value", "SmartUint64Value"};

bool isOneOf(char const* type, auto const& classes)
{
  for (char const* each : classes)
    if (qstrcmp(type, each) == 0)
      return true;
  return false;
}

[[noreturn]] void refuse(char const* cause)
{
  throw SmartException("Bad export file detected.  Aborting import.", 15) << "  " << cause;
}

// Every class the object model could make from a line of the file, but those an exam may hold.
QSet<QByteArray> const& refusedClasses()
{
  static QSet<QByteArray> const refused = [] {
    XStringList names;
    SmartObject::GetClassList(names);
    QSet<QByteArray> all;
    for (MeatIter it = names.getFirstHook(); !it.isNull();) {
      char const* name = names.getNext(it);
      if (!isOneOf(name, kNodeClasses) && !isOneOf(name, kValueClasses))
        all.insert(QByteArray(name));
    }
    return all;
  }();
  return refused;
}

// A look at the text before any object is made of it: no line nests deeper than an allowed tree
// can, and none begins with a class that an exam does not hold.
void scan(QByteArray const& text)
{
  if (text.contains('\0'))
    refuse("The file holds binary data.");
  // An object at depth d is indented 2d; its members and their continuation lines up to 3 more.
  qsizetype const deepest = 2 * ExamFile::kMaxDepth + 3;
  for (QByteArray const& line : text.split('\n')) {
    qsizetype indent = 0;
    while (indent < line.size() && line[indent] == ' ')
      ++indent;
    if (indent > deepest)
      refuse("The exam is nested too deeply.");
    qsizetype end = indent;
    while (end < line.size() && line[end] != ' ' && line[end] != '\r')
      ++end;
    if (refusedClasses().contains(line.mid(indent, end - indent)))
      refuse("The file holds something other than an exam.");
  }
}

bool allowedBelow(xcptref<SmartObject> const& node, int depth, size_t& nodes)
{
  if (++nodes > ExamFile::kMaxNodes || depth > ExamFile::kMaxDepth)
    return false;
  char const* const type = node->getType();
  if (!isOneOf(type, kNodeClasses) && !isOneOf(type, kValueClasses))
    return false;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || !allowedBelow(child, depth + 1, nodes))
      return false;
  }
  return true;
}
} // namespace

namespace ExamFile
{
void Write(xcptref<SmartObject> const& exam, QString const& path)
{
  XString text;
  exam->exportTo(text);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.getConst(), text.getLength()) != qint64(text.getLength()) ||
      !file.commit())
    throw XException("The exam could not be written to ") << path.toUtf8().constData() << ": "
                                                          << file.errorString().toUtf8().constData();
}

xcptref<SmartObject> Read(SmartManager& db, QString const& path, XString& name)
{
  QFileInfo const info(path);
  QByteArray const local = path.toUtf8();
  if (!info.isFile())
    SmartException::ThrowFileNotFound(local.constData());
  if (info.size() > kMaxFileBytes)
    refuse("The file is too large for an exam.");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    SmartException::ThrowFileNotFound(local.constData());
  QByteArray const text = file.read(kMaxFileBytes + 1);
  if (text.size() > kMaxFileBytes)
    refuse("The file is too large for an exam.");
  scan(text);
  XString readName;
  xcptref<SmartObject> tree;
  try {
    tree = db.importFrom(XString(text.constData()), &readName, nullptr);
  } catch (SmartException const& failure) {
    // Whatever the object model found wrong (a name it refuses, a value it cannot read), the
    // file is a bad one.
    if (failure.getErrorID() == 15)
      throw;
    refuse(failure.what());
  }
  if (!tree)
    refuse("The file holds no exam.");
  // The tree is made of new objects that no database holds: it is changed and let go without a
  // transaction.
  if (!IsAllowed(tree)) {
    modify(tree)->shatter();
    refuse("The file holds something other than an exam.");
  }
  // The tree is named as the file names it, as the stored exams are.
  if (!readName.isEmpty())
    modify(tree)->setName(readName.getConst());
  name = readName;
  return tree;
}

bool IsAllowed(xcptref<SmartObject> const& tree)
{
  size_t nodes = 0;
  return tree && isOneOf(tree->getType(), kNodeClasses) && allowedBelow(tree, 0, nodes);
}
} // namespace ExamFile
