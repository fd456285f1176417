#pragma once
// The editor of the browse cells (QtTextBrowseTableItem): a one-line text field with a small "..."
// button that opens the forms browser.
#include <QPointer>
#include <QWidget>

class BrowseDlgBase;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

class QtTextBrowseEditor : public QWidget
{
  Q_OBJECT

public:
  explicit QtTextBrowseEditor(QWidget* parent = nullptr, char const* name = nullptr,
                              Qt::WindowFlags fl = Qt::WindowFlags());
  ~QtTextBrowseEditor() override;

  QString text() const;

  QPlainTextEdit* lineEdit;
  QPushButton* pushButton;

signals:
  void textChanged(QString const& text);
  void returnPressed();

public slots:
  virtual void slotTextChanged();
  // Takes the field's text as it stands, then signals.
  virtual void slotReturnPressed();
  virtual void setText(QString const& text);
  // Shows the forms browser modally; its choice is not taken.
  virtual void setTextFromBrowseDialog();

protected:
  QHBoxLayout* QtTextBrowseEditorLayout;
  // The forms browser while it runs.
  QPointer<BrowseDlgBase> mBrowseDialog;
};
