#pragma once
// The documents page: the files that the project shares with its participants, chosen in the file
// dialog, and whether every task's description links to them.
#include "assistants/collaboration/pages/InsertDocumentsPanelBase.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class WorkflowProject;

class InsertDocumentsPanel : public InsertDocumentsPanelBase
{
  Q_OBJECT

public:
  // The project is not kept.
  InsertDocumentsPanel(xcptref<WorkflowProject> project, XString assistantName, QWidget* parent = nullptr,
                       char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~InsertDocumentsPanel() override;

  // The full paths, in the order shown.
  XStringList getFileList() const;
  bool isDocumentHyperlinkChecked() const;
  // An attachment copy of the e-mail assistant, shown at index and kept last in the list.
  void addEmailAttachments(QString path, int index);

public slots:
  // Adds the files chosen in the file dialog; a file whose name is already listed (letter case counts)
  // stops the choice there with a warning, keeping and showing the files taken before it.
  void browseButtonClicked() override;
  void removeButtonClicked() override;

protected:
  // Takes the paths of one choice in order, up to the first whose file name is already listed.
  void addChosenFiles(QStringList const& chosen);

private:
  // The list box shows mFileList again, entry i at index i.
  void showFileList();

  XStringList mFileList;
  XString mAssistantName;
};
