// The document manager window's contact commands: related contacts, contact notes (also stored and
// unlocked for the note editor), the private client site's invitation and page, the master file.
#include "documents/window/DigitalFileDlg.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/transfer/DigitalItemAccessDlg.h"
#include "messenger/SendDlgsHandler.h"
#include "network/HTMLcontent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactItem.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QPointer>

#include <cstring>
#include <vector>

namespace
{
// A service that ends a note's series of names never makes the member wait longer than this.
constexpr int kMaxNoteNames = 100;

void criticalBox(QWidget* parent, char const* caption, char const* text)
{
  ModalQuestion::Box(QMessageBox::Critical, parent, QString::fromUtf8(caption), QString::fromUtf8(text));
}

// The member's own digital-file service.
struct MemberFileAPI
{
  SmartManager& db = SkillSetManager::GetDB();
  XString member = MemberProfile::GetMemberName(db, true);
  DigitalFileAPI api{db, member.getConst(), MemberProfile::GetMemberPassword(db, member.getConst(), true).getConst()};
};
} // namespace

bool DigitalFileDlg::UpdateContactNote(char const* contactID, char const* folderPath, xcptref<ContactNote> note,
                                       bool isNew, QString& oldPath, DigitalFileTreeView* treeView)
{
  XString base;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    base = note->getXString(ContactNote::kShortDes);
  }
  QString name = QString::fromUtf8(base.getConst());
  QString const folder = QString::fromUtf8(folderPath);
  MemberFileAPI member;
  bool done = false;
  bool retry = false;
  int attempt = 1;
  do {
    retry = false;
    try {
      if (attempt > 1) {
        name = QString::fromUtf8(base.getConst()) + QStringLiteral(" (%1)").arg(attempt);
        SmartTransaction naming(member.db);
        modify(note)->setValue(ContactNote::kShortDes, name.toUtf8().constData());
      }
      QString const full = DigitalFileTreeView::ConstructSmartPath(folder, name);
      if (isNew) {
        QString const stored =
          DigitalFileTreeView::ConstructSmartPath(QString::fromUtf8(DigitalItem::kContactNotes), name);
        member.api.addDigitalItem(contactID, stored.toUtf8().constData(), note, false, false, false);
        if (folder != QString::fromUtf8(DigitalItem::kContactNotes))
          member.api.shareDigitalObject(contactID, stored.toUtf8().constData(), contactID, full.toUtf8().constData());
      } else if (full == oldPath) {
        member.api.changeDigitalItem(contactID, full.toUtf8().constData(), note, true, false);
      } else {
        member.api.changeDigitalItem(contactID, oldPath.toUtf8().constData(), note, true, false);
        member.api.renameDigitalItem(contactID, oldPath.toUtf8().constData(), contactID, full.toUtf8().constData(), false);
      }
      done = true;
    } catch (HTTPexception const& failure) {
      char const* const code = failure.getHTTPerrorCode();
      if (code && !std::strcmp(code, PConnection::k409conflict)) {
        retry = true;
      } else if (code && !std::strcmp(code, PConnection::k404notFound)) {
        int const answer = ModalQuestion::Box(
          QMessageBox::Information, nullptr, QStringLiteral("Item NOT Found"),
          QString::fromUtf8(failure.what()) + QStringLiteral("\nWould you like to add this contact note under root?"),
          QStringLiteral("&Yes"), QStringLiteral("&No"), QString(), 0, 1);
        if (answer == 0) {
          try {
            member.api.addDigitalItem(contactID, name.toUtf8().constData(), note, false, false, false);
            done = true;
          } catch (XException const& adding) {
            criticalBox(nullptr, "Error", adding.what());
          }
        }
        if (treeView && treeView->firstChild())
          treeView->setSelected(treeView->firstChild(), true);
      } else {
        criticalBox(nullptr, "Error", failure.what());
      }
    } catch (XException const& failure) {
      criticalBox(nullptr, "Error", failure.what());
    }
    ++attempt;
    if (retry && attempt > kMaxNoteNames) {
      criticalBox(nullptr, "Error",
               (QStringLiteral("No free name was found for the contact note \"%1\" after %2 attempts.")
                      .arg(QString::fromUtf8(base.getConst()))
                      .arg(kMaxNoteNames)).toUtf8()
                 .constData());
      retry = false;
    }
  } while (retry);
  return done;
}

void DigitalFileDlg::UnlockContactNote(QString const& name, char const* contactID, char const* folderPath)
{
  try {
    MemberFileAPI member;
    member.api.unlockDigitalItem(
      contactID, DigitalFileTreeView::ConstructSmartPath(QString::fromUtf8(folderPath), name).toUtf8().constData());
  } catch (XException const& failure) {
    criticalBox(nullptr, "Error", failure.what());
  }
}

QString DigitalFileDlg::selectedFolderPath() const
{
  LegacyListViewItem* const selected = FirstSelected(mDigitalFileTreeView);
  return selected ? mDigitalFileTreeView->getSmartPath(selected) : QString();
}

