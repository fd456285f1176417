// The related-files dialog run modally through the modal hook, over the real round trip to the
// stand-in store: contact mode with and without task contacts, file mode's refusals and
// attachments, item mode, Cancel, the project fetched by its identifier, the form shortcut and
// the help page.
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "network/ServerComm.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflow/projects/AssociatedContactsDlg.h"
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/Action.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

// The static Select calls return only once their dialog has closed, so a test installs its answer
// with answerWith first. The answer then runs inside the call, and the checks after the call see
// what the dialog left behind.
class AssociatedContactsDlgTest : public ProjectsTest
{
protected:
  void SetUp() override
  {
    // ProjectByIdentifierTest runs this set-up as well, so its tests start with the same filed
    // project.
    ProjectsTest::SetUp();
    fileAudit();
  }

  // The dialog's turn, once the browser shows the row named `shown` (in its tree or its list):
  // act on it; a dialog left open is rejected.
  void answerWith(QString const& shown, std::function<void(AssociatedContactsDlg&)> act)
  {
    // The name and the action are captured by value because the answer runs later, when the dialog
    // opens and answerWith has already returned.
    ModalQuestion::SetDialogAnswerer([this, shown, act](QDialog& dialog) {
      // Counted before any check can fail, so a dialog that opened and failed a check is still
      // told apart from one that never opened.
      ++runs;
      auto& related = dynamic_cast<AssociatedContactsDlg&>(dialog);
      ProjectDigitalFileDlg* const browser = related.getBrowser();
      // The rows arrive only while events run, so this waits for the row in either view. A failed
      // ASSERT leaves just this lambda: act is skipped and the dialog stays open.
      ASSERT_TRUE(runEventsUntil([&] {
        return rowNamed(browser->getFileTreeView(), shown) || rowNamed(browser->getFileListView(), shown);
      })) << shown.toStdString();
      act(related);
    });
  }

  static void selectInTree(AssociatedContactsDlg& dialog, QString const& name)
  {
    DigitalFileTreeView* const tree = dialog.getBrowser()->getFileTreeView();
    LegacyListViewItem* const row = rowNamed(tree, name);
    // ASSERT returns from this helper alone. The caller goes on with the selection it had before,
    // so one missing row can bring further failures after it.
    ASSERT_NE(row, nullptr) << name.toStdString();
    // The old selection goes first, so that the named row is the only one selected. Being current
    // and being selected are set separately.
    tree->clearSelection();
    tree->setCurrentItem(row);
    tree->setSelected(row, true);
  }

  // Flattens the direct children into a map from name to value, so a whole set of attachments can
  // be compared at once. The map sorts by name, which keeps the order of the children out of the
  // comparison.
  static std::map<std::string, std::string> values(xcptref<SmartObject> const& object)
  {
    std::map<std::string, std::string> all;
    XStringList names;
    object->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i)
      all[names.getAtIndex(i)] = object->getXString(names.getAtIndex(i), "").getConst();
    return all;
  }

  xcptref<SmartObject> attachments(std::map<std::string, std::string> const& entries)
  {
    // The transaction covers the new object and the values set on it, and ends when the helper
    // returns, before the dialog is opened. An empty map gives an object without children.
    SmartTransaction making(session);
    xcptref<SmartObject> const made(new SmartObject());
    for (auto const& [name, path] : entries)
      modify(made)->setValue(name.c_str(), path.c_str());
    return made;
  }

  // Joins caption and text of the questions in the order they were asked, so one comparison checks
  // number, order and wording.
  std::vector<std::string> captions() const
  {
    std::vector<std::string> all;
    for (AskedQuestion const& each : asked)
      all.push_back(each.caption + ": " + each.text);
    return all;
  }

  // answerWith does not reset the count, so a test that opens two dialogs reads 2.
  int runs = 0;
};

