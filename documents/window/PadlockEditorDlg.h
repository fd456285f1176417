#pragma once
// PadlockEditorDlg: the modal editor of the office's padlocks. The member makes, renames, colours
// and deletes padlocks and keys, grants rights and names holders in the list; with a folder path
// the Apply column chooses the padlocks applied to that folder or item. Nothing reaches the
// digital-file store before OK, which sends the changed padlocks, then the deletions, then the
// folder's applied set. The dialog deletes itself when it closes.
#include "documents/window/PadlockEditorDlgBase.h"
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

class ContactCentreAPI;
class DigitalFileAPI;
class LegacyListViewItem;
class Padlock;
class PadlockListViewItem;
class QAction;
class SmartListViewItem;

using SmartRef = xcptref<SmartObject>;

class PadlockEditorDlg : public PadlockEditorDlgBase
{
  Q_OBJECT

public:
  static QString const kShowMyPadlocks;
  static QString const kShowEditablePadlocks;
  static QString const kShowAllPadlocks;

  // padlocks and contacts as DFileManager::listAvailablePadlocks gives them; a null folderPath
  // edits no folder (no Apply column). Asks the contact centre for the contacts' summaries: a
  // failure there reaches the caller.
  PadlockEditorDlg(xcptref<SmartObject> padlocks, DigitalFileAPI* api, xcptref<SmartObject> contacts,
                   QString const& folderPath, xcptref<SmartObject> appliedPadlocks, QString const& contactID,
                   QWidget* parent = nullptr, char const* subjectID = nullptr, char const* name = nullptr,
                   bool modal = false, Qt::WindowFlags flags = {});
  ~PadlockEditorDlg() override;

public slots:
  void onPadlockColorClicked() override;
  void onListContactsClicked() override;
  void onNewPadlockClicked() override;
  void onNewKeyClicked() override;
  void onListDepartmentsGroupsClicked() override;
  void onComboBoxActivated(QString const& choice) override;
  void onHelpClicked() override;
  void onCancelClicked() override;
  void onDeleteClicked() override;
  void onOKClicked() override;
  void updateCmdUI() override;
  void onAddEveryoneClicked() override;
  void onAddDigitalFilesContactClicked() override;

  virtual void onCheckAdd();
  virtual void onCheckAdmin();
  virtual void onCheckDelete();
  virtual void onCheckEdit();
  virtual void onCheckRead();
  virtual void onCheckVisible();
  virtual void onContactSelected(SmartRef const& contacts);
  virtual void onGroupSelected(QStringList const& paths);

signals:
  // OK changed the padlocks applied to the folder on the store.
  void appliedPadlocksChanged(QString const& subjectID);

protected:
  // Flips the right of that column on every selected key.
  void onCheck(int column);
  // Deletes on the store every padlock known at opening that is no longer in present; false when
  // one deletion failed (each failure is shown).
  bool deletePadlocks(QList<unsigned long>& present);
  // The identifiers of mPadlockIDs not in present, in their order.
  void getDeletedPadlockIDs(XStringList& deleted, QList<unsigned long>& present);

private:
  QAction* makeCheckAction(char const* name, char const* accelerator, void (PadlockEditorDlg::*slot)());
  // The one selected row among those shown when it is a writable padlock row; else null.
  PadlockListViewItem* selectedWritablePadlock() const;
  // A holder row under each selected key; the key's padlock is marked modified and the key opened.
  void addHolderToSelectedKeys(QString const& text, QPixmap const& image, xcptref<SmartObject> summary);
  // The member's own contact as the first holder of a new master key; shown in a box when it fails.
  void addMemberAsHolder(SmartListViewItem* keyRow);
  // Rewrites the target's keys from the rows under the padlock row. Throws on a holder the key
  // refuses or a row that names no holder.
  void rebuildKeys(xcptref<Padlock>& target, LegacyListViewItem* padlockRow);
  void showError(QString const& caption, QString const& text);
  // A padlock made here and stored anew takes the store's identifier, in its row too.
  void takeStoredIdentifier(xcptref<Padlock>& padlock, SmartListViewItem* row, uint32_t id,
                            QList<unsigned long>& present);
  // Sends the applied set when it differs from the padlocks applied at opening, then signals;
  // false on a failure, which is shown.
  bool updateFolderPadlocks(std::vector<xcptref<Padlock>> const& applied);

  xcptref<SmartObject> mAppliedPadlocks;
  QAction* mCheckAdd;
  QAction* mCheckAdmin;
  QAction* mCheckDelete;
  QAction* mCheckEdit;
  QAction* mCheckRead;
  QAction* mCheckVisible;
  QString mContactID;
  ContactCentreAPI* mContactCentre;
  QString mFolderPath;
  XStringList mPadlockIDs;
  xcptref<SmartObject> mPadlocks;
  XString mSubjectID;
  DigitalFileAPI* mDigitalFileAPI;
};
