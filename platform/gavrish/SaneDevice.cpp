/*
 * Drives one scanner through SANE, from starting the library to an image in memory. A successful
 * open() must come first, because the option and scanning calls use the handle unchecked;
 * setSource() may follow, then scanPage() once per page. scanPage() gathers the raw frames and
 * makePage() turns them into a QImage, with readSample() reducing samples to eight bits where rows
 * are not copied whole. Failures pass through fail(), which keeps the text for getError() and
 * hands back the status. cancel() sets an atomic flag that scanPage() checks before a page and
 * while reading it.
 */
#include "platform/gavrish/SaneDevice.h"

#include <QByteArray>

#include <sane/saneopts.h>

#include <cstring>

namespace {

// One sample scaled to 0..255. In a grey line-art frame a set bit is black.
int readSample(uchar const* line, int index, int depth, bool inkBits)
{
  if (depth == 1)
  {
    // The leftmost pixel is the highest bit: index 10 is byte 1, shifted right by 5.
    bool set = (line[index >> 3] >> (7 - (index & 7))) & 1;
    return set != inkBits ? 255 : 0;
  }
  if (depth == 16)
  {
    // memcpy because the sample may lie at an odd address; the value is in the machine's byte
    // order, and its high byte is kept, so 0x1234 gives 0x12.
    uint16_t sample;
    std::memcpy(&sample, line + 2 * index, sizeof sample);
    return sample >> 8;
  }
  return line[index];
}

// The page of the frames read: one grey or colour frame, or a red, a green and a blue one.
QImage makePage(QByteArray const frames[3], bool colour, SANE_Parameters const& p, bool separatePlanes)
{
  // Counts the lines that really arrived, dropping a partial last one: 1050 bytes at 100 a line
  // make 10. The announced count can only lower this, and a negative one, SANE's sign for an
  // unknown length, is passed over.
  int lines = p.bytes_per_line > 0 ? int(frames[0].size() / p.bytes_per_line) : 0;
  if (p.lines >= 0 && p.lines < lines)
    lines = p.lines;
  if (lines <= 0 || p.pixels_per_line <= 0)
    return QImage();
  // The first plane set the line count, so a shorter green or blue plane would be read past its
  // end below.
  for (int c = 1; separatePlanes && c < 3; ++c)
    if (frames[c].size() / p.bytes_per_line < lines)
      return QImage();
  QImage::Format format = colour ? QImage::Format_RGB888
                                 : (p.depth == 1 ? QImage::Format_Mono : QImage::Format_Grayscale8);
  QImage page(p.pixels_per_line, lines, format);
  if (page.isNull())
    return page;
  if (format == QImage::Format_Mono)
  {
    // Index 1 is black, as in SANE's grey one-bit frames, so the bits can be copied unchanged.
    page.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    int bytes = (p.pixels_per_line + 7) / 8;
    // Copied row by row, since QImage pads its rows to its own alignment and the device's
    // bytes_per_line may differ.
    for (int y = 0; y < lines; ++y)
      std::memcpy(page.scanLine(y), frames[0].constData() + qsizetype(y) * p.bytes_per_line, bytes);
    return page;
  }
  int channels = colour ? 3 : 1;
  for (int y = 0; y < lines; ++y)
  {
    uchar* out = page.scanLine(y);
    for (int c = 0; c < channels; ++c)
    {
      QByteArray const& frame = frames[separatePlanes ? c : 0];
      auto line = reinterpret_cast<uchar const*>(frame.constData()) + qsizetype(y) * p.bytes_per_line;
      // For green (c = 1) at x = 2, an interleaved frame is read at sample 7, a separate plane at
      // sample 2; both go to byte 7 of the output row.
      for (int x = 0; x < p.pixels_per_line; ++x)
        out[x * channels + c] = uchar(readSample(line, separatePlanes ? x : x * channels + c, p.depth, !colour));
    }
  }
  return page;
}

} // namespace

