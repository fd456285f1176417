#pragma once
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class SmartObject;

// A disputed credit item of the firm Mirefold: a plain object whose values carry these names. Its
// comma-separated row has seven fields: the reported and resolved dates, then service, item,
// company name, account number and comments between double quotes.
class MirefoldHistoryEntry
{
public:
  static constexpr char const* kReportedDate = "ReportedDate";
  static constexpr char const* kResolvedDate = "ResolvedDate";
  static constexpr char const* kService = "Service";
  static constexpr char const* kItem = "Item";
  static constexpr char const* kCompanyName = "CompanyName";
  static constexpr char const* kAccountNo = "AccountNo";
  static constexpr char const* kComments = "Comments";

  MirefoldHistoryEntry() = delete;

  static XString ExportAsCSV(xcptref<SmartObject> entry);
  static xcptref<SmartObject> ImportAsCSV(char const* row);
  // The date under key as MM/DD/YYYY, or "--" when there is none.
  static XString GetDateFrom(xcptref<SmartObject> entry, char const* key);
};
