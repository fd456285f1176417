/*
 * Builds the HTML of an applet that shows a tree. setTreeStyle() writes the applet's attributes,
 * options and images, addBranch() collects entry and link lines under a running index, and
 * getHTML() joins the three texts. The two static Build functions use none of this state: they
 * write one line into the caller's buffer, with ids the caller chooses.
 */
#include "network/JavaTree.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Longest line without its terminating zero, so a buffer given to the Build functions must have
// room for 8192 bytes.
constexpr size_t kMaxLine = 8191;

// Name and path of each image; the first pair is written as "^folder|/images/folder.gif".
char const* const kImages[][2] = {
  {"folder", "/images/folder.gif"},
  {"bluebullet", "/images/sm_bluebullet.gif"},
  {"chart", "/images/pie.gif"},
  {"piechart", "/images/piechart.gif"},
  {"areagraph", "/images/area_graph.gif"},
  {"linegraph", "/images/line_graph.gif"},
  {"hbargraph", "/images/hbar_graph.gif"},
  {"vbargraph", "/images/vbar_graph.gif"},
  {"marksgraph", "/images/marks_graph.gif"},
  {"scattergraph", "/images/scatter_graph.gif"},
  {"doughnutgraph", "/images/doughnut_graph.gif"},
  {"paretograph", "/images/pareto_graph.gif"},
  {"cubesgraph", "/images/cubes_graph.gif"},
  {"fittocurvegraph", "/images/fit_to_curve_graph.gif"},
  {"opengraph", "/images/open_graph.gif"},
  {"polargraph", "/images/polar_graph.gif"},
  {"residential", "/images/home.gif"},
  {"personal", "/images/personal.gif"},
  {"occupational", "/images/occupational.gif"},
  {"financial", "/images/financial.gif"},
  {"medical", "/images/medical.gif"},
  {"social", "/images/social.gif"},
  {"recreational", "/images/recreational.gif"},
  {"physical", "/images/physical.gif"},
  {"entertainment", "/images/entertainment.gif"},
  {"report", "/images/examples.gif"},
};

// Null must not reach std::string or a stream as text, so it becomes an empty field and the bars
// around it stay in place.
char const* orEmpty(char const* text)
{
  return text ? text : "";
}

bool isGiven(char const* text)
{
  return text && *text;
}

// Copies line into out, cut to the longest line out holds.
void writeLine(char* out, std::string const& line)
{
  size_t const length = std::min(line.size(), kMaxLine);
  memcpy(out, line.data(), length);
  out[length] = '\0';
}

} // namespace

JavaTree::JavaTree() = default;

JavaTree::~JavaTree() = default;

void JavaTree::setTreeStyle(char const* name, char const* backgroundColor, char const* textColor,
                            char const* selectedColor, char const* selectedBackgroundColor,
                            char const* mouseOverColor, char const* underlineColor,
                            char const* backgroundImage, char const* width, char const* height)
{
  // The last parameter opened here, "images", is left open so that the image lines and the
  // optional background can follow inside its value; the final "\">" closes it.
  style << "CODEBASE=\".\" name=\"" << orEmpty(name) << "\" CODE=\"diputree.class\" WIDTH="
        << orEmpty(width) << " HEIGHT=" << orEmpty(height)
        << ">\n<param name=\"options\" value=\"\n^frame|body\n^baseurl|.\n^textshiftx|5\n"
           "^containershiftx|15\n^marginleft|5\n^marginright|5\n^marginup|10\n^margindown|10\n"
           "^tipwait|1000\n^backgroundcolor|"
        << orEmpty(backgroundColor) << "\n^textcolor|" << orEmpty(textColor) << "\n^selectedcolor|"
        << orEmpty(selectedColor) << "\n^selectedbackgroundcolor|" << orEmpty(selectedBackgroundColor)
        << "\n^mouseovercolor|" << orEmpty(mouseOverColor) << "\n^underlinecolor|"
        << orEmpty(underlineColor)
        << "\n\"><param name=\"fonts\" value=\"\n^defaultfont|Arial|1|12\n\"><param name=\"images\" "
           "value=\"\n";
  for (auto const& image : kImages)
    style << "^" << image[0] << "|" << image[1] << " \n";
  // Only null leaves the background out; an empty string still writes a line with an empty path.
  if (backgroundImage)
    style << "^background|" << backgroundImage << "\n";
  style << "\">";
}

// The returned index is what a child passes as parent. With index 3, text "Home", open, address
// "/h", target "main" and no parent, sixth or seventh value, the entry is
// "^entry3|Home||c|o|link3|||||Home|Home" and the link "^link3|/h|main ". With parent 1 the field
// after the text holds "entry1".
uint16_t JavaTree::addBranch(char const* text, bool open, char const* address, char const* target,
                             uint16_t parent, char const* sixth, char const* seventh)
{
  uint16_t const index = nextIndex;
  entries << "^entry" << index << "|" << orEmpty(text) << "|";
  if (parent != kNoParentIndex)
    entries << "entry" << parent;
  entries << "|c|" << (open ? "o" : "c") << "|";
  if (isGiven(address))
    entries << "link" << index;
  entries << "|" << orEmpty(sixth) << "|" << orEmpty(seventh) << "|||" << orEmpty(text) << "|"
          << orEmpty(text) << "\n";
  // Uses the same test as the entry's link field, so an entry names a link exactly when that link
  // is written.
  if (isGiven(address)) {
    links << "^link" << index << "|" << address;
    if (isGiven(target))
      links << "|" << target;
    links << " \n";
  }
  ++nextIndex;
  return index;
}

// The style text must come first: it begins with the remaining attributes of the applet tag opened
// here and also closes that tag. The collected texts are only read, so branches can still be added
// afterwards.
void JavaTree::getHTML(Buffer& out)
{
  out << "<applet\n" << style.getConst() << "\n<param name=\"links\" value= \"\n" << links.getConst()
      << "\">" << "\n<param name=\"entries\" value= \"\n" << entries.getConst() << "\">"
      << "</applet>\n";
}

// Id "a", text "A", open and address "x", with the rest null, give " ^a|A||c|o|x||", without a
// line end. The address stands in the entry itself, where addBranch() puts a link name. A missing
// id gives an empty string.
void JavaTree::BuildJavaEntry(char* out, char* id, char* text, char* parent, bool open,
                              char* address, char* sixth, char* seventh)
{
  if (!isGiven(id)) {
    *out = '\0';
    return;
  }
  writeLine(out, std::string(" ^") + id + "|" + orEmpty(text) + "|" + orEmpty(parent) + "|c|" +
                   (open ? "o|" : "c|") + orEmpty(address) + "|" + orEmpty(sixth) + "|" +
                   orEmpty(seventh));
}

void JavaTree::BuildJavaLink(char* out, char* id, char* address, char* target)
{
  // A link needs both id and address; a missing target only leaves its field empty, as in "
  // ^a|/h|".
  if (!isGiven(id) || !isGiven(address)) {
    *out = '\0';
    return;
  }
  writeLine(out, std::string(" ^") + id + "|" + address + "|" + orEmpty(target));
}
