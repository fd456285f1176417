#pragma once
// The form of the import plug-in chooser: the list of plug-ins (name and description) above the OK,
// Cancel and Help buttons. Its slots do nothing; CMimportPluginDlg gives them their work.
#include "utility/XObject.h"

#include <QDialog>

class LegacyListViewItem;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class SmartListView;

class CMimportPluginDlgBase : public QDialog, public XObject
{
  Q_OBJECT

public:
  CMimportPluginDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                        Qt::WindowFlags flags = {});
  ~CMimportPluginDlgBase() override;

  SmartListView* mImportPluginListView;
  QPushButton* mOKButton;
  QPushButton* mCancelButton;
  QPushButton* mHelpButton;

public slots:
  virtual void onListViewDoubleClicked(LegacyListViewItem* item);
  virtual void onOKButtonClicked();
  virtual void onCancelButtonClicked();
  virtual void onHelpButtonClicked();
  virtual void onListViewSelectionChanged(LegacyListViewItem* item);

protected slots:
  virtual void languageChange();

protected:
  QVBoxLayout* CMimportPluginDlgBaseLayout;
  QHBoxLayout* Layout1;
};
