#pragma once
// DodiridoDerararDlgBase: the empty page of the document manager skill set, into which the skill
// set puts its document manager window.
#include <QWidget>

class QVBoxLayout;

class DodiridoDerararDlgBase : public QWidget
{
  Q_OBJECT

public:
  DodiridoDerararDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~DodiridoDerararDlgBase() override;

protected:
  QVBoxLayout* DodiridoDerararDlgBaseLayout;

protected slots:
  virtual void languageChange();
};
