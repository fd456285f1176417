#include "documents/window/FormButton.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>

QPushButton* addFormButton(QWidget* parent, QBoxLayout* layout, char const* name, char const* image)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromUtf8(name));
  button->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  button->setMaximumSize(70, 25);
  if (layout)
    layout->addWidget(button);
  return button;
}
