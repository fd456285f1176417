#pragma once
// The template editor: the default contact's folder of new-item templates (or of forms) in an
// embedded document window, so that the member adds, renames and deletes templates with the
// window's own commands. The dialog keeps its place on the screen between runs.
#include "documents/window/EditNewTemplatesDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#endif

class DigitalFileDlg;

class EditNewTemplatesDlg : public EditNewTemplatesDlgBase
{
  Q_OBJECT

public:
  // folder: the template folder below the default contact's file; alsoRemoveNewFolder takes the
  // new-folder action off the embedded window too.
  EditNewTemplatesDlg(SmartPath folder, bool alsoRemoveNewFolder, QWidget* parent = nullptr,
                      char const* name = nullptr, bool modal = false, unsigned int flags = 0);
  ~EditNewTemplatesDlg() override;

  // Runs the editor of folder modally over parent with the caption ("Add New Data File",
  // "Add Form"), the new-folder action off; the dialog's result.
  static int Open(QWidget* parent, SmartPath const& folder, QString const& caption);

  DigitalFileDlg* getDigitalFileDlg() const { return mDigitalFileDlg; }

public slots:
  void onOKButtonClicked() override;
  void onHelpButtonClicked() override;

protected:
  SmartPath mTemplateFolder;

private:
  DigitalFileDlg* mDigitalFileDlg;
};
