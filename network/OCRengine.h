#pragma once
#include "utility/XString.h"

#include <cstdint>

class XStringList;

// Reads the text of a scanned page image with an outside OCR program, and can work out the page's
// rotation and skew. The primary engine is a commercial OCR program; without it the image is
// converted with "pngtopnm" and read with "ocrad". Programs get their arguments as a vector, never
// through a shell, and every run works in a new private folder of the user's temporary folder, so
// runs may overlap.
class OCRengine
{
public:
  // The primary engine's program; its presence at construction chooses the engine.
  static XString MprimaryEngine;
  static char const* const kConverter;
  static char const* const kFallbackEngine;
  // What the engine writes to its log when its time-out ended it.
  static char const* const kTimeoutAnnounced;
  static char const* const kTerminated;

  OCRengine();
  OCRengine(OCRengine const&) = default;
  OCRengine& operator=(OCRengine const&) = default;
  virtual ~OCRengine();

  // With automatic orientation, also work out the rotation the engine chose.
  void captureRotation(bool on) { captureRotationOn = on; }
  // Also work out the page's skew.
  void captureSkew(bool on) { captureSkewOn = on; }
  // Seconds handed to the primary engine; 0 for none.
  void setTimeout(unsigned long seconds) { timeout = static_cast<uint32_t>(seconds); }
  // Degrees (0, 90, 180 or 270) and degrees, from the last recognition that worked them out.
  unsigned short getRotation() const { return rotation; }
  double getSkew() const { return skew; }

  // The text of the image; false when the engine timed out. Throws XException with the engine's
  // log when the engine fails.
  bool ocr(char const* imagePath, XString& text);

protected:
  // One engine run; rotation in degrees, negative for automatic orientation; xdoc asks for the
  // engine's document format. False when the engine timed out; throws XException with the log
  // when it failed otherwise.
  bool runEngine(char const* imagePath, XString& text, short rotation, bool xdoc);
  // The recognition program's arguments, program first. Without the primary engine it reads the
  // converted image in workFolder (convertedImagePath).
  XStringList getCmdLine(char const* imagePath, short rotation, bool xdoc, char const* outputPath,
                         char const* workFolder) const;
  // Where the image converted for the fallback engine goes: its file name with "ppm" in workFolder.
  static XString convertedImagePath(char const* imagePath, char const* workFolder);
  // The engine's log shows both time-out messages.
  static bool didTimeoutOccur(char const* log);
  // The fixed angle whose recognition comes closest to the automatically oriented text.
  void deduceRotation(char const* imagePath, XString const& text);
  // From the sixth field of the first "[p;" record of the engine's document format.
  void deduceSkew(char const* imagePath);

private:
  // Runs one program with its standard output and errors appended to log; true on exit status 0.
  static bool runLogged(XStringList const& arguments, Buffer& log);

  bool captureRotationOn = false;
  bool captureSkewOn = false;
  uint16_t rotation = 0;
  double skew = 0;
  uint32_t timeout = 0;
  bool primaryEngine;
};
