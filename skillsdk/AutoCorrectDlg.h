#pragma once
// The member's auto-correct table and its switch, kept as the member options "Vesk" /
// "AutoCorrectEnabled" (default off) and "Vesk" / "AutoCorrectList" (one line per pair in
// ascending order of the incorrect word: the word, the character 1, its correction, a line feed),
// and the dialog in which the member edits both. New pairs are typed into the "...new" row; a pair
// whose correction is emptied is dropped. Words keep every character (stored as UTF-8).
#include "skillsdk/AutoCorrectDlgBase.h"

#include <QMap>
#include <QString>

class AutoCorrectDlg : public AutoCorrectDlgBase
{
  Q_OBJECT

public:
  static char const* const kVesk;
  static char const* const kAutoCorrectEnabled;
  static char const* const kAutoCorrectList;
  static char const* const kNewItemText;

  static bool IsEnabled();
  // Sets the stored pairs (the built-in ones when no list was ever stored) into table; other
  // entries stay.
  static void LoadInto(QMap<QString, QString>& table);
  static void Save(QMap<QString, QString> const& table, bool enabled);

  AutoCorrectDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  // Stores the dialog's geometry; a failure to store it is given up.
  ~AutoCorrectDlg() override;

  void copyFrom(QMap<QString, QString> const& table);
  // The rows from top to bottom with a correction; a lower row wins over an upper one.
  void copyTo(QMap<QString, QString>& table) const;

  void addItem(LegacyListViewItem* item, int column, QString const& text) override;
  // Stores table and switch, then gives the shared table of the text controls the new pairs (or
  // none when the switch is off).
  void accept() override;

  LegacyListViewItem* mNewItem = nullptr;
};
