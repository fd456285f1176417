/*
 * Checks what QtMetalStyle paints and which palettes it hands out, by comparing pixels and palette
 * roles with fixed colours. The bevel and splitter tests call the fixture's own style object
 * directly and read the image it painted. Most of the others install a fresh instance on the
 * application, which takes ownership of it, then build widgets and read their palettes or a
 * grabbed picture. The application's style is shared by all tests, so the fixture puts Fusion back
 * after each one. Several tests also save a screenshot.
 */
#include "controls/QtMetalStyle.h"

#include "controls/QtLineEdit.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// The middle of two colours, taken separately in hue, saturation and value with integer halves.
// For c4 and c5 the values are 179 and 137, which gives 158. The hues are averaged without going
// round the colour circle, which suits the neighbouring blues used here. Given the same colour
// twice, it returns that colour rounded to whole HSV numbers, which can differ slightly from the
// original RGB.
QColor hsvBlend(QColor const& from, QColor const& to)
{
  int h1, s1, v1, h2, s2, v2;
  from.getHsv(&h1, &s1, &v1);
  to.getHsv(&h2, &s2, &v2);
  return QColor::fromHsv((h1 + h2) / 2, (s1 + s2) / 2, (v1 + v2) / 2);
}

// The colours down the middle column of a button drawn by the style, 40 pixels wide.
std::vector<QColor> buttonRows(QtMetalStyle& style, int height, QStyle::State state, bool isDefault = false)
{
  QImage image(40, height, QImage::Format_RGB32);
  // Magenta marks what the style leaves unpainted; the flat button check relies on it.
  image.fill(Qt::magenta);
  QStyleOptionButton option;
  option.rect = image.rect();
  option.state = state;
  if (isDefault)
    option.features |= QStyleOptionButton::DefaultButton;
  {
    // The painter lives in a block of its own so that it has finished with the image before the
    // pixels are read.
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, nullptr);
  }
  std::vector<QColor> rows;
  // Column 20 is the middle of the 40 pixels, well away from the left and right frame. Index 0 is
  // the top row.
  for (int y = 0; y < height; ++y)
    rows.push_back(image.pixelColor(20, y));
  return rows;
}

// Colours as 8-bit RGB, as they land in an image.
std::vector<QRgb> rgb(std::vector<QColor> const& colours)
{
  // QColor's own comparison also looks at the colour model, so a colour made from HSV is unequal
  // to the same colour made from RGB. Plain RGB values compare as the eye sees them.
  std::vector<QRgb> values;
  for (QColor const& colour : colours)
    values.push_back(colour.rgb());
  return values;
}

class MetalStyle : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }
  // Replacing the application style deletes the one a test installed, so no pointer to it may
  // outlive the test. The fixture's own style member is never handed to the application and so is
  // not deleted here.
  void TearDown() override { QApplication::setStyle(QStyleFactory::create("Fusion")); }

  QtMetalStyle style;
  // The stops of the bevel from the lightest to the darkest, c1 at the top of a raised button.
  QColor const c1{"#6597E9"}, c2{"#5186CF"}, c3{"#457CBF"}, c4{"#3B74B3"}, c5{"#1B5989"};
};

