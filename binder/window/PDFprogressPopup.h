#pragma once
// The popup over the PDF preview that shows the recognition engine's latest page: its number, the
// bookmark it was recognised as, and a certainty bar that climbs to the reported certainty in steps of
// 100 milliseconds over the reported seconds less one (one second at least).
#include "binder/window/PDFprogressPopupBase.h"

#include "objects/model/xcptref.h"

#include <cstdint>

class RecognitionProgressMsg;

class PDFprogressPopup : public PDFprogressPopupBase
{
public:
  // A popup window centred on the parent.
  PDFprogressPopup(QWidget* parent, char const* name);
  ~PDFprogressPopup() override;

  // Throws the null-reference error for a null message, before anything changes.
  void startAnimation(xcptref<RecognitionProgressMsg> message);

protected:
  void timerEvent(QTimerEvent* event) override;

private:
  uint32_t mDuration = 0;
  uint8_t mCertainty = 0;
  uint32_t mElapsed = 0;
  int mTimer = 0;
};
