#pragma once
// The buttons of the SDK's dialogs: a picture and a text, at most 70 x 25 pixels, added to a row.
class QBoxLayout;
class QPushButton;
class QWidget;

QPushButton* AddFormButton(QWidget* form, QBoxLayout* row, char const* objectName, char const* picture);
