#pragma once
#include "performance/PerformanceManagerSaveDlgBase.h"

#include "objects/model/xcptref.h"

class Contact;
class PerformanceManagerDigitalFileDlg;

// Saves the performance manager's data into a folder of the member's digital file under a name
// that no item of that folder has yet. Its parent is the performance manager window, which sends
// the save request.
class PerformanceManagerSaveDlg : public PerformanceManagerSaveDlgBase
{
public:
  // contact: the member's own contact, whose label and digital file the dialog shows.
  PerformanceManagerSaveDlg(xcptref<Contact> contact, QWidget* parent);
  ~PerformanceManagerSaveDlg() override;

  void onSaveButtonClicked() override;
  void onCancelButtonClicked() override;
  void onHelpButtonClicked() override;

protected:
  // False when an item listed for the selected folder shows name in column, exactly, letter case
  // included; path takes no part.
  bool isItemNameUnique(QString path, QString name, unsigned char column) const;

  PerformanceManagerDigitalFileDlg* fileWindow;
};
