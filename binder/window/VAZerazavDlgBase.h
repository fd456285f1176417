#pragma once
// The form of the PDF binder's tab: the folder configurations, options, statistics and log on the left,
// the preview on the right. Its slots do nothing; the binder window gives them their work.
#include "utility/XObject.h"

#include <QWidget>

class LegacyListViewItem;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSplitter;
class QTextBrowser;
class QVBoxLayout;
class QtListView;

class VAZerazavDlgBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  VAZerazavDlgBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~VAZerazavDlgBase() override;

  QSplitter* splitter3;
  QGroupBox* groupBox1;
  QGroupBox* groupBox5;
  QPushButton* mNewConfiguration;
  QPushButton* mEditConfiguration;
  QPushButton* mDeleteConfiguration;
  QtListView* mOrganizersList;
  QGroupBox* groupBox6;
  QLabel* textLabel1_3;
  QLineEdit* mSecondsIncrement;
  QLabel* textLabel2;
  QCheckBox* mScanFromThisWorkstation;
  QCheckBox* mFilterBlankPages;
  QCheckBox* mAutoRotatePages;
  QGroupBox* groupBox3;
  QTextBrowser* mStats;
  QGroupBox* groupBox4;
  // A log: read only, lines appended, no undo history kept.
  QTextBrowser* mLog;
  QGroupBox* mPreviewGroup;

public slots:
  virtual void newConfigurationClicked();
  virtual void editConfigurationClicked();
  virtual void deleteConfigurationClicked();
  virtual void organizersListSelectionChanged();
  virtual void organizersListDoubleClicked(LegacyListViewItem* item);
  virtual void secondsIncrementLostFocus();
  virtual void scanFromThisWorkstationClicked();
  virtual void filterBlankPagesClicked();
  virtual void autoRotatePagesClicked();

protected:
  QVBoxLayout* VAZerazavDlgBaseLayout;
  QVBoxLayout* groupBox1Layout;
  QVBoxLayout* groupBox5Layout;
  QHBoxLayout* layout17;
  QSpacerItem* spacer5;
  QVBoxLayout* groupBox6Layout;
  QHBoxLayout* layout10;
  QSpacerItem* spacer6;
  QVBoxLayout* groupBox3Layout;
  QVBoxLayout* groupBox4Layout;
  QVBoxLayout* mPreviewGroupLayout;

protected slots:
  virtual void languageChange();

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