TEST_F(AssociatedContactsDlgTest, AContactIsChosenFromTheProjectsContactsStartingAtTheButtonsChoice)
{
  // The button's text is both the starting choice and the place for the result. The outer spaces
  // must not hinder the match: the tree still starts at AssignedTo, and the new choice is written
  // without them, as "(Assigner)".
  QPushButton button(QStringLiteral(" (AssignedTo) "));
  answerWith(QStringLiteral("Assigner"), [&](AssociatedContactsDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Select Contact");
    EXPECT_EQ(dialog.objectName(), "AssociatedContactsDlgBase");
    // The class name comes from the meta object, which a class without its own Q_OBJECT inherits.
    // The derived dialog therefore reports the name of its base.
    EXPECT_EQ(dialog.metaObject()->className(), std::string("AssociatedContactsDlgBase"));
    EXPECT_FALSE(dialog.getBrowser()->getFileListView()->isEnabled());
    // The starting row may become current later than the rows appear, hence a second wait. There
    // may be no current row until then, so it is checked before its text is read.
    ASSERT_TRUE(runEventsUntil([&] {
      LegacyListViewItem* const current = dialog.getBrowser()->getFileTreeView()->currentItem();
      return current && current->text(0) == "AssignedTo";
    }));
    EXPECT_TRUE(dialog.mRelatedFilesOK->isEnabled());
    saveScreenshot(dialog, "ContactMode");
    selectInTree(dialog, QStringLiteral("Assigner"));
    dialog.mRelatedFilesOK->click();
  });
  // The flag after the button lets the task's own contacts, AssignedTo and Assigner, be chosen.
  // The next test passes false and sees both refused.
  AssociatedContactsDlg::SelectContact(inbox(), project("Audit"), &button, true, "Projects~Audit", "c1");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(button.text(), "(Assigner)");
  // The message is evaluated only when the expectation fails, that is when a question was asked,
  // so front() does not meet an empty vector.
  EXPECT_TRUE(asked.empty()) << captions().front();
}

