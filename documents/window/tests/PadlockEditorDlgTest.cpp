// The padlock editor against the stand-in store and contact centre: its opening, the commands
// that make padlocks, keys and holders and toggle rights, and OK, read back from the store's
// record of requests: which padlocks are sent with which keys, which are deleted, when the
// folder's applied padlocks change, and what a refusal or a failed request leaves.
#include "documents/window/tests/PadlockTestSupport.h"

#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/window/GroupListDlg.h"
#include "documents/window/PadlockEditorDlg.h"
#include "documents/window/PadlockListView.h"
#include "documents/window/PadlockListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "objects/model/SmartIterator.h"
#include "tests/support/ContactCentreStandIn.h"
#include "services/ExportText.h"

#include <QAction>
#include <QColorDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string toStd(QString const& text)
{
  return text.toUtf8().toStdString();
}

xcptref<PadlockKey> storedKey(xcptref<Padlock> const& padlock, char const* label, bool admin, bool read)
{
  xcptref<PadlockKey> const key = modify(padlock)->newKey();
  modify(key)->setLabel(label);
  modify(key)->setRights(admin, false, read, false, false, false, false);
  return key;
}

// jo's firm: 11 Contracts (jo; Partners: Administrative, Read, held by c1; Clerks: no right, no
// holder), 12 Ann's (ann; Boss: Administrative, c1), 13 Archive (jo; Readers: Read, everyone;
// read-only: jo has no Administrative right on it). The store numbers new padlocks from 1.
xcptref<SmartObject> firmPadlocks()
{
  xcptref<SmartObject> const root(new SmartObject());
  xcptref<Padlock> const contracts = AddPadlock(root, 11, "Contracts", "jo");
  modify(storedKey(contracts, "Partners", true, true))->addEntry("c1", nullptr, nullptr);
  storedKey(contracts, "Clerks", false, false);
  modify(storedKey(AddPadlock(root, 12, "Ann's", "ann"), "Boss", true, false))->addEntry("c1", nullptr, nullptr);
  modify(storedKey(AddPadlock(root, 13, "Archive", "jo"), "Readers", false, true))->giveThisKeyToEveryone(true);
  return root;
}

// What one sent padlock says: its label, its identifier, and per key the label, the rights word
// and the holders written "c:<id>", "g:<group>", "d:<department>", "dg:<department: group>",
// "everyone", "file's contact".
struct SentKey
{
  std::string label;
  uint32_t rights;
  std::vector<std::string> holders;
  bool operator==(SentKey const&) const = default;
};

struct SentPadlock
{
  std::string label;
  uint32_t id = 0;
  std::vector<SentKey> keys;
};

std::vector<std::string> holderList(xcptref<PadlockKey> const& key, bool (PadlockKey::*list)(XStringList&) const,
                                std::string const& prefix)
{
  XStringList names;
  ((*xcptref<PadlockKey>::ReadAccess(key)).*list)(names);
  std::vector<std::string> out;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    out.push_back(prefix + names.getAtIndex(i));
  return out;
}

// jo's rights on the firm's padlocks.
std::map<uint32_t, uint32_t> const kJoRights{{11, DigitalFolderRights::kAdministrative | DigitalFolderRights::kRead},
                                             {12, DigitalFolderRights::kAdministrative},
                                             {13, DigitalFolderRights::kRead}};

