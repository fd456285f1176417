#pragma once
// One scanner reached through SANE, open for the length of one scan: SANE is started when the
// device opens and ended when it closes, so no state of a backend lives on between scans.
#include <QImage>
#include <QString>

#include <sane/sane.h>

#include <atomic>

class SaneDevice
{
public:
  SaneDevice() = default;
  SaneDevice(SaneDevice const&) = delete;
  SaneDevice& operator=(SaneDevice const&) = delete;
  ~SaneDevice();

  // Opens the named device, or the first that SANE finds when the name is empty. False with
  // getError() set when SANE cannot start, finds no device or cannot open it.
  bool open(QString const& name);
  // Chooses the scan source by its name ("Flatbed", "Automatic Document Feeder"); false with
  // getError() set when the device has no such source.
  bool setSource(QString const& source);
  // The source in use names a document feeder, which delivers pages until it is empty.
  bool isFeeder() const;

  // Scans one page. SANE_STATUS_GOOD with the image, else the status (SANE_STATUS_NO_DOCS when the
  // feeder is empty, SANE_STATUS_CANCELLED when the scan was cancelled at the device) with
  // getError() set.
  SANE_Status scanPage(QImage& page);
  // Stops a scan under way from another thread (a read blocked at the device returns) and every
  // page after it: scanPage then returns SANE_STATUS_CANCELLED. Only while the device is open.
  void cancel();

  // The resolution of the last page, in dots per inch, horizontally and vertically.
  unsigned long getXResolution() const { return xResolution; }
  unsigned long getYResolution() const { return yResolution; }
  QString const& getError() const { return error; }

private:
  // The option's number, or -1 when the device has none of that name.
  SANE_Int findOption(char const* name) const;
  QString getStringOption(char const* name) const;
  // A resolution option as whole dots per inch; 0 when the device has none.
  unsigned long getResolution(char const* name) const;
  SANE_Status fail(char const* what, SANE_Status status);

  bool started = false;
  std::atomic<bool> cancelled{false};
  SANE_Handle handle = nullptr;
  unsigned long xResolution = 0;
  unsigned long yResolution = 0;
  QString error;
};