TEST_F(MetalStyle, ButtonRowsOfNineAndEightPixels)
{
  // Six rows at the top (frame, three of c1, c2, c3) and two at the bottom are fixed. The run from
  // c4 to c5 gets what remains: 9 - 8 = 1 row, which holds the middle of the two colours.
  std::vector<QColor> const nine = buttonRows(style, 9, QStyle::State_Raised | QStyle::State_Enabled);
  std::vector<QColor> const expectedNine = {QColor("#165586"), c1, c1, c1, c2, c3, hsvBlend(c4, c5),
                                            QColor("#144470"), QColor("#0E3056")};
  EXPECT_EQ(rgb(nine), rgb(expectedNine)) << "frame, two light lines, two shades, one blended line, frame";

  // With 8 rows nothing remains for the run, so c3 meets the lower frame directly.
  std::vector<QColor> const eight = buttonRows(style, 8, QStyle::State_Raised | QStyle::State_Enabled);
  std::vector<QColor> const expectedEight = {QColor("#165586"), c1, c1, c1, c2, c3, QColor("#144470"),
                                             QColor("#0E3056")};
  EXPECT_EQ(rgb(eight), rgb(expectedEight)) << "no blended line";

  // Longer: the run goes from c4 to c5, each of hue, saturation and value in equal steps.
  std::vector<QColor> const tall = buttonRows(style, 20, QStyle::State_Raised | QStyle::State_Enabled);
  // Here 20 - 8 = 12 rows remain, rows 6 to 17. The expected ends go through the same HSV rounding
  // as the drawn ones, hence the blend of a colour with itself.
  EXPECT_EQ(tall[6].rgb(), hsvBlend(c4, c4).rgb()) << "(the ends as hue, saturation and value make them)";
  EXPECT_EQ(tall[6 + 11].rgb(), hsvBlend(c5, c5).rgb());

  // Toggled on (and not held down): the reversed gradient, light lines last.
  std::vector<QColor> const on = buttonRows(style, 9, QStyle::State_Raised | QStyle::State_On | QStyle::State_Enabled);
  // The single blended row now sits at index 2, above c3, c2 and c1. The blend is symmetric, so
  // naming c5 first changes nothing in the expected colour.
  EXPECT_EQ(on[2].rgb(), hsvBlend(c5, c4).rgb());
  EXPECT_EQ(on[3].rgb(), c3.rgb());
  EXPECT_EQ(on[4].rgb(), c2.rgb());
  EXPECT_EQ(on[5].rgb(), c1.rgb());

  // The default button: every colour lighter by 125.
  std::vector<QColor> const lit = buttonRows(style, 9, QStyle::State_Raised | QStyle::State_Enabled, true);
  // lighter(125) multiplies the HSV value by 1.25. The frame's 134 becomes about 167, while c1's
  // 233 would pass 255, so Qt caps the value and takes the excess off the saturation. Calling
  // lighter() in the expectation covers both cases.
  EXPECT_EQ(lit[0].rgb(), QColor("#165586").lighter(125).rgb());
  EXPECT_EQ(lit[2].rgb(), c1.lighter(125).rgb());
  EXPECT_EQ(lit[5].rgb(), c3.lighter(125).rgb());

  // Neither raised nor pressed (a flat button): nothing drawn.
  std::vector<QColor> const flat = buttonRows(style, 9, QStyle::State_Enabled);
  EXPECT_EQ(flat[4].rgb(), QColor(Qt::magenta).rgb());
}

