#pragma once
// The member's general options: start at log-in, the destination prompt of printing and scanning,
// the assistants chooser at start, big toolbars, the native file dialog, the date and name formats,
// the graphics quality, and the character options (stored, not shown). OK stores everything and
// tells the skill sets what changed; Cancel stores nothing.
#include "agent/OptionsDlgBase.h"

#include "objects/model/SmartData.h"
#include "utility/XString.h"

class SkillSetManager;
class SmartManager;

class OptionsDlg : public OptionsDlgBase
{
  Q_OBJECT

public:
  OptionsDlg(SmartManager* db, SkillSetManager* manager, char const* memberName);
  ~OptionsDlg() override;

  // The member's "NameFormat" option, "#LastName#, #FirstName#" when none is stored.
  SmartData currentNameFormat();

public slots:
  void accept() override;
  void help() override;

private:
  void loadOptions();
  void fillDateFormats();
  void saveOptions();

  SmartManager* mDB;
  XString mMemberName;
  SkillSetManager* mManager;
};