TEST_F(AssociatedContactsDlgTest, WithoutTaskContactsAssignedToAndAssignerAreRefusedAndTheDialogStaysOpen)
{
  QPushButton button(QStringLiteral("(Smith)"));
  answerWith(QStringLiteral("Smith"), [&](AssociatedContactsDlg& dialog) {
    // Both rows are in the tree although they may not be chosen. The refusal comes at OK, and the
    // dialog must stay open so that another contact can be picked.
    for (char const* refused : {"AssignedTo", "Assigner"}) {
      selectInTree(dialog, QString::fromUtf8(refused));
      dialog.mRelatedFilesOK->click();
      EXPECT_TRUE(dialog.isVisible()) << refused;
      // A dialog's result reads Rejected until it is accepted, so this shows that OK did not
      // accept it.
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The custom event acts as OK while OK may be pressed.
    selectInTree(dialog, QStringLiteral("Smith"));
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack,
    // and it has been handled when the answer returns.
    QEvent select{QEvent::Type(AssociatedContactsDlg::kSelectEventType)};
    QCoreApplication::sendEvent(&dialog, &select);
  });
  AssociatedContactsDlg::SelectContact(inbox(), project("Audit"), &button, false, "Projects~Audit", "c1");
  EXPECT_EQ(button.text(), "(Smith)");
  std::string const refusal = "Invalid Item Selection: You may only select the 'AssignedTo' or 'Assigner' related "
                              "contacts, if this action if for a task, and you're not selecting the initial assignee.";
  // One refusal for each of the two rows in the loop and none for Smith.
  EXPECT_EQ(captions(), (std::vector<std::string>{refusal, refusal}));
}

TEST_F(AssociatedContactsDlgTest, CancelLeavesTheButtonAndTheAttachmentsAsTheyWere)
{
  QPushButton button(QStringLiteral("(AssignedTo)"));
  answerWith(QStringLiteral("Smith"), [&](AssociatedContactsDlg& dialog) {
    // Smith differs from the starting choice, so a Cancel that still wrote the selection would
    // show in the button's text.
    selectInTree(dialog, QStringLiteral("Smith"));
    dialog.mRelatedFilesCancel->click();
  });
  AssociatedContactsDlg::SelectContact(inbox(), project("Audit"), &button, true, "Projects~Audit", "c1");
  EXPECT_EQ(button.text(), "(AssignedTo)");

  xcptref<SmartObject> const attached = attachments({{"Old.doc", "Old.doc"}});
  answerWith(QStringLiteral("Plan.doc"), [&](AssociatedContactsDlg& dialog) {
    selectRows(dialog.getBrowser()->getFileListView(), {"Plan.doc"});
    dialog.mRelatedFilesCancel->click();
  });
  // The last argument asks for replacement. Even so, Cancel must not clear the earlier
  // attachments: Old.doc is still there and the call returns false.
  EXPECT_FALSE(AssociatedContactsDlg::SelectFile(inbox(), project("Audit"), nullptr, attached, "Projects~Audit", "c1",
                                                 true, true));
  EXPECT_EQ(values(attached), (std::map<std::string, std::string>{{"Old.doc", "Old.doc"}}));
  EXPECT_EQ(runs, 2);
}

TEST_F(AssociatedContactsDlgTest, ChosenFilesAreAddedOrReplaceThePreviousAttachments)
{
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "add");
    // Plan.doc is already attached from another folder. Choosing the Plan.doc of the root
    // overwrites that entry, because attachments are keyed by bare file name: "Docs~Plan.doc"
    // becomes "Plan.doc" in both rounds.
    xcptref<SmartObject> const attached = attachments({{"Old.doc", "Old.doc"}, {"Plan.doc", "Docs~Plan.doc"}});
    answerWith(QStringLiteral("Plan.doc"), [&](AssociatedContactsDlg& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Select Files");
      LegacyListViewItem* const root = rowNamed(dialog.getBrowser()->getFileTreeView(), QStringLiteral("Audit"));
      ASSERT_NE(root, nullptr) << "the root row bears the project's name";
      EXPECT_EQ(root->parent(), nullptr);
      // In file mode OK depends on the selection: disabled while no file is selected, enabled once
      // the two rows are.
      EXPECT_FALSE(dialog.mRelatedFilesOK->isEnabled());
      selectRows(dialog.getBrowser()->getFileListView(), {"Plan.doc", "Notes.txt"});
      EXPECT_TRUE(dialog.mRelatedFilesOK->isEnabled());
      if (!replace)
        saveScreenshot(dialog, "FileMode");
      dialog.mRelatedFilesOK->click();
    });
    EXPECT_TRUE(AssociatedContactsDlg::SelectFile(inbox(), project("Audit"), nullptr, attached, "Projects~Audit",
                                                  "c1", true, replace));
    // Adding ends with three entries, Notes.txt, Old.doc and Plan.doc. Replacing ends with the two
    // chosen ones, as Old.doc is dropped.
    std::map<std::string, std::string> expected{{"Plan.doc", "Plan.doc"}, {"Notes.txt", "Notes.txt"}};
    if (!replace)
      expected["Old.doc"] = "Old.doc";
    EXPECT_EQ(values(attached), expected);
  }
  EXPECT_TRUE(asked.empty()) << captions().front();
}

