#include "documents/transfer/PrintDigitalItemMessage.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/HitList.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

SMART_REGISTER_CLASS(PrintDigitalItemMessage)

char const* const PrintDigitalItemMessage::kContactID = "ContactID";
char const* const PrintDigitalItemMessage::kDigitalItem = "DigitalItem";
XString PrintDigitalItemMessage::PrintCommand("lp");
XString PrintDigitalItemMessage::PrintersCommand("lpstat");

namespace
{
// Bytes of the item's name kept in the file's name, well inside the longest name.
constexpr size_t kNameKept = 200;

// The item's name as the end of one file name: no separator, no control character, and cut at
// a character's start.
std::string fileNameOf(char const* itemName)
{
  XString replaced(itemName);
  FileFP::ReplaceInvalidPathCharacters(replaced, "_");
  std::string name(replaced.getConst());
  for (char& c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      c = '_';
  if (name.size() > kNameKept) {
    size_t cut = kNameKept;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
      --cut;
    name.resize(cut);
  }
  return name;
}

// A new, empty file of the member's own in the private temporary folder, "tmp_", six unique
// characters, "_" and the name; its path.
XString createPrivateFile(char const* itemName)
{
  // Not "_" + ..., of which g++ 12 warns an overlap that cannot happen (-Wrestrict).
  std::string const suffix = std::string(1, '_').append(fileNameOf(itemName));
  std::string path = std::string(FileFP::GetTempDirName().getConst()) + "tmp_XXXXXX" + suffix;
  int const descriptor = mkostemps(path.data(), int(suffix.size()), O_CLOEXEC);
  if (descriptor < 0)
    throw XException() << "Error opening \"" << path.c_str() << "\" for writing.";
  close(descriptor);
  return XString(path.c_str());
}

std::string trimmed(Buffer const& output)
{
  std::string text(output.getConst(), output.getCapacity());
  size_t const end = text.find_last_not_of(" \t\r\n");
  if (end == std::string::npos)
    return std::string();
  size_t const start = text.find_first_not_of(" \t\r\n");
  return text.substr(start, end - start + 1);
}
// How the member chooses a printer (lp prints on the default one), with the printers there are;
// empty when the print system lists none.
std::string printerChoice()
{
  Buffer listed;
  if (XProcess::Run(XStringList(PrintDigitalItemMessage::PrintersCommand, "-e"), &listed) != 0)
    return std::string();
  std::string names = trimmed(listed);
  if (names.empty())
    return " No printer is set up on this computer: add one in the system's printer settings.";
  for (size_t at = names.find('\n'); at != std::string::npos; at = names.find('\n', at))
    names.replace(at, 1, ", ");
  return " To print, make one of this computer's printers the default, in the system's printer settings or with "
         "the command \"lpoptions -d\" and its name: " + names + ".";
}
} // namespace

bool PrintDigitalItemMessage::write(char const*, GOODSinOut& out)
{
  return out.write(kContactID, contactID) && out.write(kDigitalItem, digitalItem);
}

XString PrintDigitalItemMessage::getContactID() const
{
  return ContactText::Of(contactID);
}

XString PrintDigitalItemMessage::getDigitalItem() const
{
  return ContactText::Of(digitalItem);
}

void PrintDigitalItemMessage::performRequest()
{
  MemberIdentity const me;
  DigitalFileAPI api(me.db, me.member, me.password);
  XString const contact = getContactID();
  XString const itemPath = getDigitalItem();
  SmartPath name;
  SmartPath(itemPath).getLastBranch(name);
  try {
    xcptref<SmartObject> const answer = api.getDigitalItem(contact, itemPath, false, true);
    SmartHammer const discard(answer);
    if (!answer->isDerivedFrom(DigitalItem::GetType()))
      throw XException() << "The digital file store answered no digital item for \"" << itemPath.getConst() << "\".";
    TempFile file(createPrivateFile(name));
    xcptref<DigitalItem>(answer)->writeDataToFile(file.getPath(), nullptr);
    HitList::AddTargetTo(file.getPath());
    XString const path(file.getPath());
    // Listed: a later start deletes it, once the print system has read it.
    file.setPath(nullptr);
    Print(path, name);
  } catch (XException const& error) {
    reportError(error.what(), nullptr, -1);
  }
}

void PrintDigitalItemMessage::Print(char const* path, char const* itemName)
{
  Buffer output;
  int const status = XProcess::Run(XStringList(PrintCommand, XProcess::AsPathArgument(path)), &output, true);
  if (status == 0)
    return;
  std::string const message = trimmed(output);
  XException failure;
  failure << "\"" << itemName << "\" could not be printed: ";
  if (!message.empty())
    failure << message.c_str() << printerChoice().c_str();
  else if (status < 0)
    failure << "the print command \"" << PrintCommand.getConst() << "\" could not be run.";
  else
    failure << "the print command \"" << PrintCommand.getConst() << "\" ended with status " << status << ".";
  throw failure;
}
