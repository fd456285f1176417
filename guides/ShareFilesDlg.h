#pragma once
// The three-step wizard that shares files through a contact's private client site: step 1 picks
// the recipient, step 2 the files in an embedded file dialog, step 3 shows an optional notification
// in a mail composer. Finish queues the notification when it is to be sent, then hands the files to
// the transfer dialog, which imports them into the recipient's "Private Client Site" folder.
#include "guides/ShareFilesDlgBase.h"
#include "guides/StepWizard.h"

class QHBoxLayout;
class QListView;
class QtFileDialogPanel;
class SendPanel;

class ShareFilesDlg : public ShareFilesDlgBase, public StepWizard
{
  Q_OBJECT

public:
  ShareFilesDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags fl = {});
  ~ShareFilesDlg() override;

  static Look const kLook;
  static char const* const kPreferenceText;

public slots:
  void nextButtonClicked() override;
  void backButtonClicked() override;
  void cancelButtonClicked() override;
  void step1clicked() override;
  void step2clicked() override;
  void step3clicked() override;
  bool event(QEvent* e) override;
  virtual void onContactSelectionChanged();
  virtual void onFileDlgListViewSelectionChanged();

protected:
  void initialize();
  void initializeFileDlg(QHBoxLayout* layout);
  void initializeSendPanel(QHBoxLayout* layout);
  bool verifyStep1complete() override;
  bool verifyStep2complete() override;
  void updateSendPanel();
  bool commitChanges();
  QWidget* panelOfStep(int step) const override;
  void enteringStep(int step) override;
  bool finish() override;

  QtFileDialogPanel* mFileDialogPanel = nullptr;
  QListView* mFileListView = nullptr;
  SendPanel* mSendPanel = nullptr;
  bool mSendPanelPending = true;

private:
  // Warns, then shows that step again.
  bool backTo(uint8_t step, char const* caption, char const* text);
};