TEST_F(AssociatedContactsDlgTest, OnlyOneFormIsAttachedAndARelatedContactIsRefused)
{
  xcptref<SmartObject> const attached = attachments({});
  answerWith(QStringLiteral("Smith"), [&](AssociatedContactsDlg& dialog) {
    ProjectDigitalFileDlg* const browser = dialog.getBrowser();
    // A related contact's own folder is refused.
    ASSERT_TRUE(openFolder(browser, QStringLiteral("Smith")));
    // The slot is called directly because click() does nothing on a disabled button. The refusal
    // is thus checked whatever the state of OK.
    dialog.RelatedFilesOKclicked();
    EXPECT_TRUE(dialog.isVisible());

    ASSERT_TRUE(openFolder(browser, QStringLiteral("Forms")));
    // The same dialog carries on after the refusal. Two of the three rows are .htmlf forms, which
    // is one more than may be attached.
    selectRows(browser->getFileListView(), {"Intake.htmlf", "Other.htmlf", "Guide.pdf"});
    dialog.mRelatedFilesOK->click();
  });
  // The warning about further forms does not undo the choice: the dialog is accepted and the call
  // returns true.
  EXPECT_TRUE(AssociatedContactsDlg::SelectFile(inbox(), project("Audit"), nullptr, attached, "Projects~Audit", "c1",
                                                true, false));
  // The list's order decides which form comes first.
  std::map<std::string, std::string> const got = values(attached);
  // Of three selected files one entry remains. Its key is the bare name and its value the path
  // below the project's folder, with a tilde between folder and file: if Intake.htmlf comes first,
  // the value is "Forms~Intake.htmlf". The ASSERT also guards the begin() calls that follow.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got.begin()->second, "Forms~" + got.begin()->first);
  EXPECT_EQ(captions(),
            (std::vector<std::string>{"Invalid Item Selection: You cannot select a related contact.",
                                      "Cannot Attach More Than One Form: You can only attach one form to a Delivery. "
                                      "The first form selected is currently attached."}));
}

TEST_F(AssociatedContactsDlgTest, ItemModeBrowsesTheRelatedFiles)
{
  answerWith(QStringLiteral("Notes.txt"), [&](AssociatedContactsDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Related Files");
    EXPECT_TRUE(dialog.getBrowser()->getFileListView()->isEnabled());
    selectRows(dialog.getBrowser()->getFileListView(), {"Notes.txt"});
    saveScreenshot(dialog, "ItemMode");
    EXPECT_FALSE(dialog.getBrowser()->isSelectOnly()) << "browsing: a double click opens";
    // The result of SelectItem is how the dialog was closed: true for OK here, false for Cancel in
    // the second run below.
    dialog.mRelatedFilesOK->click();
  });
  EXPECT_TRUE(AssociatedContactsDlg::SelectItem(inbox(), project("Audit"), nullptr, nullptr, "Projects~Audit", "c1",
                                                true));
  answerWith(QStringLiteral("Notes.txt"), [&](AssociatedContactsDlg& dialog) { dialog.mRelatedFilesCancel->click(); });
  EXPECT_FALSE(AssociatedContactsDlg::SelectItem(inbox(), project("Audit"), nullptr, nullptr, "Projects~Audit", "c1",
                                                 true));
}

TEST_F(AssociatedContactsDlgTest, AFileThatCannotBeLoadedStillOpensTheDialog)
{
  // answerWith would not do here, since it waits for a named row and this project shows none.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    ++runs;
    auto& related = dynamic_cast<AssociatedContactsDlg&>(dialog);
    int loads = 0;
    QObject::connect(related.getBrowser(), &DigitalFileDlg::foldersLoaded, [&loads] { ++loads; });
    // Either the signal or a question ends the wait, so the test does not depend on which of them
    // reports the failed load.
    ASSERT_TRUE(runEventsUntil([&] { return loads > 0 || !asked.empty(); }));
    EXPECT_EQ(related.getBrowser()->getFileListView()->firstChild(), nullptr);
    EXPECT_FALSE(related.mRelatedFilesOK->isEnabled());
    related.mRelatedFilesCancel->click();
  });
  EXPECT_FALSE(AssociatedContactsDlg::SelectFile(inbox(), project("Gone"), nullptr, attachments({}), "Projects~Gone",
                                                 "c1", true, false));
  // The dialog must have opened despite the failure. The false result alone would not prove that.
  EXPECT_EQ(runs, 1);
}

// The centre's project, or its refusal, by identifier.
class ProjectByIdentifierTest : public AssociatedContactsDlgTest
{
protected:
  void SetUp() override
  {
    AssociatedContactsDlgTest::SetUp();
    // The handler looks the identifier up when a request comes, so projects offered after the
    // set-up are found too. An identifier that is not in the map gets the 500 refusal as its
    // answer.
    postOffice.service().on("DadavediVurara", "getProject", [this](ServiceStandIn::Request const& request) {
      auto const found = projects.find(request.param("id"));
      return ServiceStandIn::Answer::text(found == projects.end() ? "500 Project not found" : found->second);
    });
  }

