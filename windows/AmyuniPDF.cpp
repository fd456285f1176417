#include "windows/AmyuniPDF.h"

#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/PLibrary.h"
#include "windows/HiddenWindow.h"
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
  if (!m_module)
    m_module = loadLibrary(MinterfaceLibrary);
  if (!m_module) {
    displayErrCode("PDF_EM_FAILED_CDINTF");
    return 0;
  }
  if (!bindEntries()) {
    displayErrCode("PDF_EM_FAILED_INIT_PDFPROC");
    return 0;
  }
  m_driverHandle = m_pdfDriverInit(m_driverName);
  if (m_driverHandle != 0 && m_setFileNameOptions(m_driverHandle, kFileNameOptions) != 0) {
    m_active = 1;
    return 1;
  }
  displayErrCode("PDF_EM_FAILED_INIT_PRINTER");
  return 0;
}

bool AmyuniPDF::bindEntries()
{
  bind(m_module, "ConcatenateFiles", m_concatenateFiles);
  bind(m_module, "PDFDriverInit", m_pdfDriverInit);
  bind(m_module, "DriverInit", m_driverInit);
  bind(m_module, "GetJPEGCompression", m_getJPEGCompression);
  bind(m_module, "GetJPegLevel", m_getJPegLevel);
  bind(m_module, "GetHorizontalMargin", m_getHorizontalMargin);
  bind(m_module, "GetVerticalMargin", m_getVerticalMargin);
  bind(m_module, "DriverEnd", m_driverEnd);
  bind(m_module, "SendMessagesTo", m_sendMessagesTo);
  bind(m_module, "SetDefaultConfig", m_setDefaultConfig);
  bind(m_module, "SetDefaultDirectory", m_setDefaultDirectory);
  bind(m_module, "SetDefaultFileName", m_setDefaultFileName);
  bind(m_module, "SetSpoolFileName", m_setSpoolFileName);
  bind(m_module, "SetFileNameOptions", m_setFileNameOptions);
  bind(m_module, "SetFontEmbedding", m_setFontEmbedding);
  bind(m_module, "SetJPEGCompression", m_setJPEGCompression);
  bind(m_module, "SetJPegLevel", m_setJPegLevel);
  bind(m_module, "SetHorizontalMargin", m_setHorizontalMargin);
  bind(m_module, "SetVerticalMargin", m_setVerticalMargin);
  // Joining files, the message window, the spool and storing the settings are not needed to print.
  return m_pdfDriverInit && m_driverInit && m_getJPEGCompression && m_getJPegLevel && m_getHorizontalMargin &&
         m_getVerticalMargin && m_driverEnd && m_setDefaultDirectory && m_setDefaultFileName &&
         m_setFileNameOptions && m_setFontEmbedding && m_setJPEGCompression && m_setJPegLevel &&
         m_setHorizontalMargin && m_setVerticalMargin;
}

void AmyuniPDF::unbindEntries()
{
  m_concatenateFiles = nullptr;
  m_driverInit = nullptr;
  m_getJPEGCompression = nullptr;
  m_getJPegLevel = nullptr;
  m_getHorizontalMargin = nullptr;
  m_getVerticalMargin = nullptr;
  m_driverEnd = nullptr;
  m_pdfDriverInit = nullptr;
  m_sendMessagesTo = nullptr;
  m_setDefaultConfig = nullptr;
  m_setDefaultDirectory = nullptr;
  m_setDefaultFileName = nullptr;
  m_setSpoolFileName = nullptr;
  m_setFileNameOptions = nullptr;
  m_setFontEmbedding = nullptr;
  m_setJPEGCompression = nullptr;
  m_setJPegLevel = nullptr;
  m_setHorizontalMargin = nullptr;
  m_setVerticalMargin = nullptr;
}

void AmyuniPDF::releaseDriver()
{
  m_driverHandle = 0;
  if (!m_module || dlclose(m_module) != 0)
    displayErrCode("Failed to FreeLibrary for PDF printer driver");
  // Nothing of the library may be called once it is let go.
  m_module = nullptr;
  unbindEntries();
  m_active = 0;
}

QPagedPaintDevice* AmyuniPDF::getPrinter()
{
  auto const createDC = m_module ? reinterpret_cast<decltype(&::CreateDCA)>(dlsym(m_module, "CreateDCA")) : nullptr;
  QPagedPaintDevice* printer = createDC ? createDC("WINSPOOL", m_driverName, nullptr, nullptr) : nullptr;
  if (!printer)
    displayErrCode("PDF_EM_FAILED_DC");
  return printer;
}

bool AmyuniPDF::setDefaultFileName(char const* path)
{
  return m_setDefaultFileName && m_setDefaultFileName(m_driverHandle, path) != 0;
}

bool AmyuniPDF::setSpoolFileName(char const* path)
{
  return m_setSpoolFileName && m_setSpoolFileName(m_driverHandle, path) != 0;
}

void AmyuniPDF::setFontEmbedding(bool on)
{
  if (m_setFontEmbedding)
    m_setFontEmbedding(m_driverHandle, on ? 1 : 0);
  if (m_setDefaultConfig)
    m_setDefaultConfig(m_driverHandle);
}

void AmyuniPDF::setJPEGcompression(bool on, unsigned char level)
{
  if (m_setJPEGCompression)
    m_setJPEGCompression(m_driverHandle, on ? 1 : 0);
  if (m_setJPegLevel)
    m_setJPegLevel(m_driverHandle, level);
  if (m_setDefaultConfig)
    m_setDefaultConfig(m_driverHandle);
}

void AmyuniPDF::setMargins(unsigned char margin)
{
  if (m_setHorizontalMargin)
    m_setHorizontalMargin(m_driverHandle, margin);
  if (m_setVerticalMargin)
    m_setVerticalMargin(m_driverHandle, margin);
  if (m_setDefaultConfig)
    m_setDefaultConfig(m_driverHandle);
}

bool AmyuniPDF::getJPEGcompression()
{
  return m_getJPEGCompression && static_cast<unsigned char>(m_getJPEGCompression(m_driverHandle)) != 0;
}

unsigned char AmyuniPDF::getJPEGlevel()
{
  return m_getJPegLevel ? static_cast<unsigned char>(m_getJPegLevel(m_driverHandle)) : 0;
}

unsigned char AmyuniPDF::getHorizontalMargin()
{
  return m_getHorizontalMargin ? static_cast<unsigned char>(m_getHorizontalMargin(m_driverHandle)) : 0;
}

unsigned char AmyuniPDF::getVerticalMargin()
{
  return m_getVerticalMargin ? static_cast<unsigned char>(m_getVerticalMargin(m_driverHandle)) : 0;
}

void AmyuniPDF::sendMessagesTo(WindowHandle const& window)
{
  std::string windowClass = classOf(window);
  if (windowClass.size() > kMaxWindowClassLength)
    windowClass.resize(kMaxWindowClassLength);
  if (m_sendMessagesTo)
    m_sendMessagesTo(m_driverHandle, windowClass.c_str());
}

void AmyuniPDF::concatenateFiles(char const* first, char const* second, char const* output)
{
  if (!m_module) {
    m_module = loadLibrary(MinterfaceLibrary);
    if (m_module)
      bindEntries();
  }
  if (m_concatenateFiles)
    m_concatenateFiles(first, second, output);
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
