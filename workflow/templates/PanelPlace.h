#pragma once
// The place a template window's form keeps for a panel: a frameless, untitled group whose one
// column (margin and spacing 0) starts at the top.
class QGroupBox;
class QVBoxLayout;

QVBoxLayout* PanelPlace(QGroupBox* group, char const* name);
