#include "platform/modal/RichTextGuard.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QVariant>
#include <QWhatsThis>

#include <cstring>

namespace
{

constexpr char kBuilt[] = "veskBuiltRichText";

// The rich texts that the program's translations gave (each text of tr() with a tag or a character
// reference, as the program wrote it): a label showing one of them shows the program's own format.
// Recorded by a translator that translates nothing and is asked for every text, from any thread.
class OwnTexts : public QTranslator
{
public:
  QString translate(char const*, char const* sourceText, char const*, int) const override
  {
    if (sourceText && std::strpbrk(sourceText, "<&")) {
      QString const text = QString::fromUtf8(sourceText);
      if (Qt::mightBeRichText(text) || text.contains(characterReference())) {
        QMutexLocker const locked(&mutex);
        texts.insert(text);
      }
    }
    return QString();
  }
  bool isEmpty() const override { return false; }

  bool holds(QString const& text) const
  {
    if (!text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
      return false;
    QMutexLocker const locked(&mutex);
    return texts.contains(text);
  }

private:
  static QRegularExpression const& characterReference()
  {
    static QRegularExpression const reference(QStringLiteral("&(#\\d+|#x[0-9a-fA-F]+|[a-zA-Z]+);"));
    return reference;
  }

  mutable QMutex mutex;
  mutable QSet<QString> texts;
};

// Gone with its application.
QPointer<OwnTexts> ownTexts;

// Whether the label is one of the toolkit's own dialogs', which measure a text the moment they are
// given it: they show the program's formatting only as rich text the program built.
bool inToolkitDialog(QLabel const* label)
{
  QWidget const* const window = label->window();
  return window->inherits("QMessageBox") || window->inherits("QProgressDialog") || window->inherits("QInputDialog") ||
         label->inherits("QTipLabel");
}

// A label's format before it lays its text out or draws it: rich for the program's own text while
// the label shows, plain for any other and while it is hidden, unless it is marked as showing rich
// text the program built. Qt lays a label's text out only when it is measured or drawn: once polished,
// a label given another text is measured again by its parent's layout, or drawn; one given it while
// hidden is measured before it shows again.
void settleFormat(QLabel* label, bool shown)
{
  // The common case at every paint: a plain label whose text holds no markup stays as it is.
  QString const text = label->text();
  if (label->textFormat() == Qt::PlainText && !text.contains(QLatin1Char('<')) && !text.contains(QLatin1Char('&')))
    return;
  if (RichTextGuard::IsBuilt(label))
    return;
  bool const own = shown && ownTexts && !inToolkitDialog(label) && ownTexts->holds(text);
  Qt::TextFormat const format = own ? Qt::RichText : Qt::PlainText;
  if (label->textFormat() != format)
    label->setTextFormat(format);
}

// Whether the tool tip about to show is rich text that the program built.
bool& builtTipComing()
{
  static bool coming = false;
  return coming;
}

// The tool tip that shows now; Qt gives it the next tip's text in place.
QLabel* shownTip()
{
  for (QWidget* const top : QApplication::topLevelWidgets())
    if (top->inherits("QTipLabel") && top->isVisible())
      return static_cast<QLabel*>(top);
  return nullptr;
}

// A tool tip that showed built rich text, made ready for a text as written before the widget asked
// for its tip gives it one; it hides when none comes.
void forgetBuiltTip()
{
  QLabel* const tip = shownTip();
  if (!tip || !RichTextGuard::IsBuilt(tip))
    return;
  tip->setProperty(kBuilt, false);
  tip->setTextFormat(Qt::PlainText);
  tip->clear();
  QTimer::singleShot(0, tip, [tip] {
    if (tip->text().isEmpty())
      QToolTip::hideText();
  });
}

// A document that reads no file its text names while Qt parses the text into it.
class ReadingNothing : public QTextDocument
{
protected:
  QVariant loadResource(int, QUrl const&) override { return QVariant(QByteArray()); }
};

void dropBackgrounds(QTextFrame* frame)
{
  QTextFrameFormat format = frame->frameFormat();
  format.clearProperty(QTextFormat::BackgroundImageUrl);
  frame->setFrameFormat(format);
  if (auto* const table = qobject_cast<QTextTable*>(frame))
    for (int row = 0; row < table->rows(); ++row)
      for (int column = 0; column < table->columns(); ++column) {
        QTextTableCell cell = table->cellAt(row, column);
        QTextCharFormat cellFormat = cell.format();
        cellFormat.clearProperty(QTextFormat::BackgroundImageUrl);
        cell.setFormat(cellFormat);
      }
  for (QTextFrame* const child : frame->childFrames())
    dropBackgrounds(child);
}

} // namespace

QString RichTextGuard::WithoutFiles(QString const& html)
{
  ReadingNothing document;
  document.setHtml(html);
  dropBackgrounds(document.rootFrame());
  // The pieces of text first, then each from the end, so that the positions before stay where they
  // are: the images go, the others keep their format without a background picture.
  struct Piece
  {
    int position;
    int length;
    QTextCharFormat format;
  };
  QList<Piece> pieces;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (format.hasProperty(QTextFormat::BackgroundImageUrl)) {
      format.clearProperty(QTextFormat::BackgroundImageUrl);
      QTextCursor(block).setBlockFormat(format);
    }
    for (QTextBlock::iterator at = block.begin(); !at.atEnd(); ++at) {
      QTextFragment const fragment = at.fragment();
      QTextCharFormat const pieceFormat = fragment.charFormat();
      if (pieceFormat.isImageFormat() || pieceFormat.hasProperty(QTextFormat::BackgroundImageUrl))
        pieces.prepend({fragment.position(), fragment.length(), pieceFormat});
    }
  }
  QTextCursor cursor(&document);
  for (Piece& piece : pieces) {
    cursor.setPosition(piece.position);
    cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
    if (piece.format.isImageFormat()) {
      cursor.removeSelectedText();
    } else {
      piece.format.clearProperty(QTextFormat::BackgroundImageUrl);
      cursor.setCharFormat(piece.format);
    }
  }
  return document.toHtml();
}

