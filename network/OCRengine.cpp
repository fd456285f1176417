/*
 * Recognizes the text of an image by running an external program in a temporary folder and reading
 * back the file it writes. If the primary engine is not installed, the image is first converted
 * and given to the fallback engine. ocr makes the main run; depending on the capture switches,
 * further runs of the same image then estimate its rotation and skew, so one call can start the
 * engine several times. A time-out is reported as false, other failures of a run as an XException
 * carrying the collected log.
 */
#include "network/OCRengine.h"

#include "utility/FileFP.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XMath.h"
#include "utility/XProcess.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Index words below this count are too few to compare orientations by.
constexpr uint32_t kMinWordsForRotation = 10;
constexpr uint32_t kWordBuckets = 127;
constexpr short kAutomaticOrientation = -1;

// The bytes as text, up to the first zero byte.
XString textOf(Buffer const& bytes)
{
  XString text;
  text.copyString(bytes.getConst(), bytes.getCapacity());
  return text;
}

// A new folder of the run's own in the user's temporary folder: its name there.
XString newWorkFolderName()
{
  XString pattern(FileFP::GetTempDirName());
  pattern << "OCRengine_XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable copy, terminator included.
  std::vector<char> path(pattern.getConst(), pattern.getConst() + pattern.getLength() + 1);
  if (!mkdtemp(path.data()))
    throw XException("Cannot make a working folder for the OCR engine in \"") << FileFP::GetTempDirName().getConst()
                                                                                << "\".";
  return XString(FileFP::FindFilename(path.data()));
}

} // namespace

XString OCRengine::MprimaryEngine("/opt/Vividata/bin/ocrxtr");
char const* const OCRengine::kConverter = "pngtopnm";
char const* const OCRengine::kFallbackEngine = "ocrad";
char const* const OCRengine::kTimeoutAnnounced = "Using a timeout of ";
char const* const OCRengine::kTerminated = "SigTermHandler::Received signal 15. Exiting";

// The engine is chosen once, here; installing the primary one later does not affect an existing
// object.
OCRengine::OCRengine() : primaryEngine(FileFP::DoesFileExist(MprimaryEngine)) {}

OCRengine::~OCRengine() = default;

bool OCRengine::ocr(char const* imagePath, XString& text)
{
  if (!runEngine(imagePath, text, kAutomaticOrientation, false))
    return false;
  if (captureSkewOn)
    deduceSkew(imagePath);
  return true;
}

// Appends what the program printed to log, whether it succeeded or not, because runEngine searches
// that log for a time-out and throws it as the error text.
bool OCRengine::runLogged(XStringList const& arguments, Buffer& log)
{
  Buffer output;
  int const status = XProcess::Run(arguments, &output, true);
  log.append(reinterpret_cast<unsigned char const*>(output.getConst()), output.getCapacity());
  // A program that could not be started prints nothing; without this note the exception would have
  // an empty message.
  if (status < 0 && output.getCapacity() == 0) {
    XString note("The OCR program \"");
    note << arguments.getFirst() << "\" could not be run.\n";
    log.append(reinterpret_cast<unsigned char const*>(note.getConst()), note.getLength());
  }
  return status == 0;
}

// Makes one engine run; angle -1 leaves the orientation to the engine. It calls itself through
// deduceRotation, whose runs pass an angle of 0 or more and so cannot start another round.
bool OCRengine::runEngine(char const* imagePath, XString& text, short angle, bool xdoc)
{
  TempDir const work(newWorkFolderName(), false);
  XString outputPath(work.getPath());
  FileFP::AddFilename(outputPath, "output.txt");
  Buffer log;
  bool ran = true;
  if (!primaryEngine) {
    Buffer converted;
    // The converter's output is collected in memory, then stored under the name that getCmdLine
    // works out again for the fallback engine.
    ran = XProcess::Run(XStringList(kConverter, XProcess::AsPathArgument(imagePath).getConst()), &converted) == 0;
    if (ran)
      FileFP::WriteToFile(convertedImagePath(imagePath, work.getPath()), converted, true);
    else {
      XString note("The image \"");
      note << (imagePath ? imagePath : "") << "\" could not be converted with " << kConverter << ".\n";
      log.append(reinterpret_cast<unsigned char const*>(note.getConst()), note.getLength());
    }
  }
  if (ran)
    ran = runLogged(getCmdLine(imagePath, angle, xdoc, outputPath, work.getPath()), log);
  XString const logText = textOf(log);
  // Tested before ran, since a run stopped by its time-out may also count as failed and would
  // throw instead. The caller's text is left unchanged.
  if (didTimeoutOccur(logText))
    return false;
  if (!ran)
    throw XException(logText);
  Buffer output;
  FileFP::ReadFromFile(outputPath, output, true);
  text = textOf(output);
  // Very short texts are left out, as a few chance matches would decide the angle.
  if (captureRotationOn && angle < 0 && !xdoc) {
    XString2XStringMap words(kWordBuckets);
    words.getIndexWordsFrom(text);
    if (words.getCount() >= kMinWordsForRotation)
      deduceRotation(imagePath, text);
  }
  return true;
}

