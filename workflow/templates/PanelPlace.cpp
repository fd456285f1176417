/*
 * Prepares a group box to hold a panel and returns its new layout.
 */
#include "workflow/templates/PanelPlace.h"

#include <QBoxLayout>
#include <QGroupBox>

QVBoxLayout* PanelPlace(QGroupBox* group, char const* name)
{
  group->setObjectName(QString::fromLatin1(name));
  group->setFlat(true);
  // Selecting by object name keeps the style off group boxes nested in the panel.
  group->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin: 0; padding: 0; }").arg(name));
  auto* const layout = new QVBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setAlignment(Qt::AlignTop);
  return layout;
}
