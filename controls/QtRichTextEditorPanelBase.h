#pragma once
#include <QMainWindow>

class QAction;
class QActionGroup;
class QComboBox;
class QSpinBox;
class QToolBar;
class QVBoxLayout;
class QtTextEditControl;

// The form of the rich-text editor panel: a main window used as a child widget, with the tool bars
// "Tools" (undo, redo, cut, copy, paste) and "Formatting Toolbar" (alignment, bold, italic, underline,
// strike-out, lists, font family, size and colour) above the text field. It builds the widgets and sets
// their texts; its slots do nothing (QtRichTextEditorPanel gives them their work).
class QtRichTextEditorPanelBase : public QMainWindow
{
  Q_OBJECT

public:
  explicit QtRichTextEditorPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~QtRichTextEditorPanelBase() override;

  // An action of a form's tool bar with a picture of the image collection (none for an empty name),
  // owned by `owner`.
  static QAction* MakeToolAction(QObject* owner, char const* name, char const* image, bool toggle);

public slots:
  virtual void changeAlignment(QAction* action);
  virtual void changeFontColor();
  virtual void textFieldCursorPositionChanged();
  virtual void textFieldSelectionChanged();
  virtual void insertBulletList();
  virtual void insertNumberList();

protected slots:
  // Sets every text of the form (through tr in this class's context).
  virtual void languageChange();

protected:
  QtTextEditControl* mTextField;
  QComboBox* mFontComboBox;
  QSpinBox* mFontSizeSpinBox;
  QToolBar* mToolsToolBar;
  QToolBar* mFormattingToolBar;
  QAction* mUndoButton;
  QAction* mRedoButton;
  QAction* mCutButton;
  QAction* mCopyButton;
  QAction* mPasteButton;
  QAction* mBoldButton;
  QAction* mItalicButton;
  QAction* mUnderlineButton;
  QActionGroup* mAlignTextActionGroup;
  QAction* mAlignLeftButton;
  QAction* mAlignCenterButton;
  QAction* mAlignRightButton;
  QAction* mFontColorButton;
  QAction* mBulletListAction;
  QAction* mNumberListAction;
  QAction* mStrikeOutButton;
  QVBoxLayout* QtRichTextEditorPanelBaseLayout;
};
