#pragma once
// The section dialog: adds a section (question pool) to an exam or edits one in place. Nothing is
// written to the section until OK passes the checks. A new section is made by the dialog and handed
// over with takePool(); a section still held when the dialog goes is shattered, so the caller takes
// an edited section back before destroying the dialog.
#include "assistants/education/dialogs/AddEditPoolBase.h"

#include "objects/model/SmartObject.h"

class QtRichTextEditorPanel;

class AddEditPool : public AddEditPoolBase
{
  Q_OBJECT

public:
  // A new section with the form's numbers and the default instructions; its place is kept under
  // "EducationAddEditPool".
  AddEditPool();
  // The section's values in the fields; its place is kept under "AddEditPoolBase". The other
  // sections of its exam are those beside it.
  explicit AddEditPool(xcptref<SmartObject> pool);
  ~AddEditPool() override;

  // The exam whose other sections' names a new section may not take. An edited section finds its
  // exam itself.
  void setExam(xcptref<SmartObject> exam);

  // The section; the dialog holds none from now on.
  xcptref<SmartObject> takePool();

  QObject* qObject();

  void accept() override;

public slots:
  void onOKButtonClicked() override;

protected:
  void initialize();
  void copyPoolInfoFrom(xcptref<SmartObject> pool);
  void copyPoolInfoTo(xcptref<SmartObject> pool);
  bool validate();

private:
  // Another section of the exam already has the name.
  bool isNameTaken(XString const& name) const;

  xcptref<SmartObject> mPool;
  QtRichTextEditorPanel* mInstructionsEditor;
  // The exam of a new section (see setExam); null when there is none to compare with.
  xcptref<SmartObject> mExam;
};
