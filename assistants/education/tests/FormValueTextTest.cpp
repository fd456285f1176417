// Rich text as the forms insert it: the kept markup stays, every ">" outside a tag is escaped,
// wherever it stands between tags and comments.
#include "assistants/education/exams/FormValueText.h"

#include <gtest/gtest.h>

#include <string>

TEST(FormValueTextTest, RichTextEscapesEachCloserOutsideTags)
{
  struct Case
  {
    char const* html;
    char const* shown;
  };
  for (Case const& c : {Case{"a > b", "a &gt; b"}, Case{"no closer", "no closer"},
                        Case{"<b>1 > 0</b> >", "<b>1 &gt; 0</b> &gt;"}, Case{">>", "&gt;&gt;"},
                        Case{"x<!-- c > d -->y>", "xy&gt;"}, Case{"<p>></p>", "<p>&gt;</p>"},
                        Case{"<script>1 > 0</script>2 > 1", "2 &gt; 1"}})
    EXPECT_EQ(std::string(FormValueText::Rich(c.html).getConst()), c.shown) << c.html;
}