TEST_F(MetalStyle, TheApplicationAndButtonPalettes)
{
  // Taken before the style is installed, for the comparison after it has been replaced at the end.
  QPalette const before = QApplication::palette();
  // The pointer is kept to ask for the button palette. The application owns the object and deletes
  // it when the next style is set, so it must not be used after that.
  auto* metal = new QtMetalStyle;
  QApplication::setStyle(metal);
  QPalette const palette = QApplication::palette();
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), QColor(227, 227, 227)) << "reports the grey";
  QImage painted(4, 4, QImage::Format_RGB32);
  // The background brush reports one colour and paints another, so it cannot be a plain solid
  // brush; asking the palette for its colour is not enough and the brush has to be painted. The
  // temporary painter ends with this statement, before the pixel is read.
  QPainter(&painted).fillRect(painted.rect(), palette.brush(QPalette::Active, QPalette::Window));
  EXPECT_EQ(painted.pixelColor(1, 1), QColor(QtMetalStyle::kMetalStyleBackground)) << "paints #DADAE6";
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::Shadow), QColor(Qt::black));
  EXPECT_EQ(palette.color(QPalette::Active, QPalette::BrightText), QColor(Qt::white));
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::WindowText).rgb(), QColor(QtMetalStyle::kDisabledText).rgb());
  EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::white)) << "inactive as active";
  QPalette const buttons = metal->buttonPalette();
  // darker(200) halves the HSV value, so c4's 179 drops to about 89 for a disabled button.
  EXPECT_EQ(buttons.color(QPalette::Disabled, QPalette::Button).rgb(), QColor("#3B74B3").darker(200).rgb());
  EXPECT_EQ(buttons.color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(buttons.color(QPalette::Disabled, QPalette::BrightText), QColor(Qt::lightGray));

  // Push buttons, tool buttons, headers and tab bars take the button palette.
  QPushButton button("OK");
  QToolButton tool;
  QTabBar tabs;
  // These widgets are never shown, and showing is what normally polishes a widget. Without the
  // explicit calls the style would not yet have given them its palette.
  button.ensurePolished();
  tool.ensurePolished();
  tabs.ensurePolished();
  EXPECT_EQ(button.palette().color(QPalette::Disabled, QPalette::Button).rgb(), QColor("#3B74B3").darker(200).rgb());
  EXPECT_EQ(tool.palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::white));
  EXPECT_EQ(tabs.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));

  // Back to another style: the palette the application had before.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Active, QPalette::Window), before.color(QPalette::Active, QPalette::Window));
}

TEST_F(MetalStyle, FixButtonTextOnlyUnderTheMetalStyle)
{
  QApplication::setStyle(QStyleFactory::create("Windows"));
  QPushButton button("Apply");
  // Read after the button exists under the Windows style, so that the next check proves the call
  // left the colour alone.
  QColor const before = button.palette().color(QPalette::Active, QPalette::ButtonText);
  QtMetalStyle::FixButtonText(&button);
  EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::ButtonText), before);
  QApplication::setStyle(new QtMetalStyle);
  QtMetalStyle::FixButtonText(&button);
  EXPECT_EQ(button.palette().color(QPalette::Active, QPalette::ButtonText), QColor(Qt::white));
  // Asked of the fixture's own instance, without an option or a widget, so the answer does not
  // depend on the installed style.
  EXPECT_EQ(style.pixelMetric(QStyle::PM_MenuBarPanelWidth), 2);
}

TEST_F(MetalStyle, TheHandleAndAComboBoxsList)
{
  QImage image(10, 8, QImage::Format_RGB32);
  QStyleOption option;
  option.rect = image.rect();
  {
    QPainter painter(&image);
    style.drawControl(QStyle::CE_Splitter, &option, &painter, nullptr);
  }
  // The image is 10 by 8, so x = 9 is the last column and y = 7 the last row. The points cover the
  // middle, the white line at x = 2, the left edge, and the dark edges on the right and at the
  // bottom.
  EXPECT_EQ(image.pixelColor(5, 4), QColor(191, 220, 239));
  EXPECT_EQ(image.pixelColor(2, 4), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(0, 4), QColor(45, 114, 170));
  EXPECT_EQ(image.pixelColor(9, 4), QColor(85, 85, 82)) << "visible on the right";
  EXPECT_EQ(image.pixelColor(5, 7), QColor(85, 85, 82)) << "and at the bottom";

  QComboBox combo;
  combo.addItems({"Daily", "Weekly"});
  // QWidget::setStyle() does not take ownership. The fixture's member outlives this local combo
  // box, so the pointer stays valid as long as the combo box needs it.
  combo.setStyle(&style);
  combo.resize(120, 24);
  QImage painted = combo.grab().toImage();
  EXPECT_EQ(combo.view()->palette().color(QPalette::Base), QColor(QtMetalStyle::kListBoxBackground));
}

