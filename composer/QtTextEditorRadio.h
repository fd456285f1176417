#pragma once
// The editor of the description cells (QtTextTableItemRadio): a one-line text field with a small
// "..." button that opens the description editor on the field's text.
#include <QPointer>
#include <QWidget>

class PopupTextEditorRadioBase;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

class QtTextEditorRadio : public QWidget
{
  Q_OBJECT

public:
  explicit QtTextEditorRadio(QWidget* parent = nullptr, char const* name = nullptr,
                             Qt::WindowFlags fl = Qt::WindowFlags());
  ~QtTextEditorRadio() override;

  QString text() const;

  QPlainTextEdit* lineEdit;
  QPushButton* pushButton;

signals:
  void textChanged(QString const& text);
  void returnPressed();

public slots:
  virtual void slotTextChanged(QString& str);
  virtual void slotReturnPressed();
  virtual void setText(QString const& text);
  // Runs the description editor on the field's text (modally) and takes an accepted, changed text
  // back, signalling it once.
  virtual void setTextFromExternalEditor();

protected:
  QHBoxLayout* QtTextEditorRadioLayout;
  // The description editor while it runs.
  QPointer<PopupTextEditorRadioBase> mExternalEditor;
};