class PadlockEditorTest : public PadlockOfficeTest
{
public:
  void SetUp() override
  {
    PadlockOfficeTest::SetUp();
    usePadlocks(&firmPadlocks, kJoRights);
    struct Person
    {
      char const* id;
      char const* first;
      char const* last;
    };
    for (Person const person : {Person{"c1", "Ann", "Smith"}, Person{"cjo", "Jo", "Brown"}})
      centre.putContact(person.id, exportOf([id = person.id, first = person.first, last = person.last] {
        xcptref<Contact> const contact(new Contact());
        modify(contact)->setName(id);
        modify(contact)->setFirstName(first);
        modify(contact)->setLastName(last);
        return xcptref<SmartObject>(contact);
      }));
    centre.setContactID("jo", "cjo");
    ASSERT_TRUE(startPadlockOffice());
    padlocks = DFileManager::Get().listAvailablePadlocks(contactIDs);
    // Each editor rewrites the padlocks it changes in place: every test case starts from these.
    {
      SmartTransaction reading(session);
      XString text;
      padlocks->exportTo(text);
      padlocksText = text.getConst();
    }
    store.answer("deletePadlock", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    api = std::make_unique<DigitalFileAPI>(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    delete dialog.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
      SmartTransaction releasing(session);
      dropPadlocks();
    }
    api.reset();
    padlocks = xcptref<SmartObject>();
    contactIDs = xcptref<SmartObject>();
    PadlockOfficeTest::TearDown();
  }

  // The editor for the folder (null: for none) with the padlocks of `applied` applied to it.
  PadlockEditorDlg& open(QString const& folderPath = QString(), std::vector<char const*> const& applied = {},
                         char const* name = nullptr)
  {
    xcptref<SmartObject> appliedPadlocks;
    {
      SmartTransaction making(session);
      appliedPadlocks = xcptref<SmartObject>(new SmartObject());
      for (char const* id : applied)
        modify(appliedPadlocks)->addChild(id, xcptref<SmartObject>(new SmartObject()));
    }
    {
      SmartTransaction making(session);
      dropPadlocks();
      padlocks = services::importText(padlocksText);
      imported = true;
    }
    dialog = new PadlockEditorDlg(padlocks, api.get(), contactIDs, folderPath, appliedPadlocks,
                                  QStringLiteral("c & 1"), nullptr, "project 7", name);
    QObject::connect(dialog, &PadlockEditorDlg::appliedPadlocksChanged,
                     [this](QString const& subject) { signalled.push_back(toStd(subject)); });
    dialog->show();
    view = dialog->mListView;
    view->openAllItems();
    return *dialog;
  }

  PadlockListViewItem* padlockRow(char const* label) const
  {
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling())
      if (row->text(0) == QString::fromUtf8(label))
        return dynamic_cast<PadlockListViewItem*>(row);
    return nullptr;
  }

  static LegacyListViewItem* childOf(LegacyListViewItem* parent, char const* text)
  {
    for (LegacyListViewItem* row = parent ? parent->firstChild() : nullptr; row; row = row->nextSibling())
      if (row->text(0) == QString::fromUtf8(text))
        return row;
    return nullptr;
  }

  // The holder row of the key bound to that contact's summary.
  static SmartListViewItem* contactHolder(LegacyListViewItem* key, char const* contactID)
  {
    for (LegacyListViewItem* row = key ? key->firstChild() : nullptr; row; row = row->nextSibling()) {
      auto* const holder = dynamic_cast<SmartListViewItem*>(row);
      xcptref<SmartObject> const object = holder ? holder->getObjectRef() : xcptref<SmartObject>();
      if (object && object->isOfType(ContactSummary::GetType()) &&
          std::string(xcptref<ContactSummary>(object)->getContactID().getConst()) == contactID)
        return holder;
    }
    return nullptr;
  }

  PadlockListViewItem* keyRow(char const* padlock, char const* key) const
  {
    return dynamic_cast<PadlockListViewItem*>(childOf(padlockRow(padlock), key));
  }

  // Escape in the rename box: the text stays as it was.
  void endRename()
  {
    if (auto* const editor = view->viewport()->findChild<QLineEdit*>(QStringLiteral("qt_renamebox"))) {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(editor, &escape);
    }
    QApplication::processEvents();
  }

  void select(std::vector<LegacyListViewItem*> const& rows)
  {
    view->clearSelection();
    for (LegacyListViewItem* row : rows)
      view->setSelected(row, true);
  }

