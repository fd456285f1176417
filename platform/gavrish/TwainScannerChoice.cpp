// The member's choice of scanner: the scanners that SANE finds, offered in a list with the one in
// use chosen; the choice is used from the next scan on.
#include "platform/gavrish/TwainDataSourceManager.h"

#include "platform/modal/ModalQuestion.h"

#include <QInputDialog>
#include <QStringList>

#include <sane/sane.h>

namespace {

// The names of the scanners SANE finds, with what each is, in SANE's order.
struct Scanners
{
  QStringList names;
  QStringList descriptions;
};

Scanners findScanners()
{
  Scanners found;
  SANE_Int version = 0;
  if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
    return found;
  SANE_Device const** devices = nullptr;
  if (sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices) {
    for (SANE_Device const** device = devices; *device; ++device) {
      QString const name = QString::fromUtf8((*device)->name);
      found.names.append(name);
      found.descriptions.append(QStringLiteral("%1 %2 (%3)")
                                  .arg(QString::fromUtf8((*device)->vendor), QString::fromUtf8((*device)->model), name));
    }
  }
  sane_exit();
  return found;
}

} // namespace

bool TwainDataSourceManager::letUserSelectScanner()
{
  Scanners const scanners = findScanners();
  if (scanners.names.isEmpty()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Select Source"),
                       QStringLiteral("No scanner was found."));
    return false;
  }
  QString const current = GetDeviceName();
  QInputDialog dialog;
  dialog.setObjectName(QStringLiteral("SelectSourceDlg"));
  dialog.setWindowTitle(QStringLiteral("Select Source"));
  dialog.setLabelText(QStringLiteral("Sources:"));
  dialog.setOption(QInputDialog::UseListViewForComboBoxItems);
  dialog.setComboBoxItems(scanners.descriptions);
  qsizetype const inUse = scanners.names.indexOf(current);
  dialog.setTextValue(scanners.descriptions.value(inUse < 0 ? 0 : inUse));
  if (ModalQuestion::Run(&dialog) != QDialog::Accepted)
    return false;
  qsizetype const chosen = scanners.descriptions.indexOf(dialog.textValue());
  if (chosen < 0)
    return false;
  SetDeviceName(scanners.names[chosen]);
  return true;
}
