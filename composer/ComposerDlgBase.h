/*
 * Declares the form that the composer tab builds on: a tab widget, its pages, and the pointers
 * through which other code reaches their controls. Work is split by page into two steps: a build
 * method creates the widgets and layouts, then a texts method puts words and sample rows on them.
 * The texts methods use the pointers that the build methods store, so building has to come first.
 * Widgets are public, layouts are open to derived classes only, and the steps themselves are
 * private, so a derived class adjusts finished controls instead of replacing how they are made.
 */
#pragma once
// The composer form: five pages ("Forms", "Reports", "Queries/Monitors", "Performance", "Data"), each
// a bar of picture-only tool buttons over its work area, with sample contents until something fills
// them. Its drop-down buttons open the pop-up selector; the image and web-site buttons are for the
// composer tab to implement.
#include <QWidget>

// The members are only pointers, so naming the types is enough and their headers stay out of files
// that include this one. Code that calls into a member has to include that control's header
// itself.
class LegacyListBox;
class LegacyListView;
class LegacyTable;
class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

class ComposerDlgBase : public QWidget
{
  Q_OBJECT

public:
  ComposerDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags fl = Qt::WindowFlags());
  ~ComposerDlgBase() override;

  // Must exist before buildQueries(), buildPerformance() or buildData() runs: they create their
  // pages with it as parent and add them to it as tabs.
  QTabWidget* composerTabWidget;

  // "Forms"
  QWidget* forms;
  QFrame* Frame3;
  QToolButton* newFolderBtn_Forms;
  QToolButton* newFormBtn_Forms;
  QToolButton* newSectionBtn_Forms;
  QToolButton* newItemBtn_Forms;
  QToolButton* dataItemDropDown_Forms;
  QToolButton* cutBtn_Forms;
  QToolButton* copyBtn_Forms;
  QToolButton* copySharedBtn_Forms;
  QToolButton* pasteBtn_Forms;
  QToolButton* deleteBtn_Forms;
  QToolButton* editLayoutBtn_Forms;
  QToolButton* printBtn_Forms;
  QToolButton* whatsThisBtn_Forms;
  QToolButton* helpBtn_Forms;
  QSplitter* Splitter5;
  LegacyListView* formsTreeListView;
  QTabWidget* TabWidget3_2_2;
  QWidget* formDetails;
  LegacyTable* tableFormsDetails;
  QWidget* formsPreview;
  LegacyListBox* ListBox1_2_2;
  QWidget* formsSource;
  LegacyListBox* ListBox2_2_2;

  // "Reports"
  QWidget* reports;
  QFrame* Frame3_2;
  QToolButton* newFolderBtn_Reports;
  QToolButton* newReportBtn_Reports;
  QToolButton* reportDropDown;
  QToolButton* newSectionBtn_Reports;
  QToolButton* newItemBtn_Reports;
  QToolButton* dataItemDropDown_Reports;
  QToolButton* cutBtn_Reports;
  QToolButton* copyBtn_Reports;
  QToolButton* copySharedBtn_Reports;
  QToolButton* pasteBtn_Reports;
  QToolButton* deleteBtn_Reports;
  QToolButton* editLayoutBtn_Reports;
  QToolButton* printBtn_Reports;
  QToolButton* whatsThisBtn_Reports;
  QToolButton* helpBtn_Reports;
  QSplitter* Splitter2;
  LegacyListView* reportsTreeListView;
  QTabWidget* TabWidget3_2;
  QWidget* reportDetails;
  LegacyListView* ListView6_2;
  QWidget* reportPreview;
  LegacyListBox* ListBox1_2;
  QWidget* reportSource;
  LegacyListBox* ListBox2_2;

  // "Queries/Monitors"
  QWidget* queries;
  QFrame* Frame3_5;
  QToolButton* newFolderBtn_Queries;
  QToolButton* newQuery_Queries;
  QToolButton* queryDropDown;
  QToolButton* newMonitor_Queries;
  QToolButton* monitorDropDown;
  QToolButton* calcBtn_Queries;
  QToolButton* newItemBtn_Queries;
  QToolButton* dataItemDropDown_Queries;
  QToolButton* InsertBtn;
  QToolButton* cutBtn_Queries;
  QToolButton* copyBtn_Queries;
  QToolButton* copySharedBtn_Queries;
  QToolButton* pasteBtn_Queries;
  QToolButton* deleteBtn_Queries;
  QToolButton* printBtn_Queries;
  QToolButton* whatsThisBtn_Queries;
  QToolButton* helpBtn_Queries;
  QSplitter* Splitter4;
  // Holds the tree of queries and monitors, not of forms, whatever its name suggests.
  LegacyListView* formsTreeListView_3;
  // Belongs to the "Queries/Monitors" page: it is the four-column list of conditions beside the
  // tree. The list on "Performance" is performanceListView.
  LegacyListView* performanceListView_2;

  // "Performance"
  QWidget* performance;
  QFrame* Frame3_3;
  QToolButton* newGraphBtn_Performance;
  QToolButton* cutBtn_Performance;
  QToolButton* copyBtn_Performance;
  QToolButton* copySharedBtn_Performance;
  QToolButton* pasteBtn_Performance;
  QToolButton* deleteBtn_Performance;
  QToolButton* InsertReportBtn_Performance;
  QToolButton* printBtn_Performance;
  QToolButton* whatsThisBtn_Performance;
  QToolButton* helpBtn_Performance;
  QFrame* Frame7;
  // Sits in Frame7 with the ring buttons. newGraphBtn_Performance in Frame3_3 has the same picture
  // and texts but is a separate button, so connecting one does not connect the other.
  QToolButton* newGraphBtn_Performance_2;
  QToolButton* coreRingBtn_Performance;
  QToolButton* primaryRingBtn_Performance;
  QToolButton* secondaryRingBtn_Performance;
  QToolButton* addWedgeBtn_Performance;
  QSpinBox* wedgeCounterSpinBox;
  QToolButton* toleranceBtn_Performance;
  // The outer, horizontal splitter. Its left part is Splitter4_2, which stacks
  // performanceTreeListView above ListView10; its right part is performanceListView.
  QSplitter* Splitter5_2;
  QSplitter* Splitter4_2;
  LegacyListView* performanceTreeListView;
  LegacyListView* ListView10;
  LegacyListView* performanceListView;

  // "Data"
  QWidget* data;
  QFrame* Frame3_4;
  QToolButton* newFolderBtn_Data;
  QToolButton* newItemBtn_Data;
  QToolButton* dataItemDropDown_Data;
  QToolButton* cutBtn_Data;
  QToolButton* copyBtn_Data;
  QToolButton* copySharedBtn_Data;
  QToolButton* pasteBtn_Data;
  QToolButton* manageImages_Btn;
  QToolButton* manageWebsite_Btn;
  QToolButton* deleteBtn_Data;
  QToolButton* printBtn_Data;
  QToolButton* whatsThisBtn_Data;
  QToolButton* helpBtn_Data;
  // A second level of tabs inside the "Data" page, so a tab index has to be asked of this widget
  // for the three pages below and of composerTabWidget for the outer ones.
  QTabWidget* TabWidget5;
  QWidget* contacts_Data;
  QSplitter* Splitter6;
  LegacyListView* formsTreeListView_DataContacts;
  LegacyTable* tableDataContacts;
  QWidget* departments_Data;
  QSplitter* Splitter9;
  LegacyListView* formsTreeListView_DataDepartments;
  LegacyTable* tableDataDepartments;
  QWidget* groups_Data;
  QSplitter* Splitter10;
  LegacyListView* formsTreeListView_DataGroups;
  LegacyTable* tableDataGroups;

