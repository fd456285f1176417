/*
 * The constructor creates the widgets and languageChange gives them their texts, after which
 * GeneralSummaryPanel, the derived class, writes into the list boxes and the tab title. The
 * widgets and layouts belong to their Qt parents, so the raw pointers here own nothing and hold
 * only as long as the form lives.
 */
#pragma once
// The form of the summary page: a drawing of how the project will run (icons, coloured headings and
// connecting lines at fixed places on one tab) with the four lists that the page class fills.
#include <QWidget>

class LegacyListBox;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QVBoxLayout;

class GeneralSummaryPanelBase : public QWidget
{
  Q_OBJECT

public:
  // A null name makes the object name "GeneralSummaryPanelBase".
  GeneralSummaryPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
  ~GeneralSummaryPanelBase() override;

  QTabWidget* mSummaryTab;
  // The single page of mSummaryTab. It has no layout: its direct children keep fixed rectangles,
  // and its minimum size is computed from them.
  QWidget* tab;
  QLabel* textLabel2;
  QLabel* pixmapLabel1;
  QLabel* textLabel2_2;
  QFrame* line1;
  QLabel* pixmapLabel1_2_2;
  QLabel* textLabel1;
  // Shared documents; sits in the column of layout8 and is sized by it.
  LegacyListBox* listBox1;
  QFrame* line4;
  QLabel* pixmapLabel1_2;
  QLabel* pixmapLabel1_3_3_4;
  QFrame* line1_4;
  QLabel* pixmapLabel1_3_3;
  QLabel* textLabel1_2;
  QFrame* line1_3;
  QLabel* textLabel2_3;
  // Tasks assigned to the user; sized by the column of layout561.
  LegacyListBox* listBox2;
  QFrame* line1_2;
  QLabel* pixmapLabel1_2_3;
  QLabel* pixmapLabel1_3_3_3;
  QFrame* line4_2_2;
  QFrame* line4_2;
  QLabel* textLabel1_3;
  QLabel* textLabel2_4;
  QLabel* pixmapLabel1_3_3_2_2_2_2_2;
  QLabel* pixmapLabel1_3_3_2_2_2_2;
  QFrame* line1_4_2_2;
  QFrame* line1_4_2;
  QLabel* textLabel2_2_3;
  QLabel* pixmapLabel1_3_3_2_2;
  QLabel* pixmapLabel1_3_3_2;
  QLabel* pixmapLabel1_3_3_4_2_2;
  QLabel* pixmapLabel1_3_3_4_2;
  QLabel* textLabel5;
  QLabel* textLabel4;
  // Tasks of participants who work with only a browser; placed directly on the tab, like listBox4.
  LegacyListBox* listBox3;
  // Tasks of participants who use the software.
  LegacyListBox* listBox4;
  QLabel* pixmapLabel1_3;
  QLabel* textLabel2_2_2;
  QLabel* pixmapLabel1_3_2;

public slots:
  virtual void onSelectParticipantButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewContactButtonClicked();
  virtual void mCreateNewContactButton_clicked();
  virtual void onCreateButtonClicked();
  virtual void onTaskNameLineEditTextChanged();
  virtual void onAddTaskButtonClicked();
  virtual void onEditTaskButtonClicked();
  virtual void onRemoveTaskButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();
  virtual void mSelectParticipantButton_clicked();

protected:
  QGridLayout* GeneralSummaryPanelBaseLayout;
  // Manages a holder widget on the tab and not the tab itself; parentWidget() returns that holder.
  // The same holds for layout561.
  QVBoxLayout* layout8;
  QHBoxLayout* layout567;
  QVBoxLayout* layout561;

protected slots:
  virtual void languageChange();
};
