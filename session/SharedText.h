#pragma once
#include "utility/XString.h"

#include <mutex>

// A text that one thread sets while others read it: every read is a copy taken under the
// text's own lock, so a reader never sees one half-replaced.
class SharedText
{
public:
  SharedText() = default;
  SharedText(SharedText const&) = delete;
  SharedText& operator=(SharedText const&) = delete;

  SharedText& operator=(char const* text);
  XString get() const;
  operator XString() const { return get(); }
  bool isEmpty() const;
  // Sets text only while the text is empty; whether it did.
  bool setIfEmpty(char const* text);

private:
  mutable std::mutex lock;
  XString text;
};
