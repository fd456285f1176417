#include "platform/plenmor/HTMLpage.h"

// On the screen a page break is a rule across the report.
char const* const HTMLpage::kPageBreak = "<hr class=\"pagebreak\">";
char const* const HTMLpage::kPageBreakForPrint = "<div class=\"pagebreak\" style=\"page-break-after: always\"></div>";
char const* const HTMLpage::kPageBreakStyleSheet =
  "<style type=\"text/css\">\n.pagebreak { page-break-after: always; }\n</style>\n";
