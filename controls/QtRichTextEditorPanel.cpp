#include "controls/QtRichTextEditorPanel.h"

#include "controls/FontColorChoice.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtTextEditControl.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextDocument>
#include <QToolBar>

#include <memory>

bool QtRichTextEditorPanel::IsSavedRichText(QString const& text)
{
  static QString const kMarker = QStringLiteral("<meta name=\"qrichtext\"");
  static QRegularExpression const kDocumentHead(QStringLiteral("^\\s*(<!DOCTYPE[^>]*>\\s*)?<html[^>]*>\\s*<head[\\s>]"),
                                                QRegularExpression::CaseInsensitiveOption);
  QRegularExpressionMatch const head = kDocumentHead.match(text);
  if (!head.hasMatch())
    return false;
  qsizetype const headEnd = text.indexOf(QLatin1String("</head>"), head.capturedEnd(), Qt::CaseInsensitive);
  qsizetype const marker = text.indexOf(kMarker, head.capturedStart());
  return marker >= 0 && (headEnd < 0 || marker < headEnd);
}

namespace
{
// The rich form of a plain text: its lines, line endings of any system, as lines of one paragraph,
// every character shown as it is.
QString richFormOfPlainText(QString text)
{
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextDocument document;
  document.setPlainText(text);
  return document.toHtml();
}

// The control a conversion runs in: the one given, or a temporary one; the given one gets its text
// format back afterwards.
class Converter
{
public:
  explicit Converter(QtTextEditControl* control)
    : m_control(control)
  {
    if (!m_control) {
      m_own = std::make_unique<QtTextEditControl>();
      m_control = m_own.get();
    }
    m_format = m_control->textFormat();
  }
  ~Converter() { m_control->setTextFormat(m_format); }
  Converter(Converter const&) = delete;
  Converter& operator=(Converter const&) = delete;

  QtTextEditControl* operator->() const { return m_control; }
  QtTextEditControl* get() const { return m_control; }

private:
  std::unique_ptr<QtTextEditControl> m_own;
  QtTextEditControl* m_control;
  Qt::TextFormat m_format;
};
} // namespace

QtRichTextEditorPanel::QtRichTextEditorPanel(QWidget* parent)
  : QtRichTextEditorPanelBase(parent, nullptr, {})
{
  initialize();
}

QtRichTextEditorPanel::~QtRichTextEditorPanel() = default;

void QtRichTextEditorPanel::initialize()
{
  // The field explains the window that holds the panel.
  mTextField->setWhatsThis(parentWidget() ? parentWidget()->whatsThis() : QString());
  statusBar()->hide();
  updateFontList();
  setRichTextSignalsAndSlots();
  // Cut, copy and paste offer what can be done from the start, and paste follows the clipboard.
  enablePanelWidgets();
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { enableWidgets(true); });
}

void QtRichTextEditorPanel::updateFontList()
{
  mFontComboBox->addItems(QFontDatabase::families());
  updateSelectedFont();
}

void QtRichTextEditorPanel::setRichTextSignalsAndSlots()
{
  mTextField->setTextFormat(Qt::RichText);
  mTextField->setPointSize(8);
  mTextField->setAlignment(Qt::AlignLeft);
  mTextField->setFamily(QStringLiteral("Arial"));

  connect(mRedoButton, &QAction::triggered, mTextField, &QTextEdit::redo);
  connect(mUndoButton, &QAction::triggered, mTextField, &QTextEdit::undo);
  connect(mCutButton, &QAction::triggered, mTextField, &QTextEdit::cut);
  connect(mCopyButton, &QAction::triggered, mTextField, &QTextEdit::copy);
  connect(mPasteButton, &QAction::triggered, mTextField, &QTextEdit::paste);
  // The user's clicks only: showing the format at the cursor (updateFontSpecs) must not apply it to a
  // selection that holds several formats.
  connect(mBoldButton, &QAction::triggered, mTextField, &LegacyTextEdit::setBold);
  connect(mItalicButton, &QAction::triggered, mTextField, &LegacyTextEdit::setItalic);
  connect(mStrikeOutButton, &QAction::triggered, mTextField, &QtTextEditControl::setStrikeOut);
  connect(mUnderlineButton, &QAction::triggered, mTextField, &LegacyTextEdit::setUnderline);
  connect(mFontComboBox, &QComboBox::textActivated, mTextField, &LegacyTextEdit::setFamily);
  connect(mFontSizeSpinBox, &QSpinBox::valueChanged, mTextField, &LegacyTextEdit::setPointSize);
  connect(mTextField, &QTextEdit::cursorPositionChanged, this, &QtRichTextEditorPanel::textFieldCursorPositionChanged);
  connect(mTextField, &QTextEdit::selectionChanged, this, &QtRichTextEditorPanel::textFieldSelectionChanged);
}

QtTextEditControl* QtRichTextEditorPanel::getTextField() const
{
  return mTextField;
}

QString QtRichTextEditorPanel::text() const
{
  return mTextField->text();
}

void QtRichTextEditorPanel::setText(char const* text)
{
  SetText(mTextField, text);
}

bool QtRichTextEditorPanel::isModified() const
{
  return mTextField->isModified();
}

// ---- Slots ----

void QtRichTextEditorPanel::changeAlignment(QAction* iAction)
{
  if (iAction == mAlignLeftButton)
    mTextField->setAlignment(Qt::AlignLeft);
  else if (iAction == mAlignRightButton)
    mTextField->setAlignment(Qt::AlignRight);
  else if (iAction == mAlignCenterButton)
    mTextField->setAlignment(Qt::AlignCenter);
}

