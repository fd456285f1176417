// Feeds arbitrary bytes to the branch import as an export file: every import must end in a
// branch or a SmartException (never a crash, a stall or a leak), and a branch that was read
// must export, in both forms, to a text that imports to the same branch again.
#include "fuzz/FuzzInputFile.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// A class with a member of every kind that the reader treats differently.
class FuzzRecord : public SmartObject
{
  SMART_CLASS(FuzzRecord, SmartObject)

public:
  int32_t scores[3] = {};
  uint64_t big = 0;
  double ratio = 0;
  bool flag = false;
  char code[6] = {};
  SmartString note;
  SmartString lines[2];
  uint8_t stage = 0;
  xcptref<SmartObject> link;
  xcptref<SmartObject> pair[2];
};

bool FuzzRecord::write(char const*, GOODSinOut& out)
{
  bool const declared = out.write("Scores", scores) && out.write("Big", big) &&
                        out.write("Ratio", ratio) && out.write("Flag", flag) &&
                        out.write("Code", code) && out.write("Note", note) &&
                        out.write("Lines", lines) && out.writeEnum("Stage", stage) &&
                        out.write("Link", link) && out.write("Pair", pair);
  if (declared) {
    out.addEnumValue("Stage", 0, "New");
    out.addEnumValue("Stage", 1, "Done");
  }
  return declared;
}

SMART_REGISTER_CLASS(FuzzRecord)

namespace {

std::string const& inputPath()
{
  return FuzzInputPath("ExportFileFuzz");
}


// The branch's export under one name (the top of an import has none of its own unless a "Name"
// line gave it one), or empty when it cannot be exported (an enumeration read as a number that
// has no label).
std::string exportOf(xcptref<SmartObject> const& branch)
{
  modify(branch)->setName("top");
  try {
    XString text;
    branch->exportTo(text);
    return text.getConst();
  } catch (SmartException const& failure) {
    if (failure.getErrorID() != 0)
      std::abort();
    return {};
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  SmartManager session;
  xcptref<SmartObject> branch;
  try {
    branch = session.importFromFile(inputPath().c_str(), nullptr, nullptr);
  } catch (SmartException const&) {
    return 0;
  }
  if (!branch)
    return 0;
  std::string const first = exportOf(branch);
  if (!first.empty()) {
    xcptref<SmartObject> const again = session.importFrom(XString(first.c_str()), nullptr, nullptr);
    if (!again || exportOf(again) != first)
      std::abort();
    // The export that names every object reads back to the same branch.
    XString const named = SmartObject::ExportMinLockingToTempFile(branch, nullptr);
    xcptref<SmartObject> const fromNamed = session.importFromFile(named, nullptr, nullptr);
    unlink(named);
    if (!fromNamed || exportOf(fromNamed) != first)
      std::abort();
    // Children and their parent links refer to each other: a branch that no database holds is
    // let go by breaking it apart.
    modify(again)->shatter();
    modify(fromNamed)->shatter();
  }
  modify(branch)->shatter();
  return 0;
}
