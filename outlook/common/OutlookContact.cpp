#include "outlook/common/OutlookContact.h"

#include "objects/model/SmartData.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"
#include "platform/activex/AxObject.h"
#include "platform/outlook/Mapi.h"
#include "utility/LeFormat.h"
#include "utility/XStringList.h"

#include <QDateTime>
#include <QMutexLocker>

#include <cstring>
#include <memory>

char const* const OutlookContact::kBirthday = "Birthday";
char const* const OutlookContact::kBusiness2TelephoneNumber = "Business2TelephoneNumber";
char const* const OutlookContact::kBusinessAddressCity = "BusinessAddressCity";
char const* const OutlookContact::kBusinessAddressPostOfficeBox = "BusinessAddressPostOfficeBox";
char const* const OutlookContact::kBusinessAddressPostalCode = "BusinessAddressPostalCode";
char const* const OutlookContact::kBusinessAddressState = "BusinessAddressState";
char const* const OutlookContact::kBusinessAddressStreet = "BusinessAddressStreet";
char const* const OutlookContact::kBusinessFaxNumber = "BusinessFaxNumber";
char const* const OutlookContact::kBusinessHomePage = "BusinessHomePage";
char const* const OutlookContact::kBusinessTelephoneNumber = "BusinessTelephoneNumber";
char const* const OutlookContact::kCategories = "Categories";
char const* const OutlookContact::kCompanyName = "CompanyName";
char const* const OutlookContact::kCustomerID = "CustomerID";
char const* const OutlookContact::kEmail1Address = "Email1Address";
char const* const OutlookContact::kEmail2Address = "Email2Address";
char const* const OutlookContact::kFileAs = "FileAs";
char const* const OutlookContact::kGovernmentIDNumber = "GovernmentIDNumber";
char const* const OutlookContact::kHome2TelephoneNumber = "Home2TelephoneNumber";
char const* const OutlookContact::kHomeAddressCity = "HomeAddressCity";
char const* const OutlookContact::kHomeAddressPostOfficeBox = "HomeAddressPostOfficeBox";
char const* const OutlookContact::kHomeAddressPostalCode = "HomeAddressPostalCode";
char const* const OutlookContact::kHomeAddressState = "HomeAddressState";
char const* const OutlookContact::kHomeAddressStreet = "HomeAddressStreet";
char const* const OutlookContact::kHomeTelephoneNumber = "HomeTelephoneNumber";
char const* const OutlookContact::kNickName = "NickName";
char const* const OutlookContact::kPersonalHomePage = "PersonalHomePage";
char const* const OutlookContact::kTitle = "Title";

QMutex OutlookContact::Mmutex;
QStringList OutlookContact::MVeskcontactFieldList;
QMap<QString, QString> OutlookContact::Moutlook2VeskcontactFieldMap;
QMap<QString, long> OutlookContact::MsecurityPropertyNameIDmap;

