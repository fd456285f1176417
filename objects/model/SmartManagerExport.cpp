// The session's export and import of branches (the format of GOODSinOut and SmartObject::Write).
#include "objects/model/SmartException.h"
#include "objects/model/SmartExportReader.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/metaobject.h"
#include "utility/FileFP.h"
#include "utility/PInOut.h"
#include "utility/XException.h"

#include <exception>
#include <functional>

namespace {

// The reading of a branch as one transaction when the caller has none: each new object is then
// locked once, instead of every access to it being a transaction of its own. The branch is new,
// so no other task waits for its objects meanwhile.
class ReadingTransaction
{
public:
  ReadingTransaction() : own(!cache_manager::in_transaction())
  {
    if (own)
      pessimistic_scheme.begin_transaction();
  }
  ReadingTransaction(ReadingTransaction const&) = delete;
  ReadingTransaction& operator=(ReadingTransaction const&) = delete;
  ~ReadingTransaction() noexcept(false)
  {
    if (!own)
      return;
    if (std::uncaught_exceptions() > failures) {
      try {
        pessimistic_scheme.abort_transaction();
      } catch (...) {
      }
      return;
    }
    pessimistic_scheme.end_transaction();
  }

private:
  bool const own;
  int const failures = std::uncaught_exceptions();
};

[[noreturn]] void throwBadExport(char const* cause)
{
  SmartException failure("Bad export file detected.  Aborting import.", 15);
  if (cause && *cause)
    failure << "  " << cause;
  throw failure;
}

xcptref<SmartObject> existingObject(SmartManager& session, char const* path)
{
  xcptref<SmartObject> found = session.getObject(path);
  if (!found)
    SmartException::ThrowNonExistentPath(path);
  return found;
}

// After the top object's block the file must be at its end: a line left over belongs to no
// block, and a block that broke off lost what followed.
void checkWholeBranchRead(PInOut& in, bool blockComplete)
{
  if (*in.getKey()) {
    XString cause;
    cause << "Line " << in.getLine() << " (\"" << in.getKey() << "\") belongs to no object of the branch.";
    throwBadExport(cause);
  }
  if (!blockComplete) {
    XString cause;
    cause << "The branch breaks off at line " << in.getLine() << ".";
    throwBadExport(cause);
  }
  if (in.readLine() != PInOut::kEndOfFile)
    throwBadExport("The file cannot be read to its end.");
}

// The branch is made of new objects that no database holds until the caller places them: a bad
// export throws before any of them is handed out, and nothing of it reaches the database.
xcptref<SmartObject> importBranch(SmartExportReader& in, std::function<bool()> const& open,
                                  XString* name, XProgressReporter* progress)
{
  ReadingTransaction const reading;
  try {
    if (!open())
      throwBadExport(nullptr);
    if (progress)
      in.reportProgressTo(progress);
    xcptref<SmartObject> const top = SmartObject::CreateOfType(in.getKey());
    if (!top)
      return nullptr;
    SmartExportReader::Block const block(in);
    // The value is read even when nobody asks for it, so that a long name is passed whole.
    XString topName;
    in.read(topName);
    bool const complete = SmartExportReader::ReadNewObject(top, in);
    try {
      checkWholeBranchRead(in, complete);
      in.close();
    } catch (...) {
      modify(top)->shatter();
      throw;
    }
    if (name)
      *name = topName;
    return top;
  } catch (SmartException const&) {
    throw;
  } catch (XException const& failure) {
    throwBadExport(failure.what());
  }
}

} // namespace

void SmartManager::exportTo(char const* path, XString& text)
{
  existingObject(*this, path)->exportTo(text);
}

XString SmartManager::exportToTempFile(char const* path)
{
  return existingObject(*this, path)->exportToTempFile();
}

xcptref<SmartObject> SmartManager::importFrom(XString const& text, XString* name,
                                              XProgressReporter* progress)
{
  SmartExportReader in;
  return importBranch(in, [&] { return in.openText(text); }, name, progress);
}

xcptref<SmartObject> SmartManager::importFromFile(char const* file, XString* name,
                                                  XProgressReporter* progress)
{
  if (!FileFP::DoesFileExist(file))
    SmartException::ThrowFileNotFound(file);
  SmartExportReader in;
  return importBranch(in, [&] { return in.open(file); }, name, progress);
}

