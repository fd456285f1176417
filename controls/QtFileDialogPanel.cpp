#include "controls/QtFileDialogPanel.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

QtFileDialogPanel::QtFileDialogPanel(QWidget* parent)
  : QFileDialog(parent)
{
  setModal(false);
  setOption(DontUseNativeDialog);
  // A child widget at (0, 0) of its parent, not shown yet.
  setWindowFlags(Qt::Widget);
  move(0, 0);
  setSizeGripEnabled(false);
  followChoice();
}

QtFileDialogPanel::~QtFileDialogPanel() = default;

void QtFileDialogPanel::accept()
{
}

void QtFileDialogPanel::reject()
{
}

void QtFileDialogPanel::keyPressEvent(QKeyEvent* event)
{
  // Escape belongs to the window around the panel.
  if (event->matches(QKeySequence::Cancel)) {
    event->ignore();
    return;
  }
  QFileDialog::keyPressEvent(event);
}

void QtFileDialogPanel::followChoice()
{
  auto* files = findChild<QListView*>(QStringLiteral("listView"));
  if (files && files->selectionModel())
    connect(files->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit filesSelected(selectedFiles()); });
}
