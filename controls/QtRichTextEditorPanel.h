#pragma once
#include "controls/QtRichTextEditorPanelBase.h"

// The ready-made rich-text editor of the system's windows: the form's tool bars wired to its text
// field, kept in step with the format at the cursor (through the event 1000 it posts to itself once the
// editor has done its own work after a cursor move) and with what can be done (cut, copy, paste, the
// read-only state).
//
// Its static conversions decide how every window shows a stored text: a document saved by a rich-text
// editor (its head holds <meta name="qrichtext") is shown formatted, any other text literally, its lines
// as lines of one paragraph.
class QtRichTextEditorPanel : public QtRichTextEditorPanelBase
{
  Q_OBJECT

public:
  // The number of the event that brings the buttons up to date.
  static constexpr int kUpdateButtonsEvent = 1000;

  explicit QtRichTextEditorPanel(QWidget* parent = nullptr);
  ~QtRichTextEditorPanel() override;

  QtTextEditControl* getTextField() const;
  // The text field's text, as rich text.
  QString text() const;
  void setText(char const* text);
  bool isModified() const;
  // Read-only on the panel's background (still enabled, so that text can be selected and copied, when
  // `keepEnabled`; disabled otherwise), or writable on white; the buttons follow.
  void setReadOnly(bool readOnly, bool keepEnabled);
  // Tab goes from `before` to the text field and on to `after`; the window plays no part.
  void setTabOrderForEditField(QWidget* window, QWidget* before, QWidget* after);
  // Tab goes from `before` to the font box, the size box and on to `after`; the window plays no part.
  void setTabOrderForToolbarFields(QWidget* window, QWidget* before, QWidget* after);

  // A document saved by a rich-text editor: its head holds Qt's rich-text marker. A message that
  // merely quotes the marker somewhere else stays plain text.
  static bool IsSavedRichText(QString const& text);
  // Puts a stored text into a control: a rich-text document as it is, read in the control's format; any
  // other text literally, each line ended by a line break.
  static void SetText(QtTextEditControl* control, char const* text);
  // The plain text of a rich text. A given control is used for the conversion and keeps its result;
  // without one a temporary control is used.
  static QString GetPlainTextFrom(char const* text, QtTextEditControl* control = nullptr);
  // The rich text that SetText would show for a text.
  static QString GetRichTextFrom(char const* text, QtTextEditControl* control = nullptr);

  // The format buttons of a rich-text tool bar; the strike-out toggle may be null.
  struct FormatButtons
  {
    QAction* bold;
    QAction* italic;
    QAction* underline;
    QAction* strikeOut;
    QAction* alignLeft;
    QAction* alignCenter;
    QAction* alignRight;
    QComboBox* family;
    QSpinBox* size;
  };
  // The buttons show the format at the field's cursor: the toggles its state, the boxes its font
  // (ShowFontOf), the alignment actions left, right, or centre for a horizontal or vertical
  // centring, and left for anything else.
  static void ShowFormatOf(QtTextEditControl* field, FormatButtons const& buttons);
  // The family box's entry equal to the field's family in any letter case becomes current; the
  // size box shows the field's point size without signalling it.
  static void ShowFontOf(QtTextEditControl* field, QComboBox* family, QSpinBox* size);

public slots:
  void changeAlignment(QAction* iAction) override;
  // Asks for a colour; a cancelled dialog leaves the colour as it was.
  void changeFontColor() override;
  bool event(QEvent* event) override;
  void insertBulletList() override;
  void insertNumberList() override;
  void textFieldCursorPositionChanged() override;
  void textFieldSelectionChanged() override;

protected:
  void initialize();
  void updateFontList();
  void updateSelectedFont();
  void updateFontSpecs();
  void setRichTextSignalsAndSlots();
  void enablePanelWidgets();
  // Brings the buttons up to date; the flag is not used. Panels with tool bars of their own override it.
  virtual void enableWidgets(bool unused);
};
