#pragma once
// The base of the office skill sets (contacts, documents, workflow, resources): each calls
// initSubSystems when it adds its tab, so that the data singletons every office window relies on
// exist, in their fixed order, before the first window is built. Each singleton is made once:
// the first skill set to add its tab starts them, later calls change nothing but telling the
// dispatcher and the outbox again that the connection is on.
#include "skillsdk/SkillSet.h"

class VeskofficeSkillSet : public SkillSet
{
public:
  VeskofficeSkillSet();

protected:
  ~VeskofficeSkillSet() override;

  // parent becomes the parent of the checked-out documents window. An exception of any step
  // reaches the caller; what was started before it stays.
  void initSubSystems(QWidget* parent);
};