  // The padlocks sent by "updatePadlock" so far, in order.
  std::vector<SentPadlock> sent()
  {
    std::vector<SentPadlock> out;
    SmartTransaction reading(session);
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("updatePadlock")) {
      xcptref<SmartObject> const object = services::importText(request.body);
      xcptref<Padlock> const padlock(object);
      SentPadlock one{padlock->getLabel().getConst(), padlock->getPadlockID(), {}};
      for (SmartIterator it = modify(padlock)->getKeysNoFail()->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<PadlockKey> const key(it.next(nullptr));
        SentKey sentKey{key->getLabel().getConst(), key->getUint32("Rights", 0), {}};
        for (auto [list, prefix] : {std::pair{&PadlockKey::getUsers, "c:"}, std::pair{&PadlockKey::getGroups, "g:"},
                                    std::pair{&PadlockKey::getDepartments, "d:"},
                                    std::pair{&PadlockKey::getDepartmentGroups, "dg:"}})
          for (std::string const& holder : holderList(key, list, prefix))
            sentKey.holders.push_back(holder);
        if (key->isThisKeyForEveryone())
          sentKey.holders.push_back("everyone");
        if (key->isThisKeyForDigitalFilesContact())
          sentKey.holders.push_back("file's contact");
        one.keys.push_back(sentKey);
      }
      modify(object)->shatter();
      out.push_back(one);
    }
    return out;
  }

  // The editor's own requests: the dispatcher and the outbox of the office may ask the service
  // meanwhile.
  size_t editorRequests()
  {
    size_t count = 0;
    for (char const* function : {"updatePadlock", "deletePadlock", "updateFolderPadlocks"})
      count += postOffice.service().requestsFor(function).size();
    return count;
  }

  std::vector<std::string> sentLabels()
  {
    std::vector<std::string> labels;
    for (SentPadlock const& padlock : sent())
      labels.push_back(padlock.label + (padlock.id ? "#" + std::to_string(padlock.id) : " (new)"));
    return labels;
  }

  std::vector<std::string> deletedIDs()
  {
    std::vector<std::string> ids;
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("deletePadlock"))
      ids.push_back(request.param("pid"));
    return ids;
  }

  // The applied sets sent by "updateFolderPadlocks", each as its children's names sorted, with the
  // contact and path of the request.
  std::vector<std::string> folderUpdates()
  {
    std::vector<std::string> updates;
    SmartTransaction reading(session);
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("updateFolderPadlocks")) {
      std::string names = request.param("contactID") + " " + request.param("path") + ":";
      xcptref<SmartObject> const set = services::importText(request.body);
      std::vector<std::string> children;
      for (SmartIterator it = set->getIterToFirstAbstractChild(); !it.isNull();) {
        XString name;
        it.next(&name);
        children.emplace_back(name.getConst());
      }
      std::sort(children.begin(), children.end());
      for (std::string const& child : children)
        names += " " + child;
      modify(set)->shatter();
      updates.push_back(names);
    }
    return updates;
  }

  std::vector<std::string> captions() const
  {
    std::vector<std::string> out;
    for (AskedQuestion const& question : asked)
      out.push_back(question.caption);
    return out;
  }

  SmartManager& db() { return session; }

  // The copy of the last editor, broken up (in the caller's transaction).
  void dropPadlocks()
  {
    if (imported && padlocks)
      modify(padlocks)->shatter();
    imported = false;
  }

  bool closed()
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  ContactCentreStandIn centre{postOffice.service()};
  xcptref<SmartObject> padlocks;
  std::string padlocksText;
  bool imported = false;
  xcptref<SmartObject> contactIDs;
  std::unique_ptr<DigitalFileAPI> api;
  QPointer<PadlockEditorDlg> dialog;
  PadlockListView* view = nullptr;
  std::vector<std::string> signalled;
};


} // namespace

