#pragma once
#include "controls/LegacyListBox.h"

// A single-selection list of texts from which the user removes the selected entry with Delete; the
// entry that takes its place (the one below, else the one above) becomes current and selected, and
// the owner learns which text went through itemRemoved. It also serves as the drop-down list of a
// combo box (setModel), whose entries it then removes.
class RemovableListBox : public LegacyListBox
{
  Q_OBJECT

public:
  explicit RemovableListBox(QWidget* parent = nullptr, char const* name = nullptr,
                            Qt::WindowFlags flags = Qt::WindowFlags());
  ~RemovableListBox() override;

signals:
  void itemRemoved(QString const& currentText);

protected:
  // Delete removes the current entry when it is selected, and is consumed either way.
  void keyPressEvent(QKeyEvent* event) override;
};
