#pragma once
// The controls that the dialogs' forms make alike: named labels and buttons with a picture of the
// program's collection.
#include "controls/QtMIMEfactory.h"

#include <QLabel>
#include <QPushButton>

namespace educationform
{

inline QLabel* namedLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(name);
  return label;
}

inline QPushButton* pictureButton(QWidget* parent, char const* name, char const* picture)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(name);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

} // namespace educationform
