#pragma once
#include "platform/pdfdriver/cdintf.h"
#include "utility/XString.h"

#include <cstdint>

class QPagedPaintDevice;
class WindowHandle;

// Drives the PDF printer through its driver's interface library, which is loaded at run time by name
// and whose functions are looked up by name. Failures are shown to the user at once (a box with the
// text "Oops" and the failure code as its caption) and reported by the results; nothing throws. A
// function the library lacks is not called.
class AmyuniPDF
{
public:
  // The interface library: "name.dll" stands for libname.so, looked for beside the program first,
  // then on the library search path.
  static XString MinterfaceLibrary;
  // The file-name options handed to the driver.
  static constexpr int32_t kFileNameOptions = 131107;

  AmyuniPDF() = default;
  AmyuniPDF(AmyuniPDF const&) = default;
  AmyuniPDF& operator=(AmyuniPDF const&) = default;
  // Releases nothing of the driver.
  virtual ~AmyuniPDF();

  // Loads the library, binds its functions and sets the driver of the printer up; 1 on success.
  int initAmyuni();
  // Forgets the driver and lets the library go; a later call needs initAmyuni again.
  void releaseDriver();
  int getPDFdrvActive() const { return active; }

  // The printer's name; set it before initAmyuni.
  void setDriverName(char const* name) { driverName = name ? name : ""; }
  XString getPrinterName() const { return driverName; }
  // A new print job on the printer (the device a QPainter draws the pages on); the caller ends the
  // painter and deletes the device, which completes the PDF file. Null when none can be made.
  QPagedPaintDevice* getPrinter();

  bool setDefaultFileName(char const* path);
  void setFontEmbedding(bool on);
  void setJPEGcompression(bool on, unsigned char level);
  void setMargins(unsigned char margin);
  bool getJPEGcompression();
  unsigned char getJPEGlevel();
  unsigned char getHorizontalMargin();
  unsigned char getVerticalMargin();
  // The driver's messages go to the windows of that window's class.
  void sendMessagesTo(WindowHandle const& window);
  // output becomes the pages of first followed by those of second.
  void concatenateFiles(char const* first, char const* second, char const* output);

  // Settings the object only keeps for its users.
  int getPDFPrint() const { return pdfPrint; }
  void setPDFPrint(int on) { pdfPrint = on; }
  int getPrintToPDF() const { return printToPDF; }
  void setPrintToPDF(int on) { printToPDF = on; }
  int getPostPDFToSite() const { return postPDFToSite; }
  void setPostPDFToSite(int on) { postPDFToSite = on; }

  // Always "C:/TMP/SCANNED.PDF".
  XString getPathName(char const* name, bool unused);
  void displayErrCode(char const* code);

private:
  // Binds every entry; false when one the driver cannot work without is missing.
  bool bindEntries();
  // Forgets every entry.
  void unbindEntries();

  decltype(&::ConcatenateFiles) concatenateFilesProc = nullptr;
  decltype(&::DriverInit) driverInitProc = nullptr;
  decltype(&::GetJPEGCompression) getJPEGCompressionProc = nullptr;
  decltype(&::GetJPegLevel) getJPegLevelProc = nullptr;
  decltype(&::GetHorizontalMargin) getHorizontalMarginProc = nullptr;
  decltype(&::GetVerticalMargin) getVerticalMarginProc = nullptr;
  void* module = nullptr;
  int active = 0;
  decltype(&::DriverEnd) driverEndProc = nullptr;
  decltype(&::PDFDriverInit) pdfDriverInitProc = nullptr;
  uint32_t driverHandle = 0;
  XString driverName;
  int printToPDF = 0;
  int postPDFToSite = 0;
  int pdfPrint = 1;
  decltype(&::SendMessagesTo) sendMessagesToProc = nullptr;
  decltype(&::SetDefaultConfig) setDefaultConfigProc = nullptr;
  decltype(&::SetDefaultDirectory) setDefaultDirectoryProc = nullptr;
  decltype(&::SetDefaultFileName) setDefaultFileNameProc = nullptr;
  decltype(&::SetFileNameOptions) setFileNameOptionsProc = nullptr;
  decltype(&::SetFontEmbedding) setFontEmbeddingProc = nullptr;
  decltype(&::SetJPEGCompression) setJPEGCompressionProc = nullptr;
  decltype(&::SetJPegLevel) setJPegLevelProc = nullptr;
  decltype(&::SetHorizontalMargin) setHorizontalMarginProc = nullptr;
  decltype(&::SetVerticalMargin) setVerticalMarginProc = nullptr;
};
