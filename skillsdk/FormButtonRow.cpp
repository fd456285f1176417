#include "skillsdk/FormButtonRow.h"

#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

FormButtonRow::FormButtonRow() : mRow(new QHBoxLayout())
{
  mRow->setSpacing(6);
  mRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

QPushButton* FormButtonRow::add(QWidget* form, char const* objectName, char const* picture)
{
  auto* const button = new QPushButton(form);
  button->setObjectName(objectName);
  button->setMaximumSize(70, 25);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  mRow->addWidget(button);
  return button;
}
