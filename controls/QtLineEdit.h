#pragma once
#include <QLineEdit>

// A line edit that knows whether its text changed since it last lost the focus, and says so when it
// loses the focus (not to a pop-up such as its own context menu).
class QtLineEdit : public QLineEdit
{
  Q_OBJECT

public:
  explicit QtLineEdit(QWidget* parent = nullptr, char const* name = nullptr);
  QtLineEdit(QString const& contents, QWidget* parent = nullptr, char const* name = nullptr);
  ~QtLineEdit() override;

  virtual void setTextChanged(bool changed);
  bool textChangedSinceFocus() const;

  // Editable with a white background, or read-only on its parent's background so that it looks like a
  // label.
  static void SetEnabled(QLineEdit* edit, bool enabled);

signals:
  void lostFocus(bool textChanged);

protected slots:
  virtual void slotTextChanged();

protected:
  void focusOutEvent(QFocusEvent* event) override;

private:
  bool m_changed = false;
};
