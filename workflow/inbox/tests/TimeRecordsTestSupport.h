#pragma once
// What the tests of the time slips and the time sheet share: jo's office, outbox and workflow
// inbox of InboxWindowsTest, the workflow centre's stand-in on the same service keeping time
// sheets per day, the tests' clock at 2005-05-03 14:05:09 local time, the dialogs that the modal
// hook is shown recorded, and makers of notes and of a day's sheet on the centre.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskStatusDlg.h"

#include "controls/LegacyListView.h"
#include "controls/QtRichTextEditorPanel.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/PTime.h"
#include "workflowdata/model/ProgressNote.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest/QTest>

#include <string>
#include <vector>

class TimeRecordsTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    TaskStatusDlg::MstartTime.setToTime0();
    setClock(20050503140509ull);
  }

  void TearDown() override
  {
    PTime::ClearClockOverride();
    {
      SmartTransaction breaking(session);
      for (xcptref<SmartObject> const& object : made)
        if (object)
          modify(object)->shatter();
    }
    InboxWindowsTest::TearDown();
  }

  static void setClock(uint64_t local)
  {
    PTime at;
    at.setDateTime(local);
    PTime::SetClockOverride(at.getUTC());
  }

  static PTime localTime(uint64_t local)
  {
    PTime at;
    at.setDateTime(local);
    return at;
  }

  struct Note
  {
    char const* name;
    ProgressNote::Action action;
    double minutes;
    char const* comments;
    uint64_t date = 20050503090000ull;
    char const* project = "";
  };

  // A progress note, linked nowhere yet, in the caller's transaction.
  static xcptref<ProgressNote> note(Note const& n)
  {
    xcptref<ProgressNote> const made(new ProgressNote());
    xcptref<ProgressNote>::WriteAccess const write(made);
    write->setAction(n.action);
    write->setTimeSpent(n.minutes);
    write->setComments(n.comments);
    write->setDate(localTime(n.date));
    write->setAddedBy("jo");
    if (*n.project) {
      write->setProjectName(n.project);
      write->setNoteType(ProgressNote::kProjectType);
    }
    return made;
  }

  // The centre's sheet of the day: those notes.
  void putSheet(char const* day, std::vector<Note> const& notes)
  {
    centre.putTimeSheet(day, exportOf([&] {
                          xcptref<SmartObject> const sheet(new SmartObject());
                          modify(sheet)->setName(day);
                          for (Note const& n : notes)
                            modify(sheet)->addChild(n.name, xcptref<SmartObject>(note(n)));
                          return sheet;
                        }));
  }

  // "get <day>" and "update <day>" for each time sheet request, in order.
  std::vector<std::string> sheetRequests()
  {
    std::vector<std::string> found;
    for (auto const& request : postOffice.service().requests()) {
      std::string const function = request.param("function");
      if (function == "getTimeSheet")
        found.push_back("get " + request.param("date"));
      else if (function == "updateTimeSheet")
        found.push_back("update " + request.param("date"));
    }
    return found;
  }

  // The comments of each note of an export kept by the centre, in order.
  std::vector<std::string> commentsOf(std::string const& exportText)
  {
    std::vector<std::string> found;
    if (exportText.empty())
      return found;
    SmartTransaction reading(session);
    xcptref<SmartObject> const sheet = session.importFrom(XString(exportText.c_str()), nullptr, nullptr);
    for (SmartIterator it = sheet->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr))
        found.push_back(plain(xcptref<ProgressNote>(child)->getComments()));
    modify(sheet)->shatter();
    return found;
  }

  // The plain text of stored comments.
  static std::string plain(XString const& comments);

  // The texts of the rows in display order, columns joined by "|".
  static std::vector<std::string> rowTexts(LegacyListView& view)
  {
    std::vector<std::string> rows;
    for (LegacyListViewItem* row = view.firstChild(); row; row = row->itemBelow()) {
      std::string line;
      for (int column = 0; column < view.columns(); ++column)
        line += (column ? "|" : "") + row->text(column).toStdString();
      rows.push_back(line);
    }
    return rows;
  }

  // The editor of the in-place edit under way, or null.
  static QLineEdit* renameEditor(LegacyListView& view)
  {
    return view.viewport()->findChild<QLineEdit*>("qt_renamebox");
  }

  // Types into the open in-place editor and presses Return; false when none is open.
  static bool typeIntoCell(LegacyListView& view, QString const& text)
  {
    QLineEdit* const editor = renameEditor(view);
    if (!editor || !editor->isVisible())
      return false;
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
      QApplication::processEvents();
    return true;
  }

  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
  // Shattered when the test ends.
  std::vector<xcptref<SmartObject>> made;
};

inline std::string TimeRecordsTest::plain(XString const& comments)
{
  return QtRichTextEditorPanel::GetPlainTextFrom(comments.getConst()).trimmed().toStdString();
}