namespace {

constexpr int kFolderClass = 2;

struct FieldRow
{
  char const* const* outlook;
  char const* field;
};

FieldRow const kFieldMap[] = {
  {&OutlookContact::kBirthday, "BirthDate"},
  {&OutlookContact::kBusiness2TelephoneNumber, "WorkMobilePhone"},
  {&OutlookContact::kBusinessAddressCity, "Office~City"},
  {&OutlookContact::kBusinessAddressPostOfficeBox, "Office~Address2"},
  {&OutlookContact::kBusinessAddressPostalCode, "Office~Zip"},
  {&OutlookContact::kBusinessAddressState, "Office~State"},
  {&OutlookContact::kBusinessAddressStreet, "Office~Address1"},
  {&OutlookContact::kBusinessFaxNumber, "Office~FaxNumber"},
  {&OutlookContact::kBusinessHomePage, "Office~Website"},
  {&OutlookContact::kBusinessTelephoneNumber, "WorkPhoneNumber"},
  {&OutlookContact::kCategories, "ContactType"},
  {&OutlookContact::kCompanyName, "Office~CompanyName"},
  {&OutlookContact::kCustomerID, "ClientID"},
  {&OutlookContact::kEmail1Address, "WorkEmail"},
  {&OutlookContact::kEmail2Address, "HomeEmail"},
  {&OutlookContact::kFileAs, "Signature"},
  {&OutlookContact::kGovernmentIDNumber, "SSNTIN"},
  {&OutlookContact::kHome2TelephoneNumber, "HomeMobilePhone"},
  {&OutlookContact::kHomeAddressCity, "Home~City"},
  {&OutlookContact::kHomeAddressPostOfficeBox, "Home~Address2"},
  {&OutlookContact::kHomeAddressPostalCode, "Home~Zip"},
  {&OutlookContact::kHomeAddressState, "Home~State"},
  {&OutlookContact::kHomeAddressStreet, "Home~Address1"},
  {&OutlookContact::kHomeTelephoneNumber, "Home~PhoneNumber"},
  {&OutlookContact::kNickName, "Nickname"},
  {&OutlookContact::kPersonalHomePage, "HomeWebSite"},
  {&OutlookContact::kTitle, "Prefix"},
};

// Walks a collection with "GetFirst()" and "GetNext()"; each object is a child of the collection.
template <typename Visit>
void forEachIn(AxObject* collection, Visit visit)
{
  if (!collection)
    return;
  for (AxObject* object = collection->querySubObject("GetFirst()"); object;
       object = collection->querySubObject("GetNext()"))
    visit(object);
}

// What MAPI handed out, released when the read ends.
struct MapiHeld
{
  IMAPIProp* prop = nullptr;
  SPropTagArray* tags = nullptr;
  SPropValue* value = nullptr;

  ~MapiHeld()
  {
    MAPIFreeBuffer(value);
    MAPIFreeBuffer(tags);
    if (prop)
      prop->Release();
  }
};

} // namespace

OutlookContact::OutlookContact(QObject* parent, char const* name) : QObject(parent)
{
  setObjectName(QString::fromUtf8(name ? name : ""));
}

void OutlookContact::Initialize()
{
  BuildVeskcontactFieldList();
  BuildContactFieldMap();
  BuildSecurityPropertyNameIDmap();
}

void OutlookContact::BuildVeskcontactFieldList()
{
  QMutexLocker const locked(&Mmutex);
  if (!MVeskcontactFieldList.isEmpty())
    return;
  AddChildNames(MVeskcontactFieldList, xcptref<SmartObject>(new Contact()), QString());
  AddChildNames(MVeskcontactFieldList, xcptref<SmartObject>(new Office()), QString::fromLatin1(Contact::kOffice));
  AddChildNames(MVeskcontactFieldList, xcptref<SmartObject>(new Home()), QString::fromLatin1(Contact::kHome));
}

void OutlookContact::BuildContactFieldMap()
{
  QMutexLocker const locked(&Mmutex);
  if (!Moutlook2VeskcontactFieldMap.isEmpty())
    return;
  for (FieldRow const& row : kFieldMap)
    Moutlook2VeskcontactFieldMap.insert(QString::fromLatin1(*row.outlook), QString::fromLatin1(row.field));
}

void OutlookContact::BuildSecurityPropertyNameIDmap()
{
  QMutexLocker const locked(&Mmutex);
  if (!MsecurityPropertyNameIDmap.isEmpty())
    return;
  MsecurityPropertyNameIDmap.insert(QString::fromLatin1(kEmail1Address), 0x8083);
  MsecurityPropertyNameIDmap.insert(QString::fromLatin1(kEmail2Address), 0x8093);
}

void OutlookContact::AddChildNames(QStringList& list, xcptref<SmartObject> object, QString const& prefix)
{
  if (!object)
    return;
  XStringList names;
  object->getChildNames(names);
  for (MeatIter it = names.getFirstHook(); !it.isNull();) {
    char const* const name = names.getNext(it);
    if (prefix.isEmpty()) {
      list.append(QString::fromUtf8(name));
      continue;
    }
    SmartPath path;
    path.addBranch(prefix.toUtf8().constData());
    path.addBranch(name);
    list.append(QString::fromUtf8(path.getConst()));
  }
}