TEST_F(PadlockEditorTest, OpensWithItsCaptionListButtonsAndKeyboardActions)
{
  open(QStringLiteral("Projects~Audit~a.doc"), {"11"});
  EXPECT_EQ(toStd(dialog->windowTitle()), "Edit Padlocks on Projects/Audit/a.doc");
  EXPECT_EQ(toStd(dialog->objectName()), "PadlockEditorDlgBase");
  EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(view->columns(), 8) << "Apply for a folder";
  EXPECT_TRUE(padlockRow("Contracts")->isChecked(PadlockListView::kApplyColumn));
  EXPECT_EQ(centre.requestsFor("getContactSummariesFor").size(), 1u);
  SmartListViewItem* const ann = contactHolder(keyRow("Contracts", "Partners"), "c1");
  ASSERT_NE(ann, nullptr);
  EXPECT_TRUE(toStd(ann->text(0)).find("Ann") != std::string::npos) << "the summaries name the contact rows";
  for (QPushButton* button : {dialog->mNewKeyButton, dialog->mEveryoneButton, dialog->mDigitalFilesContactButton,
                              dialog->mListContactsButton, dialog->mListDepartmentsGroupsButton,
                              dialog->mPadlockColorButton, dialog->mDeleteButton})
    EXPECT_FALSE(button->isEnabled()) << toStd(button->objectName());
  EXPECT_TRUE(dialog->mNewPadlockButton->isEnabled());
  std::vector<std::string> actions;
  for (QAction* action : dialog->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    actions.push_back(toStd(action->objectName()) + " " + toStd(action->shortcut().toString()));
  EXPECT_EQ(actions, (std::vector<std::string>{"mCheckAdd Ctrl+5", "mCheckAdmin Ctrl+1", "mCheckDelete Ctrl+6",
                                               "mCheckEdit Ctrl+4", "mCheckRead Ctrl+3", "mCheckVisible Ctrl+2"}));
  delete dialog.data();

  open(QString(), {}, "");
  EXPECT_EQ(toStd(dialog->windowTitle()), "Edit Padlocks");
  EXPECT_EQ(toStd(dialog->objectName()), "PadlockEditorDlg") << "an empty name";
  EXPECT_EQ(view->columns(), 7) << "no Apply column without a folder";
}

TEST_F(PadlockEditorTest, CommandsFollowTheSelection)
{
  open();
  PadlockListViewItem* const contracts = padlockRow("Contracts");
  PadlockListViewItem* const partners = keyRow("Contracts", "Partners");
  PadlockListViewItem* const clerks = keyRow("Contracts", "Clerks");
  PadlockListViewItem* const readers = keyRow("Archive", "Readers");
  dialog->onComboBoxActivated(PadlockEditorDlg::kShowAllPadlocks);
  view->openAllItems();
  auto state = [&] {
    std::string out;
    for (QPushButton* button : {dialog->mNewKeyButton, dialog->mPadlockColorButton, dialog->mListContactsButton,
                                dialog->mEveryoneButton, dialog->mDigitalFilesContactButton,
                                dialog->mListDepartmentsGroupsButton, dialog->mDeleteButton})
      out += button->isEnabled() ? '1' : '0';
    return out;
  };
  struct Case
  {
    char const* name;
    std::vector<LegacyListViewItem*> rows;
    char const* expected;  // new key, colour, contacts, everyone, file's contact, departments, delete
  };
  for (Case const& test : std::vector<Case>{
         {"nothing", {}, "0000000"},
         {"a writable padlock", {contracts}, "1100001"},
         {"a padlock and its key", {contracts, partners}, "0000001"},
         {"keys of writable padlocks", {partners, clerks}, "0011111"},
         {"with a key of a read-only padlock", {partners, readers}, "0000000"},
         {"a read-only padlock", {padlockRow("Archive")}, "0000000"},
       }) {
    select(test.rows);
    dialog->updateCmdUI();
    EXPECT_EQ(state(), test.expected) << test.name;
  }

  // Ctrl+3 flips Read on each selected key by its own state.
  select({partners, clerks});
  dialog->findChild<QAction*>(QStringLiteral("mCheckRead"))->trigger();
  EXPECT_FALSE(partners->isChecked(3));
  EXPECT_TRUE(clerks->isChecked(3));
  EXPECT_TRUE(contracts->isModified());

  // Everyone twice gives two rows; "Show My Padlocks" hides and deselects Ann's.
  select({clerks});
  dialog->onAddEveryoneClicked();
  dialog->onAddEveryoneClicked();
  int everyone = 0;
  for (LegacyListViewItem* row = clerks->firstChild(); row; row = row->nextSibling())
    everyone += row->text(0) == QStringLiteral("Everyone");
  EXPECT_EQ(everyone, 2);
  select({padlockRow("Ann's")});
  dialog->onNewPadlockClicked();
  dialog->onComboBoxActivated(PadlockEditorDlg::kShowMyPadlocks);
  EXPECT_FALSE(padlockRow("Ann's")->isVisible());
  EXPECT_FALSE(padlockRow("Ann's")->isSelected());
  EXPECT_TRUE(padlockRow("New Padlock")->isVisible()) << "a padlock made here stays";
  dialog->onComboBoxActivated(PadlockEditorDlg::kShowEditablePadlocks);
  EXPECT_TRUE(padlockRow("Ann's")->isVisible());
  EXPECT_FALSE(padlockRow("Archive")->isVisible());
}

TEST_F(PadlockEditorTest, ANewPadlockHasAMasterKeyHeldByTheMemberAndANewKeyNoRight)
{
  open(QStringLiteral("Projects~"));
  dialog->onNewPadlockClicked();
  PadlockListViewItem* const padlock = padlockRow("New Padlock");
  ASSERT_NE(padlock, nullptr);
  EXPECT_TRUE(padlock->isSelected());
  EXPECT_TRUE(view->isRenaming());
  PadlockListViewItem* const master = keyRow("New Padlock", "Master Key");
  ASSERT_NE(master, nullptr);
  for (int column = 1; column <= 6; ++column)
    EXPECT_TRUE(master->isChecked(column)) << column;
  EXPECT_FALSE(padlock->isChecked(PadlockListView::kApplyColumn));
  EXPECT_NE(contactHolder(master, "cjo"), nullptr) << "the member holds the master key";
  EXPECT_TRUE(dialog->mNewKeyButton->isEnabled());

  endRename();
  select({padlock});
  dialog->onNewKeyClicked();
  PadlockListViewItem* const key = keyRow("New Padlock", "New Key");
  ASSERT_NE(key, nullptr);
  for (int column = 1; column <= 6; ++column)
    EXPECT_FALSE(key->isChecked(column)) << column;
  EXPECT_TRUE(key->isSelected());
  EXPECT_FALSE(padlock->isSelected());
  endRename();
  QApplication::processEvents();
  saveScreenshot(*dialog, "padlock-editor-new-padlock");

  // A member the contact centre does not know: one box, the padlock stays without a holder.
  centre.setContactID("jo", "");
  asked.clear();
  dialog->onNewPadlockClicked();
  EXPECT_EQ(captions(), std::vector<std::string>{"Error"});
  endRename();
  int made = 0;
  for (LegacyListViewItem* row = view->firstChild(); row; row = row->nextSibling())
    if (row->text(0) == QStringLiteral("New Padlock") && row->firstChild() && !row->firstChild()->firstChild())
      ++made;
  EXPECT_EQ(made, 1);
}

TEST_F(PadlockEditorTest, ColourAndDeleteAskFirst)
{
  open();
  PadlockListViewItem* const contracts = padlockRow("Contracts");
  qint64 const before = contracts->pixmap(0)->cacheKey();
  select({contracts});
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  dialog->onPadlockColorClicked();
  EXPECT_EQ(contracts->pixmap(0)->cacheKey(), before) << "a cancelled colour changes nothing";
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    if (auto* const colours = qobject_cast<QColorDialog*>(&shown)) {
      colours->setCurrentColor(QColor(0x12, 0x34, 0x56));
      colours->accept();
    }
  });
  dialog->onPadlockColorClicked();
  EXPECT_EQ(contracts->pixmap(0)->cacheKey(), PadlockListView::GetPadlockPixmap(QColor("#123456")).cacheKey());
  EXPECT_EQ(std::string(xcptref<Padlock>(contracts->getObjectRef())->getColor().getConst()), "#123456");
  EXPECT_TRUE(contracts->isModified());

  dialog->onComboBoxActivated(PadlockEditorDlg::kShowAllPadlocks);
  view->openAllItems();
  select({keyRow("Contracts", "Clerks"), childOf(keyRow("Archive", "Readers"), "Everyone")});
  dialog->onDeleteClicked();
  EXPECT_TRUE(asked.empty()) << "a holder of a read-only padlock: nothing asked";
  EXPECT_NE(keyRow("Contracts", "Clerks"), nullptr);
  select({keyRow("Contracts", "Clerks")});
  dialog->onDeleteClicked();
  EXPECT_EQ(captions(), std::vector<std::string>{"Confirm Delete Dialog"});
  EXPECT_EQ(keyRow("Contracts", "Clerks"), nullptr);
}

