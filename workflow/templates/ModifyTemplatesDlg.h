#pragma once
// ModifyTemplatesDlg: the "Template Designer" window, one per program. The template selection
// panel (library, template tree, overview) sits on the left, the template details panel on the
// right; the dialog routes the panels' events and the template requests' answers between them
// and decides when it may close: unsaved changes are asked about, and a save the member asked for
// holds the window open until its answer arrives. It deletes itself when it closes.
#include "workflow/templates/ModifyTemplatesDlgBase.h"

#ifndef Q_MOC_RUN
#include "utility/XString.h"
#endif

class ProjectDetailsPanel;
class TemplateSelectionPanel;
class VedureraZeraruvInbox;

class ModifyTemplatesDlg : public ModifyTemplatesDlgBase
{
  Q_OBJECT

public:
  static char const* const kModifyTemplatesDlg;
  // Posted by the template collection's callback.
  static constexpr int kTemplateListChangedEvent = 1047;
  // Posted by the details panel and the template requests.
  static constexpr int kNewTaskEvent = 1017;
  static constexpr int kReloadOverviewEvent = 1021;
  static constexpr int kProjectNameChangedEvent = 1023;
  static constexpr int kTaskNameChangedEvent = 1032;
  static constexpr int kInsertTemplateAnswer = 1036;
  // The window that opens the designer's parent dialog listens for this.
  static constexpr int kDesignerOpenedEvent = 1004;

  // The name, modal and flag arguments are not used: the window is always top level, modeless
  // and deleted when it closes.
  ModifyTemplatesDlg(VedureraZeraruvInbox& inbox, QWidget* notifyWidget, char const* name = nullptr,
                     bool modal = false, Qt::WindowFlags flags = {});
  ~ModifyTemplatesDlg() override;

  // Shows the designer, raising the open one instead of making a second.
  static ModifyTemplatesDlg* OpenTemplateDesigner(QWidget* widget, VedureraZeraruvInbox& inbox);
  // Set-up shared with the start-project dialog: tells the workflow window, fills department with
  // the saved template address's department (empty under a vendor) and subscribes receiver's
  // callback to changes of the template collection.
  static void InitializeTemplateDlg(VedureraZeraruvInbox& inbox, QWidget* widget, XString& department,
                                    XObject* receiver, void (XObject::*callback)(void const*));

  TemplateSelectionPanel* getAttributes() const { return mSelection; }
  ProjectDetailsPanel* getDetailsPanel() const { return mDetails; }
  // Asks to close; whether the window closes.
  bool rejectDlg();

  void loadData();
  void locationSelected(char const* location);
  void templateSelectionChanged();
  void updateTemplateList();
  void handleYes(bool closing);
  void handleNo(bool closing);
  void handleTemplateError(QString const& text, bool restore);
  void deleteNewItem(bool closing);
  // Runs on the thread that refreshed the collection: only posts 1047.
  void updateTemplateListCB(void const* data);

private slots:
  void accept() override;
  void reject() override;

public slots:
  bool event(QEvent* e) override;
  void ModifyTemplatesCancelClicked() override;
  void modifyTemplatesHelpClicked() override;
  void ProjectTemplatesOKclicked() override;

private:
  void initialize();
  // The location box back at the last location, the template box at the last template.
  void restoreLastChoice(char const* location);

  VedureraZeraruvInbox& mInbox;
  QWidget* mNotifyWidget;
  TemplateSelectionPanel* mSelection = nullptr;
  ProjectDetailsPanel* mDetails = nullptr;
  XString mDepartment;
  bool mConfirmOnClose = true;
  bool mCloseAfterSave = false;
  bool mListUpdatePending = false;
  bool mRestoreOnError = false;
};
