/*
 * Declares a form that is meant to be derived from: its constructor builds and wires the widgets,
 * and subclasses override the virtual slots to react to clicks. Widgets are public so that other
 * code can fill or read them, while layouts and the text setup stay protected.
 */
#pragma once
// The form of the contacts page: one tab holding the empty box for the list of people, with Select,
// Remove and Create below it.
#include <QWidget>

// Forward declarations are enough for pointer members; code that calls into these widgets must
// include the Qt headers itself.
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class AddRemoveContactsPanelBase : public QWidget
{
  Q_OBJECT

public:
  AddRemoveContactsPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                             Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddRemoveContactsPanelBase() override;

  // Set once by the constructor and owned by the Qt object tree. Deleting one of these widgets
  // elsewhere leaves its pointer dangling.
  QTabWidget* mTabWidgetContacts;
  QWidget* tab;
  QGroupBox* mParticipantsPlaceholder;
  QPushButton* mSelectParticipantButton;
  QPushButton* mRemoveParticipantButton;
  QPushButton* mCreateNewParticipantButton;

public slots:
  virtual void onSelectParticipantButtonClicked();
  virtual void onRemoveParticipantButtonClicked();
  virtual void onCreateNewContactButtonClicked();
  virtual void onCreateButtonClicked();
  virtual void onTaskNameLineEditTextChanged();
  virtual void onAddTaskButtonClicked();
  virtual void onEditTaskButtonClicked();
  virtual void onRemoveTaskButtonClicked();
  virtual void onCreateNewParticipantButtonClicked();

protected:
  QGridLayout* AddRemoveContactsPanelBaseLayout;
  QGridLayout* tabLayout;
  QVBoxLayout* layout3;
  QHBoxLayout* layout2;

protected slots:
  // Called during construction as well, when an override in a subclass is not yet in effect.
  virtual void languageChange();
};