SaneDevice::~SaneDevice()
{
  // The handle is closed before SANE ends, since sane_exit makes handles invalid. Each step runs
  // only if its counterpart in open() succeeded.
  if (handle)
  {
    sane_cancel(handle);
    sane_close(handle);
  }
  if (started)
    sane_exit();
}

// Handing the status back lets scanPage() return it directly, while the bool methods drop it with
// a comma: "return fail(...), false".
SANE_Status SaneDevice::fail(char const* what, SANE_Status status)
{
  error = QString::fromUtf8(what) + ": " + QString::fromUtf8(sane_strstatus(status));
  return status;
}

bool SaneDevice::open(QString const& name)
{
  SANE_Int version = 0;
  SANE_Status status = sane_init(&version, nullptr);
  if (status != SANE_STATUS_GOOD)
    return fail("Cannot start SANE", status), false;
  started = true;
  QByteArray deviceName = name.toUtf8();
  if (deviceName.isEmpty())
  {
    SANE_Device const** devices = nullptr;
    // SANE_FALSE asks for scanners on the network too, not only local ones.
    status = sane_get_devices(&devices, SANE_FALSE);
    if (status != SANE_STATUS_GOOD)
      return fail("Cannot list the scanners", status), false;
    if (!devices || !devices[0])
    {
      error = "No scanner found";
      return false;
    }
    // Copies the name, as the device list belongs to SANE.
    deviceName = devices[0]->name;
  }
  status = sane_open(deviceName.constData(), &handle);
  if (status != SANE_STATUS_GOOD)
  {
    // Keeps the destructor from closing a device that never opened.
    handle = nullptr;
    return fail(("Cannot open the scanner \"" + deviceName + "\"").constData(), status), false;
  }
  return true;
}

SANE_Int SaneDevice::findOption(char const* name) const
{
  // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
  // end. An inactive option counts as missing, since its value cannot be used.
  for (SANE_Int i = 1;; ++i)
  {
    SANE_Option_Descriptor const* option = sane_get_option_descriptor(handle, i);
    if (!option)
      return -1;
    if (option->name && std::strcmp(option->name, name) == 0 && SANE_OPTION_IS_ACTIVE(option->cap))
      return i;
  }
}

QString SaneDevice::getStringOption(char const* name) const
{
  SANE_Int i = findOption(name);
  if (i < 0)
    return QString();
  SANE_Option_Descriptor const* option = sane_get_option_descriptor(handle, i);
  if (option->type != SANE_TYPE_STRING || option->size <= 0)
    return QString();
  // A SANE string option's size includes the closing zero, so the buffer holds the longest value.
  QByteArray value(option->size, '\0');
  if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
    return QString();
  return QString::fromUtf8(value.constData());
}

unsigned long SaneDevice::getResolution(char const* name) const
{
  SANE_Int i = findOption(name);
  if (i < 0)
    return 0;
  SANE_Option_Descriptor const* option = sane_get_option_descriptor(handle, i);
  // An option of several words would overrun the single word read below.
  if ((option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED) || option->size != sizeof(SANE_Word))
    return 0;
  SANE_Word value = 0;
  if (sane_control_option(handle, i, SANE_ACTION_GET_VALUE, &value, nullptr) != SANE_STATUS_GOOD)
    return 0;
  // Fixed-point values are converted first, then rounded to the nearest whole number: 299.7
  // becomes 300.
  double dpi = option->type == SANE_TYPE_FIXED ? SANE_UNFIX(value) : value;
  return dpi > 0 ? static_cast<unsigned long>(dpi + 0.5) : 0;
}

