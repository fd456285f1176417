#pragma once
// The dependency file beside a skill-set library ("<library>.dep"): a record of the class
// "SkillSetDependencies" with the module's name, its "Dependencies" lists (read by the module
// loader too) and the flag "NeedsVeskMember", set when the skill set works only with a member
// account on the hosted service.
//
// At start-up the main program reads every such file under "skillsets" (SkillSetsDependencies);
// only when one asks for a member does it install the sign-up and password callbacks.
#include "utility/PLibraryDependencies.h"

class SkillSetDependencies : public PLibraryDependencies
{
public:
  static char const* const kClassName;
  static char const* const kNeedsVeskMember;

  SkillSetDependencies() = default;
  ~SkillSetDependencies() override;

  // The name and dependencies, then every "NeedsVeskMember" line (a number, true when not 0).
  PInOut::Status read(PInOut& pio) override;
  // Always under "SkillSetDependencies", whatever the key.
  bool write(char const* key, PInOut& pio) override;

  bool needsVeskMember() const { return needsMember; }
  void setNeedsVeskMember(bool needs) { needsMember = needs; }

private:
  bool needsMember = false;
};

// The records of every dependency file under "skillsets" beside the program; files of any other
// record class are skipped. Owns its records.
class SkillSetsDependencies : public PLibrariesDependencies
{
public:
  SkillSetsDependencies() = default;
  ~SkillSetsDependencies() override;

  PLibraryDependencies* create(char const* recordClass) override;
  // Reads the files of the folder "skillsets" and all its subfolders.
  void load();
  // True as soon as one record asks for a member.
  bool needsVeskMember() const;
};
