#pragma once
#include <QDialog>

class QHBoxLayout;
class QPushButton;
class QTextEdit;
class QVBoxLayout;

// A resizable dialog with one multi-line text field above OK, Cancel and Help, for editing a longer
// text in comfort. The caller puts the text into textEdit, runs the dialog and, when it is accepted,
// reads the text back. Help does nothing.
class TextEditDialog : public QDialog
{
  Q_OBJECT

public:
  TextEditDialog(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                 Qt::WindowFlags flags = Qt::WindowFlags());
  ~TextEditDialog() override;

  // Plain text only: what is pasted or typed stays text, never markup.
  QTextEdit* textEdit;
  QPushButton* buttonOk;
  QPushButton* buttonCancel;
  QPushButton* buttonHelp;
  QVBoxLayout* TextEditDialogLayout;
  QHBoxLayout* Layout3;

protected:
  // Sets the texts, through tr() in the context "TextEditDialog".
  virtual void languageChange();
};
