// Outside text given to the toolkit's widgets by any road, no helper called: labels measured before
// they show, a label whose format code changed after its polish, message boxes made directly, tool
// tips, what's-this texts, progress and input dialogs. Each shows the text as written (what's-this
// reads no file) and no file that its tags name is read; a label marked as showing rich text that
// the program built shows it as such.
#include "platform/modal/RichTextGuard.h"

#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextCursor>
#include <QTextDocument>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWhatsThis>

#include <gtest/gtest.h>

#include <functional>

namespace
{

class RichTextGuardTest : public testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    WatchedPictureAndFifo const watched = watchPictureAndFifo(untouched, TestFolder::make("rich-text-guard"));
    picture = watched.picture;
    auto entities = [](std::string const& path) { return QString::fromStdString(path).replace("/", "&#47;"); };
    // The tags as another member can give them in a name: an image, a table's and a cell's backgrounds.
    hostile = QStringLiteral("<img src=%1><table background=%2><tr><td background=%1>Smith</td></tr></table>")
                .arg(entities(watched.fifo), entities(watched.picture));
  }

  // The labels of the top-level windows that show the text.
  static QList<QLabel*> labelsShowing(QString const& text)
  {
    QList<QLabel*> found;
    for (QWidget* const top : QApplication::topLevelWidgets()) {
      QList<QLabel*> labels = top->findChildren<QLabel*>();
      if (auto* const label = qobject_cast<QLabel*>(top))
        labels << label;
      for (QLabel* const label : labels)
        if (label->text() == text && !found.contains(label))
          found << label;
    }
    return found;
  }

  void expectShownAsWritten(std::string const& where)
  {
    QList<QLabel*> const labels = labelsShowing(hostile);
    EXPECT_FALSE(labels.isEmpty()) << where;
    for (QLabel const* const label : labels)
      EXPECT_EQ(label->textFormat(), Qt::PlainText) << where << ": " << label->metaObject()->className();
    EXPECT_EQ(untouched.opened(), std::vector<std::string>{}) << where;
  }

  UntouchedFiles untouched;
  std::string picture;
  QString hostile;
};

TEST_F(RichTextGuardTest, EveryRoadOfATextToALabelShowsItAsWritten)
{
  struct Road
  {
    char const* name;
    std::function<void(QWidget& window, QString const& text)> show;
  };
  Road const roads[] = {
    {"a label given its text, then shown",
     [](QWidget& window, QString const& text) {
       new QLabel(text, &window);
       window.show();
     }},
    {"a label measured by its window's layout before either shows",
     [](QWidget& window, QString const& text) {
       auto* const layout = new QVBoxLayout(&window);
       layout->addWidget(new QLabel(text));
       window.sizeHint();
     }},
    {"a label whose format code made automatic after it showed",
     [](QWidget& window, QString const& text) {
       auto* const layout = new QVBoxLayout(&window);
       auto* const label = new QLabel(QStringLiteral("Name"));
       layout->addWidget(label);
       window.show();
       QApplication::processEvents();
       label->setTextFormat(Qt::AutoText);
       label->setText(text);
       QApplication::processEvents();
     }},
    {"a message box made directly, text and informative text",
     [](QWidget& window, QString const& text) {
       auto* const box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Invalid fields"), text,
                                         QMessageBox::Ok, &window);
       box->setInformativeText(text);
       box->show();
     }},
    {"a progress dialog's label",
     [](QWidget& window, QString const& text) {
       auto* const progress = new QProgressDialog(&window);
       progress->setLabelText(text);
       progress->show();
     }},
    {"an input dialog's label",
     [](QWidget& window, QString const& text) {
       auto* const input = new QInputDialog(&window);
       input->setLabelText(text);
       input->show();
     }},
    {"a tool tip shown by code",
     [](QWidget& window, QString const& text) {
       window.show();
       QToolTip::showText(window.mapToGlobal(QPoint(4, 4)), text, &window);
     }},
    {"a widget's tool tip, hovered",
     [](QWidget& window, QString const& text) {
       auto* const button = new QPushButton(QStringLiteral("Padlock"), &window);
       button->setToolTip(text);
       window.show();
       QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
       QApplication::sendEvent(button, &hover);
     }},
  };
  for (Road const& road : roads) {
    QWidget window;
    window.resize(400, 300);
    road.show(window, hostile);
    for (QWidget* const top : QApplication::topLevelWidgets())
      if (top->isVisible())
        top->grab();
    saveScreenshot(window, road.name);
    expectShownAsWritten(road.name);
    QToolTip::hideText();
  }
}

