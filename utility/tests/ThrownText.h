#pragma once
#include "utility/XException.h"

#include <functional>
#include <string>

// The text of the XException that the action throws, or "(nothing thrown)".
inline std::string thrownText(std::function<void()> const& action)
{
  try
  {
    action();
  }
  catch (XException const& e)
  {
    return e.what();
  }
  return "(nothing thrown)";
}
