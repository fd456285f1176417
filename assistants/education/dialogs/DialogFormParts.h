#pragma once
// What the dialogs and their forms make alike: named labels, buttons with a picture of the program's
// collection, and the rich-text editor that takes a placeholder's place.
#include "assistants/collaboration/pages/TaskItemDialogParts.h"
#include "controls/QtMIMEfactory.h"

#include <QGroupBox>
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

// The editor fills the placeholder, whose designer title would only stand above it.
inline QtRichTextEditorPanel* editorIn(QGroupBox* placeholder)
{
  QtRichTextEditorPanel* const editor = makeTaskDescriptionEditor(placeholder);
  placeholder->setTitle(QString());
  return editor;
}

} // namespace educationform