xcptref<Contact> OutlookContact::GetVeskcontact(AxObject* item, bool nameFromEntryID, bool readSecurely)
{
  if (!item || item->property("Class").toInt() != kContactItemClass)
    return xcptref<Contact>();
  xcptref<Contact> const record(new Contact());
  if (nameFromEntryID)
    modify(record)->setName(item->property("EntryID").toString().toUtf8().constData());
  for (QByteArray const& name : item->propertyNames()) {
    QString const property = QString::fromLatin1(name);
    QString const target = MVeskcontactFieldList.contains(property) ? property
                                                                    : Moutlook2VeskcontactFieldMap.value(property);
    if (target.isEmpty())
      continue;
    QByteArray const path = target.toUtf8();
    if (target == QLatin1String(Contact::kBirthDate)) {
      long const date = QDate2YYYYMMDD(item->property(kBirthday).toDateTime().date());
      modify(record)->setValue(path.constData(), SmartData(uint32_t(date)));
      continue;
    }
    QString const text = readSecurely ? GetProperty(item, name.constData()) : item->property(name.constData()).toString();
    modify(record)->setValue(path.constData(), text.toUtf8().constData());
  }
  if (!record->getXString(Contact::kWorkEmail, "").isEmpty()) {
    modify(record)->setValue(Contact::kPreferredEmail, SmartData(uint8_t(Contact::kPreferWorkEmail)));
    modify(record)->setValue(Contact::kContactMedium, SmartData(uint8_t(Contact::kContactByPreferredEmail)));
  } else if (!record->getXString(Contact::kHomeEmail, "").isEmpty()) {
    modify(record)->setValue(Contact::kPreferredEmail, SmartData(uint8_t(Contact::kPreferHomeEmail)));
    modify(record)->setValue(Contact::kContactMedium, SmartData(uint8_t(Contact::kContactByPreferredEmail)));
  }
  return record;
}

QString OutlookContact::GetProperty(AxObject* item, char const* property)
{
  if (!item || !property)
    return QString();
  auto const id = MsecurityPropertyNameIDmap.constFind(QString::fromLatin1(property));
  if (id == MsecurityPropertyNameIDmap.constEnd())
    return item->property(property).toString();
  IUnknown* const unknown = item->property("MAPIOBJECT").value<IUnknown*>();
  if (!unknown)
    return QString();
  MapiHeld held;
  HRESULT const queried = unknown->QueryInterface(IID_IMAPIProp, reinterpret_cast<void**>(&held.prop));
  unknown->Release();
  if (FAILED(queried) || !held.prop)
    return QString();
  GUID set = PSETID_Address;
  MAPINAMEID name{&set, MNID_ID, {*id}};
  MAPINAMEID* names[] = {&name};
  if (FAILED(held.prop->GetIDsFromNames(1, names, 0, &held.tags)) || !held.tags || held.tags->cValues != 1 ||
      PROP_TYPE(held.tags->aulPropTag[0]) == PT_ERROR)
    return QString();
  ULONG const tag = CHANGE_PROP_TYPE(held.tags->aulPropTag[0], PT_STRING8);
  if (FAILED(HrGetOneProp(held.prop, tag, &held.value)) || !held.value ||
      PROP_TYPE(held.value->ulPropTag) != PT_STRING8 || !held.value->Value.lpszA)
    return QString();
  return QString::fromUtf8(held.value->Value.lpszA);
}

long OutlookContact::QDate2YYYYMMDD(QDate const& date)
{
  QByteArray text = date.toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
  if (text.isEmpty() || text.size() > 10)
    return 0;
  char buffer[16] = {};
  std::memcpy(buffer, text.constData(), size_t(text.size()));
  int32_t packed = 0;
  return le_verify_date(buffer, &packed) ? long(packed) : 0;
}

