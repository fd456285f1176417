// The widget finder, pop-up menus, tool bars, tool tips and paper sizes.
#include "controls/LegacyCustomEvent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtPopupMenu.h"
#include "controls/QtPrinter.h"
#include "controls/QtToolBar.h"
#include "controls/QtToolTip.h"

#include "tests/support/WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace
{

class Finder : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
};

// Catches the custom events posted to it.
class Window : public QWidget
{
public:
  std::vector<std::pair<int, void*>> received;

protected:
  bool event(QEvent* event) override
  {
    if (event->type() >= QEvent::User) {
      received.emplace_back(int(event->type()), static_cast<LegacyCustomEvent*>(event)->data());
      return true;
    }
    return QWidget::event(event);
  }
};

TEST_F(Finder, AncestorsDescendantsAndEventsToAncestors)
{
  Window top;
  top.setObjectName("VedureraZeraruvDlgBase");
  QWidget middle(&top);
  middle.setObjectName("middle");
  QObject first(&middle);
  QObject grandchild(&first);
  QWidget second(&middle);
  auto* list = new QWidget(&second);
  list->setObjectName("VedureraZeraruvDlgBase");

  EXPECT_EQ(QtObjectFinder::FindAncestorWithName(list, "VedureraZeraruvDlgBase"), &top) << "not itself";
  EXPECT_EQ(QtObjectFinder::FindAncestorWithName(&grandchild, "middle"), &middle);
  EXPECT_EQ(QtObjectFinder::FindAncestorWithName(&top, "VedureraZeraruvDlgBase"), nullptr);
  EXPECT_EQ(QtObjectFinder::FindAncestorWithName(nullptr, "x"), nullptr);

  // Depth first: the first child's grandchild before the matching second child.
  EXPECT_EQ(QtObjectFinder::FindDecendentWithClassName(&middle, "QObject"), &first);
  EXPECT_EQ(QtObjectFinder::FindDecendentWithClassName(&middle, "QWidget"), &second);
  QObject root;
  auto* firstChild = new QObject(&root);
  auto* deepTimer = new QTimer(firstChild);
  new QTimer(&root);
  EXPECT_EQ(QtObjectFinder::FindDecendentWithClassName(&root, "QTimer"), deepTimer);
  EXPECT_EQ(QtObjectFinder::FindDecendentWithClassName(&grandchild, "QObject"), nullptr) << "no children";

  QList<QObject*> found;
  QtObjectFinder::GetChildrenWithClassName(found, &middle, "QWidget");
  EXPECT_EQ(found, QList<QObject*>{&second}) << "direct children only";

  int payload = 7;
  EXPECT_TRUE(QtObjectFinder::PostCustomEventToAncestorWithName(list, "VedureraZeraruvDlgBase", 1046, &payload));
  EXPECT_FALSE(QtObjectFinder::PostCustomEventToAncestorWithName(list, "nobody", 1046, nullptr));
  EXPECT_FALSE(QtObjectFinder::PostCustomEventToAncestorWithName(nullptr, "middle", 1046, nullptr));
  EXPECT_TRUE(top.received.empty()) << "posted, not sent";
  QApplication::sendPostedEvents(&top);
  ASSERT_EQ(top.received.size(), 1u);
  EXPECT_EQ(top.received[0].first, 1046);
  EXPECT_EQ(top.received[0].second, &payload);
}

TEST_F(Finder, NamedTopLevelDialogsAreClosed)
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowType() == Qt::Dialog)
      delete widget;
  EXPECT_FALSE(QtObjectFinder::AreAnyTopLevelDialogsOpen());
  QtObjectFinder::CloseAllTopLevelDialogs();

  QWidget main;
  main.setObjectName("MainWindow");
  QPointer<QDialog> named = new QDialog(&main);
  named->setObjectName("PadlockDlg");
  QPointer<QDialog> unnamed = new QDialog(&main);
  // A dialog that closes another as it closes.
  QPointer<QDialog> closer = new QDialog(&main);
  closer->setObjectName("CloserDlg");
  QPointer<QDialog> other = new QDialog(&main);
  other->setObjectName("OtherDlg");
  QObject::connect(closer, &QDialog::finished, [&] { delete other.data(); });
  closer->setAttribute(Qt::WA_DeleteOnClose);
  for (QDialog* dialog : {named.data(), unnamed.data(), closer.data(), other.data()})
    dialog->show();
  EXPECT_TRUE(QtObjectFinder::AreAnyTopLevelDialogsOpen());
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget("PadlockDlg"), named.data());
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget("MainWindow"), &main);
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget("Nothing"), nullptr);

  QtObjectFinder::CloseAllTopLevelDialogs();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(named.isNull());
  EXPECT_TRUE(closer.isNull());
  EXPECT_TRUE(other.isNull());
  ASSERT_FALSE(unnamed.isNull()) << "a dialog without a name stays open";
  EXPECT_TRUE(unnamed->isVisible());
  delete unnamed.data();
}

