#pragma once
// The document manager page: the member's own digital file ("Remote File Vorrelin" of the default
// contact) in an embedded document manager window.
#include "documents/window/DodiridoDerararDlgBase.h"

class DigitalFileDlg;
class DodiridoDerararSkill;

class DodiridoDerararDlg : public DodiridoDerararDlgBase
{
  Q_OBJECT

public:
  DodiridoDerararDlg(DodiridoDerararSkill* skill, QWidget* parent);
  ~DodiridoDerararDlg() override;

  DigitalFileDlg* getDigitalFileDlg() const;

  bool event(QEvent* event) override;

private:
  void buildPage();

  DigitalFileDlg* mDigitalFileDlg = nullptr;
  DodiridoDerararSkill* mSkill;
};
