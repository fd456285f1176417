#pragma once
// The message boxes of the installation programs, which have no window of their own: asked through
// the modal road (so that tests answer them), and written to standard error where no one can see a
// box (no display), so that what the program said is not lost.
#include <QMessageBox>

#include <string>

class InstallerBox
{
public:
  // A box with one OK button.
  static void Tell(std::string const& caption, std::string const& text);
  // A Yes/No box; true for Yes. Where no one can answer, the safe answer No.
  static bool AskYesNo(std::string const& caption, std::string const& text);
};
