#pragma once
// The form of the action editor panel: when the action runs (the start-time group) and what it
// does (one page of six: delivery, start project, open file or application, select contact, close
// project, change status or transfer). ActionSelectorPanel fills the unit and task-event lists,
// puts its own widgets into the three placeholders (the message frame, the related-files frame and
// the task status group) and gives the slots their work; here they do nothing.
//
// Only the three status buttons exclude one another: every other radio button is independent,
// and the panel clears the others of a choice itself.
#include <QWidget>

class GroupListView;
class LegacyTextEdit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;
class TemplateListView;

class ActionSelectorPanelBase : public QWidget
{
  Q_OBJECT

public:
  explicit ActionSelectorPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                   Qt::WindowFlags flags = {});
  ~ActionSelectorPanelBase() override;

  QGroupBox* mWhenGroup;
  QRadioButton* mRadioImmediately;
  QRadioButton* mRadioAfterEvery;
  QComboBox* mAfterEveryCombo;
  QLineEdit* mAfterEveryEdit;
  QComboBox* mAfterEveryTimeCombo;
  QLabel* TextLabel4;
  QtTimeEdit* mEveryTimeEdit;
  QRadioButton* mRadioOn;
  QtDateEdit* mOnDateEdit;
  QLabel* TextLabel4_2;
  QtTimeEdit* mOnTimeEdit;
  QRadioButton* mRadioUponCompletion;
  QRadioButton* mRadioDoubleClicked;
  QComboBox* mSelectTaskEvent;
  QRadioButton* mRadioUponCriticalError;
  QGroupBox* GroupBox136;
  QTabWidget* mActionTab;
  QWidget* tab;
  QGroupBox* mDeliveryContactGroup;
  QRadioButton* mRadioDeliveryProjectOrTask;
  QPushButton* ActionSelectorDeliveryProjectTaskButton;
  QRadioButton* mRadioDeliveryIndividuals;
  QPushButton* ActionSelectorDeliveryIndividualsButton;
  QLabel* mSendViaText;
  QComboBox* mSendViaCombo;
  QGroupBox* mDeliveryContactSenderGroup;
  QRadioButton* mRadioDeliveryProjectOrTaskSender;
  QPushButton* mActionSelectorDeliveryProjectTaskSenderButton;
  QRadioButton* mRadioDeliveryIndividualsSender;
  QPushButton* mActionSelectorDeliveryIndividualsSenderButton;
  // The titled box of the three status buttons, which exclude one another.
  QGroupBox* mDeliveryStatusGroup;
  QRadioButton* mRadioDeliveryStatusNeither;
  QRadioButton* mRadioDeliveryStatusUponCompletion;
  QRadioButton* mRadioDeliveryStatusCloseImmediately;
  QFrame* mOutgoingMessage;
  QWidget* tab_2;
  QGroupBox* mStartProjectGroup;
  QCheckBox* mProjectSubProjectOf;
  TemplateListView* mProjectTemplatesList;
  QCheckBox* mCloseAfterProjectStart;
  QGroupBox* mSelectPrimaryContactGroup;
  QRadioButton* mSelectSameAsThisProject;
  QRadioButton* mSelectAnIndividual;
  QPushButton* mSelectAnIndividualButton;
  QLineEdit* mSelectIndividualText;
  QRadioButton* mSelectDepartmentGroup;
  GroupListView* mDepartmentGroupList;
  QWidget* tab_3;
  QRadioButton* mRadioOpenLaunchDataFile;
  QCheckBox* mCloseAfterFileLaunch;
  QLineEdit* mOpenLaunchDataFile;
  QPushButton* ActionOpenBrowseDataFile;
  QRadioButton* mRadioOpenRunApp;
  QLineEdit* mOpenRunApp;
  QPushButton* ActionOpenBrowseApp;
  QLabel* TextLabel31_2;
  QPushButton* ActionSelectorOpenCut;
  QPushButton* ActionSelectorOpenCopy;
  QPushButton* ActionSelectorOpenPaste;
  QPushButton* ActionSelectorOpenInsert;
  LegacyTextEdit* mCmdLine;
  QWidget* tab_4;
  QLabel* TextLabel1_2;
  QFrame* mDigitalFileFrame;
  QWidget* tab_5;
  QLabel* mCloseText;
  QWidget* tab_6;
  QGroupBox* mTaskStatusPanelGroup;

public slots:
  virtual void ActionSelector_destroyed(QObject* object);
  virtual void ActionSelectorDeliveryProjectTaskButtonClicked();
  virtual void ActionSelectorCancelClicked();
  virtual void ActionSelectorHelpClicked();
  virtual void ActionSelectorOkClicked();
  virtual void RadioImmediatelyClicked();
  virtual void RadioOnClicked();
  virtual void RadioUponCompletionClicked();
  virtual void RadioDeliveryAtRunTimeClicked();
  virtual void RadioDeliveryProjectOrTaskClicked();
  virtual void RadioDeliveryIndividualsClicked();
  virtual void RadioDeliveryStatusNeitherClicked();
  virtual void RadioDeliveryStatusUponCompletionClicked();
  virtual void RadioDeliveryStatusCloseImmediatelyClicked();
  virtual void ActionTabCurrentChanged(QWidget* page);
  virtual void RadioOpenLaunchDataFileClicked();
  virtual void RadioOpenRunAppClicked();
  virtual void ActionOpenBrowseDataFileClicked();
  virtual void ActionOpenBrowseAppClicked();
  virtual void ActionSelectorOpenCutClicked();
  virtual void ActionSelectorOpenCopyClicked();
  virtual void ActionSelectorOpenPasteClicked();
  virtual void ActionSelectorOpenInsertClicked();
  virtual void CmdLineSelectionChanged();
  virtual void RadioDoubleClickedClicked();
  virtual void RadioAfterEveryClicked();
  virtual void removeAttachments();
  virtual void AfterEveryComboActivated(int index);
  virtual void AfterEveryTimeComboActivated(int index);
  virtual void ActionSelectorDeliveryIndividualsButtonClicked();
  virtual void selectSameAsThisProjectClicked();
  virtual void selectAnIndividualClicked();
  virtual void selectDepartmentGroupClicked();
  virtual void selectAnIndividualButtonClicked();
  virtual void ActionDeliveryMessageSelectionChanged();
  virtual void RadioButtonUponCriticalErrorClicked();
  virtual void radioDeliveryProjectOrTaskSenderClicked();
  virtual void radioDeliveryIndividualsSenderClicked();
  virtual void actionSelectorDeliveryProjectTaskSenderButtonClicked();
  virtual void actionSelectorDeliveryIndivSenderButtonClicked();

protected:
  QVBoxLayout* ActionSelectorPanelBaseLayout;

protected slots:
  virtual void languageChange();

private:
  void buildWhenGroup();
  void buildDeliveryPage();
  void buildStartProjectPage();
  void buildOpenFilePage();
  void buildLastPages();
  void connectSlots();
};
