/*
 * Declares the base of a participants page: the constructor builds and connects the widgets, and a
 * subclass overrides the virtual slots it wants to handle. Slot names and signatures are a
 * contract with those subclasses, whose functions marked override stop compiling if one changes
 * here.
 */
#pragma once
// The form of the participants page: "Assign To:", the empty box for the list of people, and Select,
// Remove and Create beside it.
#include <QWidget>

// Pointers need no more than these declarations; users of the widgets include the full Qt headers.
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

class AddRemoveParticipantsPanelBase : public QWidget
{
  Q_OBJECT

public:
  AddRemoveParticipantsPanelBase(QWidget* parent = nullptr, char const* name = nullptr,
                                 Qt::WindowFlags flags = Qt::WindowFlags());
  ~AddRemoveParticipantsPanelBase() override;

  // Valid from the end of the constructor until the form is destroyed. The Qt parent owns them, so
  // nobody else should delete them.
  QLabel* textLabel2_2_2;
  QGroupBox* mParticipantsPlaceholder;
  QPushButton* mSelectParticipantButton;
  QPushButton* mRemoveParticipantButton;
  QPushButton* mCreateNewParticipantButton;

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
  QGridLayout* AddRemoveParticipantsPanelBaseLayout;
  QHBoxLayout* layout132;
  QVBoxLayout* layout57;
  QVBoxLayout* layout131;

protected slots:
  // The base constructor calls it too, at a time when a subclass's override cannot run yet.
  virtual void languageChange();
};
