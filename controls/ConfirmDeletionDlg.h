#pragma once
#include <QMessageBox>

// The question asked before the document manager deletes: two buttons whose texts the caller chooses, an
// OK answer and a Cancel answer. The text is shown as plain text.
class ConfirmDeletionDlg : public QMessageBox
{
public:
  // The picture: the information icon when its name is null, none when it is empty, else the collection's
  // picture of that name (the information icon when there is none).
  ConfirmDeletionDlg(QWidget* parent, QString const& text, QString const& picture, QString const& caption,
                     QString const& okText, QString const& cancelText);
  ~ConfirmDeletionDlg() override;

  // Runs the question through the modal hook: true for the OK answer; Cancel, Escape and the title bar
  // give false.
  static bool Display(QWidget* parent, QString const& text, QString const& picture, QString const& caption,
                      QString const& okText, QString const& cancelText);
};
