#pragma once
// A template file as it was written before the assignee objects, made from a current export:
// the old version, each task's assignment lines after its header and its department-flag block
// after its creation date, and a true line count. Shared by the template file tests and the
// benchmark of the reader.
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

struct OldAssignment
{
  std::string department;
  std::string assignedTo;
  std::string type;
  std::string withinDept;
};

// assignmentOf gives the assignment of the task with that position (from 0).
inline std::string OldTemplateFile(std::string const& text, std::function<OldAssignment(int)> const& assignmentOf)
{
  std::istringstream lines(text);
  std::vector<std::string> out;
  std::string line;
  std::string indent;
  int task = 0;
  OldAssignment current;
  while (std::getline(lines, line)) {
    size_t const at = line.find_first_not_of(' ');
    std::string const key = at == std::string::npos ? std::string() : line.substr(at);
    out.push_back(out.empty() ? std::string("Version 20020219") : line);
    if (key.rfind("WorkflowTask ", 0) == 0) {
      indent = std::string(at + 1, ' ');
      current = assignmentOf(task++);
      out.push_back(indent + "AssignedDept " + current.department);
      out.push_back(indent + "AssignedTo " + current.assignedTo);
      out.push_back(indent + "AssignedType " + current.type);
    } else if (key.rfind("CreationDate", 0) == 0 && !indent.empty()) {
      out.push_back(indent + "SmartBooleanValue WithinDept");
      out.push_back(indent + " Name WithinDept");
      out.push_back(indent + " Value " + current.withinDept);
      out.push_back(indent + "}");
      indent.clear();
    }
  }
  std::string joined;
  for (std::string const& each : out) {
    if (each.rfind("NumLines ", 0) == 0) {
      char count[32];
      std::snprintf(count, sizeof count, "NumLines %09zu", out.size());
      joined += std::string(count) + "\n";
    } else {
      joined += each + "\n";
    }
  }
  return joined;
}