// A combo box shows its text with and without the keyboard focus: the text stands out from the field.
TEST_F(MetalStyle, AComboBoxShowsItsTextWithTheFocus)
{
  QApplication::setStyle(new QtMetalStyle);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* combo = new QComboBox;
  combo->addItems({"Billing Utility", "Vesk Server"});
  auto* next = new QComboBox;
  next->addItem("Daily");
  layout->addWidget(combo);
  layout->addWidget(next);
  window.resize(200, 80);
  window.show();
  window.activateWindow();
  // Keyboard focus is only given inside an active window, so the focus checks below would mean
  // nothing if this failed; hence the assertion that ends the test.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  auto textPixels = [](QComboBox* box) {
    QImage const shot = box->grab().toImage();
    // The field's colour right of the text, left of the arrow button.
    int const fill = qGray(shot.pixel(box->width() - 24, box->height() / 2));
    // The left half of the box, 4 pixels in from the edges, which holds the text but neither the
    // frame nor the arrow button.
    QRect const inner(4, 4, box->width() / 2, box->height() - 8);
    // Counts pixels more than 100 grey levels away from the field's own colour, in either
    // direction, so light text on dark and dark text on light both pass. On a white field of 255,
    // a pixel counts only below 155; faint shading is left out.
    int contrasting = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
      for (int x = inner.left(); x <= inner.right(); ++x)
        contrasting += std::abs(qGray(shot.pixel(x, y)) - fill) > 100;
    return contrasting;
  };
  // The other combo box takes the focus first, so that the first count is certain to be taken from
  // an unfocused box.
  next->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([next] { return next->hasFocus(); }));
  EXPECT_GT(textPixels(combo), 20) << "without the focus";
  combo->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus(); }));
  EXPECT_GT(textPixels(combo), 20) << "with the focus";
  saveScreenshot(window, "metal-focused-combo");
}

TEST_F(MetalStyle, DisabledControlsReadAsDisabledAndReadOnlyEditsAsLabels)
{
  QApplication::setStyle(new QtMetalStyle);
  QWidget window;
  auto* const grid = new QGridLayout(&window);
  // One grid row of controls in the same state, kept so that the checks can compare a control with
  // its counterpart.
  struct Row
  {
    QLineEdit* edit;
    QComboBox* combo;
    QCheckBox* check;
    QRadioButton* radio;
    QToolButton* tool;
  };
  std::vector<Row> rows;
  // The order matters: rows[0] holds the enabled controls and rows[1] the disabled ones, and the
  // checks below index them that way.
  for (bool const enabled : {true, false}) {
    // Taken before the row is stored, so it is 0 and then 1; the read-only field goes below them
    // in grid row 2.
    int const at = int(rows.size());
    Row row{new QLineEdit(enabled ? "enabled" : "disabled"), new QComboBox, new QCheckBox("Remember"),
            new QRadioButton("Home"), new QToolButton};
    row.combo->addItem("Inbox");
    row.tool->setText("Reply");
    row.tool->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowBack));
    row.tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The position in this array is also the grid column. Adding to the grid makes the window the
    // parent, so the window deletes the controls.
    QWidget* const widgets[] = {row.edit, row.combo, row.check, row.radio, row.tool};
    for (int column = 0; column < 5; ++column) {
      widgets[column]->setEnabled(enabled);
      grid->addWidget(widgets[column], at, column);
    }
    rows.push_back(row);
  }
  auto* const readOnly = new QLineEdit("read-only");
  grid->addWidget(readOnly, 2, 0);
  // Switched off through the helper instead of setEnabled(). The field must then take the window's
  // background and not the faded fill of a disabled one.
  QtLineEdit::SetEnabled(readOnly, false);
  window.show();
  QApplication::processEvents();
  saveScreenshot(window, "metal-disabled-controls");

  // The roles a disabled control draws with differ from those of an enabled one.
  QPalette const palette = QApplication::palette();
  // Each role must match the disabled colour and also differ from the active one; the second check
  // would catch a style whose two states had become the same.
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    EXPECT_EQ(palette.color(QPalette::Disabled, role).rgb(), QColor(QtMetalStyle::kDisabledText).rgb()) << role;
    EXPECT_NE(palette.color(QPalette::Disabled, role).rgb(), palette.color(QPalette::Active, role).rgb()) << role;
  }
  EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Base).rgb(), QColor(QtMetalStyle::kDisabledBase).rgb());
  // Tool buttons carry a palette of their own, so their disabled text is checked apart from the
  // application's.
  QPalette const tool = rows[1].tool->palette();
  EXPECT_EQ(tool.color(QPalette::Disabled, QPalette::ButtonText).rgb(), QColor(QtMetalStyle::kDisabledButtonText).rgb());
  EXPECT_NE(tool.color(QPalette::Disabled, QPalette::ButtonText).rgb(), tool.color(QPalette::Active, QPalette::ButtonText).rgb());

  // Enabled, disabled and read-only fields are filled apart: white, faded, the window's background.
  QImage const shot = window.grab().toImage();
  // Samples 6 pixels from the right edge and 4 from the top, clear of the short text at the left.
  // The picture is of the whole window, so the point is first mapped from the widget to the
  // window.
  auto fill = [&](QWidget* widget) { return shot.pixelColor(widget->mapTo(&window, QPoint(widget->width() - 6, 4))).rgb(); };
  EXPECT_EQ(fill(rows[0].edit), QColor(Qt::white).rgb());
  EXPECT_EQ(fill(rows[1].edit), QColor(QtMetalStyle::kDisabledBase).rgb());
  EXPECT_EQ(fill(readOnly), QColor(QtMetalStyle::kMetalStyleBackground).rgb());
  auto textFill = [&](QWidget* widget) { return shot.pixelColor(widget->mapTo(&window, QPoint(4, 4))).rgb(); };
  // Only a difference is required here, since the exact fill of a combo box is not fixed by this
  // test.
  EXPECT_NE(textFill(rows[0].combo), textFill(rows[1].combo));
}