TEST_F(PadlockEditorTest, OKSendsExactlyTheChanges)
{
  struct Case
  {
    char const* name;
    QString folder;
    std::vector<char const*> applied;
    std::function<void(PadlockEditorTest&)> edit;
    std::vector<std::string> sentLabels;
    std::vector<std::string> deleted;
    std::vector<std::string> folderUpdates;
    std::vector<std::string> boxes;
    bool closes;
  };
  auto tickApply = [](PadlockEditorTest& t, char const* label) {
    PadlockListViewItem* const row = t.padlockRow(label);
    row->setPixmap(PadlockListView::kApplyColumn, row->isChecked(PadlockListView::kApplyColumn)
                                                     ? PadlockListView::GetUnCheckedPixmap()
                                                     : PadlockListView::GetCheckedPixmap());
  };
  auto newPadlock = [](PadlockEditorTest& t, char const* label) {
    t.dialog->onNewPadlockClicked();
    t.endRename();
    t.padlockRow("New Padlock")->setText(0, QString::fromUtf8(label));
  };
  std::vector<Case> const cases = {
    {"no edit", QStringLiteral("A~"), {"11"}, [](PadlockEditorTest&) {}, {}, {}, {}, {}, true},
    {"a new padlock ticked in Apply",
     QStringLiteral("A & B~"),
     {"11"},
     [&](PadlockEditorTest& t) {
       newPadlock(t, "Fresh");
       tickApply(t, "Fresh");
     },
     {"Fresh (new)"},
     {},
     {"c & 1 A & B~: 1 11"},
     {},
     true},
    {"an invalid new padlock",
     QString(),
     {},
     [&](PadlockEditorTest& t) {
       newPadlock(t, "Orphan");
       t.padlockRow("Contracts")->setModified(true);
       delete t.contactHolder(t.keyRow("Orphan", "Master Key"), "cjo");
     },
     {},
     {},
     {},
     {"Update Padlock"},
     false},
    {"rows deleted and hidden",
     QString(),
     {},
     [](PadlockEditorTest& t) {
       t.select({t.padlockRow("Contracts")});
       t.dialog->onDeleteClicked();
     },
     {},
     {"11"},
     {},
     {"Confirm Delete Dialog"},
     true},
    {"no Apply column", QString(), {}, [&](PadlockEditorTest& t) { newPadlock(t, "Fresh"); }, {"Fresh (new)"}, {}, {}, {},
     true},
    {"ticked and unticked", QStringLiteral("A~"), {"11"},
     [&](PadlockEditorTest& t) {
       tickApply(t, "Archive");
       tickApply(t, "Archive");
     },
     {}, {}, {}, {}, true},
    {"a contact twice",
     QString(),
     {},
     [](PadlockEditorTest& t) {
       t.select({t.keyRow("Contracts", "Clerks")});
       SmartTransaction making(t.db());
       xcptref<SmartObject> const chosen(new SmartObject());
       xcptref<SmartObject> const summary = t.contactHolder(t.keyRow("Contracts", "Partners"), "c1")->getObjectRef();
       modify(chosen)->addChild("c1", summary);
       t.dialog->onContactSelected(chosen);
       t.dialog->onContactSelected(chosen);
     },
     {},
     {},
     {},
     {"Error"},
     false},
    {"a label edited",
     QString(),
     {},
     [](PadlockEditorTest& t) {
       t.padlockRow("Contracts")->setText(0, QStringLiteral("Deals"));
       t.padlockRow("Deals")->setModified(true);
     },
     {"Deals#11"},
     {},
     {},
     {},
     true},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.name);
    open(test.folder, test.applied);
    asked.clear();
    test.edit(*this);
    size_t const requests = editorRequests();
    dialog->onOKClicked();
    std::vector<std::string> labels = sentLabels();
    EXPECT_EQ(labels, test.sentLabels);
    EXPECT_EQ(deletedIDs(), test.deleted);
    EXPECT_EQ(folderUpdates(), test.folderUpdates);
    EXPECT_EQ(signalled.size(), test.folderUpdates.size());
    EXPECT_EQ(captions(), test.boxes);
    EXPECT_EQ(closed(), test.closes);
    if (test.sentLabels.empty() && test.deleted.empty()) {
      EXPECT_EQ(editorRequests(), requests) << "no request at all";
    }
    delete dialog.data();
    postOffice.service().clearRequests();
    signalled.clear();
  }
}

