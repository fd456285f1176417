#pragma once
// The print and scan destination dialog: it embeds a document manager window and lets the member
// pick the own remote store, an open contact's digital file or an open project, then a folder and
// optionally a PDF item in it. The last accepted choice is kept for the program's run; whether the
// dialog is shown at all is the member's option "ShowDestination".
#include "documents/transfer/SelectPrintDestinationDlgBase.h"
#include "documents/window/DigitalFileDlg.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class SelectionSaver;

class SelectPrintDestinationDlg : public SelectPrintDestinationDlgBase
{
public:
  // Always built modal and on top.
  SelectPrintDestinationDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                            Qt::WindowFlags flags = Qt::WindowFlags());
  // Stores "ShowDestination" from the check box, and the dialog's place.
  ~SelectPrintDestinationDlg() override;

  void onComboBoxActivated(QString const& iName) override;
  void onContactRadioButtonToggled(bool iOn) override;
  void onProjectRadioButtonToggled(bool iOn) override;
  void onRemoteFileVorrelinradioButtonToggled(bool iOn) override;
  void onOKButtonClicked() override;
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;

  DigitalFileDlg* getDigitalFileDlg() const { return mDigitalFileDlg; }
  // The chosen folder's database path, with the chosen item's name last; set by OK.
  QString getChosenPath() const { return mChosenPath; }
  // A document manager window on the file the dialog shows lends its open folders and its current
  // folder, taken now and put into the embedded window once its folders are listed; the folder's
  // items are listed with none selected. A window on another file lends nothing.
  void takeSelectionsOf(DigitalFileDlg& lender);

  // An editable document manager window filling parent, without its status bar.
  static DigitalFileDlg* AddDigitalFileDlg(QString const& contactID, QString const& rootName, QWidget* parent);
  // Runs a dialog; when it is accepted, the contact and the chosen path; otherwise both null.
  static void GetDestination(QString& contactID, QString& path);
  // The first entry of that text becomes current; none: no change.
  static void SetCurrentItemWithText(QComboBox* box, QString const& text);

  // The last accepted destination, for the program's run.
  static QString McontactID;
  static QString MprojectName;
  static QString MdigitalFilePath;
  static bool MlistViewHasFocus;
  static SelectionSaver MlastTreeSelection;

protected:
  void buildContactNames(QStringList const& contactIDs);
  void buildProjectNames(QList<DigitalFileDlg::ProjectInfo> const& projects);
  void getContactProject(QString& contactID, QString& projectName, QString& digitalFilePath);
  void saveSettings();
  void setLastIndex(QString const& contactID, QString const& projectName, QString const& digitalFilePath);
  void switchContactProject();
  // Puts the selection into the embedded window's tree once its folders are listed; once the
  // current folder's items are, none of them is selected (OK files a new document unless the
  // member picks one); then, when told, gives the list or the tree the keyboard focus.
  void restoreWhenListed(std::shared_ptr<SelectionSaver> const& tree, std::optional<bool> focusList);

private:
  QStringList mContactNames;
  DigitalFileDlg* mDigitalFileDlg = nullptr;
  int mContactIndex = -1;
  int mProjectIndex = -1;
  QStringList mProjectNames;
  QString mChosenPath;
  QStringList mSortedContactNames;
  QStringList mSortedProjectNames;
  QMetaObject::Connection mLending;
};

// Makes the destination dialog when a print or scan first asks for it, and deletes it (and the
// document manager window inside) when the operation that made it ends.
class SelectPrintDestinationDlgPtr
{
public:
  SelectPrintDestinationDlgPtr();
  virtual ~SelectPrintDestinationDlgPtr();
  SelectPrintDestinationDlgPtr(SelectPrintDestinationDlgPtr const&) = delete;
  SelectPrintDestinationDlgPtr& operator=(SelectPrintDestinationDlgPtr const&) = delete;

  SelectPrintDestinationDlg& dlg();
  // Null while no dialog was made.
  DigitalFileDlg* getDigitalFileDlg() const;

private:
  SelectPrintDestinationDlg* mDialog = nullptr;
};
