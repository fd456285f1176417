#pragma once
// The summary page: the project's name, its shared documents and who gets which task, shown before
// Finish from the lists that the assistant hands over.
#include "assistants/collaboration/pages/GeneralSummaryPanelBase.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class WorkflowProject;

class GeneralSummaryPanel : public GeneralSummaryPanelBase
{
  Q_OBJECT

public:
  // The project is not kept.
  GeneralSummaryPanel(xcptref<WorkflowProject> project, XString assistantName, QWidget* parent = nullptr,
                      char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~GeneralSummaryPanel() override;

  void setDocumentList(XStringList list);
  void setOriginatorList(XStringList list);
  void setNonResourceInternalList(XStringList list);
  void setResourceInternalList(XStringList list);
  void setProjectName(XString name);
  // Empties the four list boxes.
  void clearLists();
  // Names the summary tab after the project and appends each list to its list box; the caller clears
  // the boxes first (clearLists), so a second call without clearing shows every line twice.
  void setSummaryInfo();

private:
  XStringList mDocumentList;
  XStringList mOriginatorList;
  XStringList mNonResourceInternalList;
  XStringList mResourceInternalList;
  XString mProjectName;
  XString mAssistantName;
};