class MenuOwner : public QWidget
{
  Q_OBJECT
public:
  int saved = 0;
public slots:
  void saveAs() { ++saved; }
};

TEST_F(Finder, MenuItemsByIdTextAndPicture)
{
  MenuOwner owner;
  QtPopupMenu menu(&owner, "attachmentMenu");
  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "Open"), -1) << "an empty menu";
  int const open = menu.insertItem("&Open...");
  int const chosen = menu.insertItem("Print", 42);
  menu.insertSeparator();
  menu.add("&Save As...", QKeySequence("Ctrl+Shift+S"), SLOT(saveAs()), "save.png", "shared.png");

  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "Open"), open) << "ampersands and dots around it";
  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "open"), -1) << "case-sensitive";
  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "&Op"), open);
  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "Print"), 42);
  EXPECT_LT(open, -1) << "ids of items inserted without one are below -1";
  menu.setItemEnabled(chosen, false);
  EXPECT_FALSE(menu.isItemEnabled(42));
  menu.setItemChecked(open, true);
  EXPECT_TRUE(menu.isItemChecked(open));
  EXPECT_EQ(menu.text(open), "&Open...");

  int const saveId = QtPopupMenu::FindItemWithText(&menu, "Save As");
  QAction* const save = menu.findItem(saveId);
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->objectName(), "SaveAs") << "letters, digits and commas only";
  EXPECT_EQ(save->parent(), &menu);
  EXPECT_EQ(save->shortcut(), QKeySequence("Ctrl+Shift+S"));
  save->trigger();
  EXPECT_EQ(owner.saved, 1) << "connected to the parent's slot";
  // The overlay over the whole picture where it is not transparent.
  QImage const picture = save->icon().pixmap(24, 24).toImage();
  QImage const overlay = QtMIMEfactory::GetPixmap("shared.png").toImage();
  if (qAlpha(overlay.pixel(8, 8)) == 255) {
    EXPECT_EQ(picture.pixel(8, 8), overlay.pixel(8, 8));
  }
  saveScreenshot(menu, "menu");

  menu.removeItem(open);
  EXPECT_EQ(QtPopupMenu::FindItemWithText(&menu, "Open"), -1);
  EXPECT_EQ(menu.findItem(open), nullptr);

  // A menu that is no QtPopupMenu: its items get ids on first ask.
  QMenu plain;
  QAction* const copy = plain.addAction("Copy");
  int const copyId = QtPopupMenu::FindItemWithText(&plain, "Copy");
  EXPECT_EQ(QtPopupMenu::IdOf(copy), copyId);
}

TEST_F(Finder, ToolButtonsOfOneWidth)
{
  QMainWindow window;
  QtToolBar bar(&window);
  QtToolBar::MakeButtonsSameWidth(&bar);
  QtToolBar::MakeButtonsSameWidth(nullptr);
  EXPECT_EQ(bar.parent(), &window);

  QAction* send = bar.addAction("Send");
  QAction* receive = bar.addAction("Receive all");
  auto* withMenu = new QToolButton(&bar);
  withMenu->setText("More");
  QMenu more;
  withMenu->setMenu(&more);
  bar.addWidget(withMenu);
  // Neither a hidden action's button nor the button of an action taken off the bar counts.
  bar.addAction("A label wider than every other")->setVisible(false);
  bar.removeAction(bar.addAction("Another label wider than every other"));
  QtToolBar::MakeButtonsSameWidth(&bar);

  int const widest = QFontMetrics(QApplication::font()).horizontalAdvance(" Receive all ");
  auto* sendButton = qobject_cast<QToolButton*>(bar.widgetForAction(send));
  auto* receiveButton = qobject_cast<QToolButton*>(bar.widgetForAction(receive));
  ASSERT_TRUE(sendButton && receiveButton);
  EXPECT_EQ(sendButton->width(), widest);
  EXPECT_EQ(sendButton->minimumWidth(), widest);
  EXPECT_EQ(receiveButton->maximumWidth(), widest);
  EXPECT_EQ(withMenu->maximumWidth(), widest + 15) << "15 more for a pop-up menu";
  window.resize(400, 200);
  window.show();
  QApplication::processEvents();
  saveScreenshot(window, "tool-bar");
}

