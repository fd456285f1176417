/*
 * Throws an AxControlError from a code and description, with a fixed source.
 */
#include "platform/pdfcontrol/PdfControlError.h"

void PdfControlError::Throw(int code, QString const& description)
{
  throw AxControlError{code, QStringLiteral("VeskPdfControl"), description, QString()};
}
