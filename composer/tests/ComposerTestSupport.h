#pragma once
// What the composer's tests read back from its list views.
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"

#include <algorithm>
#include <string>
#include <vector>

// The tree, an item a line: its column texts joined by "|", indented a blank per level, "+" after an
// open item's texts. The views sort their items by the user's locale, so siblings are listed in a
// fixed order here (byte order of their lines) that holds in every locale.
inline std::string TreeText(LegacyListView* view)
{
  auto walk = [&](auto&& self, LegacyListViewItem* item, int depth) -> std::string {
    std::vector<std::string> siblings;
    for (; item; item = item->nextSibling()) {
      std::string line(depth, ' ');
      for (int column = 0; column < view->columns(); ++column) {
        if (column > 0)
          line += "|";
        line += item->text(column).toStdString();
      }
      if (item->firstChild() && item->isOpen())
        line += "+";
      siblings.push_back(line + "\n" + self(self, item->firstChild(), depth + 1));
    }
    std::sort(siblings.begin(), siblings.end());
    std::string text;
    for (std::string const& each : siblings)
      text += each;
    return text;
  };
  return walk(walk, view->firstChild(), 0);
}

inline int CountItems(LegacyListView* view)
{
  int count = 0;
  auto walk = [&](auto&& self, LegacyListViewItem* item) -> void {
    for (; item; item = item->nextSibling()) {
      ++count;
      self(self, item->firstChild());
    }
  };
  walk(walk, view->firstChild());
  return count;
}

// The sample forms of the browser and the composer's pages, as TreeText gives them.
inline char const kSampleFormsTree[] =
  "Estate Administration\n"
  "Estate Planning+\n"
  " Advanced Questionnaire+\n  Body\n  Footer\n  Header\n"
  " Standard Questionnaire+\n  Body+\n   Beneficiary Information\n   General Assets\n   IRAs\n   Insurance\n"
  "   Personal Information\n   Residential Information\n  Footer\n  Header\n"
  "Tax Planning\n";