TEST_F(MetalStyle, AWindowUnderTheStyle)
{
  QApplication::setStyle(new QtMetalStyle);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK");
  ok->setDefault(true);
  auto* toggle = new QPushButton("Toggle");
  // Must come before setChecked(), which does nothing on a button that is not checkable.
  toggle->setCheckable(true);
  toggle->setChecked(true);
  auto* flat = new QPushButton("Flat");
  flat->setFlat(true);
  buttons->addWidget(ok);
  buttons->addWidget(toggle);
  buttons->addWidget(flat);
  buttons->addWidget(new QToolButton);
  layout->addLayout(buttons);
  auto* tabs = new QTabBar;
  tabs->addTab("Contacts");
  tabs->addTab("Documents");
  layout->addWidget(tabs);
  auto* tree = new QTreeWidget;
  tree->setHeaderLabels({"Name", "Owner"});
  for (int i = 0; i < 30; ++i)
    new QTreeWidgetItem(tree, {QString("Row %1").arg(i), "member"});
  layout->addWidget(tree);
  auto* combo = new QComboBox;
  combo->addItems({"Daily", "Weekly"});
  layout->addWidget(combo);
  auto* slider = new QSlider(Qt::Horizontal);
  layout->addWidget(slider);
  window.resize(360, 320);
  window.show();
  QApplication::processEvents();
  saveScreenshot(window, "metal-window");
  QImage const shot = window.grab().toImage();
  // The default button's bevel is drawn lighter than the toggle's.
  QPoint const okTop = ok->mapTo(&window, QPoint(ok->width() / 2, 2));
  // Two pixels below the top edge lies in the c1 lines of the bevel, the same row that the first
  // test reads as lit[2]; the default button shows it lighter by 125.
  EXPECT_EQ(shot.pixelColor(okTop).rgb(), QColor("#6597E9").lighter(125).rgb());
}

