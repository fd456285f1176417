#pragma once
// Named constants of the composer and the performance manager: their skill-set names, the
// expert and vendor code of their requests, and the names of the branches and values they keep.

class Composer
{
public:
  static constexpr char const* kSkillSet = "Composer";
  static constexpr char const* kServerSystem = "Vevoruv";
  static constexpr char const* kVendor = "Tormix";
  // The branch below a contact that holds the custom data the service keeps on it.
  static constexpr char const* kCustomData = "CustomData";
  static constexpr char const* kPerformanceData = "PerformanceData";
};

class PerformanceManager
{
public:
  // Also the member's branch of performance-manager settings.
  static constexpr char const* kSkillSet = "PerformanceManager";
  static constexpr char const* kServerSystem = "Vevoruv";
  static constexpr char const* kVendor = "Tormix";
};

class WorkflowReport
{
public:
  static constexpr char const* kData = "ReportData";
  static constexpr char const* kModule = "ReportModule";
  static constexpr char const* kType = "Type";   // as RetrieveReportTreeMessage::kType
  static constexpr char const* kTitle = "Title"; // as PerformanceGraph::kTitle
};