bool SaneDevice::setSource(QString const& source)
{
  SANE_Int i = findOption(SANE_NAME_SCAN_SOURCE);
  if (i < 0)
  {
    error = "The scanner has no choice of source";
    return false;
  }
  QByteArray value = source.toUtf8();
  SANE_Option_Descriptor const* option = sane_get_option_descriptor(handle, i);
  // The size counts the closing zero, so a size of 8 takes "Flatbed" with its 7 letters but
  // nothing longer.
  if (option->type != SANE_TYPE_STRING || value.size() >= option->size)
  {
    error = "The scanner has no source \"" + source + "\"";
    return false;
  }
  // Filled to the option's full size, because a backend may write the value it settled on back
  // into this buffer.
  value.resize(option->size, '\0');
  SANE_Status status = sane_control_option(handle, i, SANE_ACTION_SET_VALUE, value.data(), nullptr);
  if (status != SANE_STATUS_GOOD)
    return fail(("Cannot choose the source \"" + source.toUtf8() + "\"").constData(), status), false;
  return true;
}

bool SaneDevice::isFeeder() const
{
  // Asks the device for its current source, so this holds even when setSource() was never called;
  // without such an option the text is empty and the answer false.
  QString source = getStringOption(SANE_NAME_SCAN_SOURCE);
  return source.contains("Feeder", Qt::CaseInsensitive) || source.contains("ADF", Qt::CaseInsensitive);
}

void SaneDevice::cancel()
{
  // Set before sane_cancel, so that a read which returns because of the cancel already finds the
  // flag. It is never reset: the object scans no more.
  cancelled = true;
  sane_cancel(handle);
}

SANE_Status SaneDevice::scanPage(QImage& page)
{
  page = QImage();
  if (cancelled)
    return fail("The scan was stopped", SANE_STATUS_CANCELLED);
  QByteArray frames[3];
  SANE_Parameters p{};
  bool colour = false;
  bool separatePlanes = false;
  do
  {
    // One pass per frame: a scanner that sends red, green and blue separately needs three starts
    // for one page. An empty feeder's status leaves here unchanged, which the caller relies on to
    // recognise the end.
    SANE_Status status = sane_start(handle);
    if (status != SANE_STATUS_GOOD)
      return fail("The scan did not start", status);
    // Asked after the start, because before it SANE gives only an estimate.
    status = sane_get_parameters(handle, &p);
    if (status != SANE_STATUS_GOOD)
      return sane_cancel(handle), fail("The scan has no parameters", status);
    if (p.depth != 1 && p.depth != 8 && p.depth != 16)
      return sane_cancel(handle), fail("The scan's depth is not supported", SANE_STATUS_UNSUPPORTED);
    int plane = p.format == SANE_FRAME_GREEN ? 1 : p.format == SANE_FRAME_BLUE ? 2 : 0;
    colour = p.format != SANE_FRAME_GRAY;
    separatePlanes = separatePlanes || (p.format != SANE_FRAME_GRAY && p.format != SANE_FRAME_RGB);
    QByteArray& frame = frames[plane];
    frame.clear();
    SANE_Byte buffer[65536];
    for (;;)
    {
      SANE_Int length = 0;
      status = sane_read(handle, buffer, sizeof buffer, &length);
      if (status == SANE_STATUS_EOF)
        break;
      // A read can still deliver data after a cancel; without this check the page would go on.
      if (status == SANE_STATUS_GOOD && cancelled)
        status = SANE_STATUS_CANCELLED;
      if (status != SANE_STATUS_GOOD)
        return sane_cancel(handle), fail("The scan failed", status);
      frame.append(reinterpret_cast<char const*>(buffer), length);
    }
  } while (!p.last_frame);
  // The last frame's parameters serve for all planes. No sane_cancel follows a good page, so the
  // next sane_start can go on with the feeder's next sheet.
  page = makePage(frames, colour, p, separatePlanes);
  if (page.isNull())
    return fail("The scanner delivered no image", SANE_STATUS_IO_ERROR);
  xResolution = getResolution(SANE_NAME_SCAN_X_RESOLUTION);
  yResolution = getResolution(SANE_NAME_SCAN_Y_RESOLUTION);
  // Fills whichever axis has no option of its own: a device with only the common resolution, at
  // 300, reports 300 for both.
  unsigned long both = getResolution(SANE_NAME_SCAN_RESOLUTION);
  if (!xResolution)
    xResolution = both;
  if (!yResolution)
    yResolution = both;
  return SANE_STATUS_GOOD;
}
