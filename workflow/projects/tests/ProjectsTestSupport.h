#pragma once
// What the tests of the project windows share: jo's outbox, dispatcher and digital-file manager
// against the stand-in post office, whose service also answers as the digital-file store and,
// for "getProject", as the workflow centre; jo's workflow inbox; and the project "Audit" filed in
// contact c1's digital file:
//   Projects~Audit~  Plan.doc  Notes.txt  Card (a contact item)  Docs~Memo.doc
//                    Forms~Intake.htmlf  Forms~Other.htmlf  Forms~Guide.pdf
//                    Contacts~AssignedTo~a.doc  Contacts~Assigner~a.doc  Contacts~Smith~Sub~s.doc
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"
#include "documents/window/tests/RowTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "network/HTMLcontent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactItem.h"
#include "tests/support/ContactCentreStandIn.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/tests/DispatchTestSupport.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <utility>

class ProjectsTest : public DispatchedOfficeTest
{
protected:
  void SetUp() override
  {
    DispatchedOfficeTest::SetUp();
    for (char const* id : {"c1", Contact::kDefaultContact})
      contacts.putContact(id, exportOf([id] {
                            xcptref<Contact> const made(new Contact());
                            modify(made)->setName(id);
                            return xcptref<SmartObject>(made);
                          }));
    startOffice(true);
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The outbox's worker may still be carrying out a request on the inbox: it ends first.
    Outbox::Destroy();
    VedureraZeraruvInbox::Destroy();
    DispatchedOfficeTest::TearDown();
  }

  static VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }

  void putDocuments(char const* contact, std::initializer_list<char const*> paths)
  {
    for (char const* path : paths) {
      std::string const name = SmartPath(path).getBranch(-1).getConst();
      store.putItem(contact, path, exportOf([&] { return documentNamed(name.c_str(), "jo", 10, 1700000000); }));
    }
  }

  void fileAudit(char const* contact = "c1", char const* folder = "Audit")
  {
    std::string const root = std::string("Projects~") + folder + "~";
    for (char const* path : {"Plan.doc", "Notes.txt", "Docs~Memo.doc", "Forms~Intake.htmlf", "Forms~Other.htmlf",
                             "Forms~Guide.pdf", "Contacts~AssignedTo~a.doc", "Contacts~Assigner~a.doc",
                             "Contacts~Smith~Sub~s.doc"})
      putDocuments(contact, {(root + path).c_str()});
    store.putItem(contact, root + "Card", exportOf([] {
                    xcptref<SmartObject> const card = documentNamed("Card", "jo", 10, 1700000000);
                    modify(card)->setValue(DigitalItem::kMIMEtype, ContactItem::kMIMEcontactItem);
                    return card;
                  }));
  }

  // A new project linked nowhere; the test's session owns it.
  xcptref<WorkflowProject> project(char const* name, char const* primary = "")
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setName("P-1");
    modify(made)->setProjectName(name);
    modify(made)->setPrimary(primary);
    return made;
  }

  // Runs action (when given) and waits until the view has loaded folders again.
  bool loaded(DigitalFileDlg* view, std::function<void()> const& action = {})
  {
    int loads = 0;
    QMetaObject::Connection const counting =
      QObject::connect(view, &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
    if (action)
      action();
    bool const done = runEventsUntil([&] { return loads > 0; });
    QObject::disconnect(counting);
    return done;
  }

  // Over the whole tree, closed branches included, depth first.
  static LegacyListViewItem* rowNamed(LegacyListView* view, QString const& text)
  {
    return rowNamedFrom(view->firstChild(), text);
  }

  static LegacyListViewItem* rowNamedFrom(LegacyListViewItem* first, QString const& text)
  {
    for (LegacyListViewItem* row = first; row; row = row->nextSibling()) {
      if (row->text(0) == text)
        return row;
      if (LegacyListViewItem* const below = rowNamedFrom(row->firstChild(), text))
        return below;
    }
    return nullptr;
  }

  static QStringList texts(LegacyListView* view)
  {
    QStringList all;
    for (LegacyListViewItem* row = view->firstChild(); row; row = row->itemBelow())
      all << row->text(0);
    return all;
  }

  // The list's selection becomes exactly these rows.
  static void selectRows(LegacyListView* view, QStringList const& names)
  {
    view->clearSelection();
    for (QString const& name : names) {
      LegacyListViewItem* const row = rowNamed(view, name);
      ASSERT_NE(row, nullptr) << name.toStdString();
      view->setSelected(row, true);
    }
  }

  // Makes the tree's row of that name current, as a click does, and waits for the list.
  bool openFolder(ProjectDigitalFileDlg* view, QString const& name)
  {
    DigitalFileTreeView* const tree = view->getFileTreeView();
    LegacyListViewItem* const row = rowNamed(tree, name);
    if (!row)
      return false;
    return loaded(view, [&] {
      tree->clearSelection();
      tree->setCurrentItem(row);
      tree->setSelected(row, true);
    });
  }

  // The address of the help page that click has the browser open (through a stand-in opener);
  // empty when none was opened.
  std::string helpPageOpenedBy(std::function<void()> const& click)
  {
    QTemporaryDir folder;
    QString const opened = folder.filePath(QStringLiteral("opened"));
    QString const opener = folder.filePath(QStringLiteral("opener.sh"));
    {
      QFile script(opener);
      if (!script.open(QIODevice::WriteOnly))
        return std::string();
      script.write(QStringLiteral("#!/bin/sh\necho \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(opened).toUtf8());
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    XString const previous = HTMLcontent::MbrowserOpener;
    HTMLcontent::MbrowserOpener = opener.toUtf8().constData();
    click();
    HTMLcontent::MbrowserOpener = previous;
    if (!runEventsUntil([&] { return QFile::exists(opened); }))
      return std::string();
    QFile answer(opened);
    if (!answer.open(QIODevice::ReadOnly))
      return std::string();
    return answer.readAll().trimmed().toStdString();
  }

  // The centre lists the tree that build makes as the member's project templates, and the inbox
  // has taken it in.
  void serveTemplates(std::function<xcptref<SmartObject>()> const& build)
  {
    std::string const text = exportOf(build);
    {
      std::lock_guard<std::mutex> guard(templatesLock);
      templatesAnswer = text;
    }
    if (!servingTemplates)
      postOffice.on("listProjectTemplates", [this](ServiceStandIn::Request const&) {
        std::lock_guard<std::mutex> guard(templatesLock);
        return ServiceStandIn::Answer::text(templatesAnswer);
      });
    servingTemplates = true;
    xcptref<SmartObject> const before = inbox().getProjectTemplates();
    DeliverToJo(postOffice, xcptref<Message>(new UpdateProjectTemplatesMessage()), "jo");
    ASSERT_TRUE(runEventsUntil([&] { return !(inbox().getProjectTemplates() == before); }));
  }

  // The department then the "Vendor" flag saved for jo.
  std::pair<std::string, bool> savedDepartment()
  {
    XString department;
    bool const isDepartment = VedureraZeraruv::GetDepartment(session, "jo", department);
    return {department.getConst(), isDepartment};
  }

  ContactCentreStandIn contacts{postOffice.service()};

private:
  std::mutex templatesLock;
  std::string templatesAnswer;
  bool servingTemplates = false;
};
