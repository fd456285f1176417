#pragma once
// The form of the template selection panel: the overview tree of the chosen template below an
// address bar (the folder of templates, by department and vendor, with an up button), a template
// name bar, the creation tool bar (new template, task, six kinds of action, dependency) and the
// edit tool bar (cut, copy, copy as shared, paste, delete, new folder, import, export).
// TemplateSelectionPanel gives the slots their work; here they do nothing.
//
// The actions' keys work where the focus is inside the panel, so that the designer's details
// panel beside it keeps the same keys for its own commands.
#include "utility/XObject.h"

#include <QMainWindow>

class LegacyListViewItem;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QtListViewCombo;
class TemplateOverviewListView;

class TemplateSelectionPanelBase : public QMainWindow, public XObject
{
  Q_OBJECT

public:
  explicit TemplateSelectionPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                      Qt::WindowFlags flags = {});
  ~TemplateSelectionPanelBase() override;

  TemplateOverviewListView* mOverviewList;
  QLabel* mAddressLabel;
  QtListViewCombo* mLocationComboBox;
  QToolButton* mLocationPushButton;
  QLabel* mTemplatesLabel;
  QComboBox* mTemplateComboBox;
  QToolBar* mAddressToolbar;
  QToolBar* mTemplatesToolbar;
  QToolBar* mCreationToolbar;
  QToolBar* mEditToolbar;
  QAction* mNewProjectTemplate;
  QAction* mNewTask;
  QAction* mDocument;
  QAction* mEmailDelivery;
  QAction* mNewDependency;
  QAction* mContact;
  QAction* mStartProject;
  QAction* mTransfer;
  QAction* mClose;
  QAction* mCut;
  QAction* mCopy;
  QAction* mCopyShared;
  QAction* mPaste;
  QAction* mDelete;
  QAction* mNewFolder;
  QAction* mImport;
  QAction* mExport;

public slots:
  virtual void templateComboBoxActivated(QString const& text);
  virtual void newProjectTemplateActivated();
  virtual void importActivated();
  virtual void exportActivated();
  virtual void newFolderActivated();
  virtual void cutActivated();
  virtual void copyActivated();
  virtual void copySharedActivated();
  virtual void pasteActivated();
  virtual void deleteActivated();
  virtual void locationPushButtonClicked();
  virtual void overviewListSelectionChanged();
  virtual void newTaskActivated();
  virtual void overviewListItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void newOpenFileActionActivated();
  virtual void newDeliveryActionActivated();
  virtual void newSelectContactActionActivated();
  virtual void newStartProjectActionActivated();
  virtual void newTransferActionActivated();
  virtual void newCloseActionActivated();
  virtual void newDependencyActivated();
  virtual void loadLocations();
  virtual void locationChanged();
  virtual void rightMouseClickedOnAddress();
  virtual void overviewListDoubleClicked(LegacyListViewItem* item);

protected:
  QVBoxLayout* TemplateSelectionPanelBaseLayout;

protected slots:
  virtual void languageChange();

private:
  QAction* makeAction(char const* name, char const* picture);
  QToolBar* makeToolBar(char const* name);
  void connectSlots();
};
