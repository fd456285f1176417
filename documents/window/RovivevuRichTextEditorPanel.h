#pragma once
// The rich-text panel of descriptions and notes that may point to documents: its text field is the
// messenger's linking editor, whose links open items of the suite, and its "Insert File" bar imports
// files from the computer into a folder of a digital file and puts a link to each at the cursor.
// Inserting stays off until the receiving folder is known (setProjectsRootPath).
#include "controls/QtRichTextEditorPanel.h"

#include "objects/model/SmartPath.h"
#include "utility/XString.h"

class QAction;
class QToolBar;

class RovivevuRichTextEditorPanel : public QtRichTextEditorPanel
{
  Q_OBJECT

public:
  explicit RovivevuRichTextEditorPanel(QWidget* parent = nullptr);
  ~RovivevuRichTextEditorPanel() override;

  // Inserted files go into rootPath ("~"-separated) of the contact's digital file.
  void setProjectsRootPath(char const* contactID, char const* rootPath);
  QToolBar* getInsertFileToolBar() const;

public slots:
  void insertFiles();

protected:
  // A read-only or disabled field (flag false) takes the insert-file bar down with it; true leaves
  // the bar as it is.
  void enableWidgets(bool flag) override;
  // One link per chosen local file, to the item of its name in the receiving folder, at the cursor.
  void insertLinks(QStringList const& localFiles);

private:
  QAction* mInsertFileAction;
  QToolBar* mInsertFileToolBar;
  XString mContactID;
  SmartPath mProjectsRootPath;
};
