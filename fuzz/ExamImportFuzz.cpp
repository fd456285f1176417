// Feeds arbitrary bytes to the exam file import as a ".ptx" file: every read must end in an exam
// tree or in the documented SmartException (never a crash, a stall or a leak); a tree that was
// read holds only what an exam may hold, and written out again it reads back to the same tree.
#include "assistants/education/exams/ExamFile.h"
#include "fuzz/FuzzInputFile.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <QString>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::string const& inputPath()
{
  return FuzzInputPath("ExamImportFuzz");
}

xcptref<SmartObject> read(SmartManager& session, std::string const& path)
{
  XString name;
  try {
    return ExamFile::Read(session, QString::fromStdString(path), name);
  } catch (SmartException const& refused) {
    // A missing file (17) cannot happen here; a bad one is 15, with nothing handed out.
    if (refused.getErrorID() != 15)
      std::abort();
    return nullptr;
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  SmartManager session;
  xcptref<SmartObject> const exam = read(session, inputPath());
  if (!exam)
    return 0;
  if (!ExamFile::IsAllowed(exam))
    std::abort();
  std::string const again = inputPath() + ".ptx";
  ExamFile::Write(exam, QString::fromStdString(again));
  xcptref<SmartObject> const back = read(session, again);
  unlink(again.c_str());
  if (!back || !back->isDeepClone(exam))
    std::abort();
  // Children and their parent links refer to each other: a tree no database holds is broken apart.
  modify(back)->shatter();
  modify(exam)->shatter();
  return 0;
}