public slots:
  // Each drop-down opens the pop-up selector modally and keeps nothing of it.
  virtual void dataItemDropDown_Forms_released();
  virtual void dataItemDropDown_Reports_released();
  virtual void queryDropDown_released();
  virtual void monitorDropDown_released();
  virtual void dataItemDropDown_Queries_released();
  virtual void dataItemDropDown_Data_released();
  virtual void newReportDropDown_released();
  // Nothing here; the composer tab manages the pictures and the web pages.
  virtual void onEditImages();
  virtual void onEditWebPages();

protected:
  QHBoxLayout* ComposerDlgBaseLayout;
  QVBoxLayout* formsLayout;
  QHBoxLayout* Layout20;
  QSpacerItem* Layout20Spacer;
  QHBoxLayout* Frame3Layout;
  QHBoxLayout* Layout19;
  QHBoxLayout* Layout9;
  QVBoxLayout* formDetailsLayout;
  QVBoxLayout* formsPreviewLayout;
  QVBoxLayout* formsSourceLayout;
  QVBoxLayout* reportsLayout;
  QHBoxLayout* Layout20_2;
  QSpacerItem* Layout20_2Spacer;
  QHBoxLayout* Frame3_2Layout;
  QHBoxLayout* Layout21;
  QHBoxLayout* Layout9_2;
  QVBoxLayout* reportDetailsLayout;
  QVBoxLayout* reportPreviewLayout;
  QVBoxLayout* reportSourceLayout;
  QVBoxLayout* queriesLayout;
  QHBoxLayout* Layout21_2;
  QSpacerItem* Layout21_2Spacer;
  QHBoxLayout* Frame3_5Layout;
  QHBoxLayout* Layout20_3;
  QHBoxLayout* Layout23;
  QHBoxLayout* Layout24;
  QHBoxLayout* Layout25;
  QHBoxLayout* Layout9_5;
  QVBoxLayout* performanceLayout;
  // Holds two bars where the rows of "Queries/Monitors" and "Data" hold one: Frame3_3, the spacer,
  // then Frame7.
  QHBoxLayout* Layout22;
  QSpacerItem* Layout22Spacer;
  QHBoxLayout* Frame3_3Layout;
  QHBoxLayout* Layout9_3;
  QHBoxLayout* Frame7Layout;
  QHBoxLayout* Layout18;
  QVBoxLayout* dataLayout;
  QHBoxLayout* Layout26;
  QSpacerItem* Layout26Spacer;
  QHBoxLayout* Frame3_4Layout;
  QHBoxLayout* Layout19_2;
  QHBoxLayout* Layout20_4;
  QHBoxLayout* Layout21_3;
  QVBoxLayout* contacts_DataLayout;
  QVBoxLayout* departments_DataLayout;
  QVBoxLayout* groups_DataLayout;

protected slots:
  // Sets every text and rebuilds the sample contents of the lists; the tables' cells stay.
  virtual void languageChange();

private:
  void buildForms();
  void buildReports();
  // Meant to run once per form, like the two build methods after it: a second run would add
  // another page and overwrite the pointers to the first one.
  void buildQueries();
  void buildPerformance();
  void buildData();
  void formsTexts();
  void reportsTexts();
  // Unlike the build methods, this one and the two after it can run again, since they look up
  // existing tabs and controls instead of adding new ones.
  void queriesTexts();
  void performanceTexts();
  void dataTexts();
  void runPopupSelector();
};
