#include "composer/QtTextBrowseEditor.h"

#include "composer/BrowseDlgBase.h"
#include "controls/QtTextEditorField.h"
#include "platform/modal/ModalQuestion.h"

#include <QPushButton>

QtTextBrowseEditor::QtTextBrowseEditor(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtTextBrowseEditor"));
  resize(124, 21);
  setWindowTitle(tr("QtTextBrowseEditor"));

  QtTextEditorField* const field = QtTextEditorField::MakeRow(this, QStringLiteral("QtTextBrowseEditorLayout"),
                                                              tr("..."), pushButton, QtTextBrowseEditorLayout);
  lineEdit = field;

  connect(lineEdit, &QPlainTextEdit::textChanged, this, &QtTextBrowseEditor::slotTextChanged);
  connect(field, &QtTextEditorField::returnPressed, this, &QtTextBrowseEditor::slotReturnPressed);
  connect(pushButton, &QPushButton::clicked, this, &QtTextBrowseEditor::setTextFromBrowseDialog);
}

QtTextBrowseEditor::~QtTextBrowseEditor() = default;

QString QtTextBrowseEditor::text() const
{
  return lineEdit->toPlainText();
}

void QtTextBrowseEditor::slotTextChanged()
{
  emit textChanged(lineEdit->toPlainText());
}

void QtTextBrowseEditor::slotReturnPressed()
{
  setText(text());
  emit returnPressed();
}

void QtTextBrowseEditor::setText(QString const& text)
{
  if (text == lineEdit->toPlainText())
    return;
  lineEdit->setPlainText(text);
  lineEdit->moveCursor(QTextCursor::End);
}

void QtTextBrowseEditor::setTextFromBrowseDialog()
{
  QPointer<QtTextBrowseEditor> const self(this);
  BrowseDlgBase dialog;
  mBrowseDialog = &dialog;
  ModalQuestion::Run(&dialog);
  if (self)
    mBrowseDialog = nullptr;
}
