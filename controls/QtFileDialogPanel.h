#pragma once
#include <QFileDialog>

// Qt's own (not the desktop's) file dialog as a file browser inside another window: an ordinary child
// widget, placed by its parent's layout, with no title bar or size grip. Confirming a choice (OK,
// Return, a double click on a file) does nothing, and neither Escape nor Cancel closes it: the window
// around it reads the choice, from selectedFiles() or from filesSelected, which the panel sends
// whenever the choice changes.
class QtFileDialogPanel : public QFileDialog
{
  Q_OBJECT

public:
  explicit QtFileDialogPanel(QWidget* parent);
  ~QtFileDialogPanel() override;

protected slots:
  void accept() override;
  void reject() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void followChoice();
};
