// The member's choice of scanner: the scanners that SANE finds, offered in a list with the one in
// use chosen; the choice is used from the next scan on.
#include "platform/gavrish/TwainDataSourceManager.h"

#include "platform/modal/ModalQuestion.h"

#include <QInputDialog>
#include <QStringList>

bool TwainDataSourceManager::letUserSelectScanner()
{
  Scanners const scanners = findScanners(-1);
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
