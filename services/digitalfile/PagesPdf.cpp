#include "services/digitalfile/PagesPdf.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <stdexcept>

namespace {

using AppendEntry = int (*)(char const*, size_t, size_t, char const* const*, size_t const*, char**, size_t*);
using PicturesEntry = int (*)(char const*, size_t, char**, size_t*);
using FreeEntry = void (*)(char*);

struct PagesPdfModule
{
  AppendEntry append = nullptr;
  PicturesEntry pictures = nullptr;
  FreeEntry release = nullptr;
};

// The module beside the program, else from the library search path; it stays loaded.
PagesPdfModule const& pagesPdfModule()
{
  static PagesPdfModule const loaded = [] {
    char const* const file = "libVeskPagesPdfModule.so";
    int const mode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
    QString const beside = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).dir().filePath(file);
    void* module = QFileInfo::exists(beside) ? dlopen(beside.toUtf8().constData(), mode) : nullptr;
    if (!module)
      module = dlopen(file, mode);
    PagesPdfModule entries;
    if (module) {
      entries.append = reinterpret_cast<AppendEntry>(dlsym(module, "VeskPagesPdfAppend"));
      entries.pictures = reinterpret_cast<PicturesEntry>(dlsym(module, "VeskPagesPdfPictures"));
      entries.release = reinterpret_cast<FreeEntry>(dlsym(module, "VeskPagesPdfFree"));
    }
    return entries;
  }();
  if (!loaded.append || !loaded.pictures || !loaded.release)
    throw std::runtime_error("the PDF module libVeskPagesPdfModule.so cannot be loaded");
  return loaded;
}

// The module's answer: its bytes when it did the work; otherwise it throws its reason.
std::string takeAnswer(PagesPdfModule const& module, int done, char* bytes, size_t length)
{
  std::string const text = bytes ? std::string(bytes, length) : std::string("out of memory");
  module.release(bytes);
  if (!done)
    throw std::runtime_error(text);
  return text;
}

} // namespace

std::string PagesPdf::Append(std::string const& pdf, std::vector<std::string> const& pictures)
{
  PagesPdfModule const& module = pagesPdfModule();
  std::vector<char const*> starts;
  std::vector<size_t> lengths;
  for (std::string const& picture : pictures) {
    starts.push_back(picture.data());
    lengths.push_back(picture.size());
  }
  char* bytes = nullptr;
  size_t length = 0;
  int const done = module.append(pdf.data(), pdf.size(), pictures.size(), starts.data(), lengths.data(), &bytes, &length);
  return takeAnswer(module, done, bytes, length);
}

std::vector<QImage> PagesPdf::Pictures(std::string const& pdf)
{
  PagesPdfModule const& module = pagesPdfModule();
  char* bytes = nullptr;
  size_t length = 0;
  int const done = module.pictures(pdf.data(), pdf.size(), &bytes, &length);
  std::string const records = takeAnswer(module, done, bytes, length);
  std::vector<QImage> pictures;
  for (size_t at = 0; at + 3 * sizeof(uint32_t) <= records.size();) {
    uint32_t head[3];
    std::memcpy(head, records.data() + at, sizeof head);
    at += sizeof head;
    QImage picture{int(head[0]), int(head[1]), head[2] ? QImage::Format_Grayscale8 : QImage::Format_RGB888};
    size_t const row = size_t(head[0]) * (head[2] ? 1 : 3);
    if (row * size_t(head[1]) > records.size() - at)
      break;
    for (int y = 0; y < picture.height(); ++y, at += row)
      std::memcpy(picture.scanLine(y), records.data() + at, row);
    pictures.push_back(picture);
  }
  return pictures;
}