  // Stores the export of a project named Audit under the identifier. The offered projects differ
  // only in identifier and primary contact, so the tests can tell what each of the two decides.
  void offer(char const* id, char const* primary)
  {
    projects[id] = exportOf([&] {
      xcptref<WorkflowProject> const made(new WorkflowProject());
      modify(made)->setProjectName("Audit");
      modify(made)->setPrimary(primary);
      return xcptref<SmartObject>(made);
    });
  }

  std::map<std::string, std::string> projects;
};

TEST_F(ProjectByIdentifierTest, AnUnknownProjectIsReportedAndTheButtonStays)
{
  QPushButton button(QStringLiteral("(AssignedTo)"));
  // A dialog that did open would fail the test either way: the awaited row does not appear, or it
  // does and the action adds the failure.
  answerWith(QStringLiteral("Audit"), [&](AssociatedContactsDlg&) { ADD_FAILURE() << "no dialog for an unknown project"; });
  AssociatedContactsDlg::SelectContact(inbox(), "000000999", &button, true, true);
  EXPECT_EQ(button.text(), "(AssignedTo)");
  EXPECT_EQ(captions(), std::vector<std::string>{
                          "Cannot Select Contact: The project associated with this selection cannot be found."});
  // at(0) throws if no request was sent at all. The identifier must arrive as given, leading zeros
  // included.
  EXPECT_EQ(postOffice.service().requestsFor("getProject").at(0).param("id"), "000000999");
}

TEST_F(ProjectByIdentifierTest, TheFetchedProjectOpensItsContactsAndLeavesTheDatabaseWhateverHappens)
{
  // The primary contact is a list with commas, of which the dialog takes the first part: "c1,,"
  // opens the file of c1. The empty one of the second project leads to DefaultContact.
  offer("000000501", "c1,,");
  offer("000000502", "");
  fileAudit("DefaultContact", "000000502");
  QPushButton button(QStringLiteral("(AssignedTo)"));
  // These references outlast the calls, so the state of the fetched projects can be checked after
  // SelectContact has returned.
  std::vector<xcptref<WorkflowProject>> fetched;
  answerWith(QStringLiteral("Assigner"), [&](AssociatedContactsDlg& dialog) {
    fetched.push_back(dialog.getProject());
    EXPECT_EQ(dialog.getBrowser()->getContactID(), "c1");
    // Contact mode is rooted at the Contacts folder below the project's own, here named after the
    // project.
    EXPECT_EQ(dialog.getBrowser()->getRootPath(), "Projects~Audit~Contacts");
    selectInTree(dialog, QStringLiteral("Assigner"));
    dialog.mRelatedFilesOK->click();
  });
  AssociatedContactsDlg::SelectContact(inbox(), "000000501", &button, true, true);
  EXPECT_EQ(button.text(), "(Assigner)");

  // Without a primary contact the project's folder in the default contact's file is its
  // identifier; a cancelled choice takes the fetched project out again too.
  answerWith(QStringLiteral("Assigner"), [&](AssociatedContactsDlg& dialog) {
    fetched.push_back(dialog.getProject());
    EXPECT_EQ(dialog.getBrowser()->getContactID(), "DefaultContact");
    EXPECT_EQ(dialog.getBrowser()->getRootPath(), "Projects~000000502~Contacts");
    dialog.mRelatedFilesCancel->click();
  });
  AssociatedContactsDlg::SelectContact(inbox(), "000000502", &button, true, true);
  // Still the choice of the first call, since the second was cancelled.
  EXPECT_EQ(button.text(), "(Assigner)");
  ASSERT_EQ(fetched.size(), 2u);
  for (xcptref<WorkflowProject> const& each : fetched)
    EXPECT_TRUE(each->getIterToFirstAbstractChild().isNull()) << "shattered";
}