void QtRichTextEditorPanel::changeFontColor()
{
  QColor const chosen = ChooseFontColor(mTextField->color(), this);
  if (chosen.isValid())
    mTextField->setColor(chosen);
}

void QtRichTextEditorPanel::insertBulletList()
{
  mTextField->insertList("ul");
}

void QtRichTextEditorPanel::insertNumberList()
{
  mTextField->insertList("ol");
}

void QtRichTextEditorPanel::textFieldCursorPositionChanged()
{
  // Handled once the editor has finished its own work on the move.
  QCoreApplication::postEvent(this, new LegacyCustomEvent(kUpdateButtonsEvent));
}

void QtRichTextEditorPanel::textFieldSelectionChanged()
{
  enableWidgets(true);
  updateFontSpecs();
}

bool QtRichTextEditorPanel::event(QEvent* event)
{
  if (event->type() == QEvent::Type(kUpdateButtonsEvent))
    updateFontSpecs();
  return QtRichTextEditorPanelBase::event(event);
}

// ---- Buttons ----

void QtRichTextEditorPanel::enableWidgets(bool)
{
  enablePanelWidgets();
}

void QtRichTextEditorPanel::enablePanelWidgets()
{
  // Not while an auto-correction works on the text.
  if (!mTextField->updatesEnabled())
    return;
  bool const writable = !mTextField->isReadOnly() && mTextField->isEnabled();
  bool const selected = mTextField->hasSelectedText();
  mCutButton->setEnabled(selected && writable);
  mCopyButton->setEnabled(selected && mTextField->isEnabled());
  mPasteButton->setEnabled(writable && !QApplication::clipboard()->text().isEmpty());
  mToolsToolBar->setEnabled(writable);
  mFormattingToolBar->setEnabled(writable);
}

void QtRichTextEditorPanel::updateFontSpecs()
{
  ShowFormatOf(mTextField, {mBoldButton, mItalicButton, mUnderlineButton, mStrikeOutButton, mAlignLeftButton,
                            mAlignCenterButton, mAlignRightButton, mFontComboBox, mFontSizeSpinBox});
}

void QtRichTextEditorPanel::updateSelectedFont()
{
  ShowFontOf(mTextField, mFontComboBox, mFontSizeSpinBox);
}

void QtRichTextEditorPanel::ShowFormatOf(QtTextEditControl* field, FormatButtons const& buttons)
{
  buttons.bold->setChecked(field->bold());
  buttons.italic->setChecked(field->italic());
  if (buttons.strikeOut)
    buttons.strikeOut->setChecked(field->strikeOut());
  buttons.underline->setChecked(field->underline());
  ShowFontOf(field, buttons.family, buttons.size);
  // The horizontal alignment (Qt marks some as absolute; that plays no part here).
  Qt::Alignment const alignment = field->alignment();
  Qt::Alignment const horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
  if (horizontal == Qt::AlignLeft)
    buttons.alignLeft->setChecked(true);
  else if (horizontal == Qt::AlignRight)
    buttons.alignRight->setChecked(true);
  else if (alignment & (Qt::AlignHCenter | Qt::AlignVCenter))
    buttons.alignCenter->setChecked(true);
  else
    buttons.alignLeft->setChecked(true);
}

void QtRichTextEditorPanel::ShowFontOf(QtTextEditControl* field, QComboBox* family, QSpinBox* size)
{
  QString const current = field->family().toLower();
  for (int i = 0; i < family->count(); ++i) {
    if (family->itemText(i).toLower() == current) {
      family->setCurrentIndex(i);
      break;
    }
  }
  QSignalBlocker const quiet(size);
  size->setValue(field->pointSize());
}

// ---- Read-only state and tab order ----

void QtRichTextEditorPanel::setReadOnly(bool readOnly, bool keepEnabled)
{
  if (readOnly) {
    QColor const background = palette().color(QPalette::Window);
    if (keepEnabled) {
      mTextField->setReadOnly(true);
      mTextField->setEnabled(true);
    } else {
      mTextField->setEnabled(false);
    }
    mTextField->setBackgroundColor(background);
  } else {
    mTextField->setReadOnly(false);
    mTextField->setEnabled(true);
    mTextField->setBackgroundColor(QColor(255, 255, 255));
  }
  enableWidgets(false);
}

void QtRichTextEditorPanel::setTabOrderForEditField(QWidget*, QWidget* before, QWidget* after)
{
  if (before)
    setTabOrder(before, mTextField);
  if (after)
    setTabOrder(mTextField, after);
}

void QtRichTextEditorPanel::setTabOrderForToolbarFields(QWidget*, QWidget* before, QWidget* after)
{
  if (before)
    setTabOrder(before, mFontComboBox);
  setTabOrder(mFontComboBox, mFontSizeSpinBox);
  if (after)
    setTabOrder(mFontSizeSpinBox, after);
}

// ---- Conversions ----

void QtRichTextEditorPanel::SetText(QtTextEditControl* control, char const* text)
{
  if (!control)
    return;
  QString const stored = QString::fromUtf8(text);
  if (IsSavedRichText(stored))
    control->setText(stored);
  else
    control->setText(richFormOfPlainText(stored));
}

QString QtRichTextEditorPanel::GetPlainTextFrom(char const* text, QtTextEditControl* control)
{
  Converter converter(control);
  converter->setTextFormat(Qt::RichText);
  converter->setText(QString::fromUtf8(text));
  converter->setTextFormat(Qt::PlainText);
  return converter->text();
}

QString QtRichTextEditorPanel::GetRichTextFrom(char const* text, QtTextEditControl* control)
{
  Converter converter(control);
  converter->setTextFormat(Qt::RichText);
  SetText(converter.get(), text);
  return converter->text();
}
