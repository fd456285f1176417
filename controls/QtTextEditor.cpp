#include "controls/QtTextEditor.h"

#include "controls/QtTextEditorField.h"
#include "controls/TextEditDialog.h"

#include "platform/modal/ModalQuestion.h"

#include <QPushButton>

QtTextEditor::QtTextEditor(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtTextEditor"));
  resize(124, 21);
  setWindowTitle(tr("QtTextEditor"));

  QtTextEditorField* const field =
    QtTextEditorField::MakeRow(this, QStringLiteral("QtTextEditorLayout"), tr("..."), pushButton, QtTextEditorLayout);
  lineEdit = field;

  connect(lineEdit, &QPlainTextEdit::textChanged, this, [this] { slotTextChanged(lineEdit->toPlainText()); });
  connect(field, &QtTextEditorField::returnPressed, this, &QtTextEditor::slotReturnPressed);
  connect(pushButton, &QPushButton::clicked, this, &QtTextEditor::setTextFromExternalEditor);
}

QtTextEditor::~QtTextEditor() = default;

QString QtTextEditor::text() const
{
  return lineEdit->toPlainText();
}

void QtTextEditor::setText(QString const& text)
{
  lineEdit->setPlainText(text);
  lineEdit->moveCursor(QTextCursor::End);
}

void QtTextEditor::slotReturnPressed()
{
  emit returnPressed();
}

void QtTextEditor::slotTextChanged(QString const& text)
{
  emit textChanged(text);
}

void QtTextEditor::setTextFromExternalEditor()
{
  QPointer<QtTextEditor> const self(this);
  TextEditDialog dialog;
  mExternalEditor = &dialog;
  dialog.textEdit->setPlainText(text());
  int const result = ModalQuestion::Run(&dialog);
  if (!self)  // the owner closed the editor meanwhile
    return;
  mExternalEditor = nullptr;
  if (result != QDialog::Accepted)
    return;
  QString const edited = dialog.textEdit->toPlainText();
  if (edited != text()) {
    setText(edited);
    emit textChanged(edited);
  }
}

