#pragma once
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class SmartObject;

// A disputed credit item of the firm Vorn: a plain object whose values carry these names. Its
// comma-separated row has nine fields: the reported and resolved dates, then completed, bureau,
// account type, company name, account number, balance and action between double quotes. The
// comments of an action "Other" are not part of the row.
class VornHistoryEntry
{
public:
  static constexpr char const* kReportedDate = "ReportedDate";
  static constexpr char const* kResolvedDate = "ResolvedDate";
  static constexpr char const* kCompleted = "Completed";
  static constexpr char const* kBureau = "Bureau";
  static constexpr char const* kAccountType = "AccountType";
  static constexpr char const* kCompanyName = "CompanyName";
  static constexpr char const* kAccountNo = "AccountNo";
  static constexpr char const* kBalance = "Balance";
  static constexpr char const* kAction = "Action";
  static constexpr char const* kComments = "Comments";

  VornHistoryEntry() = delete;

  static XString ExportAsCSV(xcptref<SmartObject> entry);
  static xcptref<SmartObject> ImportAsCSV(char const* row);
  // The date under key as MM/DD/YYYY, or "--" when there is none.
  static XString GetDateFrom(xcptref<SmartObject> entry, char const* key);
};
