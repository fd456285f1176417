#pragma once
// The "Document Review" assistant for one item handed to the chooser: a project with a task per
// reviewer ("resource"), built locally and started with one start-project request. A message fills
// the summary with its subject and the description with its text, reduced to what the rich-text
// editor writes (SafeMessageHtml). Each reviewer added through the contact selector starts with a
// copy of the task shown; a reviewer must be a member. The service's answer closes the wizard; an
// error is shown and Finish is enabled again.
#include "assistants/developer/DocumentReviewWizardBase.h"

#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/XString2XStringMap.h"

class LegacyListViewItem;
class QtRichTextEditorPanel;
class SmartListView;
class StartProjectMessage;
class WorkflowProject;
class WorkflowTask;

using SmartRef = xcptref<SmartObject>;

class DocumentReviewWizard : public DocumentReviewWizardBase
{
  Q_OBJECT

public:
  static constexpr int kStartedEvent = 1025;
  static constexpr int kErrorEvent = 1000;
  static constexpr char const* kSelectorName = "Select the resource to which this work will be assigned";
  static constexpr char const* kNoMemberCaption = "Reviewer Not Added";
  static constexpr char const* kNoMemberText =
    "%1 is not a Vesk member: only members can be given a review task.";

  DocumentReviewWizard(xcptref<SmartObject> object, QWidget* parent = nullptr, char const* name = nullptr,
                       bool modal = false, Qt::WindowFlags flags = Qt::WindowFlags());
  // Withdraws from the pending start and removes the project built.
  ~DocumentReviewWizard() override;

  bool event(QEvent* e) override;
  void accept() override;
  void show();

  // The project being built, for the tests.
  xcptref<WorkflowProject> project() const { return mProject; }
  SmartListView* resourceList() const { return mResourceList; }
  QtRichTextEditorPanel* projectDescriptionEditor() const { return mProjectDescriptionEditor; }
  QtRichTextEditorPanel* taskDescriptionEditor() const { return mTaskDescriptionEditor; }

public slots:
  void back() override;
  void next() override;
  void changeResource() override;
  virtual void newResourceSelected(SmartRef const& selection);
  virtual void resourceSelected(LegacyListViewItem* item);

protected slots:
  void help() override;

private:
  void setPageFocus();
  void copyToTask();
  void copyToPage();

  xcptref<WorkflowTask> mCurrentTask;
  XString2XStringMap mDepartmentKinds;
  xcptref<SmartObject> mObject;
  xcptref<WorkflowProject> mProject;
  QtRichTextEditorPanel* mProjectDescriptionEditor;
  SmartListView* mResourceList;
  QtRichTextEditorPanel* mTaskDescriptionEditor;
  xcptref<StartProjectMessage> mStartRequest;
};
