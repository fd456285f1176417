#pragma once
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QStringList>

class AxObject;
class Contact;
class SmartObject;
class XStringList;

// Outlook's contact items as the system's contact records, and the walks of Outlook's folder tree
// that the add-in and the import make. Everything is static.
//
// Objects the walks place in a list are detached from the wrappers they came from: the caller owns
// them (and deletes them); the walks delete their own intermediate wrappers.
class OutlookContact : public QObject
{
public:
  enum ObjectType
  {
    kItemObjects = 0,
    kFolderObjects = 1,
  };
  // The "Class" property of a contact item.
  static constexpr int kContactItemClass = 40;

  static char const* const kBirthday;
  static char const* const kBusiness2TelephoneNumber;
  static char const* const kBusinessAddressCity;
  static char const* const kBusinessAddressPostOfficeBox;
  static char const* const kBusinessAddressPostalCode;
  static char const* const kBusinessAddressState;
  static char const* const kBusinessAddressStreet;
  static char const* const kBusinessFaxNumber;
  static char const* const kBusinessHomePage;
  static char const* const kBusinessTelephoneNumber;
  static char const* const kCategories;
  static char const* const kCompanyName;
  static char const* const kCustomerID;
  static char const* const kEmail1Address;
  static char const* const kEmail2Address;
  static char const* const kFileAs;
  static char const* const kGovernmentIDNumber;
  static char const* const kHome2TelephoneNumber;
  static char const* const kHomeAddressCity;
  static char const* const kHomeAddressPostOfficeBox;
  static char const* const kHomeAddressPostalCode;
  static char const* const kHomeAddressState;
  static char const* const kHomeAddressStreet;
  static char const* const kHomeTelephoneNumber;
  static char const* const kNickName;
  static char const* const kPersonalHomePage;
  static char const* const kTitle;

  static QMutex Mmutex;
  static QStringList MVeskcontactFieldList;
  static QMap<QString, QString> Moutlook2VeskcontactFieldMap;
  static QMap<QString, long> MsecurityPropertyNameIDmap;

  OutlookContact(QObject* parent, char const* name);

  // Builds the three tables once; both callers run it before their first conversion.
  static void Initialize();
  static void BuildVeskcontactFieldList();
  static void BuildContactFieldMap();
  static void BuildSecurityPropertyNameIDmap();
  static void AddChildNames(QStringList& list, xcptref<SmartObject> object, QString const& prefix);

  // A new contact record of a contact item (class 40); null for any other item or none.
  static xcptref<Contact> GetVeskcontact(AxObject* item, bool nameFromEntryID, bool readSecurely);
  // The property's text; the e-mail addresses through the item's MAPI object, empty when MAPI
  // gives none for any reason.
  static QString GetProperty(AxObject* item, char const* property);
  // year × 10000 + month × 100 + day; 0 for no date and for dates the system does not take.
  static long QDate2YYYYMMDD(QDate const& date);

  // The "~" path of the folder holding the object, below the store's root folder.
  static SmartPath GetFolderPath(AxObject* item);
  static void GetItemList(AxObject* folder, QList<AxObject*>& list, int classFilter);
  static void GetItemsList(AxObject* folder, QList<AxObject*>& list);
  static void GetFolderList(AxObject* folder, QList<AxObject*>& list);
  static void GetFoldersList(AxObject* folder, QList<AxObject*>& list);
  // The items below the folder of a line-feed path whose first name is "Contacts", the default
  // contacts folder.
  static void GetItemList(AxObject* nameSpace, XString const& linePath, QList<AxObject*>& list, int classFilter);
  static void GetItemList(AxObject* nameSpace, XStringList const& linePaths, QList<AxObject*>& list,
                          int classFilter);
  // EntryID to e-mail address (the first, else the second) of the items of the subtree.
  static void GetItemIDemails(AxObject* folder, QMap<QString, QString>& emails, int classFilter);

protected:
  static void GetObjectList(AxObject* folder, ObjectType type, bool collectionsOnly, QList<AxObject*>& list,
                            int classFilter);
};
