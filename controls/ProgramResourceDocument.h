#pragma once
#include <QTextDocument>

class QTextEdit;

// A rich-text document that loads no resource but the program's own (":" and "qrc:" paths). What
// a message, a note, a report or a page from outside names as an image, a background or a style
// sheet is never read from the member's disk: a link to a large file, a device or a FIFO cannot
// fill the memory or stop the program. A refused image is an empty picture, so that Qt's text
// layer does not go and load it by name itself. Every view of text from outside shows it in one.
class ProgramResourceDocument : public QTextDocument
{
  Q_OBJECT

public:
  explicit ProgramResourceDocument(QObject* parent = nullptr);
  ~ProgramResourceDocument() override;

  // Gives the view a document of this kind (owned by the view) in place of its own, with the
  // same default font; before the view is given any text.
  static void InstallIn(QTextEdit* view);

protected:
  QVariant loadResource(int type, QUrl const& name) override;
};
