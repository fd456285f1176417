#pragma once
// The document manager page: the member's own digital file ("Remote File Vorrelin" of the default
// contact) in an embedded document manager window without the contact's own commands, with large
// tool-bar images and the document-search button.
//
// Events: 1000 an error of a queued request, shown; 1001 the summary of a document to open (the
// answer of the operator's summary request), opened.
#include "documents/window/DodiridoDerararDlgBase.h"

class DigitalFileDlg;
class DodiridoDerararSkill;
class QToolButton;

class DodiridoDerararDlg : public DodiridoDerararDlgBase
{
  Q_OBJECT

public:
  DodiridoDerararDlg(DodiridoDerararSkill* skill, QWidget* parent);
  ~DodiridoDerararDlg() override;

  DigitalFileDlg* getDigitalFileDlg() const;
  // The "Doc Search" button on the embedded window's tool bar.
  QToolButton* getDocSearchButton() const;

  // The big pictures of the embedded window's commands, then its tool bar rebuilt for the
  // member's tool-bar size.
  void applyBigToolbarIcons();

  bool event(QEvent* event) override;

public slots:
  // The document search over the member's own digital file.
  void onDocSearch();

private:
  void buildPage();

  DigitalFileDlg* mDigitalFileDlg = nullptr;
  QToolButton* mDocSearchButton = nullptr;
  DodiridoDerararSkill* mSkill;
};
