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

QPalette ClassicGreyPalette()
{
  QColor const grey(212, 208, 200);
  QPalette palette;
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Button, grey);
    palette.setColor(group, QPalette::Window, grey);
    palette.setColor(group, QPalette::Light, Qt::white);
    palette.setColor(group, QPalette::Midlight, group == QPalette::Inactive ? QColor(243, 239, 230) : QColor(233, 231, 227));
    palette.setColor(group, QPalette::Dark, QColor(106, 104, 100));
    palette.setColor(group, QPalette::Mid, QColor(141, 138, 133));
    palette.setColor(group, QPalette::Shadow, Qt::black);
    palette.setColor(group, QPalette::Link, Qt::blue);
    palette.setColor(group, QPalette::LinkVisited, Qt::magenta);
  }
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(106, 104, 100));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(106, 104, 100));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(106, 104, 100));
  return palette;
}
