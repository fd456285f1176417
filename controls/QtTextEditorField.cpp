#include "controls/QtTextEditorField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

QtTextEditorField::QtTextEditorField(QWidget* parent)
  : QPlainTextEdit(parent)
{
  setObjectName("lineEdit");
  QSizePolicy fieldPolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  fieldPolicy.setHeightForWidth(sizePolicy().hasHeightForWidth());
  setSizePolicy(fieldPolicy);
  setMinimumSize(22, 22);
  setFrameShape(QFrame::StyledPanel);
  setFrameShadow(QFrame::Sunken);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // One line high: the text runs on in one line and scrolls with the cursor, as in a line edit.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setTabChangesFocus(true);
  document()->setDocumentMargin(2);
}

QtTextEditorField* QtTextEditorField::MakeRow(QWidget* editor, QString const& layoutName, QString const& buttonText,
                                              QPushButton*& button, QHBoxLayout*& layout)
{
  layout = new QHBoxLayout(editor);
  layout->setObjectName(layoutName);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* field = new QtTextEditorField(editor);
  layout->addWidget(field);

  button = new QPushButton(editor);
  button->setObjectName("pushButton");
  QSizePolicy buttonPolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  buttonPolicy.setHeightForWidth(button->sizePolicy().hasHeightForWidth());
  button->setSizePolicy(buttonPolicy);
  button->setMaximumSize(22, 32767);
  button->setText(buttonText);
  layout->addWidget(button);

  editor->setFocusProxy(field);
  return field;
}

void QtTextEditorField::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit returnPressed();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}
