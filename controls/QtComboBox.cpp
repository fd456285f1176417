#include "controls/QtComboBox.h"

#include "controls/QtListBox.h"

#include <QFocusEvent>
#include <QLineEdit>

QtComboBox::QtComboBox(QWidget* parent, char const* name)
  : QComboBox(parent)
{
  setUp(name);
}

QtComboBox::QtComboBox(bool readWrite, QWidget* parent, char const* name)
  : QComboBox(parent)
{
  QComboBox::setEditable(readWrite);
  setUp(name);
}

QtComboBox::~QtComboBox() = default;

void QtComboBox::setUp(char const* name)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  m_listBox = new QtListBox(this, "mQtListBox_1");
  setView(m_listBox);
  connect(m_listBox, &QtListBox::QtListShow, this, &QtComboBox::popUpListShow);
  connect(m_listBox, &QtListBox::QtListHide, this, &QtComboBox::popUpListHide);
  connect(this, &QComboBox::editTextChanged, this, &QtComboBox::textChanged);
  connect(this, &QtComboBox::textChanged, this, [this](QString const& text) { editTextChanged(text); });
}

QtListBox* QtComboBox::listBox() const
{
  return m_listBox;
}

void QtComboBox::setEditable(bool editable)
{
  QComboBox::setEditable(editable);
  if (editable && lineEdit())
    m_settlesText = true;
}

void QtComboBox::focusOutEvent(QFocusEvent* event)
{
  // The combo box holds the focus for its editor. Qt 3's lostFocus of the editor: any focus loss but
  // to a pop-up (its own drop-down among them).
  if (m_settlesText && isEditable() && event->reason() != Qt::PopupFocusReason)
    editSelectionChanged();
  QComboBox::focusOutEvent(event);
}

void QtComboBox::editSelectionChanged()
{
  if (!lineEdit())
    return;
  QString const text = lineEdit()->text();
  if (!text.isEmpty())
    setCurrentText(text);
}

void QtComboBox::editTextChanged(QString const&)
{
}

void QtComboBox::setCurrentText(QString const& text)
{
  int const index = FindIndex(this, text);
  if (index >= 0)
    setCurrentItem(index);
  else if (isEditable())
    setEditText(text);
  else if (currentIndex() >= 0)
    setItemText(currentIndex(), text);
}

void QtComboBox::setCurrentItem(int index)
{
  if (index < 0 || index >= count())
    return;
  setCurrentIndex(index);
}

int QtComboBox::currentItem() const
{
  return currentIndex();
}

void QtComboBox::popUpListShow()
{
  emit QtListShow();
}

void QtComboBox::popUpListHide()
{
  emit QtListHide();
}

int QtComboBox::FindIndex(QComboBox* combo, QString text)
{
  if (!combo)
    return -1;
  for (int index = 0; index < combo->count(); ++index)
    if (combo->itemText(index) == text)
      return index;
  return -1;
}

bool QtComboBox::lookForNonCaseMatch(char const* text, QString& found) const
{
  QString const wanted = QString::fromUtf8(text).toUpper();
  for (int index = 0; index < count(); ++index)
    if (itemText(index).toUpper() == wanted) {
      found = itemText(index);
      return true;
    }
  return false;
}

namespace
{
bool step(QComboBox* combo, int by)
{
  if (!combo)
    return false;
  int const target = combo->currentIndex() + by;
  if (target < 0 || target >= combo->count())
    return false;
  if (auto* legacy = qobject_cast<QtComboBox*>(combo))
    legacy->setCurrentItem(target);
  else
    combo->setCurrentIndex(target);
  return true;
}
} // namespace

bool QtComboBox::Next(QComboBox* combo)
{
  return step(combo, 1);
}

bool QtComboBox::Previous(QComboBox* combo)
{
  return step(combo, -1);
}
