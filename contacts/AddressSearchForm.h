#pragma once
// What the company and home search forms share: the search row (search type, search text, Search
// button), the result list, and the OK, Cancel and Help row; the texts both show; the search types
// fetched from the contact centre; the check of an answer's records; and the row that OK takes.
#include "objects/model/xcptref.h"

#include <functional>
#include <initializer_list>

class AddressListView;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class SmartObject;

class AddressSearchForm
{
public:
  QLabel* mSearchTypeTextLabel = nullptr;
  QComboBox* mSearchTypeComboBox = nullptr;
  QLabel* mSearchForTextLabel = nullptr;
  QLineEdit* mSearchForLineEdit = nullptr;
  QPushButton* mSearchPushButton = nullptr;
  QPushButton* mOKPushButton = nullptr;
  QPushButton* mCancelPushButton = nullptr;
  QPushButton* mHelpPushButton = nullptr;

  // The children of an answer must all be records of that class: otherwise the answer is
  // shattered and refused with an XException that names what came.
  static void CheckRecords(xcptref<SmartObject> const& answer, char const* type, char const* what);
  // The object of the selected row, else of the only row; null when there is none or it is bound
  // to nothing.
  static xcptref<SmartObject> ChosenObject(AddressListView const* list);
  // Breaks an answer up and nulls it; its records leave it first and stay whole for the rows
  // that show them. Nothing for null.
  static void DropAnswer(xcptref<SmartObject>& answer);
  // The help page of both searches.
  static void ShowHelp();

protected:
  struct Names
  {
    char const* form;       // the dialog's name when the caller gives none
    char const* layout;     // the form's vertical layout
    char const* searchRow;
    char const* buttonRow;
    bool preferredButtons;  // OK, Cancel and Help take the preferred size policy
  };

  AddressSearchForm() = default;
  ~AddressSearchForm() = default;

  // Builds the widgets around the list (made by the caller with the dialog as parent), lays them
  // out, names the dialog and sets the tab order.
  void buildForm(QDialog* dialog, char const* name, AddressListView* list, Names const& names);
  // The texts of both forms, translated in the form class's context, and the list emptied down to
  // one empty row.
  void setFormTexts(QDialog* dialog, AddressListView* list, char const* context, char const* caption,
                    char const* searchForHelp, std::initializer_list<char const*> columns);
  // Appends the names of the queries fetched; an XException shows the "Error" box and leaves the
  // box empty.
  void fillSearchTypes(QDialog* dialog, std::function<xcptref<SmartObject>()> const& fetch);
};
