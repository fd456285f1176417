#pragma once
// ContactNoteDlg: the editor of one contact note of a contact's digital file: a new note, or a
// stored one (read-only while another member edits it). It stores the note through the document
// manager window's store operation, prints it, forwards it in a send window, and shows the
// contact's file label, whose colour and formats it can change; label changes reach its opener
// through stickyLabelChanged.
//
// Texts are UTF-8 in the note. An existing note that the member may edit is unlocked on the
// server when the dialog goes without having stored it.
#include "documents/contactdialogs/ContactNoteDlgBase.h"
#include "documents/transfer/DigitalItemAccessDlg.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QColor>
#include <QString>

class Contact;
class ContactNote;
class DigitalFileTreeView;

class ContactNoteDlg : public ContactNoteDlgBase
{
  Q_OBJECT

public:
  // The event by which a change of the member's label formats reaches the GUI thread.
  static constexpr int kStickyLabelUpdatedEvent = 1001;

  // The note opener of the transfer dialog and the document window: runs the editor modally; a
  // window that passes label changes on (its own signal stickyLabelChanged) hears of the editor's.
  static void Open(DigitalItemAccessDlg::NoteOpening const& opening);

  // itemPath is the note's present path in the digital file and must outlive the dialog; note is
  // null for a new note; treeView may be null.
  ContactNoteDlg(char const* contactID, xcptref<Contact> contact, bool isNew, QString& itemPath,
                 char const* folderPath, xcptref<ContactNote> note, DigitalFileTreeView* treeView,
                 QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, unsigned int flags = 0);
  ~ContactNoteDlg() override;

  // Enables OK exactly when the note may be stored.
  void setReadOnly(bool readOnly);
  void populateData();
  void collectData();
  bool validate();
  void updateStickyLabel();
  // The page that Print prints.
  QString printPage() const;
  xcptref<ContactNote> getNote() const { return mNote; }

signals:
  void stickyLabelChanged(QColor colour, bool iColorChanged);

public slots:
  bool event(QEvent* event) override;
  void onOKClicked() override;
  void onEditStickyLabelClicked() override;
  void onPrintButtonClicked() override;
  void onForwardButtonClicked() override;
  void onCancelClicked() override;
  void onHelpClicked() override;
  virtual bool save();
  virtual void updateStickyLabelAndColor(QColor colour, bool iColorChanged);

protected:
  // Registered with the contact data; runs on the thread that fetched the new formats.
  void onStickyLabelChanged(void const* data);

private:
  void setLabelColour(QColor const& colour);

  XString mContactID;
  xcptref<Contact> mContact;
  xcptref<ContactNote> mNote;
  QString& mItemPath;
  DigitalFileTreeView* mTreeView;
  QString mAuthorDisplayName;
  bool mIsNew;
  bool mReadOnly = false;
  QString mAuthor;
  XString mFolderPath;
  bool mSaved = false;
  // The name under which the note is stored, and locked, on the server.
  QString mStoredName;
};
