#pragma once
// The colour dialog of the rich-text editors' font colour command.
#include <QColor>

class QWidget;

// The colour the member chooses in the colour dialog "Select font color", run through the modal hook
// and starting at `initial`; an invalid colour when the dialog is cancelled or goes away meanwhile.
QColor ChooseFontColor(QColor const& initial, QWidget* parent);
