#pragma once
// A short tip with an "Always show this tip" box. A tip the member turned off is not shown again:
// the member option "ShowTips" / "<prefix>:<caption>" records it (its value the tip's text at the
// time), written the moment the box is toggled.
#include "skillsdk/VesktipDlgBase.h"

#include "utility/XString.h"

class VesktipDlg : public VesktipDlgBase
{
  Q_OBJECT

public:
  static char const* const kShowTips;

  // A null checkBoxText keeps the form's text.
  VesktipDlg(char const* caption, char const* tipText, char const* optionPrefix, char const* checkBoxText = nullptr);
  ~VesktipDlg() override;

  // The prefix, ":" and the current caption.
  XString getOptionName() const;

public slots:
  // 0 at once, showing nothing, when the tip is recorded as turned off; else runs the dialog
  // modally (through the modal hook) and returns its result.
  int exec() override;
  // Records the tip as turned off, whichever way the box was toggled.
  void shouldShowTip(bool checked) override;

private:
  XString mOptionPrefix;
  bool mRunning = false;
};
