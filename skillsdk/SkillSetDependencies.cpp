#include "skillsdk/SkillSetDependencies.h"

#include "skillsdk/SkillSet.h"

#include "utility/FileFP.h"

#include <cstring>

char const* const SkillSetDependencies::kClassName = "SkillSetDependencies";
char const* const SkillSetDependencies::kNeedsVeskMember = "NeedsVeskMember";

SkillSetDependencies::~SkillSetDependencies() = default;

PInOut::Status SkillSetDependencies::read(PInOut& pio)
{
  PInOut::Status status = PLibraryDependencies::read(pio);
  while (status == PInOut::kOK && pio.isCmd(kNeedsVeskMember))
    status = pio.read(needsMember);
  return status;
}

bool SkillSetDependencies::write(char const*, PInOut& pio)
{
  bool const written = PLibraryDependencies::write(kClassName, pio);
  return pio.write(kNeedsVeskMember, needsMember) && written;
}

SkillSetsDependencies::~SkillSetsDependencies()
{
  deleteAll();
}

PLibraryDependencies* SkillSetsDependencies::create(char const* recordClass)
{
  if (recordClass && std::strcmp(recordClass, SkillSetDependencies::kClassName) == 0)
    return new SkillSetDependencies;
  return nullptr;
}

void SkillSetsDependencies::load()
{
  XString folder = SkillSet::GetProgramFolder();
  FileFP::AddFilename(folder, "skillsets");
  loadFrom(folder, true);
}

bool SkillSetsDependencies::needsVeskMember() const
{
  MeatIter it = getFirstHook();
  while (!it.isNull())
    if (static_cast<SkillSetDependencies*>(getNext(it))->needsVeskMember())
      return true;
  return false;
}
