#pragma once
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"

// How the add-in tells the user: a box without owner and with an OK button; every entry point
// and slot runs its body guarded, showing an XException's text in a box captioned after itself.
namespace AddInGuard {

inline void Tell(QMessageBox::Icon icon, char const* caption, char const* text)
{
  ModalQuestion::Box(icon, nullptr, QString::fromUtf8(caption), QString::fromUtf8(text));
}

template <typename Body>
void Run(char const* caption, Body body)
{
  try {
    body();
  } catch (XException const& e) {
    Tell(QMessageBox::Critical, caption, e.what());
  }
}

} // namespace AddInGuard