void DigitalFileDlg::addContact(xcptref<Contact> contact)
{
  try {
    XString name;
    {
      SmartTransaction reading(SkillSetManager::GetDB());
      name = SmartListView::NameOf(xcptref<SmartObject>(contact));
    }
    xcptref<ContactItem> item;
    {
      SmartTransaction making(SkillSetManager::GetDB());
      item = xcptref<ContactItem>(new ContactItem());
    }
    QString const path = DigitalFileTreeView::ConstructSmartPath(selectedFolderPath(), QString::fromUtf8(name.getConst()));
    mServer->addDigitalItem(mContactID.toUtf8().constData(), path.toUtf8().constData(), xcptref<DigitalItem>(item), false,
                            false, false);
  } catch (HTTPexception const& failure) {
    char const* const code = failure.getHTTPerrorCode();
    if (code && !std::strcmp(code, PConnection::k409conflict))
      ModalQuestion::Box(
        QMessageBox::Information, this, QStringLiteral("Item already exists"),
        QString::fromUtf8(failure.what()) + QStringLiteral("\nPlease change the name in description field and try again."));
    else
      criticalBox(this, "Error", failure.what());
  } catch (XException const& failure) {
    criticalBox(this, "Error", failure.what());
  }
}

bool DigitalFileDlg::updateContactNote(xcptref<ContactNote> note, bool isNew)
{
  return UpdateContactNote(mContactID.toUtf8().constData(), selectedFolderPath().toUtf8().constData(), note, isNew,
                           mContactNoteLock, mDigitalFileTreeView);
}

void DigitalFileDlg::unlockContactNote(QString const& name)
{
  UnlockContactNote(name, mContactID.toUtf8().constData(), selectedFolderPath().toUtf8().constData());
}

void DigitalFileDlg::onNewContactNoteClicked()
{
  try {
    SmartManager& db = SkillSetManager::GetDB();
    XString const member = MemberProfile::GetMemberName(db, true);
    ContactCentreAPI contacts(db, member.getConst(), MemberProfile::GetMemberPassword(db, member.getConst(), true).getConst());
    xcptref<Contact> const contact = contacts.getContact(mContactID.toUtf8().constData());
    DigitalItemAccessDlg::OpenContactNote({mContactID.toUtf8().constData(), xcptref<SmartObject>(contact),
                                           &mContactNoteLock, selectedFolderPath().toUtf8().constData(),
                                           xcptref<ContactNote>(), mDigitalFileTreeView, this, false});
  } catch (XException const& failure) {
    criticalBox(this, "Error", failure.what());
  }
}

void DigitalFileDlg::onNewRelatedContactClicked()
{
  LegacyListViewItem* const selected = FirstSelected(mDigitalFileTreeView);
  bool const single = selected && selected->text(0) == QString::fromUtf8(WorkflowProject::kPrimary);
  auto* const selector = new ContactSelectorDlg(this, single);
  connect(selector, &ContactSelectorDlg::contactSelected, this, &DigitalFileDlg::onContactSelected);
  QPointer<ContactSelectorDlg> const guard(selector);
  ModalQuestion::Run(selector);
  delete guard.data();
}

void DigitalFileDlg::onContactSelected(SmartRef const& selection)
{
  if (!selection)
    return;
  std::vector<xcptref<Contact>> chosen;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    for (SmartIterator it = selection->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr))
        chosen.push_back(xcptref<Contact>(child));
  }
  for (xcptref<Contact> const& contact : chosen)
    addContact(contact);
}

void DigitalFileDlg::onNewEmailClicked()
{
  SmartManager& db = SkillSetManager::GetDB();
  XString email;
  XString firstName;
  XString member;
  if (mContact) {
    SmartTransaction reading(db);
    email = mContact->getEmail();
    firstName = mContact->getFirstName();
    member = mContact->getMember();
  }
  XString const body = GetPrivateClientSiteInstructions(db, member.getConst(), firstName.getConst());
  if (SendDlgsHandler::IsInitialized())
    SendDlgsHandler::Get().createSendWindow(MemberProfile::GetMemberName(db, true).getConst(), email.getConst(),
                                            nullptr, body.getConst(), true, kEmailPreferenceMsg);
}

void DigitalFileDlg::onPrivateClientSiteClicked()
{
  XString const address = mServer->getPrivateSiteURL(mContactID.toUtf8().constData());
  QString const text = QString::fromUtf8(address.getConst());
  // The address comes from the service: only a web page is opened.
  if (!text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) &&
      !text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
    throw XException() << "The private client site's address \"" << address.getConst() << "\" is not a web page.";
  HTMLcontent::OpenPageInBrowser(address.getConst());
}

void DigitalFileDlg::onMasterActionActivated()
{
  if (!mContextItem)
    return;
  xcptref<SmartObject> const object = SmartListView::ObjectOf(mContextItem);
  bool master = false;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    if (!object || !object->isOfType(DigitalItem::GetType()))
      return;
    master = xcptref<DigitalItem>(object)->isMaster();
  }
  mServer->setMaster(mContactID.toUtf8().constData(), mDigitalFileListView->getSmartPath(mContextItem).toUtf8().constData(),
                     !master);
}

void DigitalFileDlg::onStartProjectClicked()
{
  ModalQuestion::Box(QMessageBox::Information, nullptr, QString(), QStringLiteral("Start Project"));
}
