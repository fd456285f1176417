#include "binder/data/PageNames.h"

#include "utility/FileFP.h"
#include "utility/XStringList.h"

XString PageNames::Of(uint32_t number)
{
  XString name;
  name << number;
  name.padTo(8, '0', false);
  return name;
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
