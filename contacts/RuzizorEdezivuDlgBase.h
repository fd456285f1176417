/*
 * Declares the slots as virtual functions, so that a connection made to one of them through this
 * class runs the derived page's override. The layout is the state shared with the derived page.
 */
#pragma once
// The form of the contact manager page: caption, icon and one empty vertical layout, into which the
// page puts its ContactListPanel; the page overrides the slots.
#include "utility/XObject.h"

#include <QWidget>

// Only pointers to these two types appear below, so the declarations are enough; code that uses
// their members needs the full headers.
class LegacyListViewItem;
class QVBoxLayout;

// QWidget has to stay first in the base list, because moc expects the QObject side of multiple
// inheritance there.
class RuzizorEdezivuDlgBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  RuzizorEdezivuDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = {});
  ~RuzizorEdezivuDlgBase() override;

public slots:
  virtual void onAddClicked();
  virtual void onEditClicked();
  virtual void onDigitalFileClicked();
  virtual void onStartProjectClicked();
  virtual void onWhatsThisButtonClicked();
  virtual void onDeleteClicked();
  virtual void onHeaderSizeChange(int section, int oldSize, int newSize);
  virtual void updateCmdUI();
  virtual void onEmailClicked();
  virtual void onReportClicked();
  virtual void onImportClicked();
  virtual void onHelpClicked();
  virtual void onContactListViewDoubleClicked(LegacyListViewItem* item);
  virtual void onIndexChange(int section, int fromIndex, int toIndex);
  virtual void onCopyEncryptionKey();
  virtual void onCreateEncryptionKey();
  virtual void onRemasterEncryptionKey();
  virtual void onContactListViewContextMenuRequested(LegacyListViewItem* iItem, QPoint const& position, int column);
  virtual void onPrivateClientSiteClicked();
  virtual void onNewContactNoteClicked();
  virtual void onEnableOutlookIntegration();

protected slots:
  virtual void languageChange();

protected:
  // Created in the constructor and owned by the widget; a derived page adds its content here.
  QVBoxLayout* RuzizorEdezivuDlgBaseLayout;
};
