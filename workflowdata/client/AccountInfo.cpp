#include "workflowdata/client/AccountInfo.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(AccountInfo)

char const* const AccountInfo::kContactAccessLoggingEnabled = "ContactAccessLoggingEnabled";
char const* const AccountInfo::kEncryptionKeyStatus = "EncryptionKeyStatus";
char const* const AccountInfo::kOutlookMaintainer = "OutlookMaintainer";
char const* const AccountInfo::kPercentSystemUsage = "PercentSystemUsage";
char const* const AccountInfo::kServerVersion = "ServerVersion";
char const* const AccountInfo::kWfCid = "WfCid";
char const* const AccountInfo::kWfCtype = "WfCtype";
char const* const AccountInfo::kYourContactID = "YourContactID";
char const* const AccountInfo::kYourResourceType = "YourResourceType";

bool AccountInfo::write(char const*, GOODSinOut& out)
{
  if (!(out.write(kContactAccessLoggingEnabled, contactAccessLoggingEnabled) &&
        out.writeEnum(kEncryptionKeyStatus, encryptionKeyStatus) &&
        out.write(kOutlookMaintainer, outlookMaintainer) &&
        out.write(kPercentSystemUsage, percentSystemUsage) && out.write(kServerVersion, serverVersion) &&
        out.write(kWfCid, wfCid) && out.writeEnum(kWfCtype, wfCtype) &&
        out.write(kYourContactID, yourContactID) && out.writeEnum(kYourResourceType, yourResourceType)))
    return false;
  out.addEnumValue(kEncryptionKeyStatus, kNotAuthorized, "kNotAuthorized");
  out.addEnumValue(kEncryptionKeyStatus, kEnabled, "kEnabled");
  out.addEnumValue(kEncryptionKeyStatus, kCreated, "kCreated");
  WriteWfCtypeEnumValues(kWfCtype, out);
  out.addEnumValue(kYourResourceType, kContact, "kContact");
  out.addEnumValue(kYourResourceType, kResource, "kResource");
  out.addEnumValue(kYourResourceType, kAdmin, "kAdmin");
  return true;
}

void AccountInfo::WriteWfCtypeEnumValues(char const* field, GOODSinOut& out)
{
  out.addEnumValue(field, kAccountTypeDemo, "kAccountTypeDemo");
  out.addEnumValue(field, kAccountTypeExempt, "kAccountTypeExempt");
  out.addEnumValue(field, kAccountTypePaying, "kAccountTypePaying");
  out.addEnumValue(field, kAccountTypeVSKowned, "kAccountTypeVSKowned");
  out.addEnumValue(field, kAccountTypeTest, "kAccountTypeTest");
  out.addEnumValue(field, kAccountTypeEnterprise, "kAccountTypeEnterprise");
}

XString AccountInfo::getWfCid() const
{
  XString text;
  wfCid.copyTo(text);
  return text;
}

XString AccountInfo::getYourContactID() const
{
  XString text;
  yourContactID.copyTo(text);
  return text;
}

void AccountInfo::setWfCid(char const* id)
{
  wfCid.set(id);
}

void AccountInfo::setYourContactID(char const* id)
{
  yourContactID.set(id);
}
