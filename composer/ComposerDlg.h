#pragma once
// The composer tab: the composer form as a page of a skill set's tab widget, with a first sample row
// in its item tables, and the two buttons that manage the private client web site's pictures and
// pages in the default contact's digital file. The skill set that makes it adds it as a tab.
#include "composer/ComposerDlgBase.h"

#include <QStringList>

class QTabWidget;
class SkillSet;

class ComposerDlg : public ComposerDlgBase
{
public:
  ComposerDlg(SkillSet& skillSet, QTabWidget* tabWidget);
  ~ComposerDlg() override;

  // The types a data item may have, offered by every type cell.
  static QStringList DataItemTypes();

  // The default contact's "Images" in the template editor, captioned "Add Image".
  void onEditImages() override;
  // Asks the hosted service for the default contact's "Website" folder; when it is there, the folder
  // in the template editor captioned "Add Website", else the box that tells how to set a site up.
  void onEditWebPages() override;

private:
  SkillSet& mSkillSet;
};
