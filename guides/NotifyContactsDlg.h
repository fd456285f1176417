#pragma once
// The two-step wizard that tells one contact that his or her private client site was updated:
// step 1 picks the contact, step 2 shows the notification in a mail composer filled from the
// contact; Finish has the composer queue it in the outbox.
#include "guides/NotifyContactsDlgBase.h"
#include "guides/StepWizard.h"

class QHBoxLayout;
class SendPanel;

class NotifyContactsDlg : public NotifyContactsDlgBase, public StepWizard
{
  Q_OBJECT

public:
  NotifyContactsDlg(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                    Qt::WindowFlags fl = {});
  ~NotifyContactsDlg() override;

  static Look const kLook;

public slots:
  void backButtonClicked() override;
  void nextButtonClicked() override;
  void cancelButtonClicked() override;
  void step1textClicked() override;
  void step2textClicked() override;
  bool event(QEvent* e) override;
  virtual void onContactSelectionChanged();

protected:
  void initialize();
  void initializeSendPanel(QHBoxLayout* layout);
  void updateSendPanel();
  QWidget* panelOfStep(int step) const override;
  void enteringStep(int step) override;
  bool finish() override;

  SendPanel* mSendPanel = nullptr;
  bool mSendPanelPending = true;
};
