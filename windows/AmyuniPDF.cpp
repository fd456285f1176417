#include "windows/AmyuniPDF.h"

#include "utility/FileFP.h"
#include "utility/PLibrary.h"
#include "windows/HiddenWindow.h"
#include "windows/ModalQuestion.h"
#include "windows/WindowHandle.h"
#include "windows/WindowMarker.h"

#include <QObject>
#include <QString>

#include <dlfcn.h>

#include <string>

namespace
{

// Window class names the driver takes are at most this long.
constexpr size_t kMaxWindowClassLength = 63;

template <typename Entry>
void bind(void* module, char const* name, Entry& entry)
{
  entry = reinterpret_cast<Entry>(dlsym(module, name));
}

// The class of a window: a hidden window's own, a Qt window's class, or the class another process's
// marker names.
std::string classOf(WindowHandle const& window)
{
  if (HiddenWindow const* hidden = window.hiddenWindow())
    return hidden->className();
  if (QObject const* receiver = window.receiver())
    return receiver->metaObject()->className();
  for (WindowMarker::Entry const& entry : WindowMarker::othersWindows())
    if (!window.markerId().empty() && entry.id == window.markerId())
      return entry.className;
  return std::string();
}

// Loads the library beside the program, else from the library search path. It stays mapped after it
// is let go, as print jobs it made may outlive the driver.
void* loadLibrary(char const* name)
{
  XString const file = PLibrary::GetFileNameForLibrary(name);
  XString beside = FileFP::GetAppPath();
  FileFP::RemoveFilename(beside);
  FileFP::AddFilename(beside, file);
  int const mode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
  void* module = FileFP::DoesFileExist(beside) ? dlopen(beside, mode) : nullptr;
  return module ? module : dlopen(file, mode);
}

} // namespace

XString AmyuniPDF::MinterfaceLibrary("cdintf210.dll");

AmyuniPDF::~AmyuniPDF() = default;

int AmyuniPDF::initAmyuni()
{
  if (!module)
    module = loadLibrary(MinterfaceLibrary);
  if (!module) {
    displayErrCode("PDF_EM_FAILED_CDINTF");
    return 0;
  }
  if (!bindEntries()) {
    displayErrCode("PDF_EM_FAILED_INIT_PDFPROC");
    return 0;
  }
  driverHandle = pdfDriverInitProc(driverName);
  if (driverHandle != 0 && setFileNameOptionsProc(driverHandle, kFileNameOptions) != 0) {
    active = 1;
    return 1;
  }
  displayErrCode("PDF_EM_FAILED_INIT_PRINTER");
  return 0;
}

bool AmyuniPDF::bindEntries()
{
  bind(module, "ConcatenateFiles", concatenateFilesProc);
  bind(module, "PDFDriverInit", pdfDriverInitProc);
  bind(module, "DriverInit", driverInitProc);
  bind(module, "GetJPEGCompression", getJPEGCompressionProc);
  bind(module, "GetJPegLevel", getJPegLevelProc);
  bind(module, "GetHorizontalMargin", getHorizontalMarginProc);
  bind(module, "GetVerticalMargin", getVerticalMarginProc);
  bind(module, "DriverEnd", driverEndProc);
  bind(module, "SendMessagesTo", sendMessagesToProc);
  bind(module, "SetDefaultConfig", setDefaultConfigProc);
  bind(module, "SetDefaultDirectory", setDefaultDirectoryProc);
  bind(module, "SetDefaultFileName", setDefaultFileNameProc);
  bind(module, "SetFileNameOptions", setFileNameOptionsProc);
  bind(module, "SetFontEmbedding", setFontEmbeddingProc);
  bind(module, "SetJPEGCompression", setJPEGCompressionProc);
  bind(module, "SetJPegLevel", setJPegLevelProc);
  bind(module, "SetHorizontalMargin", setHorizontalMarginProc);
  bind(module, "SetVerticalMargin", setVerticalMarginProc);
  // Joining files, the message window and storing the settings are not needed to print.
  return pdfDriverInitProc && driverInitProc && getJPEGCompressionProc && getJPegLevelProc && getHorizontalMarginProc &&
         getVerticalMarginProc && driverEndProc && setDefaultDirectoryProc && setDefaultFileNameProc &&
         setFileNameOptionsProc && setFontEmbeddingProc && setJPEGCompressionProc && setJPegLevelProc &&
         setHorizontalMarginProc && setVerticalMarginProc;
}

