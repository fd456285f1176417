#pragma once
// The form of the plug-in's tab in the start-up chooser: the heading, the list of the six
// assistants beside a picture and description area, and three link buttons under them.
#include "utility/XObject.h"

#include <QWidget>

class LegacyListBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QVBoxLayout;

class CollaborationWizardPanelBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  CollaborationWizardPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                               Qt::WindowFlags flags = Qt::WindowFlags());
  ~CollaborationWizardPanelBase() override;

  // The texts of a tab built on this form: the heading, the sub-heading and the entries, the link
  // texts, and no picture text or description.
  void setTabTexts(QString const& heading, QString const& subHeading, QStringList const& entries);

  QLabel* mPersonalAssistantIcon;
  QLabel* mWizardHeading;
  QLabel* mInformationIcon;
  QLabel* mSubHeading;
  QPushButton* pushButtonTellFriend;
  QPushButton* pushButtonAssistants;
  QPushButton* pushButtonAddUsers;
  LegacyListBox* mWizards;
  QLabel* mWizardLogo;
  QLabel* mWizardLogo2;
  QLabel* mDescription;

public slots:
  // The list's entries by index (-1 for none).
  virtual void wizardDoubleClicked(int index);
  virtual void wizardClicked(int index);
  virtual void wizardSelectionChanged(int index);
  virtual void pushButtonAssistantsClicked();
  virtual void pushButtonVeskClicked();
  virtual void pushButtonTellFriendClicked();
  virtual void pushButtonAddUsersClicked();

protected:
  QGridLayout* CollaborationWizardPanelBaseLayout;
  QHBoxLayout* mHeaderLayout;
  QVBoxLayout* mHeadingLayout;
  QHBoxLayout* mSubHeadingLayout;
  QHBoxLayout* mListLayout;
  QVBoxLayout* mDescriptionLayout;
  QScrollArea* mDescriptionArea;
  QHBoxLayout* mLogoLayout;
  QHBoxLayout* mHyperlinkButtonLayout;
  QSpacerItem* mBottomSpacer;

protected slots:
  virtual void languageChange();
};
