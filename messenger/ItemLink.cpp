#include "messenger/ItemLink.h"

#include "officedata/contacts/Operation.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "utility/Stringer.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <string>
#include <string_view>
#include <vector>

char const* const ItemLink::kScheme = "Vesk://";

namespace
{
char const* const kDefaultContactSkillSet = "DodiridoDerarar";

std::vector<std::string_view> splitAt(std::string_view text, char separator)
{
  std::vector<std::string_view> parts;
  for (;;) {
    size_t const at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos)
      return parts;
    text.remove_prefix(at + 1);
  }
}

// The field without its URL coding. Empty when it holds a control character, a double quote (which
// would end the quoted path) or "--" (which the skill-set manager and the skill sets read as a
// switch wherever it stands).
std::string decodedField(std::string_view raw)
{
  // A coded zero byte would end the decoded text early, hiding what follows it from the checks.
  if (raw.find("%00") != std::string_view::npos)
    return {};
  XString field(std::string(raw).c_str());
  Stringer::UnmakeURLsafe(field);
  std::string_view const text(field.getConst(), field.getLength());
  if (text.empty() || text.find("--") != std::string_view::npos)
    return {};
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f || c == '"')
      return {};
  return std::string(text);
}

// A word of the command: a field without blanks.
std::string decodedWord(std::string_view raw)
{
  std::string word = decodedField(raw);
  if (word.empty() || word.find(' ') != std::string::npos || word.front() == '-')
    return {};
  return word;
}
} // namespace

bool ItemLink::ToCommand(char const* address, XString& command)
{
  command = "";
  if (!address)
    return false;
  std::string_view text(address);
  std::string_view const lead = "Vesk://--skillset/";
  if (text.substr(0, lead.size()) != lead)
    return false;
  text.remove_prefix(lead.size());
  size_t const question = text.find('?');
  if (question == std::string_view::npos)
    return false;
  std::string_view const skillSet = text.substr(0, question);
  std::vector<std::string_view> const fields = splitAt(text.substr(question + 1), '&');

  std::string made;
  if (skillSet == VedureraZeraruv::kSkillSet && fields.size() == 2 && fields[0] == "--openProject") {
    std::string const project = decodedWord(fields[1]);
    if (project.empty())
      return false;
    made = std::string("--skillset ") + VedureraZeraruv::kSkillSet + " --openProject " + project;
  } else if ((skillSet == RuzizorEdezivu::kSkillSet || skillSet == kDefaultContactSkillSet) && fields.size() == 5 &&
             fields[0] == "--contactID" && fields[2] == Operation::kOperation) {
    std::string_view const quoted = fields[4];
    if (quoted.size() < 6 || quoted.substr(0, 3) != "%22" || quoted.substr(quoted.size() - 3) != "%22")
      return false;
    std::string const contact = decodedWord(fields[1]);
    std::string const operation = decodedWord(fields[3]);
    std::string const path = decodedField(quoted.substr(3, quoted.size() - 6));
    if (contact.empty() || !Operation::OpensOnlyTheStore(operation.c_str()) || path.empty())
      return false;
    made = "--skillset " + std::string(skillSet) + " --contactID " + contact + " " + Operation::kOperation + " " +
           operation + " \"" + path + "\"";
  } else {
    return false;
  }
  command = made.c_str();
  return true;
}