TEST_F(Finder, AToolTipForOneRectangle)
{
  QWidget widget;
  widget.resize(200, 100);
  widget.show();
  QtToolTip none(&widget);
  none.maybeTip(QPoint(1, 1));
  EXPECT_FALSE(QToolTip::isVisible()) << "no rectangle yet: nothing";

  QtToolTip tip(&widget);
  QRect const due(10, 10, 60, 20);
  tip.setRect(due);
  tip.setRect(QRect(QPoint(50, 50), QPoint(40, 60))) /* left past right: ignored */;
  EXPECT_EQ(tip.rect(), due);
  tip.addTip(due, "Due date");
  EXPECT_EQ(QtToolTip::TextFor(&widget, QPoint(15, 15)), "Due date");
  EXPECT_TRUE(QtToolTip::TextFor(&widget, QPoint(150, 80)).isNull());

  // Resting elsewhere on the widget asks maybeTip, which shows the text for the kept rectangle.
  QHelpEvent help(QEvent::ToolTip, QPoint(150, 80), widget.mapToGlobal(QPoint(150, 80)));
  QApplication::sendEvent(&widget, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Due date");
  QToolTip::hideText();

  // Forgotten texts leave room for a new one where a row moved.
  tip.removeTips();
  EXPECT_TRUE(QtToolTip::TextFor(&widget, QPoint(15, 15)).isNull());
  tip.addTip(QRect(0, 0, 100, 40), "Start date");
  EXPECT_EQ(QtToolTip::TextFor(&widget, QPoint(15, 15)), "Start date");

  // A registered text shows as written, rich text that the caller built formatted.
  auto shownFormat = [&](QPoint const& at) {
    QHelpEvent rest(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &rest);
    Qt::TextFormat format = Qt::AutoText;
    for (QWidget* const top : QApplication::topLevelWidgets())
      if (top->inherits("QTipLabel") && top->isVisible())
        format = static_cast<QLabel*>(top)->textFormat();
    QToolTip::hideText();
    return format;
  };
  tip.addTip(QRect(0, 0, 100, 40), "<b>Ann</b>");
  tip.addBuiltTip(QRect(100, 0, 100, 40), "<b>Ann</b>");
  EXPECT_EQ(shownFormat(QPoint(15, 15)), Qt::PlainText);
  EXPECT_EQ(shownFormat(QPoint(115, 15)), Qt::RichText);
}

TEST(QtPrinter, ThePaperTable)
{
  struct Case
  {
    unsigned long width, height, horizontalDpi, verticalDpi;
    QPageSize::PageSizeId expected;
    char const* why;
  };
  Case const cases[] = {
    {2480, 3507, 300, 300, QPageSize::A4, "209.97 by 296.93 mm"},
    {2480, 3508, 300, 300, QPageSize::Folio, "one pixel more no longer fits A4"},
    {2550, 3300, 300, 300, QPageSize::Letter, "a US Letter scan at its exact size"},
    {2550, 4200, 300, 300, QPageSize::Legal, "8.5 by 14 inches"},
    {2790, 2160, 254, 254, QPageSize::Ledger, "landscape: Tabloid has the same area and comes later"},
    {1240, 1748, 300, 300, QPageSize::A6, "105 by 148 mm"},
    {100, 100, 300, 300, QPageSize::JisB10, "small: the smallest that holds it (B10, 32 by 45 mm)"},
    {2149, 3035, 300, 300, QPageSize::JisB5, "181.95 by 256.96 mm: B5, 182 by 257 mm"},
    {12150, 100, 300, 300, QPageSize::JisB0, "1028.7 mm wide: B0, 1030 by 1456 mm"},
    {12200, 100, 300, 300, QPageSize::Custom, "wider than B0"},
    {100, 17250, 300, 300, QPageSize::Custom, "taller than B0"},
    {100, 100, 0, 300, QPageSize::Custom, "no resolution"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(QtPrinter::GetBestPageSize(c.width, c.height, c.horizontalDpi, c.verticalDpi), c.expected) << c.why;
}

} // namespace

#include "FinderMenuToolTests.moc"
