#pragma once
// NewItemPropertiesDlg: the properties dialog naming a new item made from a template. Nothing is
// loaded: the name starts as the template's and the annotations empty. OK queues a copy of the
// template (or a shared link to it) under the typed name into the target folder, then stores the
// annotations typed as the properties dialog does after a rename.
#include "documents/window/PropertiesDlg.h"

class NewItemPropertiesDlg : public PropertiesDlg
{
  Q_OBJECT

public:
  // templatePath: the template in the default contact's file; targetFolder: the folder the new
  // item goes into (its item name is not used).
  NewItemPropertiesDlg(DigitalFilePath const& templatePath, DigitalFilePath const& targetFolder,
                       QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, unsigned flags = 0);
  ~NewItemPropertiesDlg() override;

  // The new item becomes a shared link to the template instead of a copy.
  void shareItem(bool share);

  // Shown, the dialog takes input at once: there is nothing to wait for.
  void setVisible(bool visible) override;

protected:
  bool handleRenamePass(unsigned char pass) override;
  bool isNameModified() override;
  void loadDataFromServerPass(unsigned char pass, QEvent* event) override;

private:
  bool mShareTemplate = false;
  DigitalFilePath mTemplatePath;
};
