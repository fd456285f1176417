#pragma once
#include "utility/XString.h"

// Prints HTML texts, as the Read tab's Print command asks.
class MshtmlLibrary
{
public:
  MshtmlLibrary() = delete;

  static constexpr char const* kCancelled = "Printing was cancelled.";

  // Lays html out as a rich-text document and prints it: with prompt, after the member chose the
  // printer in the print dialog; otherwise on printerName (null: the default printer), or into the
  // PDF file outputFile when one is named. title names the print job. Returns an empty text when
  // the document was printed, else what went wrong (kCancelled when the member cancelled the
  // dialog).
  static XString PrintHtml(XString& html, bool prompt, char const* title, char const* printerName,
                           char const* outputFile);

  // For tests: when not empty, documents that name neither a printer nor a file go into this PDF
  // file instead of the default printer.
  static XString MdefaultOutputFile;
};
