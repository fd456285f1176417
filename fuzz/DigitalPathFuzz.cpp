// Feeds arbitrary texts to the parse of digital paths, as they arrive from the store, messages
// and drags: every text must parse, and the path it parses to must print as a text that parses
// back to the same path, with the contact (setDigitalPath) and without it (FromPath).
//
// The same text goes through the path vocabulary of the digital file view: a branch is added to a
// smart path or refused with the object model's error 8; a display path loses its first name
// (or keeps its trash form); and a folder tree built from the text's names is found again by its
// display path, which the deepest row gives back.
#include "controls/LegacyListViewItem.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartException.h"
#include "officedata/documents/DigitalFilePath.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
QApplication& application()
{
  static int argc = 1;
  static char name[] = "DigitalPathFuzz";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> const made = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
  }();
  return *made;
}

void checkDigitalPaths(std::string const& text)
{
  DigitalFilePath parsed;
  parsed.setDigitalPath(text.c_str());
  DigitalFilePath again;
  again.setDigitalPath(parsed.getDigitalPath(true));
  if (again != parsed)
    std::abort();

  DigitalFilePath const fromPath = DigitalFilePath::FromPath("C", text.c_str());
  if (DigitalFilePath::FromPath("C", fromPath.getDigitalPath(false)) != fromPath)
    std::abort();
}

void checkSmartPaths(QString const& text)
{
  QChar const separator = QLatin1Char('~');
  QString const path = text.section(QLatin1Char('\n'), 0, 0);
  QString const branch = text.section(QLatin1Char('\n'), 1);
  bool const refused = branch.isEmpty() || branch.contains(separator);
  try {
    QString const made = DigitalFileTreeView::ConstructSmartPath(path, branch);
    if (refused || made != (path.isEmpty() ? branch : path + separator + branch))
      std::abort();
  } catch (SmartException const& error) {
    if (!refused || error.getErrorID() != 8)
      std::abort();
  }
}

void checkView(QString const& text)
{
  QChar const separator = QLatin1Char('~');
  DigitalFileTreeView view(nullptr, "DigitalPathFuzz");
  view.setListViewFlag(false);
  view.addColumn(QStringLiteral("Name"));
  view.setRootPath(QStringLiteral("Root"));

  QString const smart = view.getSmartPath(text);
  bool const trash = text == QLatin1String("Trash") || text.startsWith(QLatin1String("Trash~"));
  if (trash ? smart != text : (!text.contains(separator) ? smart != QLatin1String("Root")
                                                          : smart != QStringLiteral("Root~") + text.section(separator, 1)))
    std::abort();

  // One row per name, each under the one before.
  QStringList const names = text.left(4000).split(separator);
  LegacyListViewItem* deepest = nullptr;
  for (QString const& name : names) {
    deepest = deepest ? new LegacyListViewItem(deepest) : new LegacyListViewItem(&view);
    deepest->setText(0, name);
  }
  QString const shown = names.join(separator);
  if (view.getFullPath(deepest) != shown)
    std::abort();
  if (view.getItemByPath(shown) != (shown.isEmpty() ? nullptr : deepest))
    std::abort();
  view.isContactItem(text);
  view.isReadOnlyContactFolder(text, 1);
  view.isWriteableContactFolder(text, 0);
  view.isFormItem(text);
  view.isFormsSubFolder(text);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  application();
  std::string const text(reinterpret_cast<char const*>(data), size);
  checkDigitalPaths(text);
  QString const unicode = QString::fromUtf8(text.c_str());
  checkSmartPaths(unicode);
  checkView(unicode);
  return 0;
}
