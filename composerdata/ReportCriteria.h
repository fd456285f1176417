#pragma once
// ReportCriteria: the persistent record of the choices that shape a generated report: the date
// range, the contacts and projects it covers, the date format, page numbering and page breaks,
// and whether a date-time stamp is printed. One record per member lives under the member's
// performance-manager settings (GetFor); report nodes may carry one as their child
// "ReportCriteria". The performance manager sends it, exported, as the body of "generateReport".
//
// The fields are declared in the order of the stored schema and read and set by their names
// through the generic value access of SmartObject; only the date range and the two identifier
// lists have operations of their own. The caller holds read access for the getters and write
// access for the setters.
#include "objects/model/SmartClassPattern.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"

#include <cstdint>

class PTime;
class SmartManager;
class XStringList;

class ReportCriteria : public SmartObject
{
  SMART_CLASS_MEMBERS(ReportCriteria, SmartObject)

public:
  static constexpr char const* kBreakPageBetweenContacts = "BreakPageBetweenContacts";
  static constexpr char const* kDateFormat = "DateFormat";
  static constexpr char const* kEndDate = "EndDate";
  static constexpr char const* kNow = "Now";
  static constexpr char const* kResetPageNumbers = "ResetPageNumbers";
  static constexpr char const* kShowDateTimeStamp = "ShowDateTimeStamp";
  static constexpr char const* kStartDate = "StartDate";
  static constexpr char const* kStartingPageNumber = "StartingPageNumber";
  static constexpr char const* kUseDateRange = "UseDateRange";
  // The identifier branches: their value is the count, each child an identifier.
  static constexpr char const* kContacts = "Contacts";
  static constexpr char const* kProjects = "Projects";
  // The member's record and the child of a report node.
  static constexpr char const* kReportCriteria = "ReportCriteria";

  // A new record: the member's current time format, "Now" the moment of making, page 1, no
  // range.
  ReportCriteria();
  explicit ReportCriteria(class_descriptor& descriptor);
  ReportCriteria(object_handle* handle, class_descriptor& descriptor, size_t n);
  ~ReportCriteria() override;

  // The member's record (local member path, "PerformanceManager", "ReportCriteria"), made with
  // the defaults and linked there when missing. Get asks the member of the database.
  static xcptref<SmartObject> GetFor(SmartManager& db, char const* member);
  static xcptref<SmartObject> Get(SmartManager& db);

  // Days as YYYYMMDD; 0 is "not set", which as a bound means the moment of the question.
  void useDateRange(uint32_t start, uint32_t end, bool use);
  void dontUseDateRange();
  bool shouldUseDateRange() const;
  // The local midnight that begins the day; now for 0.
  PTime getStartDate() const;
  PTime getEndDate() const;
  // Without a range, every time. With one, from the start of the start day to the end of the
  // end day (a time on the end day is inside).
  bool isInDateRange(PTime const& t) const;
  bool isInDateRange(int64_t utc) const;
  XString getDateFormat() const;

  // The branch anew: its value the number of identifiers given (repeats counted), one child per
  // distinct identifier.
  void setContactIDs(XStringList const& ids);
  void setProjectIDs(XStringList const& ids);
  // The identifiers in the branch's order; empty without the branch.
  void getContactIDs(XStringList& ids) const;
  void getProjectIDs(XStringList& ids) const;

private:
  void setIDs(char const* branch, XStringList const& ids);
  void getIDs(char const* branch, XStringList& ids) const;
  static PTime DayOrNow(uint32_t yyyymmdd);

  uint8_t breakPageBetweenContacts = 0;
  SmartString dateFormat;
  uint32_t endDate = 0;
  uint64_t now = 0;
  uint8_t resetPageNumbers = 0;
  uint8_t showDateTimeStamp = 0;
  uint32_t startDate = 0;
  int32_t startingPageNumber = 1;
  uint8_t useDateRangeFlag = 0;
};