TEST_F(ProjectByIdentifierTest, AFailureOnTheWayLeavesTheButtonAndIsPassedOn)
{
  // A name that cannot be a folder's: the start path refuses it.
  projects["000000503"] = exportOf([&] {
    // Built by hand because offer() names its projects Audit.
    xcptref<WorkflowProject> const made(new WorkflowProject());
    // The tilde separates folders in a path, so this name would read as a folder Q2 inside Q1.
    modify(made)->setProjectName("Q1~Q2");
    modify(made)->setPrimary("c1");
    return xcptref<SmartObject>(made);
  });
  QPushButton button(QStringLiteral("(AssignedTo)"));
  answerWith(QStringLiteral("Audit"), [&](AssociatedContactsDlg&) { ADD_FAILURE() << "no dialog"; });
  EXPECT_ANY_THROW(AssociatedContactsDlg::SelectContact(inbox(), "000000503", &button, true, false));
  EXPECT_EQ(button.text(), "(AssignedTo)");
  // The exception comes before the dialog opens, not out of it.
  EXPECT_EQ(runs, 0);
}

TEST_F(AssociatedContactsDlgTest, TheFormShortcutIsAPlainTextLinkToTheTasksForm)
{
  // A fixed clock lets the shortcut's modification time be compared exactly.
  PTime::SetClockOverride(1800000000);
  // The dialog is built but not run, as making the shortcut needs no answer from the user.
  AssociatedContactsDlg dialog(inbox(), project("Audit"), "", false, false, false, "Projects~Audit", "c1", true,
                               false);
  XString name("Intake.pdf");
  // Without a form there is no shortcut, and the name passed in must stay as it was.
  EXPECT_TRUE(dialog.makeURLfileFrom(nullptr, name).isNull());
  EXPECT_EQ(name, "Intake.pdf");
  xcptref<DigitalItem> form;
  {
    SmartTransaction making(session);
    form = new DigitalItem();
  }
  // The name goes in and comes out: the extension is exchanged, so "Intake.pdf" returns as
  // "Intake.url".
  xcptref<SmartObject> const made = dialog.makeURLfileFrom(form, name);
  // Cleared before the next ASSERT, which could leave the test and let the fixed time reach later
  // ones.
  PTime::ClearClockOverride();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(name, "Intake.url");
  xcptref<DigitalItem> const shortcut(made);
  EXPECT_EQ(shortcut->getXString(DigitalItem::kMIMEtype, ""), "text/plain");
  EXPECT_EQ(shortcut->getXString(DigitalItem::kFiler, ""), "jo");
  EXPECT_EQ(shortcut->getUint32(DigitalItem::kModified, 0), 1800000000u);
  XString content;
  ASSERT_TRUE(shortcut->getItem(content, 0));
  // The text holds the marker #FormLink# where an address would stand, and nothing after
  // "Modified=". The time is kept in the item's own field.
  EXPECT_EQ(std::string(content.getConst()), "[InternetShortcut]\nURL=#FormLink#\nModified=");
  EXPECT_EQ(postOffice.service().requestsFor("putDigitalItem").size(), 0u) << "the shortcut is not filed here";
  SmartTransaction breaking(session);
  // Shortcut and form were made for this test and not filed, so the test takes them apart itself,
  // inside a transaction.
  modify(made)->shatter();
  modify(form)->shatter();
}

TEST_F(AssociatedContactsDlgTest, HelpOpensTheRelatedItemsPage)
{
  std::string const page = helpPageOpenedBy([&] {
    AssociatedContactsDlg dialog(inbox(), project("Audit"), "", false, false, false, "Projects~Audit", "c1", true,
                                 false);
    dialog.PushButton47->click();
  });
  // Only the end is compared, so the place of the help root does not matter. The folder before the
  // page is VedureraZeraruvHelp::kSkillSetName.
  EXPECT_TRUE(QString::fromStdString(page).endsWith("/Vesk/help/VedureraZeraruv/relatedItems.html")) << page;
}

} // namespace
