// The tax-return files of a digital file and the state files that go with them.
#include "officedata/documents/DigitalItem.h"
#include "utility/AsciiCase.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The extensions of the state files that go with an estate-tax return.
constexpr char const* kEstateStateExtensions = "et1 flo ill mic nys txi";

std::string_view fileNameOf(char const* path)
{
  std::string_view const whole(path);
  size_t const slash = whole.find_last_of("/\\");
  return slash == std::string_view::npos ? whole : whole.substr(slash + 1);
}

// The text after the last "." of the file's name; empty without one.
std::string_view extensionOf(char const* path)
{
  std::string_view const name = fileNameOf(path);
  size_t const dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool isDecimalDigit(char c)
{
  return c >= '0' && c <= '9';
}

// The whole path but the extension and its ".", lower-cased.
std::string baseNameOf(char const* path)
{
  std::string_view const whole(path);
  std::string_view const name = fileNameOf(path);
  size_t const dot = name.rfind('.');
  if (dot == std::string_view::npos)
    return AsciiCase::lower(whole);
  return AsciiCase::lower(whole.substr(0, whole.size() - name.size() + dot));
}

} // namespace

bool DigitalItem::IsEstateTaxReturnFile(char const* path)
{
  return path && AsciiCase::lower(extensionOf(path)) == AsciiCase::lower(kEstateTaxReturnExt);
}

bool DigitalItem::IsFiduciaryReturnFile(char const* path)
{
  if (!path)
    return false;
  std::string_view const extension = extensionOf(path);
  if (extension.size() != 3 || (extension[2] != 'P' && extension[2] != 'p') ||
      !isDecimalDigit(extension[0]) || !isDecimalDigit(extension[1]))
    return false;
  int const year = (extension[0] - '0') * 10 + (extension[1] - '0');
  return year >= 92 || year <= 20;
}

bool DigitalItem::IsAssociatedStateFile(char const* name, char const* mainFile)
{
  if (!name || !mainFile || std::strlen(name) != std::strlen(mainFile))
    return false;
  if (IsEstateTaxReturnFile(mainFile)) {
    if (extensionOf(name).empty() || baseNameOf(name) != baseNameOf(mainFile))
      return false;
    std::string const extension = AsciiCase::lower(extensionOf(name));
    std::string_view const list(kEstateStateExtensions);
    for (size_t at = 0; at < list.size();) {
      size_t const end = std::min(list.find(' ', at), list.size());
      if (list.substr(at, end - at) == extension)
        return true;
      at = end + 1;
    }
    return false;
  }
  if (IsFiduciaryReturnFile(mainFile)) {
    size_t const last = std::strlen(name) - 1;
    char const tail = name[last];
    return tail != 'P' && tail != 'p' &&
           AsciiCase::lower(std::string_view(name, last)) == AsciiCase::lower(std::string_view(mainFile, last));
  }
  return false;
}
