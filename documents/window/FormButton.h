#pragma once
// The push buttons of the document windows' dialog forms (OK, Cancel, Help and the like).
class QBoxLayout;
class QPushButton;
class QWidget;

// A button named name with the collection's picture image, at most 70 by 25, added to layout when
// one is given.
QPushButton* addFormButton(QWidget* parent, QBoxLayout* layout, char const* name, char const* image);
