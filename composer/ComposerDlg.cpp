#include "composer/ComposerDlg.h"

#include "composer/QtTextBrowseTableItem.h"
#include "composer/QtTextTableItemRadio.h"
#include "controls/LegacyComboTableItem.h"
#include "controls/LegacyTable.h"
#include "documents/window/EditNewTemplatesDlg.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"

#include <exception>

namespace
{

// The first row of an item table: the item's name, its type, then the further cells.
void fillSampleRow(LegacyTable* table, QStringList const& types, std::initializer_list<LegacyTableItem*> further)
{
  table->setItem(0, 0, new LegacyTableItem(table, LegacyTableItem::WhenCurrent, ComposerDlg::tr("First Name")));
  table->setItem(0, 1, new LegacyComboTableItem(table, types, false));
  int column = 2;
  for (LegacyTableItem* cell : further)
    table->setItem(0, column++, cell);
}

LegacyTableItem* descriptionCell(LegacyTable* table)
{
  return new QtTextTableItemRadio(table, ComposerDlg::tr("The client's first name."), LegacyTableItem::WhenCurrent);
}

// Whether the service's answer is the folder tree of the asked folder.
bool isFolderTree(xcptref<SmartObject> const& answer)
{
  xcptref<SmartObject> const root = answer->getChildWithName(DigitalItem::kDigitalFileRoot);
  return root && root->getChildWithName(DigitalItem::kFolders);
}

QString const kContactManager = QStringLiteral("Contact Manager");

} // namespace

ComposerDlg::ComposerDlg(SkillSet& skillSet, QTabWidget* tabWidget)
  : ComposerDlgBase(tabWidget, nullptr, Qt::WindowFlags())
  , mSkillSet(skillSet)
{
  QStringList const types = DataItemTypes();
  fillSampleRow(tableFormsDetails, types,
                {new QtTextBrowseTableItem(tableFormsDetails, tr("Forms\\Estate Planning\\Standard..."),
                                           LegacyTableItem::WhenCurrent),
                 descriptionCell(tableFormsDetails)});
  for (LegacyTable* table : {tableDataContacts, tableDataDepartments, tableDataGroups})
    fillSampleRow(table, types, {descriptionCell(table)});
}

ComposerDlg::~ComposerDlg() = default;

QStringList ComposerDlg::DataItemTypes()
{
  return {tr("Text"), tr("SSN"), tr("BOOL"), tr("Number"), tr("Currency ($)")};
}

void ComposerDlg::onEditImages()
{
  EditNewTemplatesDlg editor(SmartPath(DefaultContact::kImages), true, this, nullptr, false, 0);
  editor.setWindowTitle(tr("Add Image"));
  ModalQuestion::Run(&editor);
}

void ComposerDlg::onEditWebPages()
{
  // A slot cannot hand an exception on to the event loop: what fails before the request is told in a box.
  XString member;
  XString password;
  SmartManager* db = nullptr;
  try {
    db = &SkillSetManager::GetDB();
    member = MemberProfile::GetMemberName(*db, true);
    if (!member.isEmpty())
      password = MemberProfile::GetMemberPassword(*db, member.getConst(), true);
  } catch (std::exception const& error) {
    ModalQuestion::Box(QMessageBox::Critical, this, kContactManager, QString::fromUtf8(error.what()));
    return;
  }
  if (member.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Critical, this, kContactManager, tr("No member is signed on."));
    return;
  }

  bool found = false;
  try {
    DigitalFileAPI api(*db, member.getConst(), password.getConst());
    // The request waits no longer than the network layer's time-out, so a silent service does not
    // hold the window for good.
    xcptref<SmartObject> const folders =
      api.getDigitalFileSubFolders(Contact::kDefaultContact, DefaultContact::kWebsite);
    SmartTransaction releasing(*db);
    try {
      found = isFolderTree(folders);
    } catch (...) {
    }
    modify(folders)->shatter();
  } catch (...) {
    found = false;
  }
  if (!found) {
    ModalQuestion::Box(QMessageBox::Information, this, kContactManager,
                       tr("Unable to locate Private Client Web Site files.\nFor information how to setup a new Web "
                          "Site,\nplease contact our Customer Service department."),
                       QString(), QString(), QString(), 0, -1);
    return;
  }
  EditNewTemplatesDlg editor(SmartPath(DefaultContact::kWebsite), true, this, nullptr, false, 0);
  editor.setWindowTitle(tr("Add Website"));
  ModalQuestion::Run(&editor);
}
