// A driver library that lacks one function (chosen when it is built) and accepts every call, for
// the tests of how the driver is loaded.
#include "platform/pdfdriver/cdintf.h"

extern "C" {

uint32_t PDFDriverInit(char const*)
{
  return 7;
}
int32_t DriverInit(char const*)
{
  return 1;
}
int32_t DriverEnd(uint32_t)
{
  return 1;
}
int32_t SetFileNameOptions(uint32_t, int32_t)
{
  return 1;
}
int32_t SetDefaultFileName(uint32_t, char const*)
{
  return 1;
}
int32_t SetDefaultDirectory(uint32_t, char const*)
{
  return 1;
}
int32_t SetFontEmbedding(uint32_t, int32_t)
{
  return 1;
}
int32_t SetJPEGCompression(uint32_t, int32_t)
{
  return 1;
}
int32_t SetJPegLevel(uint32_t, int32_t)
{
  return 1;
}
int32_t SetHorizontalMargin(uint32_t, int32_t)
{
  return 1;
}
#ifndef WITHOUT_SetVerticalMargin
int32_t SetVerticalMargin(uint32_t, int32_t)
{
  return 1;
}
#endif
int32_t SetDefaultConfig(uint32_t)
{
  return 1;
}
int32_t GetJPEGCompression(uint32_t)
{
  return 1;
}
int32_t GetJPegLevel(uint32_t)
{
  return 1;
}
int32_t GetHorizontalMargin(uint32_t)
{
  return 1;
}
int32_t GetVerticalMargin(uint32_t)
{
  return 1;
}
int32_t SendMessagesTo(uint32_t, char const*)
{
  return 1;
}
#ifndef WITHOUT_ConcatenateFiles
int32_t ConcatenateFiles(char const*, char const*, char const*)
{
  return 1;
}
#endif
}
