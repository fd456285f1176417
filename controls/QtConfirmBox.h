#pragma once
#include "controls/QtConfirmBoxBase.h"

#include <QPixmap>
#include <QString>

// The "item already exists" box with up to five answers: 0 Yes, 1 Yes to all, 2 No, 3 No to all,
// 4 Cancel. Closed without a button (Escape, the title bar) it answers Cancel when that button shows,
// else No; never Yes.
class QtConfirmBox : public QtConfirmBoxBase
{
public:
  // Empty texts keep the form's buttons (and its information picture replaced by the style's); an empty
  // `cancel` hides the Cancel button. The box deletes itself when it closes.
  QtConfirmBox(QWidget* parent, char const* name, QString const& text, QString const& yes, QString const& yesToAll,
               QString const& no, QString const& noToAll, QString const& cancel, bool modal = true,
               Qt::WindowFlags flags = Qt::WindowFlags());
  QtConfirmBox(QWidget* parent, char const* name, QPixmap const& picture, QString const& text, QString const& yes,
               QString const& yesToAll, QString const& no, QString const& noToAll, QString const& cancel,
               bool modal = true, Qt::WindowFlags flags = Qt::WindowFlags());
  ~QtConfirmBox() override;

  // Runs a box through the modal hook and gives its answer.
  static int ShowConfirmBox(QWidget* parent, QString const& caption, QString const& text, QString const& yes,
                            QString const& yesToAll, QString const& no, QString const& noToAll, QString const& cancel);
  static int ShowConfirmBox(QWidget* parent, QString const& caption, QPixmap const& picture, QString const& text,
                            QString const& yes, QString const& yesToAll, QString const& no, QString const& noToAll,
                            QString const& cancel);

  // The box's text shows as written; this shows rich text that the caller built itself, each outside
  // part in it escaped, in its place.
  void showBuiltText(QString const& html);

  void onButtonClicked() override;
  void reject() override;

private:
  void build(char const* name, QPixmap const* picture, QString const& text, QString const& yes, QString const& yesToAll,
             QString const& no, QString const& noToAll, QString const& cancel);
};
