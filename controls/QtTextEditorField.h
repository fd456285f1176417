#pragma once
#include <QPlainTextEdit>

class QHBoxLayout;
class QPushButton;

// The field of the table cells' text editors (QtTextEditor and its kin): one line high, framed like a
// line edit, the text running on in one line; Return and Enter end the line (returnPressed) instead of
// starting a new one.
class QtTextEditorField : public QPlainTextEdit
{
  Q_OBJECT

public:
  explicit QtTextEditorField(QWidget* parent);

  // The editor's row: the field (object name "lineEdit", the editor's focus proxy) and at its right
  // end the small button (object name "pushButton") with the text, in a row layout of that name
  // without margins or spacing.
  static QtTextEditorField* MakeRow(QWidget* editor, QString const& layoutName, QString const& buttonText,
                                    QPushButton*& button, QHBoxLayout*& layout);

signals:
  void returnPressed();

protected:
  void keyPressEvent(QKeyEvent* event) override;
};
