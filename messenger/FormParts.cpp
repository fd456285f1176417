#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QComboBox>

QPushButton* FormPushButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into, QSize maximum)
{
  auto* const button = FormWidget<QPushButton>(parent, name, into);
  button->setMaximumSize(maximum);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}

void RefillList(QComboBox* combo, QStringList const& entries, bool keepChoice)
{
  int const chosen = combo->currentIndex();
  combo->clear();
  combo->addItems(entries);
  if (keepChoice && chosen >= 0 && chosen < combo->count())
    combo->setCurrentIndex(chosen);
}

QAction* FormAction(QObject* window, char const* name, char const* picture, bool enabled)
{
  auto* const made = new QAction(window);
  made->setObjectName(QString::fromLatin1(name));
  if (picture)
    made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  made->setEnabled(enabled);
  return made;
}

void SetActionTexts(QAction* action, QString const& text, QString const& menuText, QString const& toolTip,
                    QString const& whatsThis, QString const& accelerator)
{
  action->setIconText(text);
  action->setText(menuText);
  action->setToolTip(toolTip);
  action->setWhatsThis(whatsThis);
  action->setShortcut(QKeySequence(accelerator));
}
