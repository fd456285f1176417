#pragma once
#include "platform/activex/AxControlError.h"

// The PDF control's failures, as the container reports them: code, the control as source, and what
// went wrong.
class PdfControlError
{
public:
  static constexpr int kBadPage = 1;
  static constexpr int kBadFile = 2;
  static constexpr int kEncrypted = 3;
  static constexpr int kWriteFailed = 4;
  static constexpr int kNoSession = 5;
  static constexpr int kBadValue = 6;
  static constexpr int kPrintFailed = 7;
  static constexpr int kNoImage = 8;

  [[noreturn]] static void Throw(int code, QString const& description);
};
