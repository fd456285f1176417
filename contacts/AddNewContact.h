#pragma once
// The short add-contact dialog. In add mode the member enters a first and a last name and one
// e-mail address marked as home or work; OK writes them into a Contact (made on the first OK when
// none was given, and kept for the next OK after a failure), adds it to the contact centre, marks
// the contact lists stale and announces the new contact with contactEntered before it closes. In
// edit mode it shows a given contact's names read-only and changes its e-mail address and
// preference on the contact centre; nothing is announced then.
//
// The caller owns the dialog and reads mContact after exec(); destroying the dialog breaks up the
// contact's object tree (shatter).
#include "contacts/AddNewContactBase.h"

#include "objects/model/xcptref.h"

class Contact;
class QLineEdit;
class SmartObject;

using SmartRef = xcptref<SmartObject>;

class AddNewContact : public AddNewContactBase
{
  Q_OBJECT

public:
  // An event of this type rejects the dialog.
  static constexpr int kRejectEvent = 1025;

  AddNewContact(xcptref<Contact>& contact, bool addMode);
  ~AddNewContact() override;

  // Makes the contact when there is none yet, then writes the form into it.
  bool collectData();
  bool collectData(xcptref<Contact> contact);
  void populateData();
  // The object's text value key; the empty text when it is missing.
  void setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);

  xcptref<Contact> mContact;
  bool mAddMode;

public slots:
  void onOKButtonClicked() override;
  // Validates, then sends the contact; true when it was sent. Failures are shown to the member.
  virtual bool saveContactInfo();

signals:
  void contactEntered(SmartRef const& contact);

protected:
  // The field's text (UTF-8) as the object's text value key; an empty field stores a null text.
  void storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);
  // Shows what is wrong in an "Invalid fields" box and returns false; true when all is well.
  bool validate();
  // An "Error" box with the text.
  void showError(char const* text);
  bool event(QEvent* e) override;
};