TEST_F(PadlockEditorTest, AFailedRequestIsShownTheOthersGoOnAndASecondOKMakesNoDuplicate)
{
  // The store refuses Contracts once; a new padlock takes 1 as the store numbers them.
  int refusals = 1;
  store.answer("updatePadlock", [&](ServiceStandIn::Request const& request) {
    if (request.body.find("Contracts") != std::string::npos && refusals-- > 0)
      return ServiceStandIn::Answer::text("", "500 Internal Server Error");
    SmartTransaction reading(session);
    xcptref<SmartObject> const padlock = services::importText(request.body);
    bool const isNew = padlock->getUint32("mID", 0) == 0;
    modify(padlock)->shatter();
    return ServiceStandIn::Answer::text(isNew ? "200 OK\n1" : "200 OK");
  });
  // The store judges folder updates by jo's rights: the padlock jo makes here is his to administer.
  {
    std::map<uint32_t, uint32_t> rights = kJoRights;
    rights[1] = DigitalFolderRights::kAdministrative;
    SmartTransaction making(session);
    store.setMemberRights(rights);
  }
  open(QStringLiteral("A~"));
  dialog->onComboBoxActivated(PadlockEditorDlg::kShowAllPadlocks);
  padlockRow("Contracts")->setModified(true);
  padlockRow("Ann's")->setModified(true);
  dialog->onNewPadlockClicked();
  endRename();
  padlockRow("New Padlock")->setText(0, QStringLiteral("Fresh"));
  padlockRow("Fresh")->setPixmap(PadlockListView::kApplyColumn, PadlockListView::GetCheckedPixmap());
  asked.clear();
  dialog->onOKClicked();
  EXPECT_EQ(sentLabels(), (std::vector<std::string>{"Ann's#12", "Contracts#11", "Fresh (new)"}));
  EXPECT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_EQ(folderUpdates(), std::vector<std::string>{"c & 1 A~: 1"}) << "the new padlock applied by its identifier";
  EXPECT_FALSE(closed());

  postOffice.service().clearRequests();
  asked.clear();
  dialog->onOKClicked();
  EXPECT_EQ(sentLabels(), (std::vector<std::string>{"Ann's#12", "Contracts#11", "Fresh#1"}))
    << "the padlock made here is updated, not made again";
  EXPECT_TRUE(deletedIDs().empty());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(closed());
}

