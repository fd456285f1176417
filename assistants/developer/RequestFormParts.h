#pragma once
// The pieces of which the bug report and enhancement request forms are made.
#include <QString>

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;
class LegacyWizard;
class QtRichTextEditorPanel;

namespace RequestFormParts
{
// A page with its grid layout (border 11, spacing 6).
QGridLayout* PageLayout(QWidget* page, char const* layoutName);
// A box layout without border, spacing 6.
QBoxLayout* Column(char const* name);
QBoxLayout* Row(char const* name);
// A label at most 20 pixels high.
QLabel* Prompt(QWidget* page, char const* name);
// The two header labels in the box layout "layout9".
QBoxLayout* Headers(QWidget* page, QLabel*& header, QLabel*& header2);
// A read-only combo box without duplicates.
QComboBox* Choice(QWidget* page, char const* name);
// The project name field, at least 550 wide, at most 80 characters.
QLineEdit* NameField(QWidget* page);
// A placeholder for an editor: no focus, sized preferred, at least minimum.
QGroupBox* Placeholder(QWidget* page, char const* name, int minimumWidth, int minimumHeight);
// The label over the field, in a column of that name.
QBoxLayout* LabelAbove(char const* name, QLabel* label, QWidget* field);
// The label over a layout holding the placeholder.
QBoxLayout* LabelOver(char const* name, QLabel* label, char const* innerName, QGroupBox* placeholder);
// The vertical spacer between two rows of a page.
void Spacer(QGridLayout* layout, int row);
// A rich-text editor put into a placeholder through a horizontal layout without border.
QtRichTextEditorPanel* Editor(QGroupBox* placeholder);
// Nothing typed: the text holds no more than blanks (an untouched numbered list holds one).
bool IsEmpty(QtRichTextEditorPanel const* editor);
// The pictures of Back, Cancel, Finish, Help and Next.
void SetButtonIcons(LegacyWizard& wizard);
// The box of a page with missing entries.
void ShowMissing(QWidget* wizard, QString const& message);
// The box of a failed request.
void ShowError(QString const& message);

// The header texts of both forms.
QString HeaderText();
QString Header2Text();
} // namespace RequestFormParts
