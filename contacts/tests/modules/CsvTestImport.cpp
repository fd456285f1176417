// An import plug-in for the tests: imports the comma-separated file beside its module (the module's
// file name with the extension "csv") into the contact centre, as an import, for the member of the
// program's database. Built twice, under two names.
#include "contacts/CMimportPlugin.h"
#include "documents/contactdialogs/CsvParser.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XStringList.h"

#include <QMessageBox>

#ifndef IMPORT_PLUGIN_NAME
#define IMPORT_PLUGIN_NAME "CSV Test Import"
#endif

namespace {

void warn(char const* text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Import Contacts"), QString::fromUtf8(text));
}

class CsvTestImport : public CMimportPlugin
{
public:
  CsvTestImport()
  {
    mName = IMPORT_PLUGIN_NAME;
    mDescription = "Imports the contacts of a comma-separated file";
    mVendor = "VSK";
  }

  void execute() override
  {
    XString path = getImportPluginPath();
    FileFP::SetExtension(path, "csv");
    CsvParser parser;
    parser.setFile(QString::fromUtf8(path.getConst()));
    unsigned int const records = parser.getNumberOfLines();
    XStringList const titles = parser.getTitles(true);
    XString message;
    if (!CsvParser::Validate(titles, message, nullptr)) {
      warn(message);
      return;
    }
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, false);
    ContactCentreAPI centre(db, member, MemberProfile::GetMemberPassword(db, member, false));
    for (unsigned int record = 1; record < records; ++record) {
      xcptref<Contact> const contact = CsvParser::BuildContact(parser.getFields(), titles, true, nullptr);
      if (!contact.isNull())
        centre.addContact(contact, contact->hasOffice(), contact->hasHome(), true, nullptr);
    }
    if (parser.endedInsideQuotes()) {
      XString text("The last contact may hold the lines of several: the file ends inside a quoted field, "
                   "whose opening quote never closes. Check the quotes of ");
      text << path << ".";
      warn(text);
    }
  }
};

} // namespace

extern "C" PLibrary* GetLibrary(char const*)
{
  return new CsvTestImport;
}