TEST_F(PadlockEditorTest, AStoreThatNamesNoNewPadlockOrRefusesADeletionKeepsTheDialogOpen)
{
  store.answer("updatePadlock", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  store.answer("deletePadlock", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "404 Not Found"); });
  open(QStringLiteral("A~"));
  dialog->onComboBoxActivated(PadlockEditorDlg::kShowAllPadlocks);
  dialog->onNewPadlockClicked();
  endRename();
  padlockRow("New Padlock")->setPixmap(PadlockListView::kApplyColumn, PadlockListView::GetCheckedPixmap());
  select({padlockRow("Ann's"), padlockRow("Contracts")});
  dialog->onDeleteClicked();
  asked.clear();
  dialog->onOKClicked();
  EXPECT_EQ(sentLabels(), std::vector<std::string>{"New Padlock (new)"});
  EXPECT_EQ(deletedIDs(), (std::vector<std::string>{"11", "12"})) << "each deletion tried";
  EXPECT_TRUE(folderUpdates().empty()) << "never applied as 0";
  EXPECT_TRUE(signalled.empty());
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].text, "Cannot apply padlock 'New Padlock': the store gave it no identifier.");
  EXPECT_FALSE(closed());
}

TEST_F(PadlockEditorTest, HolderRowsAreEnteredByTheirKind)
{
  open();
  PadlockListViewItem* const clerks = keyRow("Contracts", "Clerks");
  select({clerks});
  dialog->onGroupSelected({QStringLiteral("Departments: Tax"), QStringLiteral("Groups: Board: East"),
                           QStringLiteral("Departments: Tax: Audit"), QStringLiteral("Groups: Staff")});
  dialog->onAddDigitalFilesContactClicked();
  EXPECT_EQ(childOf(clerks, "Departments: Tax")->pixmap(0)->cacheKey(), PadlockListView::GetDepartmentPixmap().cacheKey());
  EXPECT_EQ(childOf(clerks, "Departments: Tax: Audit")->pixmap(0)->cacheKey(), PadlockListView::GetGroupPixmap().cacheKey());
  dialog->onOKClicked();
  std::vector<SentPadlock> const padlocks = sent();
  ASSERT_EQ(padlocks.size(), 1u);
  ASSERT_EQ(padlocks[0].keys.size(), 2u);
  // Keys in row order: Clerks, Partners.
  EXPECT_EQ(padlocks[0].keys[1],
            (SentKey{"Partners", DigitalFolderRights::kAdministrative | DigitalFolderRights::kRead, {"c:c1"}}));
  EXPECT_EQ(padlocks[0].keys[0].label, "Clerks");
  std::vector<std::string> holders = padlocks[0].keys[0].holders;
  std::sort(holders.begin(), holders.end());
  EXPECT_EQ(holders, (std::vector<std::string>{"d:Tax", "dg:Tax: Audit", "file's contact", "g:Board: East", "g:Staff"}))
    << "a group after a department carries none";
  EXPECT_TRUE(closed());
}

