#include "session/SharedText.h"

SharedText& SharedText::operator=(char const* newText)
{
  XString const copy(newText);
  std::lock_guard<std::mutex> held(lock);
  text = copy;
  return *this;
}

XString SharedText::get() const
{
  std::lock_guard<std::mutex> held(lock);
  return text;
}

bool SharedText::isEmpty() const
{
  std::lock_guard<std::mutex> held(lock);
  return text.isEmpty();
}

bool SharedText::setIfEmpty(char const* newText)
{
  XString const copy(newText);
  std::lock_guard<std::mutex> held(lock);
  if (!text.isEmpty())
    return false;
  text = copy;
  return true;
}