SmartPath OutlookContact::GetFolderPath(AxObject* item)
{
  QStringList names;
  std::unique_ptr<AxObject> first;
  AxObject* current = item;
  while (current) {
    AxObject* const parent = current->querySubObject("Parent");
    if (!first && parent) {
      current->removeChild(parent);
      first.reset(parent);
    }
    if (!parent || parent->property("Class").toInt() != kFolderClass)
      break;
    names.prepend(parent->property("Name").toString());
    current = parent;
  }
  SmartPath path;
  for (QString const& name : names)
    path.addBranch(name.toUtf8().constData());
  path.removeFirstBranch(nullptr);
  return path;
}

void OutlookContact::GetObjectList(AxObject* folder, ObjectType type, bool collectionsOnly, QList<AxObject*>& list,
                                   int classFilter)
{
  if (!folder)
    return;
  if (AxObject* const collection = folder->querySubObject(type == kItemObjects ? "Items" : "Folders")) {
    folder->removeChild(collection);
    if (collectionsOnly) {
      list.append(collection);
    } else {
      std::unique_ptr<AxObject> const walked(collection);
      forEachIn(collection, [&](AxObject* object) {
        if (classFilter == -1 || object->property("Class").toInt() == classFilter) {
          collection->removeChild(object);
          list.append(object);
        }
      });
    }
  }
  std::unique_ptr<AxObject> const subfolders(folder->querySubObject("Folders"));
  if (subfolders)
    folder->removeChild(subfolders.get());
  forEachIn(subfolders.get(), [&](AxObject* sub) {
    GetObjectList(sub, type, collectionsOnly, list, classFilter);
    delete sub;
  });
}

void OutlookContact::GetItemList(AxObject* folder, QList<AxObject*>& list, int classFilter)
{
  GetObjectList(folder, kItemObjects, false, list, classFilter);
}

void OutlookContact::GetItemsList(AxObject* folder, QList<AxObject*>& list)
{
  GetObjectList(folder, kItemObjects, true, list, -1);
}

void OutlookContact::GetFolderList(AxObject* folder, QList<AxObject*>& list)
{
  GetObjectList(folder, kFolderObjects, false, list, -1);
}

void OutlookContact::GetFoldersList(AxObject* folder, QList<AxObject*>& list)
{
  GetObjectList(folder, kFolderObjects, true, list, -1);
}

void OutlookContact::GetItemList(AxObject* nameSpace, XString const& linePath, QList<AxObject*>& list,
                                 int classFilter)
{
  XStringList names;
  names.split(linePath, '\n');
  if (!nameSpace || std::strcmp(names.getFirst(), "Contacts") != 0)
    return;
  std::unique_ptr<AxObject> const contacts(
    nameSpace->querySubObject("GetDefaultFolder(OlDefaultFolders)", QStringLiteral("olFolderContacts")));
  if (contacts)
    nameSpace->removeChild(contacts.get());
  AxObject* folder = contacts.get();
  names.removeFirst();
  for (MeatIter it = names.getFirstHook(); !it.isNull() && folder;) {
    QString const wanted = QString::fromUtf8(names.getNext(it));
    AxObject* const subfolders = folder->querySubObject("Folders");
    AxObject* match = nullptr;
    forEachIn(subfolders, [&](AxObject* sub) {
      if (!match && sub->property("Name").toString() == wanted)
        match = sub;
    });
    folder = match;
  }
  GetItemList(folder, list, classFilter);
}

void OutlookContact::GetItemList(AxObject* nameSpace, XStringList const& linePaths, QList<AxObject*>& list,
                                 int classFilter)
{
  for (MeatIter it = linePaths.getFirstHook(); !it.isNull();)
    GetItemList(nameSpace, XString(linePaths.getNext(it)), list, classFilter);
}

void OutlookContact::GetItemIDemails(AxObject* folder, QMap<QString, QString>& emails, int classFilter)
{
  emails.clear();
  QList<AxObject*> list;
  GetItemList(folder, list, classFilter);
  for (AxObject* item : list) {
    QString address = GetProperty(item, kEmail1Address);
    if (address.isEmpty())
      address = GetProperty(item, kEmail2Address);
    emails.insert(item->property("EntryID").toString(), address);
  }
  qDeleteAll(list);
}