// A widget's what's-this text, asked for with the pointer of what's-this mode: the help keeps its
// format, and no image or background that it names is read or shown.
TEST_F(RichTextGuardTest, AWidgetsWhatsThisReadsNoFileItsTextNames)
{
  QWidget window;
  window.setWhatsThis(QStringLiteral("Click here to see <b>Smith</b>.") + hostile +
                      QStringLiteral("<span style=\"background-image:url(%1)\">.</span>").arg(QString::fromStdString(picture)));
  window.resize(300, 200);
  window.show();
  QHelpEvent asked(QEvent::WhatsThis, QPoint(4, 4), window.mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(&window, &asked);
  for (QWidget* const top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != &window)
      saveScreenshot(*top, "whats-this");
  QWhatsThis::hideText();
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});

  QTextDocument shown;
  shown.setHtml(RichTextGuard::WithoutFiles(window.whatsThis()));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
  EXPECT_EQ(shown.toPlainText().simplified(), QStringLiteral("Click here to see Smith. Smith ."));
  QTextCursor bold(shown.find(QStringLiteral("Smith")));
  EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
  EXPECT_FALSE(shown.toHtml().contains(QStringLiteral("img")));
  EXPECT_FALSE(shown.toHtml().contains(QStringLiteral("background")));
}

TEST_F(RichTextGuardTest, ALabelMarkedAsBuiltShowsItsRichText)
{
  QLabel label;
  RichTextGuard::MarkBuilt(&label);
  label.setText("<b>" + hostile.toHtmlEscaped() + "</b> is in use.");
  label.show();
  label.grab();
  saveScreenshot(label, "built");
  EXPECT_TRUE(RichTextGuard::IsBuilt(&label));
  EXPECT_EQ(label.textFormat(), Qt::RichText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});

  QLabel unmarked;
  unmarked.setTextFormat(Qt::RichText);
  unmarked.setText(hostile);
  unmarked.show();
  unmarked.grab();
  EXPECT_EQ(unmarked.textFormat(), Qt::PlainText);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

// The program's own text with its format, as its translation gives it, shows formatted in any label;
// a text given to the label afterwards, while it shows or while it or its window is hidden, or the
// program's text with an outside part in it, shows as written, and no file it names is read.
TEST_F(RichTextGuardTest, TheProgramsOwnRichTextShowsFormattedAndATextInItsPlaceAsWritten)
{
  QString const heading = QCoreApplication::translate("RichTextGuardTest", "<h2><b>Meeting Assistant Overview</b></h2>");
  struct Road
  {
    char const* name;
    std::function<void(QWidget& window, QLabel& label)> giveAnother;
  };
  Road const roads[] = {
    {"given while it shows", [&](QWidget&, QLabel& label) { label.setText(hostile); }},
    {"given while its window is hidden, which shows again",
     [&](QWidget& window, QLabel& label) {
       window.hide();
       label.setText(hostile);
       window.show();
     }},
    {"given while it is hidden, shown again",
     [&](QWidget&, QLabel& label) {
       label.hide();
       label.setText(hostile);
       label.show();
     }},
    {"the program's text with an outside part",
     [&](QWidget&, QLabel& label) {
       label.setText(QCoreApplication::translate("RichTextGuardTest", "<b>%1</b> is in use.").arg(hostile));
     }},
  };
  for (Road const& road : roads) {
    QWidget window;
    auto* const layout = new QVBoxLayout(&window);
    auto* const label = new QLabel(heading);
    layout->addWidget(label);
    layout->addWidget(new QLabel(QCoreApplication::translate("RichTextGuardTest", "<b>Step 1</b> - Add a task.")));
    window.show();
    window.grab();
    EXPECT_EQ(label->textFormat(), Qt::RichText) << road.name;
    EXPECT_LT(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(heading)) << road.name;
    saveScreenshot(window, "own");
    road.giveAnother(window, *label);
    QApplication::processEvents();
    window.adjustSize();
    window.grab();
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << road.name;
    EXPECT_EQ(untouched.opened(), std::vector<std::string>{}) << road.name;
  }
}

// A tool tip of rich text that the program built shows formatted; the tip that Qt gives another
// widget's text in its place, while it still shows, shows that text as written.
TEST_F(RichTextGuardTest, ABuiltToolTipIsRichAndTheNextInItsPlaceShowsItsTextAsWritten)
{
  QWidget window;
  window.resize(300, 200);
  auto* const list = new QWidget(&window);
  list->setGeometry(0, 0, 150, 200);
  auto* const padlock = new QPushButton(QStringLiteral("Padlock"), &window);
  padlock->setGeometry(150, 0, 150, 30);
  padlock->setToolTip(hostile);
  window.show();
  QString const built = "<b>Partners</b><br>" + hostile.toHtmlEscaped();
  RichTextGuard::ShowBuiltToolTip(list->mapToGlobal(QPoint(4, 4)), built, list);
  QList<QLabel*> const shown = labelsShowing(built);
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0]->textFormat(), Qt::RichText);
  shown[0]->grab();
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});

  QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), padlock->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(padlock, &hover);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), hostile);
  expectShownAsWritten("the padlock's tip in the built one's place");
  QToolTip::hideText();
}

} // namespace
