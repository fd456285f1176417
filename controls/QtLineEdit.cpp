#include "controls/QtLineEdit.h"

#include <QApplication>
#include <QFocusEvent>

QtLineEdit::QtLineEdit(QWidget* parent, char const* name)
  : QtLineEdit(QString(), parent, name)
{
}

QtLineEdit::QtLineEdit(QString const& contents, QWidget* parent, char const* name)
  : QLineEdit(contents, parent)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  connect(this, &QLineEdit::textChanged, this, &QtLineEdit::slotTextChanged);
}

QtLineEdit::~QtLineEdit() = default;

void QtLineEdit::setTextChanged(bool changed)
{
  m_changed = changed;
}

bool QtLineEdit::textChangedSinceFocus() const
{
  return m_changed;
}

void QtLineEdit::slotTextChanged()
{
  m_changed = true;
}

void QtLineEdit::focusOutEvent(QFocusEvent* event)
{
  if (!QApplication::activePopupWidget()) {
    bool const changed = m_changed;
    m_changed = false;
    emit lostFocus(changed);
  }
  QLineEdit::focusOutEvent(event);
}

void QtLineEdit::SetEnabled(QLineEdit* edit, bool enabled)
{
  if (!edit)
    return;
  edit->setReadOnly(!enabled);
  QPalette palette = edit->palette();
  QBrush const background = enabled || !edit->parentWidget()
                              ? QBrush(Qt::white)
                              : edit->parentWidget()->palette().brush(edit->parentWidget()->backgroundRole());
  // A disabled edit keeps the style's disabled look, told apart from both.
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setBrush(group, QPalette::Base, background);
    palette.setBrush(group, QPalette::Window, background);
  }
  edit->setPalette(palette);
}
