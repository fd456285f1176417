#include "controls/QtTextEditor.h"

#include "controls/TextEditDialog.h"

#include "platform/modal/ModalQuestion.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace
{

// The field: a plain-text edit whose Return and Enter end the line.
class QtTextEditorField : public QPlainTextEdit
{
  Q_OBJECT

public:
  using QPlainTextEdit::QPlainTextEdit;

signals:
  void returnPressed();

protected:
  void keyPressEvent(QKeyEvent* event) override
  {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      event->accept();
      emit returnPressed();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }
};

} // namespace

QtTextEditor::QtTextEditor(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtTextEditor"));
  resize(124, 21);
  setWindowTitle(tr("QtTextEditor"));

  QtTextEditorLayout = new QHBoxLayout(this);
  QtTextEditorLayout->setObjectName("QtTextEditorLayout");
  QtTextEditorLayout->setContentsMargins(0, 0, 0, 0);
  QtTextEditorLayout->setSpacing(0);

  auto* field = new QtTextEditorField(this);
  lineEdit = field;
  lineEdit->setObjectName("lineEdit");
  QSizePolicy fieldPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  fieldPolicy.setHeightForWidth(lineEdit->sizePolicy().hasHeightForWidth());
  lineEdit->setSizePolicy(fieldPolicy);
  lineEdit->setMinimumSize(22, 22);
  lineEdit->setFrameShape(QFrame::StyledPanel);
  lineEdit->setFrameShadow(QFrame::Sunken);
  lineEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One line high: the text runs on in one line and scrolls with the cursor, as in a line edit.
  lineEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lineEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  lineEdit->setTabChangesFocus(true);
  lineEdit->document()->setDocumentMargin(2);
  QtTextEditorLayout->addWidget(lineEdit);

  pushButton = new QPushButton(this);
  pushButton->setObjectName("pushButton");
  QSizePolicy buttonPolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  buttonPolicy.setHeightForWidth(pushButton->sizePolicy().hasHeightForWidth());
  pushButton->setSizePolicy(buttonPolicy);
  pushButton->setMaximumSize(22, 32767);
  pushButton->setText(tr("..."));
  QtTextEditorLayout->addWidget(pushButton);

  setFocusProxy(lineEdit);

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

#include "QtTextEditor.moc"