void AmyuniPDF::unbindEntries()
{
  concatenateFilesProc = nullptr;
  driverInitProc = nullptr;
  getJPEGCompressionProc = nullptr;
  getJPegLevelProc = nullptr;
  getHorizontalMarginProc = nullptr;
  getVerticalMarginProc = nullptr;
  driverEndProc = nullptr;
  pdfDriverInitProc = nullptr;
  sendMessagesToProc = nullptr;
  setDefaultConfigProc = nullptr;
  setDefaultDirectoryProc = nullptr;
  setDefaultFileNameProc = nullptr;
  setFileNameOptionsProc = nullptr;
  setFontEmbeddingProc = nullptr;
  setJPEGCompressionProc = nullptr;
  setJPegLevelProc = nullptr;
  setHorizontalMarginProc = nullptr;
  setVerticalMarginProc = nullptr;
}

void AmyuniPDF::releaseDriver()
{
  driverHandle = 0;
  if (!module || dlclose(module) != 0)
    displayErrCode("Failed to FreeLibrary for PDF printer driver");
  // Nothing of the library may be called once it is let go.
  module = nullptr;
  unbindEntries();
  active = 0;
}

QPagedPaintDevice* AmyuniPDF::getPrinter()
{
  auto const createDC = module ? reinterpret_cast<decltype(&::CreateDCA)>(dlsym(module, "CreateDCA")) : nullptr;
  QPagedPaintDevice* printer = createDC ? createDC("WINSPOOL", driverName, nullptr, nullptr) : nullptr;
  if (!printer)
    displayErrCode("PDF_EM_FAILED_DC");
  return printer;
}

bool AmyuniPDF::setDefaultFileName(char const* path)
{
  return setDefaultFileNameProc && setDefaultFileNameProc(driverHandle, path) != 0;
}

void AmyuniPDF::setFontEmbedding(bool on)
{
  if (setFontEmbeddingProc)
    setFontEmbeddingProc(driverHandle, on ? 1 : 0);
  if (setDefaultConfigProc)
    setDefaultConfigProc(driverHandle);
}

void AmyuniPDF::setJPEGcompression(bool on, unsigned char level)
{
  if (setJPEGCompressionProc)
    setJPEGCompressionProc(driverHandle, on ? 1 : 0);
  if (setJPegLevelProc)
    setJPegLevelProc(driverHandle, level);
  if (setDefaultConfigProc)
    setDefaultConfigProc(driverHandle);
}

void AmyuniPDF::setMargins(unsigned char margin)
{
  if (setHorizontalMarginProc)
    setHorizontalMarginProc(driverHandle, margin);
  if (setVerticalMarginProc)
    setVerticalMarginProc(driverHandle, margin);
  if (setDefaultConfigProc)
    setDefaultConfigProc(driverHandle);
}

bool AmyuniPDF::getJPEGcompression()
{
  return getJPEGCompressionProc && static_cast<unsigned char>(getJPEGCompressionProc(driverHandle)) != 0;
}

unsigned char AmyuniPDF::getJPEGlevel()
{
  return getJPegLevelProc ? static_cast<unsigned char>(getJPegLevelProc(driverHandle)) : 0;
}

unsigned char AmyuniPDF::getHorizontalMargin()
{
  return getHorizontalMarginProc ? static_cast<unsigned char>(getHorizontalMarginProc(driverHandle)) : 0;
}

unsigned char AmyuniPDF::getVerticalMargin()
{
  return getVerticalMarginProc ? static_cast<unsigned char>(getVerticalMarginProc(driverHandle)) : 0;
}

void AmyuniPDF::sendMessagesTo(WindowHandle const& window)
{
  std::string windowClass = classOf(window);
  if (windowClass.size() > kMaxWindowClassLength)
    windowClass.resize(kMaxWindowClassLength);
  if (sendMessagesToProc)
    sendMessagesToProc(driverHandle, windowClass.c_str());
}

void AmyuniPDF::concatenateFiles(char const* first, char const* second, char const* output)
{
  if (concatenateFilesProc)
    concatenateFilesProc(first, second, output);
}

XString AmyuniPDF::getPathName(char const*, bool)
{
  return XString("C:/TMP/SCANNED.PDF");
}

void AmyuniPDF::displayErrCode(char const* code)
{
  ModalQuestion question;
  question.icon = QMessageBox::Warning;
  question.caption = QString::fromUtf8(code ? code : "");
  question.text = QStringLiteral("Oops");
  question.buttons = QMessageBox::Ok;
  ModalQuestion::Ask(question);
}
