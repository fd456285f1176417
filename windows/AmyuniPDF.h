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
  int getPDFdrvActive() const { return m_active; }

  // The printer's name; set it before initAmyuni.
  void setDriverName(char const* name) { m_driverName = name ? name : ""; }
  XString getPrinterName() const { return m_driverName; }
  // A new print job on the printer (the device a QPainter draws the pages on); the caller ends the
  // painter and deletes the device, which completes the PDF file. Null when none can be made.
  QPagedPaintDevice* getPrinter();

  bool setDefaultFileName(char const* path);
  // Where the jobs of the system's print queue wait, apart from the jobs drawn in process; false
  // when the driver takes none.
  bool setSpoolFileName(char const* path);
  void setFontEmbedding(bool on);
  void setJPEGcompression(bool on, unsigned char level);
  void setMargins(unsigned char margin);
  bool getJPEGcompression();
  unsigned char getJPEGlevel();
  unsigned char getHorizontalMargin();
  unsigned char getVerticalMargin();
  // The driver's messages go to the windows of that window's class.
  void sendMessagesTo(WindowHandle const& window);
  // output becomes the pages of first followed by those of second; the library is loaded for it when
  // the driver was never set up.
  void concatenateFiles(char const* first, char const* second, char const* output);

  // Settings the object only keeps for its users.
  int getPDFPrint() const { return m_pdfPrint; }
  void setPDFPrint(int on) { m_pdfPrint = on; }
  int getPrintToPDF() const { return m_printToPDF; }
  void setPrintToPDF(int on) { m_printToPDF = on; }
  int getPostPDFToSite() const { return m_postPDFToSite; }
  void setPostPDFToSite(int on) { m_postPDFToSite = on; }

  // Always "C:/TMP/SCANNED.PDF".
  XString getPathName(char const* name, bool unused);
  void displayErrCode(char const* code);

private:
  // Binds every entry; false when one the driver cannot work without is missing.
  bool bindEntries();
  // Forgets every entry.
  void unbindEntries();

  decltype(&::ConcatenateFiles) m_concatenateFiles = nullptr;
  decltype(&::DriverInit) m_driverInit = nullptr;
  decltype(&::GetJPEGCompression) m_getJPEGCompression = nullptr;
  decltype(&::GetJPegLevel) m_getJPegLevel = nullptr;
  decltype(&::GetHorizontalMargin) m_getHorizontalMargin = nullptr;
  decltype(&::GetVerticalMargin) m_getVerticalMargin = nullptr;
  void* m_module = nullptr;
  int m_active = 0;
  decltype(&::DriverEnd) m_driverEnd = nullptr;
  decltype(&::PDFDriverInit) m_pdfDriverInit = nullptr;
  uint32_t m_driverHandle = 0;
  XString m_driverName;
  int m_printToPDF = 0;
  int m_postPDFToSite = 0;
  int m_pdfPrint = 1;
  decltype(&::SendMessagesTo) m_sendMessagesTo = nullptr;
  decltype(&::SetDefaultConfig) m_setDefaultConfig = nullptr;
  decltype(&::SetDefaultDirectory) m_setDefaultDirectory = nullptr;
  decltype(&::SetDefaultFileName) m_setDefaultFileName = nullptr;
  decltype(&::SetSpoolFileName) m_setSpoolFileName = nullptr;
  decltype(&::SetFileNameOptions) m_setFileNameOptions = nullptr;
  decltype(&::SetFontEmbedding) m_setFontEmbedding = nullptr;
  decltype(&::SetJPEGCompression) m_setJPEGCompression = nullptr;
  decltype(&::SetJPegLevel) m_setJPegLevel = nullptr;
  decltype(&::SetHorizontalMargin) m_setHorizontalMargin = nullptr;
  decltype(&::SetVerticalMargin) m_setVerticalMargin = nullptr;
};
