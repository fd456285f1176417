// Feeds arbitrary bytes to the reading of a template file (".ptx") on a transient database:
// unscrambling, the rewrite of old assignments, the import, the assignees and the check of the
// imported tree. Every input must end in a tree that passes or fails the check, or in none
// (never a crash, a stall or a leak); a file is unscrambled exactly when it does not begin with
// "V", and a tree that passes has a template project.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/templates/TemplateSelectionPanel.h"
#include "workflowdata/model/WorkflowProject.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  std::string const bytes(reinterpret_cast<char const*>(data), size);
  // The file is read as text: it ends at its first zero byte.
  XString text(bytes.c_str());
  bool const startsWithV = !text.isEmpty() && text.getConst()[0] == 'V';

  XString retrofitted(text);
  XStringList entries;
  TemplateSelectionPanel::RetrofitOldTemplateContent(retrofitted, &entries);
  // Every rewritten assignment leaves its old lines as comments.
  if (entries.getLength() > 0 && retrofitted == text.getConst())
    std::abort();

  SmartManager session;
  bool scrambled = false;
  xcptref<SmartObject> const root = TemplateSelectionPanel::ReadTemplateText(session, text, scrambled);
  if (!text.isEmpty() && scrambled == startsWithV)
    std::abort();
  if (!root)
    return 0;
  XString name;
  if (TemplateSelectionPanel::ValidateImport(root, &name, nullptr)) {
    xcptref<SmartObject> const holder = root->getChildWithName(WorkflowProject::kTemplate);
    SmartIterator it = holder ? holder->getIterToFirstAbstractChild() : SmartIterator();
    xcptref<SmartObject> const project = it.isNull() ? xcptref<SmartObject>() : it.next(nullptr);
    if (!project || !project->isDerivedFrom(WorkflowProject::GetType()))
      std::abort();
  }
  modify(root)->shatter();
  return 0;
}
