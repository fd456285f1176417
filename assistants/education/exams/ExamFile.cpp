/*
 * Writes an exam's tree to a file as export text and reads it back through an allow-list, whose
 * rules Read and IsAllowed share.
 */
#include "assistants/education/exams/ExamFile.h"

#include "objects/model/AllowListedImport.h"
#include "objects/model/SmartObject.h"
#include "utility/XException.h"

#include <QSaveFile>

namespace
{
AllowListedImport const& examImport()
{
  // A further class used in exam trees must be added here, or files that hold it are refused.
  static AllowListedImport const import({"SmartObject", "Exam", "QuestionPool", "Question"},
                                        {ExamFile::kMaxFileBytes, ExamFile::kMaxDepth, ExamFile::kMaxNodes});
  return import;
}
} // namespace

namespace ExamFile
{
void Write(xcptref<SmartObject> const& exam, QString const& path)
{
  XString text;
  exam->exportTo(text);
  QSaveFile file(path);
  // The checks stop at the first failure, so commit() is reached only when the whole text was
  // written.
  if (!file.open(QIODevice::WriteOnly) || file.write(text.getConst(), text.getLength()) != qint64(text.getLength()) ||
      !file.commit())
    throw XException("The exam could not be written to ") << path.toUtf8().constData() << ": "
                                                          << file.errorString().toUtf8().constData();
}

xcptref<SmartObject> Read(SmartManager& db, QString const& path, XString& name)
{
  XString readName;
  xcptref<SmartObject> const tree = examImport().read(db, path.toUtf8().constData(), readName);
  // The tree is named as the file names it, as the stored exams are.
  if (!readName.isEmpty())
    modify(tree)->setName(readName.getConst());
  // Set last, so that a read that throws leaves the caller's name as it was.
  name = readName;
  return tree;
}

bool IsAllowed(xcptref<SmartObject> const& tree)
{
  return examImport().isAllowed(tree);
}
} // namespace ExamFile
