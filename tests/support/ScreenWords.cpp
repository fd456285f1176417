#include "tests/support/ScreenWords.h"

#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QWidget>

namespace
{

// Names the program shows on purpose although they are written as one word with capitals inside.
bool isARealName(QString const& text)
{
  static QStringList const names = {
    // The skill sets' tabs.
    QStringLiteral("ZorbelDazizuzo"), QStringLiteral("DodiridoDerarar"), QStringLiteral("RuzizorEdezivu"),
    QStringLiteral("VedureraZeraruv"), QStringLiteral("ResourceManager"),
    // The messenger's quick message button, and a credit bureau.
    QStringLiteral("QuickSend"), QStringLiteral("EquiFax"),
    // The captions and texts that forms are given so, although they read as a form's names: the
    // project task list's caption and two of its filters, the composer's selector, the text cell's
    // editor and the time sheet's chooser of a project or task.
    QStringLiteral("ProjectTaskListPanelBase"), QStringLiteral("ShowSuspended"),
    QStringLiteral("ShowWaitingOnDependency"), QStringLiteral("Form1"), QStringLiteral("TextEditDialog"),
    QStringLiteral("ProjectTaskSelectDlgBase"),
  };
  return names.contains(text);
}

bool looksLikeDesignerText(QString caption)
{
  if (Qt::mightBeRichText(caption))
    caption = QTextDocumentFragment::fromHtml(caption).toPlainText();
  caption = caption.trimmed().remove(QLatin1Char('&'));
  if (caption.isEmpty() || isARealName(caption))
    return false;
  static QRegularExpression const placeholder(QStringLiteral("placeholder|go(es)? here|not implemented"),
                                              QRegularExpression::CaseInsensitiveOption);
  if (placeholder.match(caption).hasMatch())
    return true;
  // One word of letters, digits and underscores with a capital after a small letter
  // ("groupBox", "ContactInformation"), a number after a small letter at its end ("textLabel1";
  // not a form's name such as "W2") or an underscore.
  static QRegularExpression const identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  static QRegularExpression const identifierShape(QStringLiteral("[a-z][A-Z]|[a-z][0-9]+$|_"));
  return identifier.match(caption).hasMatch() && identifierShape.match(caption).hasMatch();
}

void note(std::vector<std::string>& found, QWidget const& widget, QString const& caption)
{
  if (looksLikeDesignerText(caption))
    found.push_back(QStringLiteral("%1 %2: %3")
                      .arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName(), caption)
                      .toStdString());
}

} // namespace

std::vector<std::string> designerTextOn(QWidget const& window)
{
  std::vector<std::string> found;
  if (!window.isVisible())
    return found;
  note(found, window, window.windowTitle());
  for (QWidget const* widget : window.findChildren<QWidget*>()) {
    if (!widget->isVisible())
      continue;
    if (widget->isWindow()) {
      note(found, *widget, widget->windowTitle());
    } else if (auto const* box = qobject_cast<QGroupBox const*>(widget)) {
      note(found, *box, box->title());
    } else if (auto const* label = qobject_cast<QLabel const*>(widget)) {
      if (label->pixmap().isNull())
        note(found, *label, label->text());
    } else if (auto const* button = qobject_cast<QAbstractButton const*>(widget)) {
      note(found, *button, button->text());
    } else if (auto const* tabs = qobject_cast<QTabBar const*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
          note(found, *tabs, tabs->tabText(i));
    } else if (auto const* dock = qobject_cast<QDockWidget const*>(widget)) {
      note(found, *dock, dock->windowTitle());
    }
  }
  return found;
}

std::vector<std::string> iconButtonsWithoutTipOn(QWidget const& window)
{
  std::vector<std::string> found;
  if (!window.isVisible())
    return found;
  // The composer's picture buttons for its images and web pages are given no tool tip.
  static QStringList const withoutTip = {QStringLiteral("manageImages_Btn"), QStringLiteral("manageWebsite_Btn")};
  for (QAbstractButton const* button : window.findChildren<QAbstractButton*>())
    // Qt's own buttons (a dock's float button, a tool bar's extension arrow) are the desktop's.
    if (button->isVisible() && !button->objectName().startsWith(QLatin1String("qt_")) && button->text().trimmed().isEmpty() && !button->icon().isNull() &&
        button->toolTip().trimmed().isEmpty() && !withoutTip.contains(button->objectName()))
      found.push_back(QStringLiteral("%1 %2")
                        .arg(QString::fromLatin1(button->metaObject()->className()), button->objectName())
                        .toStdString());
  return found;
}
