#include "assistants/collaboration/pages/CollaborationMIMEfactory.h"

#include "controls/QtMIMEfactory.h"

QPixmap CollaborationMIMEfactory::GetPixmap(QString const& name)
{
  return QtMIMEfactory::GetPixmap(name);
}

QPixmap CollaborationMIMEfactory::GetFilePixmap(QString const& fileName)
{
  return QtMIMEfactory::GetFilePixmap(fileName);
}
