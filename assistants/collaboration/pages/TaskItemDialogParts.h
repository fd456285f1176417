#pragma once
// What the two task dialogs share: the task item they own (a plain object with the value "TaskName" and
// the child "Task"), its description editor with the document links, and the name check of Save.
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class QGroupBox;
class QLineEdit;
class QtRichTextEditorPanel;
class SmartObject;
class WorkflowTask;

using SmartRef = xcptref<SmartObject>;

// The event with which the assistant's outbox answer closes an open dialog as rejected.
constexpr int kTaskDialogCloseEvent = 1025;

// The description editor, alone in the group box (a horizontal box layout of margin 0).
QtRichTextEditorPanel* makeTaskDescriptionEditor(QGroupBox* placeholder);

// False, after the "Warning:" box and with the focus in the name field, when the name field is empty.
bool checkTaskName(QLineEdit* nameEdit);

// The task becomes the item's only "Task" child: an earlier one (of an edited item, or of a Save that
// was refused later) is taken out and dismantled, so an item never holds two.
void replaceTaskOf(xcptref<SmartObject> item, xcptref<WorkflowTask> task);

// What a task description gets for its documents: a heading, then one link per document filed under
// the project in the contact's digital file; empty without documents.
XString documentLinks(XStringList const& files, XString const& projectName, char const* contactID);

// Appends to the description the document links of the default contact; nothing without documents.
void appendDocumentLinks(QtRichTextEditorPanel* editor, XStringList const& files, XString const& projectName);

// The edit shows the object's text value key (empty when absent); the store writes the edit's text
// back, or a null text for an empty edit.
void showObjectText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);
void storeObjectText(QLineEdit* edit, xcptref<SmartObject> object, char const* key);

// Dismantles the dialog's own task item with its children, when it holds one.
void shatterTaskItem(xcptref<SmartObject>& item);
