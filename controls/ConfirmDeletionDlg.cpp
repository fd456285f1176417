#include "controls/ConfirmDeletionDlg.h"

#include "controls/QtMIMEfactory.h"
#include "platform/modal/ModalQuestion.h"

#include <QPushButton>

ConfirmDeletionDlg::ConfirmDeletionDlg(QWidget* parent, QString const& text, QString const& picture, QString const& caption,
                                       QString const& okText, QString const& cancelText)
  : QMessageBox(QMessageBox::Information, caption, text, QMessageBox::Ok | QMessageBox::Cancel, parent)
{
  // The text names the member's items: a name that looks like markup shows as it is.
  setTextFormat(Qt::PlainText);
  setModal(true);
  setDefaultButton(QMessageBox::Ok);
  setEscapeButton(QMessageBox::Cancel);
  if (!picture.isNull()) {
    if (picture.isEmpty()) {
      setIcon(QMessageBox::NoIcon);
    } else if (QPixmap const chosen = QtMIMEfactory::GetPixmap(picture); !chosen.isNull()) {
      setIconPixmap(chosen);
    }
  }
  button(QMessageBox::Ok)->setText(okText);
  button(QMessageBox::Cancel)->setText(cancelText);
}

ConfirmDeletionDlg::~ConfirmDeletionDlg() = default;

bool ConfirmDeletionDlg::Display(QWidget* parent, QString const& text, QString const& picture, QString const& caption,
                                 QString const& okText, QString const& cancelText)
{
  ConfirmDeletionDlg box(parent, text, picture, caption, okText, cancelText);
  ModalQuestion::Run(&box);
  return box.clickedButton() == box.button(QMessageBox::Ok);
}
