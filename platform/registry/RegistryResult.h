#pragma once
#include <cstdint>
#include <string>

// Why an operation failed. The numbers are the Windows error codes of the same failures, so that a
// caller can hand them on where a Windows result is expected.
enum class RegistryStatus : int32_t
{
  Success = 0,
  NotFound = 2,             // ERROR_FILE_NOT_FOUND: no such key or value
  AccessDenied = 5,         // ERROR_ACCESS_DENIED: the file or its folder may not be written, or a root was to be deleted
  InvalidArgument = 87,     // ERROR_INVALID_PARAMETER: a malformed key path or name
  CorruptFile = 1009,       // ERROR_BADDB: the file could not be read as a registry; it was set aside
  IoFailed = 1016,          // ERROR_REGISTRY_IO_FAILED: reading or writing the file failed
  KeyHasSubkeys = 1020      // ERROR_KEY_HAS_CHILDREN: a key with subkeys was to be deleted on its own
};

// The outcome of one operation: its status and, on failure, a text that says what went wrong and where.
class RegistryResult
{
public:
  RegistryResult() = default;
  RegistryResult(RegistryStatus status, std::string message)
    : m_status(status), m_message(std::move(message))
  {
  }

  static RegistryResult success() { return {}; }

  bool ok() const { return m_status == RegistryStatus::Success; }
  explicit operator bool() const { return ok(); }
  RegistryStatus status() const { return m_status; }
  std::string const& message() const { return m_message; }

private:
  RegistryStatus m_status = RegistryStatus::Success;
  std::string m_message;
};
