#include "skillsdk/Vesksplitter.h"

#include "skillsdk/SkillSetManager.h"

#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"

#include <algorithm>
#include <cstdint>

namespace
{
char const* const kSplitterSettings = "SplitterSettings";
char const* const kSize1 = "Size1";
char const* const kSize2 = "Size2";
} // namespace

Vesksplitter::Vesksplitter() = default;

Vesksplitter::~Vesksplitter() = default;

SmartPath Vesksplitter::GetSplitterSettingsPath(QSplitter* s)
{
  XString const member = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  SmartPath path = ProfilerRoot::GetProfileEntityPath(member);
  path << kSplitterSettings << s->objectName().toUtf8().constData();
  return path;
}

void Vesksplitter::LoadSplitterSettings(QSplitter* s, int size1, int size2)
{
  QList<int> const before = s->sizes();
  if (before.size() < 2)
    return;
  QList<int> sizes = before;
  xcptref<SmartObject> const stored = SkillSetManager::GetDB().getObject(GetSplitterSettingsPath(s));
  if (stored) {
    sizes[0] = int(stored->getUint32(kSize1));
    sizes[1] = int(stored->getUint32(kSize2));
  } else {
    if (size1 == -1 || size2 == -1)
      return;
    sizes[0] = size1;
    sizes[1] = size2;
  }
  // Further panes keep their sizes, the last one giving or taking what the first two changed, so
  // that the first two get exactly their sizes while they fit.
  if (sizes.size() > 2) {
    int const change = sizes[0] + sizes[1] - before[0] - before[1];
    sizes.last() = std::max(0, sizes.last() - change);
  }
  s->setSizes(sizes);
}

void Vesksplitter::SaveSplitterSettings(QSplitter* s)
{
  QList<int> const sizes = s->sizes();
  if (sizes.size() < 2)
    return;
  // No pane with a size: the splitter was never laid out (its tab was not opened in this run), and
  // what is stored stays.
  if (std::all_of(sizes.begin(), sizes.end(), [](int size) { return size == 0; }))
    return;
  SmartManager& db = SkillSetManager::GetDB();
  SmartPath const path = GetSplitterSettingsPath(s);
  SmartTransaction saving(db);
  xcptref<SmartObject> stored = db.getObject(path);
  if (!stored) {
    db.set(path, xcptref<SmartObject>(new SmartObject()));
    stored = db.getObject(path);
  }
  modify(stored)->setValue(kSize1, uint32_t(sizes[0]));
  modify(stored)->setValue(kSize2, uint32_t(sizes[1]));
}
