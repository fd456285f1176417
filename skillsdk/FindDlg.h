#pragma once
// The one find dialog: searches a list view or a text edit forwards (Next, Return) or backwards
// (Back, Shift+Return), and keeps the member's last 50 search texts (most recent first, joined by
// line feeds, every character kept) and the Match Case choice in the member's find settings. With a
// parent it searches the parent; without one each search goes to the skill sets as the find
// action, and the current one calls find(widget). The static Find searches again from the stored
// settings.
#include "skillsdk/FindDlgBase.h"

#include "objects/model/xcptref.h"
#include "session/Finder.h"

class QKeyEvent;
class QTextEdit;

class FindDlg : public FindDlgBase
{
  Q_OBJECT

public:
  static int const kSearchTextMaxCount;
  static char const* const kSearchTextSeparator;

  FindDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~FindDlg() override;

  // Runs a find dialog modally (through the modal hook) until it is closed.
  static void Display(QWidget* parent, char const* name = nullptr, bool modal = true, Qt::WindowFlags f = {});
  // Find again: the first remembered text, the stored direction and case.
  static void Find(QWidget* target);
  // Stores the direction for find again, then searches.
  static void Find(QWidget* target, bool forward);

public slots:
  void back() override;
  void help() override;
  void next() override;
  virtual void saveSearchTexts();
  virtual void toggleCaseChanged();
  // Searches the parent, or hands the search to the skill sets; the dialog stays open.
  void accept() override;
  void find(QWidget* target);

protected:
  // A list view is searched by its rows, a text edit by its text; anything else is left alone.
  // Text that is not there is said to be so.
  static void Find(QWidget* target, QString text, bool forward, bool matchCase);
  // Wraps round past the end (or the beginning) and says so, or says the text was not found.
  static void FindOnTextEdit(QTextEdit* edit, QString text, bool forward, bool matchCase);
  // What a search found out, in a warning box over the widget searched.
  static void Tell(QWidget* searched, QString const& message);

  void keyPressEvent(QKeyEvent* e) override;
  void loadSettings();
  void saveSettings();

  bool mCaseToggled = false;
  int mSearchTextCount = 0;
  xcptref<Finder> mFinder;
  bool mForward = true;
};
