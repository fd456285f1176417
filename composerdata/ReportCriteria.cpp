#include "composerdata/ReportCriteria.h"

#include "composerdata/Composer.h"
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartPath.h"
#include "session/MemberProfile.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

ReportCriteria::ReportCriteria() : SmartObject(self_class), now(PTime::GetCurrentDateTime())
{
  dateFormat.set(PTime::MtimeFormat);
}

ReportCriteria::ReportCriteria(class_descriptor& descriptor) : SmartObject(descriptor) {}

ReportCriteria::ReportCriteria(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

ReportCriteria::~ReportCriteria() = default;

bool ReportCriteria::write(char const*, GOODSinOut& out)
{
  return out.write(kBreakPageBetweenContacts, breakPageBetweenContacts) && out.write(kDateFormat, dateFormat) &&
         out.write(kEndDate, endDate) && out.write(kNow, now) && out.write(kResetPageNumbers, resetPageNumbers) &&
         out.write(kShowDateTimeStamp, showDateTimeStamp) && out.write(kStartDate, startDate) &&
         out.write(kStartingPageNumber, startingPageNumber) && out.write(kUseDateRange, useDateRangeFlag);
}

SMART_REGISTER_CLASS(ReportCriteria)

xcptref<SmartObject> ReportCriteria::GetFor(SmartManager& db, char const* member)
{
  SmartPath path = MemberProfile::GetLocalMemberPath(member);
  path.addBranch(PerformanceManager::kSkillSet);
  path.addBranch(kReportCriteria);
  xcptref<SmartObject> record = db.getObject(path);
  if (!record) {
    record = xcptref<SmartObject>(new ReportCriteria());
    db.set(path, record);
  }
  return record;
}

xcptref<SmartObject> ReportCriteria::Get(SmartManager& db)
{
  return GetFor(db, MemberProfile::GetMemberName(db, true));
}

void ReportCriteria::useDateRange(uint32_t start, uint32_t end, bool use)
{
  startDate = start;
  endDate = end;
  useDateRangeFlag = use ? 1 : 0;
}

void ReportCriteria::dontUseDateRange()
{
  useDateRangeFlag = 0;
}

bool ReportCriteria::shouldUseDateRange() const
{
  return useDateRangeFlag != 0;
}

PTime ReportCriteria::DayOrNow(uint32_t yyyymmdd)
{
  PTime day;
  if (yyyymmdd)
    day.setDate(yyyymmdd);
  return day;
}

PTime ReportCriteria::getStartDate() const
{
  return DayOrNow(startDate);
}

PTime ReportCriteria::getEndDate() const
{
  return DayOrNow(endDate);
}

bool ReportCriteria::isInDateRange(PTime const& t) const
{
  if (!shouldUseDateRange())
    return true;
  if (t < getStartDate())
    return false;
  if (!endDate)
    return !(t > getEndDate());
  // The end day counts whole: inside up to the midnight that begins the next day.
  PTime nextDay = getEndDate();
  nextDay.addDays(1);
  return t < nextDay;
}

bool ReportCriteria::isInDateRange(int64_t utc) const
{
  PTime t;
  t.setUTC(utc);
  return isInDateRange(t);
}

XString ReportCriteria::getDateFormat() const
{
  XString format;
  dateFormat.copyTo(format);
  return format;
}

void ReportCriteria::setIDs(char const* branch, XStringList const& ids)
{
  deleteChild(branch);
  setValue(branch, uint32_t(ids.getLength()));
  SmartPath const base(branch);
  for (MeatIter it = ids.getFirstHook(); !it.isNull();)
    setValue(base.subBranch(ids.getNext(it)), true);
}

void ReportCriteria::getIDs(char const* branch, XStringList& ids) const
{
  ids.clear();
  if (xcptref<SmartObject> const list = getChildWithName(branch))
    list->getChildNames(ids);
}

void ReportCriteria::setContactIDs(XStringList const& ids)
{
  setIDs(kContacts, ids);
}

void ReportCriteria::setProjectIDs(XStringList const& ids)
{
  setIDs(kProjects, ids);
}

void ReportCriteria::getContactIDs(XStringList& ids) const
{
  getIDs(kContacts, ids);
}

void ReportCriteria::getProjectIDs(XStringList& ids) const
{
  getIDs(kProjects, ids);
}
