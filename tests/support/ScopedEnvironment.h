#pragma once
// An environment variable set (or unset, for a null value) while the object lives; the value it had
// before, or its absence, comes back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironment
{
public:
  ScopedEnvironment(char const* name, char const* value) : name(name)
  {
    if (char const* old = std::getenv(name))
      saved = old;
    set(value);
  }
  ScopedEnvironment(char const* name, std::string const& value) : ScopedEnvironment(name, value.c_str()) {}
  ~ScopedEnvironment() { set(saved ? saved->c_str() : nullptr); }
  ScopedEnvironment(ScopedEnvironment const&) = delete;
  ScopedEnvironment& operator=(ScopedEnvironment const&) = delete;

private:
  void set(char const* value)
  {
    if (value)
      setenv(name.c_str(), value, 1);
    else
      unsetenv(name.c_str());
  }

  std::string name;
  std::optional<std::string> saved;
};