TEST_F(PadlockEditorTest, AHolderRowNamingNobodyIsRefusedBeforeAnythingIsSent)
{
  open();
  select({keyRow("Contracts", "Clerks")});
  dialog->onGroupSelected({QStringLiteral("Departments: : Audit")});
  dialog->onOKClicked();
  ASSERT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_EQ(asked.at(0).text,
            "The holder 'Departments: : Audit' of the key 'Clerks' names no contact, group or department.");
  EXPECT_TRUE(sentLabels().empty());
  EXPECT_FALSE(closed());
}

TEST_F(PadlockEditorTest, TheSelectorsAddTheirHoldersAndAFailedFolderUpdateSendsNoSignal)
{
  // The contact selector searches through the contact manager.
  RuzizorEdezivu::InitializePrimary(session, "jo");
  struct Stop
  {
    ~Stop() { RuzizorEdezivu::Destroy(); }
  } const stopContactManager;
  open(QStringLiteral("A~"), {"11"});
  PadlockListViewItem* const clerks = keyRow("Contracts", "Clerks");
  select({clerks});
  xcptref<SmartObject> const summary = contactHolder(keyRow("Contracts", "Partners"), "c1")->getObjectRef();
  std::vector<std::string> shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& running) {
    shown.push_back(running.metaObject()->className());
    if (auto* const selector = qobject_cast<ContactSelectorDlg*>(&running)) {
      SmartTransaction making(session);
      xcptref<SmartObject> const chosen(new SmartObject());
      modify(chosen)->addChild("c1", summary);
      emit selector->contactSelected(chosen);
    } else if (auto* const groups = qobject_cast<GroupListDlg*>(&running)) {
      emit groups->groupSelected({QStringLiteral("Groups: Board")});
    }
    running.accept();
  });
  dialog->onListContactsClicked();
  dialog->onListDepartmentsGroupsClicked();
  EXPECT_EQ(shown, (std::vector<std::string>{"ContactSelectorDlg", "GroupListDlg"}));
  EXPECT_NE(contactHolder(clerks, "c1"), nullptr);
  EXPECT_NE(childOf(clerks, "Groups: Board"), nullptr);
  ModalQuestion::SetDialogAnswerer(nullptr);

  store.answer("updateFolderPadlocks", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("", "403 Forbidden"); });
  padlockRow("Contracts")->setPixmap(PadlockListView::kApplyColumn, PadlockListView::GetUnCheckedPixmap());
  asked.clear();
  dialog->onOKClicked();
  EXPECT_EQ(sentLabels(), std::vector<std::string>{"Contracts#11"});
  EXPECT_EQ(folderUpdates(), std::vector<std::string>{"c & 1 A~:"});
  EXPECT_EQ(captions(), std::vector<std::string>{"Error"});
  EXPECT_TRUE(signalled.empty());
  EXPECT_FALSE(closed());

  dialog->onCancelClicked();
  EXPECT_TRUE(closed()) << "Cancel closes and deletes the editor";
}

TEST_F(PadlockEditorTest, WithoutAStoreOKDoesNothing)
{
  dialog = new PadlockEditorDlg(padlocks, nullptr, contactIDs, QString(), xcptref<SmartObject>(), QString());
  view = dialog->mListView;
  size_t const requests = editorRequests();
  dialog->onOKClicked();
  EXPECT_FALSE(closed());
  EXPECT_EQ(editorRequests(), requests);
}
