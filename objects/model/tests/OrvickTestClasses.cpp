/*
 * Gives the fields of the test classes the names by which their values are read, and registers the
 * classes with the object model. A subclass writes only the field it adds; those of its base come
 * from the base's own write().
 */
#include "objects/model/tests/OrvickTestClasses.h"

#include "objects/model/GOODSinOut.h"

std::atomic<int> TestRecord::destroyed{0};

bool TestRecord::write(char const*, GOODSinOut& out)
{
  bool const declared =
      out.write("U64", u64) && out.write("S64", s64) && out.write("U32", u32) &&
      out.write("S32", s32) && out.write("U16", u16) && out.write("S16", s16) &&
      out.write("U8", u8) && out.write("S8", s8) && out.write("F", f) && out.write("D", d) &&
      out.write("Flag", flag) && out.write("U64s", u64s) && out.write("S64s", s64s) &&
      out.write("U32s", u32s) && out.write("Scores", scores) && out.write("U16s", u16s) &&
      out.write("S16s", s16s) && out.write("U8s", u8s) && out.write("S8s", s8s) &&
      out.write("Title", title) && out.write("Fs", fs) && out.write("Ds", ds) &&
      out.write("Note", note) && out.write("Lines", lines) && out.write("Link", link) &&
      out.write("Pair", pair) && out.write("List", list) && out.writeEnum("State", state) &&
      out.writeEnum("Phase", phase) && out.writeEnum("Status", status);
  // Labels are added only once every field was written. They cover some numbers only: Status 3 has
  // Closed, but Status 0 has none.
  if (declared) {
    out.addEnumValue("Status", 1, "Open");
    out.addEnumValue("Status", 3, "Closed");
    out.addEnumValue("State", 70000, "Far");
    out.addEnumValue("Phase", 2, "Second");
  }
  return declared;
}

bool TestSubRecord::write(char const*, GOODSinOut& out)
{
  return out.write("Extra", extra);
}

bool TestHidden::write(char const*, GOODSinOut&)
{
  // With no field to write, there is nothing that can fail.
  return true;
}

SMART_REGISTER_CLASS(TestRecord)
SMART_REGISTER_CLASS(TestSubRecord)
SMART_CLASS_REGISTRATION_WITHOUT_FACTORY(TestHidden, false, 2)
