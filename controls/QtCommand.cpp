#include "controls/QtCommand.h"

QtCommand::QtCommand(QString const& name, QObject* object)
  : m_name(name)
  , m_object(object)
{
}

QtCommand::~QtCommand() = default;

void QtCommand::merge(QtCommand*)
{
}

bool QtCommand::canMerge(QtCommand*)
{
  return false;
}

QString QtCommand::name() const
{
  return m_name;
}

QObject* QtCommand::getObject() const
{
  return m_object;
}
