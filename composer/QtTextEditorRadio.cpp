#include "composer/QtTextEditorRadio.h"

#include "composer/PopupTextEditorRadioBase.h"
#include "controls/QtTextEditorField.h"
#include "platform/modal/ModalQuestion.h"

#include <QPushButton>
#include <QSignalBlocker>

QtTextEditorRadio::QtTextEditorRadio(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtTextEditorRadio"));
  resize(124, 21);
  setWindowTitle(tr("QtTextEditorRadio"));

  QtTextEditorField* const field = QtTextEditorField::MakeRow(this, QStringLiteral("QtTextEditorRadioLayout"),
                                                              tr("..."), pushButton, QtTextEditorRadioLayout);
  lineEdit = field;

  connect(lineEdit, &QPlainTextEdit::textChanged, this, [this] {
    QString current = lineEdit->toPlainText();
    slotTextChanged(current);
  });
  connect(field, &QtTextEditorField::returnPressed, this, &QtTextEditorRadio::slotReturnPressed);
  connect(pushButton, &QPushButton::clicked, this, &QtTextEditorRadio::setTextFromExternalEditor);
}

QtTextEditorRadio::~QtTextEditorRadio() = default;

QString QtTextEditorRadio::text() const
{
  return lineEdit->toPlainText();
}

void QtTextEditorRadio::slotTextChanged(QString& str)
{
  emit textChanged(str);
}

void QtTextEditorRadio::slotReturnPressed()
{
  emit returnPressed();
}

void QtTextEditorRadio::setText(QString const& text)
{
  lineEdit->setPlainText(text);
  lineEdit->moveCursor(QTextCursor::End);
}

void QtTextEditorRadio::setTextFromExternalEditor()
{
  QPointer<QtTextEditorRadio> const self(this);
  PopupTextEditorRadioBase dialog;
  mExternalEditor = &dialog;
  dialog.setText(text());
  int const result = ModalQuestion::Run(&dialog);
  if (!self)  // the table closed the editor meanwhile
    return;
  mExternalEditor = nullptr;
  // Only the text comes back; the two choices of where it applies are read by nothing.
  if (result != QDialog::Accepted)
    return;
  QString const edited = dialog.text();
  if (edited.compare(text()) != 0) {
    {
      // The change is signalled once, below, not also by the field.
      QSignalBlocker const quiet(lineEdit);
      setText(edited);
    }
    emit textChanged(edited);
  }
}