XStringList OCRengine::getCmdLine(char const* imagePath, short angle, bool xdoc, char const* outputPath,
                                  char const* workFolder) const
{
  XStringList arguments;
  // The fallback engine gets only the output and the converted image: angle, xdoc and timeout have
  // no effect on it.
  if (!primaryEngine) {
    arguments.addLast(kFallbackEngine);
    arguments.addLast("-o");
    arguments.addLast(outputPath);
    arguments.addLast(convertedImagePath(imagePath, workFolder));
    return arguments;
  }
  arguments.addLast(MprimaryEngine);
  // A fixed angle needs the engine's own turning switched off, or it could undo the rotation under
  // test. For 90 the options end in "-rotate=90".
  if (angle >= 0) {
    arguments.addLast("-auto_flip=N");
    arguments.addLast("-auto_orient=N");
    XString rotate("-rotate=");
    rotate << int32_t(angle);
    arguments.addLast(rotate);
  }
  if (xdoc)
    arguments.addLast("-out_text_format=xdoc");
  if (timeout > 0) {
    XString option("-timeout=");
    option << timeout;
    arguments.addLast(option);
  }
  arguments.addLast("-overwrite=y");
  XString output("-out_text_name=");
  output << (outputPath ? outputPath : "");
  arguments.addLast(output);
  arguments.addLast(XProcess::AsPathArgument(imagePath));
  return arguments;
}

// Keeps the image's file name but moves it to the work folder: "/scans/page.png" with "/tmp/w"
// gives "/tmp/w/page.ppm". The conversion and the command line both depend on getting the same
// path here.
XString OCRengine::convertedImagePath(char const* imagePath, char const* workFolder)
{
  XString path(workFolder);
  FileFP::AddFilename(path, FileFP::FindFilename(imagePath ? imagePath : ""));
  FileFP::SetExtension(path, "ppm");
  return path;
}

bool OCRengine::didTimeoutOccur(char const* log)
{
  // Both messages are required: the first alone only says that a limit was set, the second alone
  // that something ended the program.
  return log && strstr(log, kTimeoutAnnounced) && strstr(log, kTerminated);
}

// Runs the image at four fixed angles and keeps the one whose output lacks the fewest index words
// of the automatic run. If 0, 90, 180 and 270 miss 35, 3, 36 and 38 words, rotation becomes 90. A
// tie keeps the earlier angle.
void OCRengine::deduceRotation(char const* imagePath, XString const& text)
{
  uint32_t fewestMissed = UINT32_MAX;
  uint16_t closest = 0;
  for (short const angle : {0, 90, 180, 270}) {
    XString run;
    runEngine(imagePath, run, angle, false);
    // Filled anew for each angle, because the subtraction below uses it up.
    XString2XStringMap missed(kWordBuckets);
    missed.getIndexWordsFrom(text);
    XString2XStringMap produced(kWordBuckets);
    produced.getIndexWordsFrom(run);
    produced.subtractFrom(missed);
    if (missed.getCount() < fewestMissed) {
      fewestMissed = missed.getCount();
      closest = static_cast<uint16_t>(angle);
    }
  }
  rotation = closest;
}

void OCRengine::deduceSkew(char const* imagePath)
{
  XString document;
  runEngine(imagePath, document, kAutomaticOrientation, true);
  char const* text = document.getConst();
  char const* record = strstr(text, "[p;");
  // Looks for a record at the start of a line, after a line break. Testing for the start of the
  // text first keeps record[-1] inside the string; a match there is passed over.
  while (record && (record == text || (record[-1] != '\n' && record[-1] != '\r')))
    record = strstr(record + 1, "[p;");
  long number = 0;
  if (record) {
    XString const fields = XString(record + 3).getStringBetween(nullptr, "]");
    XStringList pieces;
    pieces.split(fields, ';');
    number = atol(pieces.getAtIndex(5));
  }
  // The field is used as the reciprocal of the sine: 100 gives asin(0.01), about 0.57 degrees, and
  // -100 the same to the other side. A whole number other than 0 keeps the quotient within -1 to
  // 1, as asin needs. A zero, or no record at all, gives 90.
  skew = number != 0 ? XMath::Rad2Deg(std::asin(1.0 / double(number))) : 90.0;
}
