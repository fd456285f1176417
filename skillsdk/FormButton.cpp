#include "skillsdk/FormButton.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>

QPushButton* AddFormButton(QWidget* form, QBoxLayout* row, char const* objectName, char const* picture)
{
  auto* const button = new QPushButton(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)), QString(), form);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setMaximumSize(70, 25);
  row->addWidget(button);
  return button;
}
