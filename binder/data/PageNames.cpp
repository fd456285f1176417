#include "binder/data/PageNames.h"

#include "utility/FileFP.h"
#include "utility/XStringList.h"

#include <cstring>

XString PageNames::Of(uint32_t number)
{
  XString name;
  name << number;
  name.padTo(8, '0', false);
  return name;
}

void PageNames::AppendPages(XString& itemNames, XStringList& pages)
{
  char* name = itemNames.get();
  if (!name || !*name)
    return;
  for (;;) {
    char* const end = std::strchr(name, '\n');
    if (end)
      *end = '\0';
    if (end || *name) {
      char const* const extension = FileFP::FindExtension(name);
      bool const hasExtension = extension != name && extension[-1] == '.';
      pages.addLast(name, uint32_t(hasExtension ? extension - 1 - name : std::strlen(name)));
    }
    if (!end)
      return;
    name = end + 1;
  }
}

XString PageNames::WithoutExtension(char const* name)
{
  XString bare(name ? name : "");
  FileFP::RemoveExtension(bare);
  return bare;
}

uint32_t PageNames::PositionIn(XStringList const& pages, char const* name)
{
  return uint32_t(pages.getIndex(name) + 1);
}
