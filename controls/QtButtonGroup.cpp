#include "controls/QtButtonGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

QtButtonGroup::QtButtonGroup(QWidget* parent)
  : QGroupBox(parent)
  , m_group(new QButtonGroup(this))
{
  setFlat(true);
  m_group->setExclusive(true);
  connect(m_group, &QButtonGroup::idClicked, this, &QtButtonGroup::clicked);
}

QtButtonGroup::~QtButtonGroup() = default;

QButtonGroup* QtButtonGroup::group() const
{
  return m_group;
}

int QtButtonGroup::insert(QAbstractButton* button, int id)
{
  if (!button)
    return -1;
  if (id < 0) {
    id = 0;
    while (m_group->button(id))
      ++id;
  }
  m_group->addButton(button, id);
  button->installEventFilter(this);
  return id;
}

void QtButtonGroup::add(QAbstractButton* button, bool skipUnusable)
{
  if (!button || (skipUnusable && (!button->isEnabled() || button->isHidden())))
    return;
  insert(button, count());
}

QAbstractButton* QtButtonGroup::selected() const
{
  return m_group->checkedButton();
}

int QtButtonGroup::selectedId() const
{
  return m_group->checkedId();
}

QAbstractButton* QtButtonGroup::find(int id) const
{
  return m_group->button(id);
}

int QtButtonGroup::count() const
{
  return int(m_group->buttons().size());
}

void QtButtonGroup::setRadioButtonExclusive(bool exclusive)
{
  m_group->setExclusive(exclusive);
}

void QtButtonGroup::moveFocus(int key)
{
  QAbstractButton* const current = selected();
  if (!current)
    return;
  int const id = m_group->id(current);
  if (id < 0)
    return;
  int const last = count() - 1;
  int target;
  if (key == Qt::Key_Up || key == Qt::Key_Left)
    target = id - 1 < 0 ? last : id - 1;
  else
    target = id + 1 > last ? 0 : id + 1;
  if (QAbstractButton* next = find(target)) {
    next->setFocus(Qt::TabFocusReason);
    // Clicked at once: the click selects it in the exclusive group.
    next->click();
  }
}

bool QtButtonGroup::eventFilter(QObject* object, QEvent* event)
{
  if (event->type() == QEvent::KeyPress && m_group->buttons().contains(static_cast<QAbstractButton*>(object))) {
    int const key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) {
      moveFocus(key);
      return true;
    }
  }
  return QGroupBox::eventFilter(object, event);
}
