#pragma once
#include <QString>

#include <functional>
#include <memory>

class AxControl;

// The controls this program can create, by class identifier or program id (compared without regard
// to case): a
// factory registered in process, else the control module installed for the class. A control module
// (lib<name>.so, beside the program or on the library search path) is loaded on first use, apart
// from the program's own libraries (its outside libraries stay its own), and exports
// "AxCreateControl" (CreateControlFunction).
class AxControlRegistry
{
public:
  using CreateControlFunction = AxControl* (*)(char const* classId);
  static constexpr char const* kCreateControlEntry = "AxCreateControl";

  using Factory = std::function<std::shared_ptr<AxControl>()>;

  // Registers factory under classId and returns the one it replaces (empty when none), so that it can
  // be put back; an empty factory removes the entry.
  static Factory Register(QString const& classId, Factory factory);
  // The control module that makes the controls of that class.
  static void Install(QString const& classId, QString const& module);
  // The module library lib<name>.so beside the program, else from the library search path, loaded
  // apart and never unloaded; null when it cannot be loaded.
  static void* LoadModule(QString const& name);
  // Names the class by a program id ("Outlook.Application") too, as the class's registration does;
  // an empty classId removes the name.
  static void RegisterProgId(QString const& progId, QString const& classId);
  // The class identifier of a program id; empty for an unknown one.
  static QString ClassIdOf(QString const& progId);
  // A new control of that class, given by class identifier or program id; null for an unknown one.
  static std::shared_ptr<AxControl> Create(QString const& classId);
};
