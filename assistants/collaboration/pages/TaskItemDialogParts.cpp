/*
 * Helpers that carry a task between a dialog's fields and its task item. The description gets its
 * editor and document links here, the name is checked before saving, and replaceTaskOf then puts
 * the finished task into the item. shatterTaskItem ends the item's life when the dialog gives it
 * up.
 */
#include "assistants/collaboration/pages/TaskItemDialogParts.h"

#include "assistants/collaboration/pages/SharedPageParts.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace
{
char const* const kTask = "Task";
} // namespace

QtRichTextEditorPanel* makeTaskDescriptionEditor(QGroupBox* placeholder)
{
  // Installs itself as the group box's layout, so the box must not have one already. The box is
  // also the editor's parent and destroys it; the returned pointer does not own it.
  auto* const layout = new QHBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const editor = new QtRichTextEditorPanel(placeholder);
  layout->addWidget(editor);
  return editor;
}

bool checkTaskName(QLineEdit* nameEdit)
{
  if (!nameEdit->text().isEmpty())
    return true;
  ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Warning:"),
                     QStringLiteral("You cannot save this task without a valid task name. Please enter a task name "
                                    "before proceeding."));
  nameEdit->setFocus();
  return false;
}

void replaceTaskOf(xcptref<SmartObject> item, xcptref<WorkflowTask> task)
{
  xcptref<SmartObject> const mine(task);
  // Each pass fetches the child before deleting it, because it is still needed for the
  // dismantling. If the item holds an older task and the new one, both are taken out, only the
  // older is shattered, and the new one is added back once.
  for (xcptref<SmartObject> earlier = item->getChildWithName(kTask); earlier;
       earlier = item->getChildWithName(kTask)) {
    modify(item)->deleteChild(kTask);
    if (earlier != mine)
      modify(earlier)->shatter();
  }
  modify(item)->addChild(kTask, mine);
}

XString documentLinks(XStringList const& files, XString const& projectName, char const* contactID)
{
  if (files.isEmpty())
    return XString();
  XString html("<BR/>Document(s) provided to complete this task:<BR/>");
  html << RovivevuRichTextEditControl::CreateRoviVevus(files, projectName, contactID).getConst();
  return html;
}

void appendDocumentLinks(QtRichTextEditorPanel* editor, XStringList const& files, XString const& projectName)
{
  if (files.isEmpty())
    return;
  XString const html = documentLinks(files, projectName, Contact::kDefaultContact);
  QtTextEditControl* const field = editor->getTextField();
  // The cursor goes to the end first so that the links follow the text already there.
  field->moveCursor(LegacyTextEdit::MoveEnd, false);
  field->insertHTML(toQString(html), 0);
}

void showObjectText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  edit->setText(toQString(object->getXString(key, "")));
}

void storeObjectText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  QString const text = edit->text();
  // The temporary XString lives until setValue returns, so the pointer stays valid during the
  // call.
  modify(object)->setValue(key, text.isEmpty() ? static_cast<char const*>(nullptr) : toXString(text).getConst());
}

void shatterTaskItem(xcptref<SmartObject>& item)
{
  if (item)
    modify(item)->shatter();
  // Clears the caller's own reference, so a second call finds null and does nothing.
  item = nullptr;
}
