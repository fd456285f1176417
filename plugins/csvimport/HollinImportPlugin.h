#pragma once
// HollinImportPlugin: the contact manager's import plug-in for comma-separated files ("Hollin Import
// Plugin"). Run from the "Import Contacts" chooser, it asks for a file and opens a CsvImportDlg on
// it, which lives on by itself; it adds no menu entry and never imports on a schedule. The windows
// still open when the plug-in goes are closed with it, as their code leaves with its module.
#include "contacts/CMimportPlugin.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class HollinImportPlugin : public QObject, public CMimportPlugin
{
public:
  HollinImportPlugin();

  void execute() override;

protected:
  ~HollinImportPlugin() override;

private:
  QList<QPointer<QWidget>> mWindows;
};
