#pragma once
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class TextEditDialog;

// A one-line-high text field with a small "..." button beside it that opens the text edit dialog for
// editing a longer text in comfort; the dialog's text comes back into the field when the user
// confirms it. The editor of the text cell of tables (QtTextTableItem). Return in the field ends the
// line (returnPressed) instead of starting a new one.
class QtTextEditor : public QWidget
{
  Q_OBJECT

public:
  explicit QtTextEditor(QWidget* parent = nullptr, char const* name = nullptr,
                        Qt::WindowFlags flags = Qt::WindowFlags());
  ~QtTextEditor() override;

  QString text() const;

public slots:
  virtual void slotReturnPressed();
  virtual void slotTextChanged(QString const& text);
  virtual void setText(QString const& text);
  // Runs the text edit dialog on the field's text (through the modal hook) and takes its text back
  // when it is accepted with a change.
  virtual void setTextFromExternalEditor();

signals:
  void returnPressed();
  void textChanged(QString const& text);

protected:
  QPlainTextEdit* lineEdit;
  QPushButton* pushButton;
  QHBoxLayout* QtTextEditorLayout;
  // The dialog while it is shown, null otherwise.
  QPointer<TextEditDialog> mExternalEditor;
};