TEST_F(MetalStyle, AMenuHighlightsOnlyTheActiveItemAndDrawsThinSeparators)
{
  QApplication::setStyle(new QtMetalStyle);
  QMenu menu;
  QAction* const first = menu.addAction("Undo");
  QAction* const disabled = menu.addAction("Redo");
  disabled->setEnabled(false);
  QAction* const separator = menu.addSeparator();
  QAction* const withIcon = menu.addAction("Cut");
  QPixmap picture(16, 16);
  // Yellow has an HSV value of 255, so the icon is never taken for dark text by the searches
  // below.
  picture.fill(Qt::yellow);
  withIcon->setIcon(picture);
  QAction* const active = menu.addAction("Paste");
  // popup() returns at once, unlike exec(), and lays the menu out so that the action rectangles
  // are valid.
  menu.popup(QPoint(0, 0));
  // Set before the grab, since the single picture taken below serves every check.
  menu.setActiveAction(active);
  QApplication::processEvents();
  saveScreenshot(menu, "metal-menu");
  QImage const shot = menu.grab().toImage();

  // A point in the row's empty right part, away from its text.
  auto blank = [&](QAction* action) {
    QRect const row = menu.actionGeometry(action);
    return shot.pixelColor(row.right() - 6, row.center().y());
  };
  QColor const background = blank(first);
  EXPECT_EQ(background.rgb(), QColor(QtMetalStyle::kMetalStyleBackground).rgb()) << "the menu's own background";
  EXPECT_EQ(blank(disabled).rgb(), background.rgb()) << "a disabled item on the same background";
  EXPECT_EQ(blank(withIcon).rgb(), background.rgb());
  EXPECT_NE(blank(active).rgb(), background.rgb()) << "the item under the mouse or keyboard is highlighted";
  // Differing from the background is not enough: the fill must be exactly the palette's highlight
  // colour.
  EXPECT_EQ(blank(active).rgb(), menu.palette().color(QPalette::Highlight).rgb());

  // The disabled text is grey, neither the enabled text's colour nor blue.
  auto darkest = [&](QAction* action) {
    QRect const row = menu.actionGeometry(action);
    // The search starts from the background colour and only accepts something darker. If no text
    // were drawn it would return the background itself, which the check below rejects.
    QColor found = background;
    for (int x = row.left(); x < row.left() + row.width() / 2; ++x)
      for (int y = row.top(); y <= row.bottom(); ++y)
        if (shot.pixelColor(x, y).value() < found.value())
          found = shot.pixelColor(x, y);
    return found;
  };
  QColor const greyed = darkest(disabled);
  EXPECT_NE(greyed.rgb(), background.rgb()) << "the disabled text is drawn";
  // Red and blue may differ a little because the background is itself bluish: #DADAE6 has 218 and
  // 230, a difference of 12.
  EXPECT_LT(std::abs(greyed.red() - greyed.blue()), 24) << "grey, not blue";
  EXPECT_GT(greyed.value(), darkest(first).value()) << "lighter than an enabled item's text";

  // The separator is a thin line across the menu's background.
  QRect const line = menu.actionGeometry(separator);
  // Counts the pixels that differ from the background down the separator's middle column, which
  // gives the thickness of the line. At least one proves that it is drawn, at most two that it is
  // thin.
  int drawn = 0;
  for (int y = line.top(); y <= line.bottom(); ++y)
    if (shot.pixelColor(line.center().x(), y).rgb() != background.rgb())
      ++drawn;
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, 2);

  // One text indent for every item, with an icon or without.
  auto textStart = [&](QAction* action) {
    QRect const row = menu.actionGeometry(action);
    // Columns are the outer loop, so the first dark pixel found is the leftmost one in the whole
    // row, whatever its height. Dark means a value below 100, far from the background's 230.
    for (int x = row.left(); x < row.right(); ++x)
      for (int y = row.top(); y <= row.bottom(); ++y)
        if (shot.pixelColor(x, y).value() < 100)
          return x;
    return -1;
  };
  // One pixel of slack, as different first letters need not begin at exactly the same column.
  EXPECT_NEAR(textStart(first), textStart(withIcon), 1);
}

} // namespace