namespace
{

class Guard : public QObject
{
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
    case QEvent::Paint:
    case QEvent::Hide:
      if (auto* const label = qobject_cast<QLabel*>(watched)) {
        if (builtTipComing() && label->inherits("QTipLabel"))
          RichTextGuard::MarkBuilt(label);
        else
          settleFormat(label, event->type() != QEvent::Hide && label->isVisible());
      }
      break;
    case QEvent::ToolTip:
      forgetBuiltTip();
      break;
    case QEvent::LayoutRequest:
      // A label whose format code changed after its polish, measured again by its parent's layout.
      for (QLabel* const label : watched->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        settleFormat(label, label->isVisible());
      break;
    case QEvent::WhatsThis:
      // Shown here in place of the widget's own handling, which gives Qt the text as it is.
      if (auto* const widget = qobject_cast<QWidget*>(watched))
        if (Qt::mightBeRichText(widget->whatsThis())) {
          QWhatsThis::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               RichTextGuard::WithoutFiles(widget->whatsThis()), widget);
          return true;
        }
      break;
    default:
      break;
    }
    return false;
  }
};

void installGuard()
{
  auto* const application = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!application)
    return;
  application->installEventFilter(new Guard(application));
  // Asked after the translations that the program installs later, which come first.
  ownTexts = new OwnTexts();
  ownTexts->setParent(application);
  QCoreApplication::installTranslator(ownTexts);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installGuard)

void RichTextGuard::MarkBuilt(QLabel* label)
{
  label->setProperty(kBuilt, true);
  label->setTextFormat(Qt::RichText);
}

bool RichTextGuard::IsBuilt(QLabel const* label)
{
  return label->property(kBuilt).toBool();
}

bool RichTextGuard::IsTranslation(QString const& text)
{
  return ownTexts && ownTexts->holds(text);
}

void RichTextGuard::ShowBuiltToolTip(QPoint const& position, QString const& html, QWidget* widget, QRect const& rect)
{
  if (QLabel* const tip = shownTip())
    MarkBuilt(tip);
  builtTipComing() = true;
  QToolTip::showText(position, html, widget, rect);
  builtTipComing() = false;
}
