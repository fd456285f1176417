// Printing the shown message: the Print command hands it to the system's HTML printing; the page
// layout below serves a printing thread of its own.
#include "messenger/ReadPanel.h"

#include "controls/ProgramResourceDocument.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "session/Message.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

void ReadPanel::printButtonClicked()
{
  xcptref<Message> const message = shownMessage();
  if (!message)
    return;
  // Printing starts from the message itself and not from the text in the body widget.
  XString html(message->getAsHTML(false, false));
  // The result is the failure text; an empty one means that there is nothing to report.
  XString const failure = MshtmlLibrary::PrintHtml(html, false, nullptr, nullptr, nullptr);
  if (!failure.isEmpty())
    ModalQuestion::Box(QMessageBox::Warning, this, tr("Print"), QString::fromUtf8(failure.getConst()));
}

void ReadPanel::PrintMessage(QWidget* widget, QPrinter& printer, QPainter& painter, QString& html, QTextEdit* edit)
{
  if (!widget || !edit)
    return;
  // One inch on every side.
  int const marginX = printer.logicalDpiX() * 72 / 72;
  // At 600 dots per inch the margin is 600 device units.
  int const marginY = printer.logicalDpiY() * 72 / 72;
  QRect const body(marginX, marginY, printer.width() - 2 * marginX, printer.height() - 2 * marginY);
  QFont font(edit->font());
  font.setPointSize(11);
  // The layout gets the printer as its device first, so that text is measured at the printer's
  // resolution. The style sheet must precede setHtml, because it affects only HTML set afterwards.
  ProgramResourceDocument document;
  document.documentLayout()->setPaintDevice(&printer);
  document.setDefaultFont(font);
  document.setDefaultStyleSheet(edit->document()->defaultStyleSheet());
  document.setHtml(html);
  document.setTextWidth(body.width());
  painter.setFont(font);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = widget->palette();
  QRect view(body);
  for (int page = 1;; ++page) {
    // save and restore confine the clip and the margin offset to this page's text; only the shift
    // by whole pages below adds up.
    painter.save();
    painter.setClipRect(view);
    painter.translate(body.topLeft());
    context.clip = view.translated(-body.topLeft());
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    // The view moves down the document while the painter moves up by the same height, so each
    // strip lands in the same place on paper. A text 250 high on pages of 100 ends after the
    // third, when the view has moved 300. An empty text still gives one numbered page.
    view.translate(0, view.height());
    painter.translate(0, -view.height());
    QString const number = QString::number(page);
    painter.drawText(view.right() - painter.fontMetrics().horizontalAdvance(number),
                     view.bottom() + painter.fontMetrics().ascent() + 5, number);
    if (view.top() - body.top() >= document.size().height())
      break;
    printer.newPage();
  }
}

void ReadPanel::PrintThreadExecute(void* job)
{
  if (!job)
    return;
  auto* const print = static_cast<PrintJob*>(job);
  // Printer, painter and text are dereferenced here and must be set; only widget and edit may be
  // null.
  PrintMessage(print->widget, *print->printer, *print->painter, *print->html, print->edit);
  // The painter goes before the printer, because it must finish on a device that still exists.
  delete print->painter;
  delete print->printer;
  delete print->html;
  delete print;
}
